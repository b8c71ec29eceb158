/*
 * Builds the About window and keeps its look in step with the system appearance. Instance returns
 * the open About window or constructs one, and the constructor sets the title and frame before it
 * adds an OK button, four labels and an icon canvas. Opening the window clears
 * App::ProgrammIstAktiv and closing it sets the flag again, so those two handlers must stay
 * paired. Each paint picks the light or dark colour set, recolours the two coloured labels and
 * draws the header band kBandHeight points tall across the full width.
 */
#include "windows/AboutWindow.h"

#include "engine/App.h"
#include "resources/Languages.h"
#include "resources/Pictures.h"
#include "resources/Sprachmodul.h"
#include "windows/SmallWndwSizes.h"

namespace {

// Light set, in the field order of Colours: band frame, band fill, maker's name, game's name.
constexpr AboutWindow::Colours kLight{fw::Color(0x000099), fw::Color(0x6699FF), fw::Color(0x000099),
                                      fw::Color(0x0033CC)};
// Dark counterpart of kLight; ColoursFor returns it when the system reports dark mode.
constexpr AboutWindow::Colours kDark{fw::Color(0x996633), fw::Color(0xCC9966), fw::Color(0x663300),
                                     fw::Color(0x996633)};

constexpr const char* kCopyright = "Copyright \xC2\xA9 Orvanel. All rights reserved.";

}  // namespace

AboutWindow& AboutWindow::Instance() {
    // The factory lambda is only called when OpenWindowOrNew has no About window to return.
    return fw::OpenWindowOrNew<AboutWindow>([] { return new AboutWindow; });
}

const AboutWindow::Colours& AboutWindow::ColoursFor(bool dark) { return dark ? kDark : kLight; }

// Movable modal: it stays in front of the board it blocks, and Show does not wait.
AboutWindow::AboutWindow() : fw::Window(Kind::MovableModal) {
    Layout();
    CreateControls();
}

void AboutWindow::Layout() {
    // The Window menu finds the window by this title.
    SetTitle(Languages::AppleAboutText(""));
    ApplyFrame(*this, kAboutWndw);
    // No background colour of its own: the band is painted on the desktop's window colour.
}

void AboutWindow::CreateControls() {
    aboutOK_ = &AddControl<fw::PushButton>("AboutOK");
    aboutOK_->SetCaption("OK");
    // Locks are left, top, right and bottom, so the button stays at the bottom right corner when
    // the window resizes.
    aboutOK_->SetBounds(335, 164, 69, 20);
    // Default and cancel together let both Return and Escape press OK, which closes the window.
    aboutOK_->SetDefault(true);
    aboutOK_->SetCancel(true);
    aboutOK_->SetLocks(false, false, true, true);
    aboutOK_->Action = [this](fw::PushButton& b) { AboutOK_Action(b); };

    // The labels draw no background, so the band shows through them.
    auto addLabel = [this](const char* name, const std::string& text, int left, int top, int width, int height) {
        fw::Label& label = AddControl<fw::Label>(name);
        label.SetText(text);
        label.SetBounds(left, top, width, height);
        label.SetMultiline(false);
        return &label;
    };

    staticText2_ = addLabel("StaticText2", kCopyright, 20, 164, 303, 20);
    staticText2_->SetTextSize(12);
    staticText2_->SetTextColor(fw::Color(0x000000));
    staticText2_->SetLocks(true, false, false, true);

    staticText4_ = addLabel("StaticText4", Sprachmodul::Versionstring(""), 20, 132, 100, 20);
    staticText4_->SetTextSize(12);
    staticText4_->SetTextColor(fw::Color(0x000000));
    staticText4_->SetLocks(true, false, false, true);

    aboutText_ = addLabel("AboutText", Sprachmodul::NameOfGameText(""), 20, 65, 384, 49);
    aboutText_->SetTextSize(36);
    aboutText_->SetBold(false);
    aboutText_->SetItalic(false);
    aboutText_->SetAlignment(fw::Label::Align::Center);
    // Only a starting colour: Event_Paint sets it again from the current appearance at every
    // paint.
    aboutText_->SetTextColor(kLight.aboutText);
    aboutText_->SetLocks(true, true, true, false);

    canvas2_ = &AddControl<fw::Canvas>("Canvas2");
    canvas2_->SetBackdrop(appicon64());
    canvas2_->SetBounds(20, 14, 64, 67);
    canvas2_->SetLocks(true, true, false, false);
    canvas2_->ScaleFactorChanged = [](fw::Canvas& c) { c.Invalidate(true); };

    // Starts right of the icon (20 + 64 = 84 < 101) and ends inside the band (8 + 43 = 51 < 60).
    label1_ = addLabel("Label1", "Orvanel", 101, 8, 303, 43);
    label1_->SetFontName("Times");
    label1_->SetTextSize(32);
    label1_->SetItalic(true);
    label1_->SetBold(false);
    label1_->SetAlignment(fw::Label::Align::Center);
    label1_->SetTextColor(kLight.label1);
    label1_->SetLocks(true, true, true, false);
}

void AboutWindow::AboutOK_Action(fw::PushButton&) { Close(); }

// Event_Close is the only place here that sets the flag back.
void AboutWindow::Event_Open() { App::Instance().ProgrammIstAktiv = false; }

void AboutWindow::Event_Close() { App::Instance().ProgrammIstAktiv = true; }

void AboutWindow::Event_ScaleFactorChanged() { Invalidate(true); }

void AboutWindow::Event_Paint(fw::Graphics& g) {
    // Asked at every paint, so a change of appearance shows at the next one.
    const Colours& colours = ColoursFor(fw::Color::IsDarkMode());
    label1_->SetTextColor(colours.label1);
    aboutText_->SetTextColor(colours.aboutText);
    const int width = Width();
    g.DrawingColor = colours.bandFrame;
    g.PenSize = 1;
    // The outline goes on first and the fill is inset one point on every side, so the one-point
    // frame stays visible; for a width of 424 the fill covers x 1 to 423 and y 1 to 59.
    g.DrawRectangle(0, 0, width, kBandHeight);
    g.DrawingColor = colours.bandFill;
    g.FillRectangle(1, 1, width - 2, kBandHeight - 2);
}
