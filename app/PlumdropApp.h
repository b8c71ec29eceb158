// The application: start-up, the menu commands and their enabling, the window size and the
// background, the preference file and the clean-up at quit. The game state and the rules live
// in App; this class adds what the desktop asks of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/App.h"
#include "framework/Files.h"
#include "mainwindow/Fenster1Display.h"
#include "windows/StatusWindowDisplay.h"

class PlumdropApp : public App {
public:
    // Stores the version data and installs the menu bar; from here on App::Instance() is this
    // object. The menu commands are bound afterwards by ApplicationAddMenuHandlers().
    PlumdropApp();
    ~PlumdropApp() override;

    // --- application events ---------------------------------------------------------------
    // The game's own start: menu titles, defaults, the preference file, the main window with
    // its size and background, a new game, then the disk-image check.
    void Event_Open() override;
    // At quit: older preference files to the trash, the preference file written, a message
    // when anything was moved.
    void Event_Close() override;
    // When the desktop saves its session, and before a logout or a signal ends the program: the
    // preference file written as at quit, with no clean-up and no message.
    void Event_SessionSave() override;
    void Event_Activate() override;    // the board takes the pointer again
    void Event_Deactivate() override;  // the board ignores the pointer
    // Before a menu opens or a shortcut fires: which commands are enabled, which windows the
    // Window menu lists.
    void Event_EnableMenuItems() override;

    // --- menu commands, bound by item name; each answers whether it handled the command ---
    bool AboutKvt_Action();
    bool EditPreferences_Action();
    bool HelpmenuItem_Action();  // opens the help page, else names it in a message; whether it opened
    bool NewGame_Action();
    bool WndwsizeMenuitem_Action(int64_t index);  // index: the window size 1..3
    bool SelectBgPict_Action(int64_t index);      // index: the background choice 0..2
    bool WndwAboutItem_Action();
    bool WndwDataItem_Action();
    bool WndwMainItem_Action();
    bool WndwPrefsItem_Action();
    bool WndwStatusItem_Action();
    bool WndwWinnerItem_Action();

    // --- preference file ----------------------------------------------------------------
    // Writes the seven lines; throws IOException when they cannot be written whole, or when the
    // file is there but cannot be read or its values were not all read at start, and the old
    // file then stays as it was. A device, pipe or socket in the file's place (also behind a
    // link) stays too, and only standard error says so.
    void SavePrefs();
    // Reads the current file, or the older one when only that is readable, then checks the
    // values. Needs the defaults and WndwSizeAvailableVar set; never throws.
    void ReadPrefsPre();
    void ReadPrefs90();   // the older file "Ztb9 Prefs.txt"
    void ReadPrefs100();  // the current file "Ztb10 Prefs.txt"

    // --- shell operations -----------------------------------------------------------------
    void ShowGewinnerfenster() override;
    void ShowGameRulesMethod() override;
    void ShowPrefsWndw() override;
    void SetWndwHeight() override;
    void WechsleFenster() override;
    void ZeigeHintergrundbild() override;
    void WndwSizeAvailableMethod() override;
    void ShowStatusWindow() override;
    void CloseStatusWindow() override;

    // The help page shipped with the program: next to the binary, or installed under
    // share/plumdrop. Gives the first place when neither exists.
    static std::string HelpPagePath();

protected:
    // The disk-image notice's answer to "Don't save preferences" (DmgWndwModule::DmgWndwVar(1)).
    virtual bool DontSavePrefs() const;

private:
    // A preference file that holds values left unread (past the stream's limit, or after a
    // failure), which a save must not replace. Known by its identity as it was read: once
    // another file has taken its place (or none has), saves go on. Without one (the system could
    // not tell which file it was) any file in its place may be that one, so it is kept for the
    // whole run, unless its place is found empty.
    struct UnreadFile {
        std::optional<fw::FileIdentity> identity;
    };
    // The file as it was read when it holds values left unread; none when every value was read.
    std::optional<UnreadFile> ReadPrefsFile(const char* fileName);
    // The preference file written, or, when the disk-image notice said not to save, an empty
    // older preference folder removed. Throws IOException when the file cannot be written.
    void SaveAtQuit();
    // Moves an older preference item to the trash unless the trash holds its name; true when
    // it moved. A failure leaves the item where it is.
    static bool MoveOlderItemToTrash(const fw::FolderItem& item);

    Fenster1Display board_;
    StatusWindowDisplay status_;
    // The current preference file, when the reading left values in it unread.
    std::optional<UnreadFile> unreadPrefs_;
};

// Binds the twelve menu item names to the application object's commands. Call once, after the
// application object exists.
void ApplicationAddMenuHandlers();
