// The main window as built: one instance, its design, its 51 controls in order with their
// handlers.
#include <string>

#include <QWidget>

#include "MainWindowFixture.h"
#include "framework/Application.h"
#include "framework/Testing.h"
#include "resources/Sprachmodul.h"
#include "tests/support/WidgetProbe.h"

namespace {
using Fenster1Test = MainWindowTest;
}

TEST_F(Fenster1Test, AccessorReturnsTheOneWindow) {
    Fenster1& first = Fenster1::Instance();
    Fenster1& second = Fenster1::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(fw::FindOpenWindow<Fenster1>(), &first);
    int mainWindows = 0;
    for (int i = 0; i < fw::WindowCount(); ++i) mainWindows += dynamic_cast<Fenster1*>(fw::WindowAt(i)) != nullptr;
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(first.ControlCount(), 51);
}

TEST_F(Fenster1Test, WindowDesign) {
    Fenster1& f = fenster();
    EXPECT_EQ(f.Title(), "Plumdrop");
    EXPECT_EQ(f.Title(), Sprachmodul::NameOfGameText(""));
    EXPECT_EQ(f.GetMenuBar(), fw::Application::Current()->GetMenuBar());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.HasFullScreenButton());
    EXPECT_FALSE(f.FullScreen());
    EXPECT_EQ(f.Width(), 520);
    EXPECT_EQ(f.Height(), 329);

    // As the window manager is asked to show it: minimize and full-screen buttons, no close
    // and no maximize button, and a size the user cannot change, at the small and the large size.
    QWidget* widget = WidgetOf(f);
    ASSERT_NE(widget, nullptr);
    const Qt::WindowFlags flags = widget->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowFullscreenButtonHint));
    for (int size : {1, 3}) {
        app().Wndwsize = size;
        f.SetWndwSize();
        fw::testing::ProcessEvents();
        EXPECT_EQ(widget->minimumSize(), widget->size()) << "size " << size;
        EXPECT_EQ(widget->maximumSize(), widget->size()) << "size " << size;
    }
}

// Toolbar11, BgRectangle, then ZentroSpalte11 .. 77 column by column, each column from row 1
// up to its strip; each found by its name and by the window's accessors.
TEST_F(Fenster1Test, FiftyOneControlsInCreationOrder) {
    Fenster1& f = fenster();
    ASSERT_EQ(f.ControlCount(), 51);

    EXPECT_EQ(f.ControlAt(0).Name(), "Toolbar11");
    EXPECT_EQ(&f.ControlAt(0), &f.Toolbar11());
    EXPECT_NE(dynamic_cast<Toolbar1*>(&f.ControlAt(0)), nullptr);
    EXPECT_EQ(f.Find("Toolbar11"), &f.Toolbar11());

    EXPECT_EQ(f.ControlAt(1).Name(), "BgRectangle");
    EXPECT_EQ(&f.ControlAt(1), &f.BgRectangle());
    EXPECT_NE(dynamic_cast<fw::Rectangle*>(&f.ControlAt(1)), nullptr);
    EXPECT_EQ(f.Find("BgRectangle"), &f.BgRectangle());

    int i = 2;
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row, ++i) {
            const std::string name = "ZentroSpalte" + std::to_string(column) + std::to_string(row);
            fw::Control& control = f.ControlAt(i);
            EXPECT_EQ(control.Name(), name);
            EXPECT_EQ(control.Index(), -1) << name;
            EXPECT_EQ(&control, &f.ZentroSpalte(column, row)) << name;
            EXPECT_EQ(f.Find(name), &control) << name;
            EXPECT_TRUE(control.Visible()) << name;
            EXPECT_TRUE(control.Enabled()) << name;
        }
    }
}

TEST_F(Fenster1Test, CellAccessorRejectsCellsOffTheBoard) {
    for (auto [column, row] : {std::pair{0, 1}, {8, 1}, {1, 0}, {1, 8}, {-1, -1}}) {
        EXPECT_THROW(fenster().ZentroSpalte(column, row), std::out_of_range) << column << "," << row;
    }
}

// Every canvas has its pointer and scale handlers; only rows 1..6 paint.
TEST_F(Fenster1Test, EveryCanvasHasItsHandlers) {
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) {
            const fw::Canvas& cell = fenster().ZentroSpalte(column, row);
            EXPECT_TRUE(cell.MouseEnter) << column << row;
            EXPECT_TRUE(cell.MouseExit) << column << row;
            EXPECT_TRUE(cell.MouseDown) << column << row;
            EXPECT_TRUE(cell.ScaleFactorChanged) << column << row;
            EXPECT_EQ(static_cast<bool>(cell.Paint), row != 7) << column << row;
        }
    }
    EXPECT_TRUE(fenster().Toolbar11().Action);
    EXPECT_TRUE(fenster().Toolbar11().Open);
}

TEST_F(Fenster1Test, FullScreenBandStartsOutsideTheSmallWindow) {
    EXPECT_EQ(bgRectangleAtCreation, "528 291 100 100");
}

// The window has no close button; a close the window manager still sends leaves it open and
// quits through the application's normal path, whose close event runs once.
TEST_F(Fenster1Test, WindowManagerCloseQuitsThroughTheApplication) {
    ASSERT_TRUE(CloseLikeTheWindowManager(fenster()));
    fw::testing::ProcessEvents();
    EXPECT_EQ(fw::FindOpenWindow<Fenster1>(), &fenster());
    EXPECT_TRUE(fenster().IsOpen());
    EXPECT_TRUE(fenster().Visible());
    EXPECT_EQ(app().closeEvents, 1);

    ASSERT_TRUE(CloseLikeTheWindowManager(fenster()));
    fw::testing::ProcessEvents();
    EXPECT_EQ(app().closeEvents, 1);
}
