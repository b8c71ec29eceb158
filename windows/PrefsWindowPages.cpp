// The preferences window at work: its pages, the working copy with OK and Cancel, and the two
// choosers.
#include <array>

#include "engine/CaseFolding.h"
#include "engine/App.h"
#include "framework/Core.h"
#include "resources/Pictures.h"
#include "windows/PrefsChoosers.h"
#include "windows/PrefsWindow.h"
#include "windows/StatusWindow.h"

namespace {

constexpr int kPages = 3;

bool IsPage(int64_t page) { return page >= 0 && page < kPages; }

// Size 1 always fits; 2 and 3 as the screen allows.
bool SizeFits(const App& app, int64_t size) {
    return size == 1 || ((size == 2 || size == 3) && app.WndwSizeAvailableVar[size_t(size)]);
}

}  // namespace

// --- opening and closing ------------------------------------------------------------------------

void PrefsWindow::Event_Open() {
    App& app = App::Instance();
    app.ProgrammIstAktiv = false;
    app.WndwSizeAvailableMethod();
    for (int i = 1; i <= 2; ++i) {
        // Only 1 counts as on, so the copy holds 0 or 1.
        const bool on = app.Prefs[size_t(i)] == 1;
        PrefCheckbox(i).SetValue(on);
        NewPrefs[size_t(i)] = on ? 1 : 0;
        fw::YieldToFramework();
    }
    NewPrefs[0] = app.Prefs[0];
    // A background the program does not know is corrected at once, in App too.
    if (NewPrefs[0] < 0 || NewPrefs[0] > 2) {
        NewPrefs[0] = 0;
        app.Prefs[0] = 0;
    }
    // A stored size that is no size, or does not fit this screen, is offered as size 1: OK then
    // commits a size the main window can take.
    PrefsWndwSize = SizeFits(app, app.Wndwsize) ? app.Wndwsize : 1;
    PatternCanvasInvalidateMethod();
    SetWndwSize();
    SetToolbaritemMethod();
    WSizeCanvas().Invalidate(true);
}

void PrefsWindow::Event_Close() { App::Instance().ProgrammIstAktiv = true; }

void PrefsWindow::PrefCheckbox_Action(fw::CheckBox& box) {
    const int i = box.Index();
    if (i < 1 || i > 2) return;
    NewPrefs[size_t(i)] = box.Value() ? 1 : 0;
}

void PrefsWindow::PrefsButton_Action(fw::PushButton& button) {
    App& app = App::Instance();
    if (button.Index() == 0) {
        app.Prefs[0] = NewPrefs[0];
        app.Prefs[1] = NewPrefs[1];
        app.Prefs[2] = NewPrefs[2];
        app.Wndwsize = PrefsWndwSize;
    }
    Close();
    // Applied after OK and Cancel alike: the main window is rebuilt at its size, keeping the
    // game, and the status window and the toolbar's status button follow App.Prefs(2).
    app.WechsleFenster();
    app.ZeigeHintergrundbild();
    if (app.Prefs[2] == 1) {
        StatusWindow::Instance().Close();
        StatusWindow::Instance().Show();
        app.StatusAktualisieren();
        if (app.Board) app.Board->SetStatusButton(true);
    } else {
        StatusWindow::Instance().Close();
        if (app.Board) app.Board->SetStatusButton(false);
    }
}

// --- pages --------------------------------------------------------------------------------------

void PrefsWindow::ShowPage(int page) {
    PagePanel1().SetSelectedPanelIndex(page);
    ToolbarPrefs1().ToolitemGameSettings->SetPressed(page == 0);
    ToolbarPrefs1().ToolitemWndwSize->SetPressed(page == 1);
    ToolbarPrefs1().ToolItemBgPict->SetPressed(page == 2);
}

void PrefsWindow::SetWndwSize() {
    PrefCheckbox(2).SetTop(45);
    for (int i = 1; i <= 2; ++i) {
        PrefCheckbox(i).SetLeft(20);
        PrefCheckbox(i).SetTextSize(12);
        PrefCheckbox(i).SetHeight(20);
    }
    Wndw_Width = {460, 354, 398};
    Wndw_Heigth[0] = 128;
    Wndw_Heigth[1] = App::Instance().WndwSizeAvailableVar[3] ? 228 : 193;
    Wndw_Heigth[2] = 185;
}

void PrefsWindow::SetToolbaritemMethod() {
    App& app = App::Instance();
    // A page from an edited preference file that is none of the three shows the first.
    ShowPage(IsPage(app.LastPrefsTbVar) ? int(app.LastPrefsTbVar) : 0);
    SetWndwHeight();
    app.LastPrefsTbVar = PagePanel1().SelectedPanelIndex();
}

void PrefsWindow::ToolbarPrefs1_Action(fw::Toolbar& /*toolbar*/, fw::ToolbarButton& item) {
    static const char* const kItemOfPage[kPages] = {"ToolitemGameSettings", "ToolitemWndwSize", "ToolItemBgPict"};
    for (int page = 0; page < kPages; ++page) {
        if (engine::EqualsIgnoreCase(item.Name, kItemOfPage[page])) {
            ShowPage(page);
            break;
        }
    }
    // A click on the pressed item has released it; showing its page pressed it again.
    App::Instance().LastPrefsTbVar = PagePanel1().SelectedPanelIndex();
    SetWndwHeight();
}

void PrefsWindow::SetWndwHeight() {
    const int page = PagePanel1().SelectedPanelIndex();
    if (!IsPage(page)) return;
    SetWidth(int(Wndw_Width[size_t(page)]));
    SetHeight(int(Wndw_Heigth[size_t(page)]));
}

// --- background previews ------------------------------------------------------------------------

void PrefsWindow::PatternCanvasInvalidateMethod() {
    for (int n = 0; n < 3; ++n) PatternCanvas(n).Invalidate(true);
}

void PrefsWindow::PatternCanvas_Paint(int n, fw::Canvas& canvas, fw::Graphics& g) {
    static fw::PicturePtr (*const kPicture[3])() = {WhiteBGSmall, SeeimWinter100, Wiese100};
    if (n < 0 || n > 2) return;
    prefs::PaintPreview(g, canvas.Width(), canvas.Height(), kPicture[n](), NewPrefs[0] == n);
}

bool PrefsWindow::PatternCanvas_MouseDown(int n, fw::Canvas& /*canvas*/, int /*x*/, int /*y*/) {
    NewPrefs[0] = n;
    PatternCanvasInvalidateMethod();
    return false;
}

// --- window-size chooser ------------------------------------------------------------------------

void PrefsWindow::WSizeCanvas_Paint(fw::Canvas& /*canvas*/, fw::Graphics& g) {
    const bool dark = fw::Color::IsDarkMode();
    prefs::SizePictures pictures;
    pictures.bright = {nullptr, WndwSize1PictBright(), WndwSize2PictBright(), WndwSize3PictBright()};
    pictures.shown = dark ? std::array<fw::PicturePtr, 4>{nullptr, WndwSize1PictDark(), WndwSize2PictDark(),
                                                          WndwSize3PictDark()}
                          : pictures.bright;
    prefs::PaintWndwSizes(g, pictures, App::Instance().WndwSizeAvailableVar, PrefsWndwSize, dark);
}

bool PrefsWindow::WSizeCanvas_MouseDown(fw::Canvas& canvas, int /*x*/, int /*y*/) {
    if (const int size = prefs::WndwSizeAt(MouseX(), MouseY(), App::Instance().WndwSizeAvailableVar)) {
        PrefsWndwSize = size;
    }
    canvas.Invalidate(true);
    return false;
}
