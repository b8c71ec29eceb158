#include "mainwindow/Fenster1.h"

#include <stdexcept>
#include <string>

#include "engine/CaseFolding.h"
#include "board/BoardCell.h"
#include "engine/App.h"
#include "framework/Application.h"
#include "framework/Core.h"
#include "mainwindow/WndwSizes.h"
#include "resources/Sprachmodul.h"

Fenster1& Fenster1::Instance() {
    // The framework's list of open windows is the only reference kept.
    if (auto* open = fw::FindOpenWindow<Fenster1>()) return *open;
    return *new Fenster1;
}

Fenster1::Fenster1() : fw::Window(fw::Window::Kind::Document) {
    Layout();
    CreateControls();
}

void Fenster1::Layout() {
    SetTitle(Sprachmodul::NameOfGameText(""));
    // The application's menu bar, installed by start-up before the first window exists.
    if (auto* app = fw::Application::Current()) SetMenuBar(app->GetMenuBar());

    const WndwGeometry& small = kWndwGeometry[0];
    SetWidth(small.windowWidth);
    SetHeight(small.windowHeight);
    // The limits bind the user only; SetWndwSize still sets the larger sizes.
    SetMinimumSize(small.windowWidth, small.windowHeight);
    SetMaximumSize(small.windowWidth, small.windowHeight);
    SetHasCloseButton(false);
    SetHasMaximizeButton(false);
    SetHasMinimizeButton(true);
    SetHasFullScreenButton(true);
    SetResizeable(false);
    SetFullScreen(false);
    SetVisible(true);
}

void Fenster1::CreateControls() {
    // Each control is complete, with its design and its handlers, before the next is made.
    toolbar_ = &AddControl<Toolbar1>("Toolbar11");  // its constructor builds the five items
    toolbar_->SetEnabled(true);
    toolbar_->SetVisible(true);
    toolbar_->Action = [this](fw::Toolbar& toolbar, fw::ToolbarButton& item) {
        Toolbar11_Action(static_cast<Toolbar1&>(toolbar), item);
    };
    toolbar_->Open = [this](fw::Toolbar& toolbar) { Toolbar11_Open(static_cast<Toolbar1&>(toolbar)); };

    // A solid black 100 x 100 square, outside the size-1 window until full screen moves it.
    bgRectangle_ = &AddControl<fw::Rectangle>("BgRectangle");
    bgRectangle_->SetBorderThickness(1.0);
    bgRectangle_->SetBorderColor(fw::Color(0x000000));
    bgRectangle_->SetEnabled(true);
    bgRectangle_->SetFillColor(fw::Color(0x000000));
    bgRectangle_->SetBounds(528, 291, 100, 100);
    bgRectangle_->SetLocks(true, true, false, false);
    bgRectangle_->SetTooltip("");
    bgRectangle_->SetVisible(true);

    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) CreateZentroSpalte(column, row);
    }
}

void Fenster1::CreateZentroSpalte(int column, int row) {
    const std::string name = "ZentroSpalte" + std::to_string(column) + std::to_string(row);
    fw::Canvas& canvas = AddControl<fw::Canvas>(name);
    // Canvases are transparent and take no focus by construction; the window's painting shows
    // wherever a cell draws nothing.
    const WndwGeometry& small = kWndwGeometry[0];
    canvas.SetEnabled(true);
    canvas.SetBounds(small.columnLeft[column - 1], small.rowTop[row - 1], small.cellWidth,
                     row == 7 ? small.stripHeight : small.cellHeight);
    canvas.SetLocks(true, true, false, false);
    canvas.SetTooltip("");
    canvas.SetVisible(true);
    cells_[column - 1][row - 1] = &canvas;
    board::HookCell(canvas, column, row);
}

Toolbar1& Fenster1::Toolbar11() const { return *toolbar_; }

fw::Rectangle& Fenster1::BgRectangle() const { return *bgRectangle_; }

fw::Canvas& Fenster1::ZentroSpalte(int column, int row) const {
    if (column < 1 || column > 7 || row < 1 || row > 7) {
        throw std::out_of_range("no cell canvas at column " + std::to_string(column) + ", row " +
                                std::to_string(row));
    }
    return *cells_[column - 1][row - 1];
}

void Fenster1::Toolbar11_Action(Toolbar1& /*toolbar*/, fw::ToolbarButton& item) {
    App& app = App::Instance();
    const std::string& name = item.Name;

    if (engine::EqualsIgnoreCase(name, "NewGameButton")) {
        app.RundeFertig = false;
        app.NeuesZentrobel();
    } else if (engine::EqualsIgnoreCase(name, "StatusButton")) {
        // The caption is the state; the window's own status button is the one toggled.
        fw::ToolbarButton& status = *Toolbar11().StatusButton;
        if (engine::EqualsIgnoreCase(status.Caption(), Sprachmodul::PrefsShowStatusText(""))) {
            app.ShowStatusWindow();
            // Set before the update: it writes the status window only while this is 1.
            app.Prefs[2] = 1;
            app.StatusAktualisieren();
            status.SetCaption(Sprachmodul::HideGameStatusText(""));
            status.SetPressed(true);
        } else if (engine::EqualsIgnoreCase(status.Caption(), Sprachmodul::HideGameStatusText(""))) {
            app.Prefs[2] = 0;
            app.CloseStatusWindow();  // its close event already releases the button
            status.SetCaption(Sprachmodul::PrefsShowStatusText(""));
            status.SetPressed(false);
        }
    } else if (engine::EqualsIgnoreCase(name, "TiPrefs")) {
        app.ShowPrefsWndw();
    } else if (engine::EqualsIgnoreCase(name, "TiHelp")) {
        app.ShowGameRulesMethod();
    }
}

void Fenster1::Toolbar11_Open(Toolbar1& /*toolbar*/) {}

bool Fenster1::Event_CancelClose() {
    // Quit through the normal path, so the application's close event runs once and the
    // settings are saved; the window itself stays until the program ends.
    if (auto* app = fw::Application::Current()) app->Quit();
    return true;
}
