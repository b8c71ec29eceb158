/*
 * Builds the floating status window from the kStatusWndw table: three disc canvases and three
 * centred labels, created in the order disc, count, disc, count, turn text, turn disc. The
 * constructor runs Layout, then CreateControls. The Open event puts the geometry back through
 * SetWndwSize, which ends in SetWndwSizeCont, and then repaints the discs. Discs 0 and 1 paint
 * fixed blue and red stones, while disc 2 reads App::ZentroDran each time it paints. Closing the
 * window only releases the toolbar's status toggle.
 */
#include "windows/StatusWindow.h"


#include "engine/CaseFolding.h"
#include "engine/App.h"
#include "framework/Core.h"
#include "resources/Pictures.h"
#include "resources/Sprachmodul.h"
#include "resources/Stones.h"
#include "windows/ControlSet.h"
#include "windows/SmallWndwSizes.h"

StatusWindow& StatusWindow::Instance() {
    return fw::OpenWindowOrNew<StatusWindow>([] { return new StatusWindow; });
}

StatusWindow::StatusWindow() : fw::Window(Kind::Floating) {
    Layout();
    CreateControls();
}

fw::Label& StatusWindow::StatusText(int index) const { return Member(statusText_, index, "StatusText"); }

void StatusWindow::Layout() {
    SetTitle(Sprachmodul::Statusfenstertitel(""));
    ApplyFrame(*this, kStatusWndw.frame);
    // No background colour of its own: the desktop's window colour shows.
}

void StatusWindow::CreateControls() {
    canvas0_ = &AddDiscCanvas("StatusCanvas0", 0);
    canvas0_->Paint = [](fw::Canvas& c, fw::Graphics& g) { stones::PaintDisc(g, c.Width(), c.Height(), stones::kBlue.stone); };
    // The design text shown until the engine's status update writes the count.
    AddStatusText(0, "23x");
    canvas1_ = &AddDiscCanvas("StatusCanvas1", 1);
    canvas1_->Paint = [](fw::Canvas& c, fw::Graphics& g) { stones::PaintDisc(g, c.Width(), c.Height(), stones::kRed.stone); };
    AddStatusText(1, "23x");
    // AddStatusText returns the label, so the turn label's locks can replace the ones it set
    // there.
    AddStatusText(2, Sprachmodul::TurnBlueText("")).SetLocks(false, false, true, true);
    canvas2_ = &AddDiscCanvas("StatusCanvas2", 2);
    // Only disc 2 needs a member handler, because it reads App::ZentroDran at paint time; discs 0
    // and 1 paint fixed colours.
    canvas2_->Paint = [this](fw::Canvas& c, fw::Graphics& g) { StatusCanvas2_Paint(c, g); };
}

fw::Canvas& StatusWindow::AddDiscCanvas(const char* name, int index) {
    fw::Canvas& canvas = AddControl<fw::Canvas>(name);
    // The index picks the table entry, so it must be 0..2; std::array's operator[] does not check
    // it.
    const Bounds& at = kStatusWndw.disc[size_t(index)];
    canvas.SetBounds(at.left, at.top, at.width, at.height);
    canvas.ScaleFactorChanged = [](fw::Canvas& c) { c.Invalidate(true); };
    return canvas;
}

fw::Label& StatusWindow::AddStatusText(int index, const std::string& text) {
    fw::Label& label = AddControl<fw::Label>("StatusText", index);
    label.SetText(text);
    const Bounds& at = kStatusWndw.text[size_t(index)];
    label.SetBounds(at.left, at.top, at.width, at.height);
    label.SetAlignment(fw::Label::Align::Center);
    label.SetMultiline(true);
    label.SetTextColor(fw::Color(0x000000));
    label.SetTextSize(kStatusWndw.textSize);
    label.SetBold(false);
    label.SetLocks(false, true, true, false);
    // Stored by index so that StatusText(index) and SetWndwSize reach it, and returned so that the
    // caller can change it further.
    statusText_[size_t(index)] = &label;
    return label;
}

void StatusWindow::Event_Open() {
    // The geometry comes first, so the three discs repaint at their final size.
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
        const StatusWndwGeometry& size = kStatusWndw;
        SetWidth(size.frame.width);
        SetHeight(size.frame.height);
        // Each disc and its label go back to their table tops. Only the turn label also gets its
        // left and width back: 82 + 148 = 230, the window's width.
        canvas0_->SetTop(size.disc[0].top);
        statusText_[0]->SetTop(size.text[0].top);
        canvas1_->SetTop(size.disc[1].top);
        statusText_[1]->SetTop(size.text[1].top);
        canvas2_->SetTop(size.disc[2].top);
        statusText_[2]->SetTop(size.text[2].top);
        statusText_[2]->SetWidth(size.text[2].width);
        statusText_[2]->SetLeft(size.text[2].left);
    }
    // SetWndwSizeCont runs for every font size, so discs 1 and 2 always end up the size of disc 0.
    SetWndwSizeCont();
}

void StatusWindow::SetWndwSizeCont() {
    if (App::Instance().GuiFontSize == 12) {
        for (size_t i = 0; i < statusText_.size(); ++i) {
            statusText_[i]->SetTextSize(kStatusWndw.textSize);
            statusText_[i]->SetHeight(kStatusWndw.text[i].height);
            fw::YieldToFramework();
        }
        canvas0_->SetWidth(kStatusWndw.disc[0].width);
        canvas0_->SetHeight(kStatusWndw.disc[0].height);
    }
    // Discs 1 and 2 copy disc 0's current size: 45 x 42 at font size 12, otherwise whatever size
    // disc 0 kept.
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
    // The comparison ignores case, and a ZentroDran that names neither colour keeps the graphics'
    // current drawing colour.
    if (engine::EqualsIgnoreCase(dran, CellValue::Blau)) colour = stones::kBlue.toMove;
    else if (engine::EqualsIgnoreCase(dran, CellValue::Rot)) colour = stones::kRed.toMove;
    stones::PaintDisc(g, canvas.Width(), canvas.Height(), colour);
}
