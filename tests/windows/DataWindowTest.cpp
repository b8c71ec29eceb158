// The data window: its design, and the one size table behind the two size buttons, the slider
// and App::ShTSize.
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "framework/Picture.h"
#include "framework/Testing.h"
#include "tests/support/WidgetProbe.h"
#include "windows/DataWindow.h"

namespace {

using DataWindowTest = WindowsTest;

enum Button { Smaller = 0, Larger = 1 };

// A press of the mouse on a size button, as a person makes it.
void Press(DataWindow& w, Button button) {
    QWidget* widget = WidgetOf(w.SizeCanvas(button));
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

QSlider* SliderWidget(const DataWindow& w) { return qobject_cast<QSlider*>(WidgetOf(w.Slider1())); }

// The text size in pixels of the line the player types into.
int FieldTextSize(const DataWindow& w) {
    QWidget* widget = WidgetOf(w.EditField1());
    auto* line = widget ? widget->findChild<QLineEdit*>() : nullptr;
    return line && line->isVisible() ? line->font().pixelSize() : -1;
}

// App::ShTSize, the slider and the field agree on `size`.
void ExpectSize(const DataWindow& w, int64_t size, int position) {
    EXPECT_EQ(App::Instance().ShTSize, size);
    EXPECT_EQ(w.Slider1().Value(), position);
    EXPECT_EQ(FieldTextSize(w), int(size));
}

TEST_F(DataWindowTest, ShowsItsDesign) {
    app().ShTSize = 16;  // the design's slider position: nothing moves on opening
    DataWindow& w = DataWindow::Instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Title(), "Data Window");
    EXPECT_EQ(w.Width(), 300);
    EXPECT_EQ(w.Height(), 300);
    const std::vector<std::string> order = {"EditField1", "SizeCanvas", "SizeCanvas", "Slider1"};
    ASSERT_EQ(w.ControlCount(), int(order.size()));
    for (int i = 0; i < w.ControlCount(); ++i) EXPECT_EQ(w.ControlAt(i).Name(), order[size_t(i)]);
    EXPECT_EQ(Bounds(w.EditField1()), "20 14 260 239");
    EXPECT_EQ(w.EditField1().Text(), "");
    EXPECT_EQ(Bounds(w.SizeCanvas(0)), "20 265 17 15");
    EXPECT_EQ(Bounds(w.SizeCanvas(1)), "128 265 18 15");
    EXPECT_EQ(Bounds(w.Slider1()), "45 265 76 15");
    EXPECT_EQ(w.Find("SizeCanvas", 1), &w.SizeCanvas(1));
    EXPECT_THROW(w.SizeCanvas(2), std::out_of_range);
    ASSERT_NE(w.SizeCanvas(0).Backdrop(), nullptr);
    EXPECT_EQ(w.SizeCanvas(0).Backdrop()->Name(), "SizeSmPict");
    ASSERT_NE(w.SizeCanvas(1).Backdrop(), nullptr);
    EXPECT_EQ(w.SizeCanvas(1).Backdrop()->Name(), "SizeBigPict");
    QSlider* slider = SliderWidget(w);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 5);
    EXPECT_EQ(slider->pageStep(), 1);
    EXPECT_TRUE(slider->hasTracking());  // reports while it is dragged
    ExpectSize(w, 16, 1);
}

// Opening takes App::ShTSize; a size outside the table becomes 12.
TEST_F(DataWindowTest, OpensAtTheStoredSize) {
    struct Case {
        int64_t stored, shown;
        int position;
    };
    for (const Case& c : std::vector<Case>{{12, 12, 0}, {16, 16, 1}, {18, 18, 2}, {24, 24, 3}, {30, 30, 4},
                                           {36, 36, 5}, {14, 12, 0}, {0, 12, 0}, {-24, 12, 0}, {99, 12, 0}}) {
        SCOPED_TRACE(c.stored);
        app().ShTSize = c.stored;
        DataWindow& w = DataWindow::Instance();
        ExpectSize(w, c.shown, c.position);
        w.Close();
        fw::testing::ProcessEvents();
    }
}

