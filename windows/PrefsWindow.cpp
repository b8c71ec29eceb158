// The preferences window's form: title, window properties and the controls in creation order.
#include "windows/PrefsWindow.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/Core.h"
#include "resources/Languages.h"
#include "resources/Sprachmodul.h"
#include "windows/ControlSet.h"
#include "windows/SmallWndwSizes.h"

namespace {

// Page of the panel that shows each control set.
constexpr int kGamePage = 0;
// Pages 1 and 2 hold the size chooser and the background previews. ShowPage presses toolbar item p
// for page p, so these numbers follow the toolbar's order.
constexpr int kSizePage = 1;
constexpr int kBackgroundPage = 2;

}  // namespace

PrefsWindow& PrefsWindow::Instance() {
    // The constructor is private, so the factory lambda, written inside a member, is what builds a
    // new window.
    return fw::OpenWindowOrNew<PrefsWindow>([] { return new PrefsWindow; });
}

// Layout runs first, so the window already has its 510 x 336 design size when the controls are
// added; their edge locks are measured from that size.
PrefsWindow::PrefsWindow() : fw::Window(Kind::MovableModal) {
    Layout();
    CreateControls();
}

fw::PushButton& PrefsWindow::PrefsButton(int index) const { return Member(prefsButton_, index, "PrefsButton"); }
ToolbarPrefs& PrefsWindow::ToolbarPrefs1() const { return *toolbar_; }
fw::PagePanel& PrefsWindow::PagePanel1() const { return *pagePanel_; }
fw::CheckBox& PrefsWindow::PrefCheckbox(int index) const { return Member(prefCheckbox_, index, "PrefCheckbox"); }
fw::Label& PrefsWindow::PatternLabel(int index) const { return Member(patternLabel_, index, "PatternLabel"); }
fw::Canvas& PrefsWindow::PatternCanvas(int index) const { return Member(patternCanvas_, index, "PatternCanvas"); }
fw::Canvas& PrefsWindow::WSizeCanvas() const { return *wSizeCanvas_; }

void PrefsWindow::Layout() {
    SetTitle(Sprachmodul::PrefsTitleText(""));
    ApplyFrame(*this, kPrefsWndw);
}

