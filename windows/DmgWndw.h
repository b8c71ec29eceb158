// The disk-image notice and the start-up check that shows it. When the program runs from its
// mounted disk image, the notice suggests copying it onto the computer and offers "Don't save
// preferences"; the answer waits in DmgWndwModule::DmgWndwVar for the quit. The notice's texts
// are in resources/DmgWndwModule.h.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "framework/Files.h"
#include "framework/Window.h"

namespace DmgWndwModule {

// (1): the notice's "Don't save preferences", taken when its OK is pressed and read at quit;
// (0) is not used. Both false at program start.
extern std::array<bool, 2> DmgWndwVar;
// The name of the program's folder on the disk image (the volume's name): "Plumdrop".
extern std::string DmgFilenameStr;
// The folder the program runs from, as the check found it; none before the check.
extern std::optional<fw::FolderItem> DmgFldritem;

// Whether `folder` is the program's folder on its mounted disk image: it exists and can be
// read, its name is DmgFilenameStr (ignoring case), and it is the root of a mounted file system
// as `isMountRoot` answers. Anything that cannot be determined counts as "no".
bool IsDiskImageFolder(const fw::FolderItem& folder, const std::function<bool(const fw::FolderItem&)>& isMountRoot);

// The last step of start-up: when the program runs from its disk image, shows the notice
// modally and returns once it is closed. Never throws: a check that cannot be made shows
// nothing and start-up goes on.
void CheckForDmgMethod();

// What the check asks of the file system. Tests set their own answers; nullopt restores the
// real file system.
struct FolderFacts {
    std::function<std::optional<fw::FolderItem>()> applicationFolder;  // none when unknown
    std::function<bool(const fw::FolderItem&)> isMountRoot;
};
void SetFolderFacts(std::optional<FolderFacts> facts);

}  // namespace DmgWndwModule

class DmgWndw : public fw::Window {
public:
    // The open notice, or a new one, shown at once.
    static DmgWndw& Instance();

    fw::PushButton& PushButton1() const { return *pushButton1_; }  // "OK": Return and Escape
    fw::Label& DmgLabel() const { return *dmgLabel_; }             // what happened, what to do
    fw::Canvas& AppiconCanvas() const { return *appiconCanvas_; }  // the application icon
    fw::Label& Label1() const { return *label1_; }                 // "While running from ..."
    fw::CheckBox& CheckBox1() const { return *checkBox1_; }        // "Don't save preferences"

private:
    DmgWndw();
    void Layout();
    void CreateControls();
    // Takes the check box into DmgWndwVar(1), then closes. The title bar's close button takes
    // nothing.
    void PushButton1_Action(fw::PushButton& button);

    fw::PushButton* pushButton1_ = nullptr;
    fw::Label* dmgLabel_ = nullptr;
    fw::Canvas* appiconCanvas_ = nullptr;
    fw::Label* label1_ = nullptr;
    fw::CheckBox* checkBox1_ = nullptr;
};
