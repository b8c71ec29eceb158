#include "app/PlumdropApp.h"

#include <string>
#include <vector>

#include "app/Menu.h"
#include "framework/Core.h"
#include "framework/Menu.h"
#include "framework/System.h"
#include "mainwindow/Fenster1.h"
#include "mainwindow/WndwSizes.h"
#include "resources/Languages.h"
#include "resources/Pictures.h"
#include "resources/Sprachmodul.h"
#include "windows/DmgWndw.h"
#include "windows/Gewinnerfenster.h"
#include "windows/PrefsWindow.h"
#include "windows/StatusWindow.h"

namespace {

// Screens up to this width get the short titles of the Edit, View and Background menus.
constexpr int kShortMenuTitlesUpTo = 1280;

void SetMenuTitle(fw::MenuBar& bar, const char* menuName, const std::string& title) {
    fw::MenuItem* menu = bar.Find(menuName);
    if (!menu) throw fw::NilObjectException(std::string("menu ") + menuName);
    menu->SetText(title);
}

// Whether the main window at that size fits the main screen's area less panels and docks, at
// the size's top position: content, menu bar, toolbar and the window manager's frame. The
// screen is read anew on every call.
bool FitsOnScreen(const fw::Window& window, const WndwGeometry& size) {
    const fw::Window::Margins chrome = window.ChromeMargins();
    const fw::Window::Margins frame = window.FrameMargins();
    const int outerWidth = frame.left + chrome.left + size.windowWidth + chrome.right + frame.right;
    const int outerTop = size.windowTop - frame.top;
    const int outerBottom = size.windowTop + chrome.top + size.windowHeight + chrome.bottom + frame.bottom;
    const int availableTop = fw::Screen::AvailableTop();
    return outerWidth <= fw::Screen::AvailableWidth() && outerTop >= availableTop &&
           outerBottom <= availableTop + fw::Screen::AvailableHeight();
}

}  // namespace

PlumdropApp::PlumdropApp() {
    SetVersion("11.0");
    SetName(Sprachmodul::NameOfGameText(""));
    SetMenuBar(&Menu::Instance());
    Board = &board_;
    Status = &status_;
}

PlumdropApp::~PlumdropApp() = default;

// --- application events --------------------------------------------------------------------

void PlumdropApp::Event_Open() {
    if (!GetMenuBar()) throw fw::NilObjectException("no menu bar");
    fw::MenuBar& bar = *GetMenuBar();
    if (fw::Screen::Width() <= kShortMenuTitlesUpTo) {
        SetMenuTitle(bar, "EditMenu", Languages::EditMenuShortText(""));
        SetMenuTitle(bar, "ViewMenu", Languages::ViewMenuShortText(""));
        SetMenuTitle(bar, "BackgroundMenuitem", Sprachmodul::BackgrMenuShortText(""));
    } else {
        SetMenuTitle(bar, "EditMenu", Languages::EditMenuText(""));
        SetMenuTitle(bar, "ViewMenu", Languages::ViewMenuText(""));
        SetMenuTitle(bar, "BackgroundMenuitem", Sprachmodul::BackgrMenuText(""));
    }

    Wndwsize = 1;
    // The preference reader needs these: a stored size that does not fit becomes 1.
    WndwSizeAvailableMethod();
    Prefs[0] = 2;  // meadow
    Prefs[1] = 1;  // the computer plays red
    ReadPrefsPre();

    Fenster1::Instance().SetWndwSize();
    ZeigeHintergrundbild();
    ProgrammIstAktiv = true;
    NeuesZentrobel();
    // Last: the notice, if it shows, comes over a board that is ready to play.
    DmgWndwModule::CheckForDmgMethod();
}

bool PlumdropApp::DontSavePrefs() const { return DmgWndwModule::DmgWndwVar[1]; }

void PlumdropApp::Event_Activate() { ProgrammIstAktiv = true; }

void PlumdropApp::Event_Deactivate() { ProgrammIstAktiv = false; }

// --- window size, background and the window routines ----------------------------------------

