/*
 * Shows who won: a canvas paints the winner's stone, a label names the winner, and an OK button
 * closes the window. Event_Open reads App::WerGewann (true means blue) to choose the text, applies
 * the design sizes again when GuiFontSize is 12, and repaints the disc. PlaceClearOf is called
 * separately with the main window and its cell rectangles. It builds the main window's content and
 * outer boxes in screen points and tries twelve top-left corners in a fixed order. It takes the
 * first corner whose box fits the available screen and covers no cell.
 */
#include "windows/Gewinnerfenster.h"

#include <algorithm>
#include <utility>

#include "framework/System.h"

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
    // Starting text only; Event_Open replaces it with the text for the actual winner.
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
    // WerGewann true selects the blue text; false selects the red one.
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
    // The winner may differ from the last paint, so the disc is redrawn at each open.
    canvas1_->Invalidate(true);
}

void Gewinnerfenster::Event_ScaleFactorChanged() {
    Invalidate(true);
}

// The winner's stone as it looks on the board.
void Gewinnerfenster::Canvas1_Paint(fw::Canvas& canvas, fw::Graphics& g) {
    // Clears the whole canvas first, so nothing from an earlier paint remains around the disc.
    g.ClearRectangle(0, 0, canvas.Width(), canvas.Height());
    stones::PaintDisc(g, canvas.Width(), canvas.Height(), (App::Instance().WerGewann ? stones::kBlue : stones::kRed).stone);
}

void Gewinnerfenster::PushButton1_Action(fw::PushButton&) {
    Close();
}

namespace {

// A rectangle on the screen, in points; right and bottom lie just outside it.
struct ScreenBox {
    int left, top, right, bottom;
    // Half-open test: boxes that only touch, such as one box's right 100 against another's left
    // 100, do not overlap.
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // Edges may coincide: a box exactly the size of the screen still fits.
    bool Holds(const ScreenBox& o) const {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
};

// All-zero margins are taken to mean the window has no frame yet.
bool NoFrame(const fw::Window::Margins& m) { return m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0; }

}  // namespace

void Gewinnerfenster::PlaceClearOf(const fw::Window& main, const std::vector<CellBox>& cells) {
    // With no cells there is nothing to avoid, so the window manager's placement stands.
    if (cells.empty()) return;
    const fw::Window::Margins mainChrome = main.ChromeMargins();
    const fw::Window::Margins mainFrame = main.FrameMargins();
    // The content area starts chrome margins inside Left/Top, and the outer box reaches frame
    // margins outside them; for example, Left 100 with chrome 0 and frame 1 gives content.left 100
    // and outer.left 99.
    const ScreenBox content{main.Left() + mainChrome.left, main.Top() + mainChrome.top,
                            main.Left() + mainChrome.left + main.Width(), main.Top() + mainChrome.top + main.Height()};
    const ScreenBox outer{main.Left() - mainFrame.left, main.Top() - mainFrame.top,
                          content.right + mainChrome.right + mainFrame.right,
                          content.bottom + mainChrome.bottom + mainFrame.bottom};
    std::vector<ScreenBox> covered;
    for (const CellBox& cell : cells) {
        const int left = content.left + cell.left;
        const int top = content.top + cell.top;
        // Cell offsets are relative to the top-left corner of the content area.
        covered.push_back({left, top, left + cell.width, top + cell.height});
    }

    // A window not yet framed gets the frame the main window has.
    fw::Window::Margins frame = FrameMargins();
    if (NoFrame(frame)) frame = mainFrame;
    const fw::Window::Margins chrome = ChromeMargins();
    // Full outer size; a width of 300 with a one-point frame on each side and no chrome gives 302.
    const int width = frame.left + chrome.left + Width() + chrome.right + frame.right;
    const int height = frame.top + chrome.top + Height() + chrome.bottom + frame.bottom;
    // The available left edge is derived as right minus width.
    const int screenLeft = fw::Screen::AvailableRight() - fw::Screen::AvailableWidth();
    const ScreenBox screen{screenLeft, fw::Screen::AvailableTop(), fw::Screen::AvailableRight(),
                           fw::Screen::AvailableTop() + fw::Screen::AvailableHeight()};
    // Along a side of the main window, as near its middle as the screen allows.
    const int alongX =
        std::clamp((outer.left + outer.right - width) / 2, screen.left, std::max(screen.left, screen.right - width));
    const int alongY =
        std::clamp((outer.top + outer.bottom - height) / 2, screen.top, std::max(screen.top, screen.bottom - height));
    const int middleX = (content.left + content.right - width) / 2;
    const int middleY = (content.top + content.bottom - height) / 2;
    const int rightX = content.right - width;
    const int bottomY = content.bottom - height;
    // Top left corners of the outer box, most wanted first.
    const std::pair<int, int> places[] = {
        {alongX, outer.bottom}, {outer.right, alongY}, {outer.left - width, alongY}, {alongX, outer.top - height},
        {middleX, content.top}, {middleX, bottomY}, {content.left, content.top}, {rightX, content.top},
        {content.left, bottomY}, {rightX, bottomY}, {content.left, middleY}, {rightX, middleY},
    };
    for (const auto& [x, y] : places) {
        const ScreenBox box{x, y, x + width, y + height};
        // A candidate must lie wholly inside the available screen area.
        if (!screen.Holds(box)) continue;
        if (std::any_of(covered.begin(), covered.end(), [&](const ScreenBox& cell) { return box.Overlaps(cell); }))
            continue;
        // The candidates are outer-box corners, while SetLeft/SetTop take the position inside the
        // frame, so the frame margin is added.
        SetLeft(x + frame.left);
        SetTop(y + frame.top);
        return;
    }
}
