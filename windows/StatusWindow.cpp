#include "windows/StatusWindow.h"

#include <stdexcept>

#include "engine/CaseFolding.h"
#include "engine/App.h"
#include "framework/Core.h"
#include "resources/Pictures.h"
#include "resources/Sprachmodul.h"
#include "windows/Disc.h"

StatusWindow& StatusWindow::Instance() {
    if (auto* open = fw::FindOpenWindow<StatusWindow>()) return *open;
    auto* window = new StatusWindow;  // owned by the framework from here on
    window->Show();
    return *window;
}

StatusWindow::StatusWindow() : fw::Window(Kind::Floating) {
    Layout();
    CreateControls();
}

fw::Label& StatusWindow::StatusText(int index) const {
    if (index < 0 || index >= int(statusText_.size()))
        throw std::out_of_range("StatusText index " + fw::Str(index));
    return *statusText_[size_t(index)];
}

void StatusWindow::Layout() {
    SetTitle(Sprachmodul::Statusfenstertitel(""));
    SetWidth(230);
    SetHeight(200);
    SetMinimumSize(230, 200);
    SetMaximumSize(300, 500);
    SetHasCloseButton(true);
    SetHasMinimizeButton(false);
    SetHasMaximizeButton(false);
    SetHasFullScreenButton(false);
    SetResizeable(false);
    // No background colour of its own: the desktop's window colour shows.
}

void StatusWindow::CreateControls() {
    canvas0_ = &AddDiscCanvas("StatusCanvas0", 14);
    canvas0_->Paint = [](fw::Canvas& c, fw::Graphics& g) { discs::Paint(g, c.Width(), c.Height(), discs::Blue); };
    AddStatusText(0, "23x", 82, 19, 91);
    canvas1_ = &AddDiscCanvas("StatusCanvas1", 73);
    canvas1_->Paint = [](fw::Canvas& c, fw::Graphics& g) { discs::Paint(g, c.Width(), c.Height(), discs::Red); };
    AddStatusText(1, "23x", 82, 78, 91);
    AddStatusText(2, Sprachmodul::TurnBlueText(""), 82, 138, 148).SetLocks(false, false, true, true);
    canvas2_ = &AddDiscCanvas("StatusCanvas2", 132);
    canvas2_->Paint = [this](fw::Canvas& c, fw::Graphics& g) { StatusCanvas2_Paint(c, g); };
}

fw::Canvas& StatusWindow::AddDiscCanvas(const char* name, int top) {
    fw::Canvas& canvas = AddControl<fw::Canvas>(name);
    canvas.SetBounds(25, top, 45, 42);
    canvas.ScaleFactorChanged = [](fw::Canvas& c) { c.Invalidate(true); };
    return canvas;
}

fw::Label& StatusWindow::AddStatusText(int index, const std::string& text, int left, int top, int width) {
    fw::Label& label = AddControl<fw::Label>("StatusText", index);
    label.SetText(text);
    label.SetBounds(left, top, width, 42);
    label.SetAlignment(fw::Label::Align::Center);
    label.SetMultiline(true);
    label.SetTextColor(fw::Color(0x000000));
    label.SetTextSize(12);
    label.SetBold(false);
    label.SetLocks(false, true, true, false);
    statusText_[size_t(index)] = &label;
    return label;
}

void StatusWindow::Event_Open() {
    SetWndwSize();
    canvas0_->Invalidate(true);
    canvas1_->Invalidate(true);
    canvas2_->Invalidate(true);
}

void StatusWindow::Event_Close() {
    // The toolbar's status toggle goes back to "show"; the setting itself stays, so the next
    // status update opens the window again.
    if (BoardDisplay* board = App::Instance().Board) board->SetStatusButton(false);
}

void StatusWindow::Event_ScaleFactorChanged() {
    Invalidate(true);
}

// Applies the layout for GuiFontSize 12 once more; any other size keeps the design as built.
void StatusWindow::SetWndwSize() {
    if (App::Instance().GuiFontSize == 12) {
        SetWidth(230);
        SetHeight(200);
        canvas0_->SetTop(14);
        statusText_[0]->SetTop(19);
        canvas1_->SetTop(73);
        statusText_[1]->SetTop(78);
        canvas2_->SetTop(132);
        statusText_[2]->SetTop(138);
        statusText_[2]->SetWidth(148);
        statusText_[2]->SetLeft(82);
    }
    SetWndwSizeCont();
}

void StatusWindow::SetWndwSizeCont() {
    if (App::Instance().GuiFontSize == 12) {
        for (fw::Label* label : statusText_) {
            label->SetTextSize(12);
            label->SetHeight(42);
            fw::YieldToFramework();
        }
        canvas0_->SetWidth(45);
        canvas0_->SetHeight(42);
    }
    for (fw::Canvas* canvas : {canvas1_, canvas2_}) {
        canvas->SetWidth(canvas0_->Width());
        canvas->SetHeight(canvas0_->Height());
    }
}

// Pale disc of the player to move; the empty cell when nobody is to move.
void StatusWindow::StatusCanvas2_Paint(fw::Canvas& canvas, fw::Graphics& g) {
    const std::string& dran = App::Instance().ZentroDran;
    if (dran.empty()) {
        g.DrawPicture(ZentroGelb(), 0, 0);
        return;
    }
    fw::Color colour = g.DrawingColor;
    if (engine::EqualsIgnoreCase(dran, CellValue::Blau)) colour = discs::PaleBlue;
    else if (engine::EqualsIgnoreCase(dran, CellValue::Rot)) colour = discs::PaleRed;
    discs::Paint(g, canvas.Width(), canvas.Height(), colour);
}
