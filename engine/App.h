// The application object: the one record of game state and settings, and the game logic that
// works on it. Every part of the program reads and writes its fields directly.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "framework/Application.h"
#include "framework/Core.h"
#include "framework/Files.h"
#include "engine/BoardLogic.h"
#include "engine/Displays.h"

class App : public fw::Application {
public:
    App();
    ~App() override;

    // The one application object; it must exist (created at start-up, or by a test).
    static App& Instance();

    // --- settings and game state, in declaration order ---------------------------------
    std::array<int64_t, 3> Prefs{};   // (0) background 0 none/1 lake/2 meadow; (1) computer plays red 1/0; (2) status window shown 1/0
    bool ProgrammIstAktiv = false;     // the board takes pointer input
    std::optional<fw::Random> rr;      // generator of the computer's last random draw
    bool WerGewann = false;            // colour of the last four found: true blue, false red
    int64_t Wndwsize = 0;              // main window size 1..3 (0 before start-up)
    std::array<int64_t, 2> Anzahl{};   // stones counted this game: (0) blue, (1) red
    std::array<std::array<bool, 9>, 9> Einfaerben{};  // (column, row): cells of the last four found
    engine::ColumnHeights Hoehe{};     // (c) stones in column c, 0..6; (0) belongs to no column
    bool RundeFertig = false;          // end-of-game flag; never set true by the game
    std::string ZentroDran;            // whose turn: "Blau", "Rot", or "" for nobody
    engine::BoardArray ZentroFeld{};   // board (column, row), 0..8 each
    int64_t ZentroNewFeld = 0;         // landing row 1..6 of the move under way; 0 = none/full
    bool Wiefaerben = false;           // highlight colour of the four: true blue, false red
    int64_t BgColor = 0;               // kept for the preferences window only
    std::optional<fw::FolderItem> f;        // folder the preference code works in
    std::optional<fw::FolderItem> f_prefs;  // the preference file
    int64_t GuiFontSize = 0;           // layout size of the status and winner windows, 12 or 18
    int64_t ShTSize = 0;               // data window text size: 12, 16, 18, 24, 30 or 36
    int64_t LastPrefsTbVar = 0;        // last preferences page: 0 game, 1 window size, 2 background
    std::array<bool, 4> WndwSizeAvailableVar{};  // (i) window size i fits the main screen
    int64_t DieseSpalte = 0;           // column 1..7 of the move under way; 0 = none

    // Windows the engine drives; set at start-up (null: nothing is shown).
    BoardDisplay* Board = nullptr;
    StatusDisplay* Status = nullptr;

    // Bounds-safe board access: outside 0..8 reads "". Writes reach only the 42 playing cells
    // and, with "Empty", the strip row 7; the rest of the array keeps "", as the scans expect.
    const std::string& CellAt(int64_t column, int64_t row) const;
    void SetCell(int64_t column, int64_t row, const std::string& value);

    // --- game logic ------------------------------------------------------------------------
    void NeuesZentrobel();          // new game
    void SpielsteinsetzenPlayer();  // the human's stone at (DieseSpalte, ZentroNewFeld) on its preview
    void SpielsteinsetzenCompi();   // the computer's stone in the lowest "Empty" cell of DieseSpalte
    void StatusAktualisieren();     // status window, toolbar status button, draw test
    void RundeBeendet();            // the draw message; nobody to move
    void Computersetzt();           // the computer's answer
    void SucheLuecke();             // repair pass: floating stones drop one row
    void DreiSuchenMethode();       // pattern search for the computer's column
    void ViersuchenMethode();       // line-of-four detection
    void Entfaerben();              // clear the four's marks

    // --- shell operations, provided by the application (defaults do nothing) ---------------
    virtual void ShowGewinnerfenster() {}
    virtual void ShowGameRulesMethod() {}
    virtual void ShowPrefsWndw() {}
    virtual void SetWndwHeight() {}
    virtual void WechsleFenster() {}
    virtual void ZeigeHintergrundbild() {}
    virtual void WndwSizeAvailableMethod() {}
    virtual void ShowStatusWindow() {}   // open (or raise) the status window
    virtual void CloseStatusWindow() {}  // close the status window (its close event runs)

private:
    // Places the stone of the player to move at (column, row), counts it, passes the turn,
    // repaints the cell, raises the height and updates the status.
    void PlaceStone(int64_t column, int64_t row);
};
