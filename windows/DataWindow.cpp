/*
 * Keeps a text field's size in step with App::ShTSize. The two size canvases step the size one
 * table place, and the slider picks a place directly; both handlers write ShTSize and then call
 * SetLbFontSizeMethod. That method snaps ShTSize to the table and pushes it into both the slider
 * and the field. Event_Open runs the same sync, so a reopened window shows the stored size.
 */
#include "windows/DataWindow.h"

#include <algorithm>

#include "engine/App.h"
#include "framework/Core.h"
#include "resources/Pictures.h"
#include "windows/ControlSet.h"
#include "windows/SmallWndwSizes.h"

DataWindow& DataWindow::Instance() {
    return fw::OpenWindowOrNew<DataWindow>([] { return new DataWindow; });
}

int DataWindow::PositionOf(int64_t size) {
    // Linear search over the six entries; the first match gives the position.
    const auto* at = std::find(kTextSizes.begin(), kTextSizes.end(), size);
    return at == kTextSizes.end() ? -1 : int(at - kTextSizes.begin());
}

DataWindow::DataWindow() : fw::Window(Kind::Floating) {
    Layout();
    CreateControls();
}

// Inside this function the name Member means the ControlSet template, which throws for an index
// outside 0..1.
fw::Canvas& DataWindow::SizeCanvas(int index) const { return Member(sizeCanvas_, index, "SizeCanvas"); }

void DataWindow::Layout() {
    SetTitle(kTitle);
    ApplyFrame(*this, kDataWndw);
    // No background colour of its own: the desktop's window colour shows.
}

void DataWindow::CreateControls() {
    // The field grows with the window; the row below keeps its place above the bottom edge.
    editField1_ = &AddControl<fw::TextField>("EditField1");
    editField1_->SetBounds(20, 14, 260, 239);
    editField1_->SetMultiline(false);
    editField1_->SetReadOnly(false);
    editField1_->SetTextSize(12);
    editField1_->SetLocks(true, true, true, true);

    // Within CreateControls this local struct hides the ControlSet template of the same name.
    struct Member {
        int left;
        int width;
        fw::PicturePtr (*picture)();
    };
    // Member 0 sits left of the slider (45 to 121), and member 1 sits right of it at 128.
    const Member members[] = {{20, 17, &SizeSmPict}, {128, 18, &SizeBigPict}};
    for (int index = 0; index < 2; ++index) {
        fw::Canvas& canvas = AddControl<fw::Canvas>("SizeCanvas", index);
        canvas.SetBackdrop(members[index].picture());
        canvas.SetBounds(members[index].left, 265, members[index].width, 15);
        canvas.SetLocks(true, false, false, true);
        canvas.MouseDown = [this](fw::Canvas& c, int x, int y) { return SizeCanvas_MouseDown(c, x, y); };
        canvas.ScaleFactorChanged = [](fw::Canvas& c) { c.Invalidate(true); };
        sizeCanvas_[size_t(index)] = &canvas;
    }

    slider1_ = &AddControl<fw::Slider>("Slider1");
    slider1_->SetBounds(45, 265, 76, 15);
    // Positions 0..5, one for each entry of kTextSizes.
    slider1_->SetRange(0, int(kTextSizes.size()) - 1);
    slider1_->SetSteps(1, 1);
    // The handler is attached only after this value is set, and Event_Open replaces the value.
    slider1_->SetValue(1);
    slider1_->SetLocks(true, false, false, true);
    slider1_->ValueChanged = [this](fw::Slider& s) { Slider1_ValueChanged(s); };
}

void DataWindow::Event_Open() { SetLbFontSizeMethod(); }

void DataWindow::Event_ScaleFactorChanged() { Invalidate(true); }

void DataWindow::SetLbFontSizeMethod() {
    App& app = App::Instance();
    int position = PositionOf(app.ShTSize);
    // A size outside the table is replaced by the first entry; for example, a stored 14 gives -1,
    // so ShTSize becomes 12 at position 0.
    if (position < 0) {
        app.ShTSize = kTextSizes[0];
        position = 0;
    }
    slider1_->SetValue(position);
    editField1_->SetTextSize(double(app.ShTSize));
}

bool DataWindow::SizeCanvas_MouseDown(fw::Canvas& canvas, int, int) {
    App& app = App::Instance();
    const int position = PositionOf(app.ShTSize);
    if (position >= 0) {
        // Member 1 steps up and any other member steps down; the clamp keeps 36 at 36 and 12 at
        // 12. For example, 18 (position 2) becomes 24 with member 1.
        const int step = canvas.Index() == 1 ? 1 : -1;
        const int next = std::clamp(position + step, 0, int(kTextSizes.size()) - 1);
        app.ShTSize = kTextSizes[size_t(next)];
    }
    // Also runs when the size was outside the table, and that is what resets it to 12.
    SetLbFontSizeMethod();
    return true;
}

void DataWindow::Slider1_ValueChanged(fw::Slider& slider) {
    const int position = slider.Value();
    // A slider value outside 0..5 leaves ShTSize unchanged before the sync.
    if (position >= 0 && position < int(kTextSizes.size())) App::Instance().ShTSize = kTextSizes[size_t(position)];
    SetLbFontSizeMethod();
}