void PlumdropApp::WndwSizeAvailableMethod() {
    WndwSizeAvailableVar[1] = true;
    // Measured on the real window: its menu bar, toolbar and frame as they are now.
    const Fenster1& window = Fenster1::Instance();
    for (size_t size = 2; size <= 3; ++size) WndwSizeAvailableVar[size] = FitsOnScreen(window, kWndwGeometry[size - 1]);
}

void PlumdropApp::WechsleFenster() {
    // Only the previews go: stones, counts, heights and the turn stay, so the game goes on at
    // the new size exactly where it was.
    engine::ClearPreviews(ZentroFeld);
    Fenster1::Instance().SetWndwSize();
    ZeigeHintergrundbild();
    Fenster1::Instance().SpalteAlleNeuMethod();
    // The status window comes back with the next status update.
    if (Prefs[2] == 1) StatusWindow::Instance().Close();
}

void PlumdropApp::SetWndwHeight() {
    const WndwGeometry* size = FindWndwGeometry(Wndwsize);
    if (!size) return;
    Fenster1& window = Fenster1::Instance();
    window.SetTop(size->windowTop);
    window.SetHeight(size->windowHeight);
}

void PlumdropApp::ZeigeHintergrundbild() {
    if (Prefs[0] < 0 || Prefs[0] > 2) Prefs[0] = 0;
    Fenster1& window = Fenster1::Instance();
    if (Prefs[0] == 0) {
        window.SetBackdrop(WhiteBackground());
    } else if (Wndwsize >= 1 && Wndwsize <= 3) {
        const bool lake = Prefs[0] == 1;
        switch (Wndwsize) {
            case 1: window.SetBackdrop(lake ? SeeimWinter520() : Wiese520()); break;
            case 2: window.SetBackdrop(lake ? SeeimWinter1040() : Wiese1040()); break;
            default: window.SetBackdrop(lake ? SeeimWinter1560() : Wiese1560()); break;
        }
    }
    window.Invalidate(true);
}

void PlumdropApp::ShowGameRulesMethod() {
    const std::string paragraphBreak = fw::EndOfLine() + fw::EndOfLine();
    fw::MessageBox(Sprachmodul::HelpTitleText("") + paragraphBreak + Sprachmodul::Help1Text("") +
                   paragraphBreak + Sprachmodul::Help2Text("") + paragraphBreak +
                   Sprachmodul::Help3Text("") + paragraphBreak + Sprachmodul::Help4Text(""));
}

void PlumdropApp::ShowPrefsWndw() { PrefsWindow::Instance().Show(); }

void PlumdropApp::ShowGewinnerfenster() {
    Gewinnerfenster& winner = Gewinnerfenster::Instance();
    Fenster1& main = Fenster1::Instance();
    // Where it does not hide the four that won: its OK starts the new game at once.
    std::vector<Gewinnerfenster::CellBox> four;
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 6; ++row) {
            if (!Einfaerben[size_t(column)][size_t(row)]) continue;
            const fw::Canvas& cell = main.ZentroSpalte(column, row);
            four.push_back({cell.Left(), cell.Top(), cell.Width(), cell.Height()});
        }
    }
    winner.PlaceClearOf(main, four);
    // Returns once the window has closed; the new game that follows relies on that.
    winner.ShowModalWithin(main);
}

void PlumdropApp::ShowStatusWindow() { StatusWindow::Instance().Show(); }

void PlumdropApp::CloseStatusWindow() { StatusWindow::Instance().Close(); }

std::string PlumdropApp::HelpPagePath() {
    const fw::FolderItem programFolder = fw::SpecialFolder::ApplicationFolder();
    const fw::FolderItem besideProgram = programFolder.Child("help").Child("index.html");
    if (besideProgram.Exists()) return besideProgram.Path();
    if (auto prefix = programFolder.Parent()) {
        const fw::FolderItem installed =
            prefix->Child("share").Child("plumdrop").Child("help").Child("index.html");
        if (installed.Exists()) return installed.Path();
    }
    return besideProgram.Path();
}
