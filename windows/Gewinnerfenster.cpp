#include "windows/Gewinnerfenster.h"

#include "engine/App.h"
#include "resources/Sprachmodul.h"
#include "resources/Stones.h"
#include "windows/SmallWndwSizes.h"

Gewinnerfenster& Gewinnerfenster::Instance() {
    return fw::OpenWindowOrNew<Gewinnerfenster>([] { return new Gewinnerfenster; });
}

Gewinnerfenster::Gewinnerfenster() : fw::Window(Kind::Dialog) {
    Layout();
    CreateControls();
}

void Gewinnerfenster::Layout() {
    SetTitle(Sprachmodul::GewinnerTitel(""));
    ApplyFrame(*this, kWinnerWndw.frame);
}

void Gewinnerfenster::CreateControls() {
    canvas1_ = &AddControl<fw::Canvas>("Canvas1");
    const WinnerWndwGeometry& size = kWinnerWndw;
    canvas1_->SetBounds(size.disc.left, size.disc.top, size.disc.width, size.disc.height);
    canvas1_->ScaleFactorChanged = [](fw::Canvas& c) { c.Invalidate(true); };
    canvas1_->Paint = [this](fw::Canvas& c, fw::Graphics& g) { Canvas1_Paint(c, g); };

    staticText1_ = &AddControl<fw::Label>("StaticText1");
    staticText1_->SetText(Sprachmodul::RotGewinntText(""));
    staticText1_->SetBounds(size.text.left, size.text.top, size.text.width, size.text.height);
    staticText1_->SetTextSize(size.textSize);
    staticText1_->SetBold(false);
    staticText1_->SetAlignment(fw::Label::Align::Center);
    staticText1_->SetTextColor(fw::Color(0x000000));
    staticText1_->SetMultiline(false);
    staticText1_->SetLocks(false, true, true, false);

    pushButton1_ = &AddControl<fw::PushButton>("PushButton1");
    pushButton1_->SetCaption("OK");
    pushButton1_->SetBounds(size.button.left, size.button.top, size.button.width, size.button.height);
    pushButton1_->SetDefault(true);
    pushButton1_->SetCancel(true);
    pushButton1_->SetLocks(false, false, true, true);
    pushButton1_->Action = [this](fw::PushButton& b) { PushButton1_Action(b); };
}

void Gewinnerfenster::Event_Open() {
    const App& app = App::Instance();
    staticText1_->SetText(app.WerGewann ? Sprachmodul::BlauGewinntText("") : Sprachmodul::RotGewinntText(""));
    // Applies the design once more for size 12; any other size keeps the design as built.
    if (app.GuiFontSize == 12) {
        const WinnerWndwGeometry& size = kWinnerWndw;
        SetWidth(size.frame.width);
        SetHeight(size.frame.height);
        staticText1_->SetTextSize(size.textSize);
        canvas1_->SetWidth(size.disc.width);
        canvas1_->SetHeight(size.disc.height);
    }
    canvas1_->Invalidate(true);
}

void Gewinnerfenster::Event_ScaleFactorChanged() {
    Invalidate(true);
}

// The winner's stone as it looks on the board.
void Gewinnerfenster::Canvas1_Paint(fw::Canvas& canvas, fw::Graphics& g) {
    g.ClearRectangle(0, 0, canvas.Width(), canvas.Height());
    stones::PaintDisc(g, canvas.Width(), canvas.Height(), (App::Instance().WerGewann ? stones::kBlue : stones::kRed).stone);
}

void Gewinnerfenster::PushButton1_Action(fw::PushButton&) {
    Close();
}
