// PrefsWindow: the preferences window. Three pages chosen from its toolbar (game settings,
// window size, background picture) edit a working copy of the settings; OK commits the copy to
// App, Cancel drops it, and both then apply the settings to the main window and the status
// window. The title-bar close commits and applies nothing. While the window is open the board
// takes no pointer input.
#pragma once

#include <array>
#include <cstdint>

#include "framework/Controls.h"
#include "framework/Window.h"
#include "windows/ToolbarPrefs.h"

class PrefsWindow : public fw::Window {
public:
    // The open preferences window, or a new one built from the design and shown at once (its
    // Open event fills the working copy). After a close the next use builds a fresh window.
    static PrefsWindow& Instance();

    // --- working copy and page sizes, each 0 until the Open event -------------------------
    // Copy of App.Prefs: (0) background 0..2, (1) computer plays red 0/1, (2) status window 0/1.
    std::array<int64_t, 3> NewPrefs{};
    int64_t PrefsWndwSize = 0;          // main window size chosen, 1..3 (only available sizes)
    std::array<int64_t, 3> Wndw_Heigth{};  // (p) the window's height on page p
    std::array<int64_t, 3> Wndw_Width{};   // (p) the window's width on page p

    // --- controls (the window owns them) ---------------------------------------------------
    fw::PushButton& PrefsButton(int index) const;  // 0 OK (Return), 1 Cancel (Escape)
    ToolbarPrefs& ToolbarPrefs1() const;
    fw::PagePanel& PagePanel1() const;
    fw::CheckBox& PrefCheckbox(int index) const;   // 1 computer plays red, 2 show game status
    fw::Label& PatternLabel(int index) const;      // 0..2 captions under the previews
    fw::Canvas& PatternCanvas(int index) const;    // "PatternCanvas0".."PatternCanvas2": background previews
    fw::Canvas& WSizeCanvas() const;               // the window-size chooser
    // The members above throw std::out_of_range for an index outside their set.

    // --- handlers ----------------------------------------------------------------------------
    void PrefsButton_Action(fw::PushButton& button);
    void ToolbarPrefs1_Action(fw::Toolbar& toolbar, fw::ToolbarButton& item);
    void PrefCheckbox_Action(fw::CheckBox& box);
    void PatternCanvas_Paint(int n, fw::Canvas& canvas, fw::Graphics& g);  // n: the canvas's digit
    bool PatternCanvas_MouseDown(int n, fw::Canvas& canvas, int x, int y);
    void WSizeCanvas_Paint(fw::Canvas& canvas, fw::Graphics& g);
    // Chooses from the window's pointer position, not from x and y.
    bool WSizeCanvas_MouseDown(fw::Canvas& canvas, int x, int y);

    // --- methods -------------------------------------------------------------------------------
    void SetWndwSize();            // check-box geometry; fills the page sizes
    void SetToolbaritemMethod();   // shows the page App.LastPrefsTbVar names (0 when none), sizes the window
    void SetWndwHeight();          // the window takes the size of the page shown
    void PatternCanvasInvalidateMethod();  // repaints the three previews

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_ScaleFactorChanged() override;

private:
    PrefsWindow();
    void Layout();
    void CreateControls();
    // Page p (0..2) on the panel, its toolbar item pressed, the other two released.
    void ShowPage(int page);

    std::array<fw::PushButton*, 2> prefsButton_{};
    ToolbarPrefs* toolbar_ = nullptr;
    fw::PagePanel* pagePanel_ = nullptr;
    std::array<fw::CheckBox*, 3> prefCheckbox_{};  // (1), (2); no member 0
    std::array<fw::Label*, 3> patternLabel_{};
    std::array<fw::Canvas*, 3> patternCanvas_{};
    fw::Canvas* wSizeCanvas_ = nullptr;
};