void PrefsWindow::CreateControls() {
    struct ButtonDesign {
        int index;
        std::string caption;
        int left;
        int tabIndex;
    };
    const ButtonDesign ok{0, "OK", 421, 5};  // "OK" is the same in every language
    const ButtonDesign cancel{1, Languages::Cancelbutton(""), 340, 6};
    for (const ButtonDesign& d : {ok, cancel}) {
        fw::PushButton& button = AddControl<fw::PushButton>("PrefsButton", d.index);
        button.SetCaption(d.caption);
        // OK ends at 421 + 69 = 490 and both buttons end at 296 + 20 = 316, each 20 points inside
        // the 510 x 336 design.
        button.SetBounds(d.left, 296, 69, 20);
        button.SetLocks(false, false, true, true);
        button.SetTabIndex(d.tabIndex);
        // Index 0 is the default button and index 1 the cancel button, so Return and Escape also
        // reach PrefsButton_Action, which commits only for index 0.
        if (d.index == 0) button.SetDefault(true);
        else button.SetCancel(true);
        button.SetTextSize(12);
        button.Action = [this](fw::PushButton& b) { PrefsButton_Action(b); };
        prefsButton_[size_t(d.index)] = &button;
    }

    // The window takes ownership of the toolbar; toolbar_ only points at it.
    toolbar_ = &AddControl(std::make_unique<ToolbarPrefs>(*this, "ToolbarPrefs1", -1));
    toolbar_->Action = [this](fw::Toolbar& t, fw::ToolbarButton& item) { ToolbarPrefs1_Action(t, item); };

    pagePanel_ = &AddControl<fw::PagePanel>("PagePanel1");
    // Page 0 is only the start: the Open event shows the page saved in App.LastPrefsTbVar.
    pagePanel_->SetPageCount(3);
    pagePanel_->SetSelectedPanelIndex(0);
    pagePanel_->SetBounds(0, 0, 510, 295);
    pagePanel_->SetLocks(true, true, true, true);
    pagePanel_->SetTabIndex(17);

    struct CheckDesign {
        int index;
        std::string caption;
        int top;
        int tabIndex;
    };
    // Index 2 is created before index 1, and SetWndwSize later sets index 2's top to 45 again.
    for (const CheckDesign& d : {CheckDesign{2, Sprachmodul::PrefsShowStatusText(""), 45, 0},
                                 CheckDesign{1, Sprachmodul::PrefsComputerPlaysRed(""), 13, 1}}) {
        fw::CheckBox& box = AddControl<fw::CheckBox>("PrefCheckbox", d.index);
        box.SetCaption(d.caption);
        box.SetBounds(20, d.top, 470, 20);
        // The boxes stay unchecked until the Open event copies App.Prefs(1) and (2) into them and
        // into the working copy.
        box.SetValue(false);
        box.SetTextSize(12);
        box.SetLocks(true, false, true, false);
        box.SetPanel(*pagePanel_, kGamePage);
        box.SetTabIndex(d.tabIndex);
        box.Action = [this](fw::CheckBox& b) { PrefCheckbox_Action(b); };
        prefCheckbox_[size_t(d.index)] = &box;
    }

    struct LabelDesign {
        int index;
        std::string text;
        int left;
        int tabIndex;
    };
    for (const LabelDesign& d : {LabelDesign{0, Sprachmodul::PrefsNoPictureText(""), 20, 20},
                                 LabelDesign{1, Sprachmodul::PrefsLakeText(""), 142, 24},
                                 LabelDesign{2, Sprachmodul::PrefsMeadowText(""), 264, 26}}) {
        fw::Label& label = AddControl<fw::Label>("PatternLabel", d.index);
        label.SetText(d.text);
        // Top 105 puts each caption 12 points under its preview, whose canvas spans 20 to 93.
        label.SetBounds(d.left, 105, 110, 20);
        label.SetAlignment(fw::Label::Align::Center);
        label.SetTextColor(fw::Color(0x000000));
        label.SetMultiline(false);
        label.SetLocks(true, true, false, false);
        label.SetPanel(*pagePanel_, kBackgroundPage);
        label.SetTabIndex(d.tabIndex);
        patternLabel_[size_t(d.index)] = &label;
    }

    // Created in the design's order: the lake, then no picture, then the meadow.
    struct CanvasDesign {
        int digit;
        int left;
        int tabIndex;
    };
    for (const CanvasDesign& d : {CanvasDesign{1, 142, 37}, CanvasDesign{0, 20, 38}, CanvasDesign{2, 265, 39}}) {
        fw::Canvas& canvas = AddControl<fw::Canvas>("PatternCanvas" + fw::Str(d.digit));
        canvas.SetBounds(d.left, 20, 110, 73);
        canvas.SetLocks(true, true, false, false);
        canvas.SetPanel(*pagePanel_, kBackgroundPage);
        canvas.SetTabIndex(d.tabIndex);
        // The digit is captured by value, so each canvas's handlers know their background:
        // painting frames it when NewPrefs(0) equals it, and a click stores it there.
        const int n = d.digit;
        canvas.ScaleFactorChanged = [](fw::Canvas& c) { c.Invalidate(true); };
        canvas.Paint = [this, n](fw::Canvas& c, fw::Graphics& g) { PatternCanvas_Paint(n, c, g); };
        canvas.MouseDown = [this, n](fw::Canvas& c, int x, int y) { return PatternCanvas_MouseDown(n, c, x, y); };
        // Stored by digit, not by creation order, so PatternCanvas(n) is the canvas named
        // PatternCanvasn.
        patternCanvas_[size_t(n)] = &canvas;
    }

    wSizeCanvas_ = &AddControl<fw::Canvas>("WSizeCanvas");
    // WndwSizeAt hit-tests fixed window coordinates, which assume the chooser sits at this place
    // on the panel.
    wSizeCanvas_->SetBounds(20, 20, 303, 158);
    wSizeCanvas_->SetLocks(true, true, false, false);
    wSizeCanvas_->SetPanel(*pagePanel_, kSizePage);
    wSizeCanvas_->SetTabIndex(4);
    wSizeCanvas_->ScaleFactorChanged = [](fw::Canvas& c) { c.Invalidate(true); };
    wSizeCanvas_->Paint = [this](fw::Canvas& c, fw::Graphics& g) { WSizeCanvas_Paint(c, g); };
    wSizeCanvas_->MouseDown = [this](fw::Canvas& c, int x, int y) { return WSizeCanvas_MouseDown(c, x, y); };
}

// The whole window is invalidated when its scale factor changes, and each canvas also invalidates
// itself on its own scale change.
void PrefsWindow::Event_ScaleFactorChanged() { Invalidate(true); }