// Six presses walk the table to its end and stay there; the way back the same.
TEST_F(DataWindowTest, SizeButtonsStepThroughTheTable) {
    app().ShTSize = 12;
    DataWindow& w = DataWindow::Instance();
    const std::vector<int64_t> up = {16, 18, 24, 30, 36, 36};
    for (size_t i = 0; i < up.size(); ++i) {
        SCOPED_TRACE("larger, press " + std::to_string(i + 1));
        Press(w, Larger);
        ExpectSize(w, up[i], DataWindow::PositionOf(up[i]));
    }
    const std::vector<int64_t> down = {30, 24, 18, 16, 12, 12};
    for (size_t i = 0; i < down.size(); ++i) {
        SCOPED_TRACE("smaller, press " + std::to_string(i + 1));
        Press(w, Smaller);
        ExpectSize(w, down[i], DataWindow::PositionOf(down[i]));
    }
}

// A size outside the table is replaced by 12 at the press, without a step first.
TEST_F(DataWindowTest, APressOnASizeOutsideTheTableGives12) {
    for (Button button : {Smaller, Larger}) {
        SCOPED_TRACE(button == Larger ? "larger" : "smaller");
        app().ShTSize = 24;
        DataWindow& w = DataWindow::Instance();
        app().ShTSize = 14;
        Press(w, button);
        ExpectSize(w, 12, 0);
        w.Close();
        fw::testing::ProcessEvents();
    }
}

// Each slider position, moved as a person moves it, sets its size; the keys stop at the ends.
TEST_F(DataWindowTest, SliderSetsTheSizeOfItsPosition) {
    app().ShTSize = 12;
    DataWindow& w = DataWindow::Instance();
    QSlider* slider = SliderWidget(w);
    ASSERT_NE(slider, nullptr);
    for (int position : {3, 5, 0, 4, 1, 2}) {
        SCOPED_TRACE(position);
        slider->setValue(position);
        ExpectSize(w, DataWindow::kTextSizes[size_t(position)], position);
    }
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    ExpectSize(w, 36, 5);
    QTest::keyClick(slider, Qt::Key_Right);
    ExpectSize(w, 36, 5);
    QTest::keyClick(slider, Qt::Key_Home);
    ExpectSize(w, 12, 0);
    QTest::keyClick(slider, Qt::Key_Left);
    ExpectSize(w, 12, 0);
    QTest::keyClick(slider, Qt::Key_PageUp);
    ExpectSize(w, 16, 1);
}

// Closing forgets the text but not the size: the next window opens at it.
TEST_F(DataWindowTest, ReopeningKeepsTheSizeButNotTheText) {
    app().ShTSize = 12;
    DataWindow& first = DataWindow::Instance();
    first.EditField1().SetText("notes");
    SliderWidget(first)->setValue(4);
    first.Close();
    fw::testing::ProcessEvents();
    DataWindow& second = DataWindow::Instance();
    ExpectSize(second, 30, 4);
    EXPECT_EQ(second.EditField1().Text(), "");
}

// The field stretches both ways; the row below keeps 20 points to the bottom edge.
TEST_F(DataWindowTest, ResizingStretchesTheFieldAndKeepsTheRowAtTheBottom) {
    DataWindow& w = DataWindow::Instance();
    w.SetWidth(400);
    w.SetHeight(500);
    EXPECT_EQ(Bounds(w.EditField1()), "20 14 360 439");
    EXPECT_EQ(Bounds(w.SizeCanvas(0)), "20 465 17 15");
    EXPECT_EQ(Bounds(w.Slider1()), "45 465 76 15");
    EXPECT_EQ(Bounds(w.SizeCanvas(1)), "128 465 18 15");
    w.SetWidth(200);
    w.SetHeight(150);
    EXPECT_EQ(Bounds(w.EditField1()), "20 14 160 89");
    EXPECT_EQ(Bounds(w.Slider1()), "45 115 76 15");
}

}  // namespace
