#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "framework/Testing.h"
#include "tests/support/WidgetProbe.h"
#include "windows/StatusWindow.h"

namespace {

using StatusWindowTest = WindowsTest;

std::vector<std::string> Labels(const StatusWindow& w) {
    return {w.StatusText(0).Text(), w.StatusText(1).Text(), w.StatusText(2).Text()};
}

// A new window shows the design, whatever the layout size says: only 12 is applied again on
// opening, and it equals the design.
TEST_F(StatusWindowTest, NewWindowShowsTheDesignAtEveryLayoutSize) {
    for (int64_t size : {12, 18, 0}) {
        SCOPED_TRACE(size);
        app().GuiFontSize = size;
        StatusWindow& w = StatusWindow::Instance();
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.Title(), "Number of figures on board");
        EXPECT_EQ(w.Width(), 230);
        EXPECT_EQ(w.Height(), 200);
        EXPECT_EQ(Bounds(w.StatusCanvas0()), "25 14 45 42");
        EXPECT_EQ(Bounds(w.StatusText(0)), "82 19 91 42");
        EXPECT_EQ(Bounds(w.StatusCanvas1()), "25 73 45 42");
        EXPECT_EQ(Bounds(w.StatusText(1)), "82 78 91 42");
        EXPECT_EQ(Bounds(w.StatusText(2)), "82 138 148 42");
        EXPECT_EQ(Bounds(w.StatusCanvas2()), "25 132 45 42");
        EXPECT_EQ(Labels(w), (std::vector<std::string>{"23x", "23x", "Blue's Turn"}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w.Find("StatusText", i), &w.StatusText(i));
            EXPECT_EQ(LabelPixelSize(w.StatusText(i)), 12);
        }
        EXPECT_EQ(w.Find("StatusText", 3), nullptr);
        EXPECT_THROW(w.StatusText(3), std::out_of_range);
        w.Close();
        fw::testing::ProcessEvents();
    }
}

TEST_F(StatusWindowTest, AccessorReturnsTheOpenWindow) {
    StatusWindow& first = StatusWindow::Instance();
    EXPECT_EQ(&StatusWindow::Instance(), &first);
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), &first);
}

// The engine writes the labels through the display; each call finds the window anew.
TEST_F(StatusWindowTest, DisplayWritesTheLabels) {
    struct Case {
        int index;
        std::string text;
        std::vector<std::string> labels;
    };
    const std::vector<Case> steps = {
        {0, "0x", {"0x", "23x", "Blue's Turn"}},
        {1, "21x", {"0x", "21x", "Blue's Turn"}},
        {2, "Red's Turn", {"0x", "21x", "Red's Turn"}},
        {2, "", {"0x", "21x", ""}},
        {3, "ignored", {"0x", "21x", ""}},
        {-1, "ignored", {"0x", "21x", ""}},
    };
    for (const Case& step : steps) {
        display.SetStatusText(step.index, step.text);
        EXPECT_EQ(Labels(StatusWindow::Instance()), step.labels) << step.index << " " << step.text;
    }
}

// The engine's status update reaches the window through the display it was given.
TEST_F(StatusWindowTest, StatusUpdateFillsTheWindow) {
    struct Case {
        int64_t blue, red;
        std::string dran;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {0, 0, CellValue::Blau, {"0x", "0x", "Blue's Turn"}},
        {21, 20, CellValue::Rot, {"21x", "20x", "Red's Turn"}},
        {3, 2, "", {"3x", "2x", ""}},
    };
    for (const Case& c : cases) {
        app().Anzahl = {c.blue, c.red};
        app().ZentroDran = c.dran;
        app().StatusAktualisieren();
        EXPECT_EQ(Labels(StatusWindow::Instance()), c.labels) << c.dran;
    }
}

// Closed by the user while the setting is on, the window comes back at the next update, built
// afresh from the design.
TEST_F(StatusWindowTest, ReopensAtTheNextUpdateAfterAClose) {
    display.SetStatusText(0, "5x");
    StatusWindow::Instance().Close();
    fw::testing::ProcessEvents();
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);

    display.SetStatusText(1, "4x");
    StatusWindow* reopened = fw::FindOpenWindow<StatusWindow>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->Visible());
    EXPECT_EQ(Labels(*reopened), (std::vector<std::string>{"23x", "4x", "Blue's Turn"}));

    reopened->Close();
    fw::testing::ProcessEvents();
    display.InvalidateTurnDisc();
    EXPECT_NE(fw::FindOpenWindow<StatusWindow>(), nullptr);
}

// Every way the window closes turns the toolbar button back to "show" once, and leaves the
// setting on.
TEST_F(StatusWindowTest, CloseResetsTheStatusButtonAndKeepsTheSetting) {
    StatusWindow::Instance().Close();
    EXPECT_EQ(board.statusButton, std::vector<bool>{false});

    board.statusButton.clear();
    StatusWindow::Instance();
    ASSERT_TRUE(CloseLikeTheWindowManager(StatusWindow::Instance()));
    fw::testing::ProcessEvents();
    EXPECT_EQ(board.statusButton, std::vector<bool>{false});
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
    EXPECT_EQ(app().Prefs[2], 1);
}

// A close through the accessor while none is open first opens a window; its close still resets
// the button.
TEST_F(StatusWindowTest, CloseThroughTheAccessorWhenNoneIsOpen) {
    ASSERT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
    StatusWindow::Instance().Close();
    fw::testing::ProcessEvents();
    EXPECT_EQ(board.statusButton, std::vector<bool>{false});
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
}

TEST_F(StatusWindowTest, CloseWithoutAMainWindowIsSafe) {
    app().Board = nullptr;
    StatusWindow::Instance().Close();
    fw::testing::ProcessEvents();
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
}

// The count discs keep their colours; the turn disc follows whoever is to move.
TEST_F(StatusWindowTest, DiscsArePaintedInTheirColours) {
    struct Case {
        std::string dran;
        uint32_t turnDisc;
    };
    for (const Case& c : std::vector<Case>{{"Blau", 0xCCCCFF}, {"Rot", 0xFFCCCC}, {"rot", 0xFFCCCC}}) {
        SCOPED_TRACE(c.dran);
        app().ZentroDran = c.dran;
        display.InvalidateTurnDisc();
        StatusWindow& w = StatusWindow::Instance();
        EXPECT_EQ(CentrePixel(w.StatusCanvas0()), 0x6666CCu);
        EXPECT_EQ(CentrePixel(w.StatusCanvas1()), 0xFF3300u);
        EXPECT_EQ(CentrePixel(w.StatusCanvas2()), c.turnDisc);
        // The canvas is transparent: the window shows in the corner outside the disc.
        EXPECT_EQ(Pixel(w.StatusCanvas2(), 1, 1), Pixel(GrabContent(w), 5, 5));
    }
}

TEST_F(StatusWindowTest, TurnDiscPaintsTheEmptyCellWhenNobodyIsToMove) {
    StatusWindow& w = StatusWindow::Instance();
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {"picture ZentroGelb 0 0"}},
        {"Blau", {"oval 0 0 45 42 pen 22.5 colour ccccff"}},
        {"ROT", {"oval 0 0 45 42 pen 22.5 colour ffcccc"}},
    };
    for (const auto& [dran, calls] : cases) {
        app().ZentroDran = dran;
        RecordingGraphics g;
        w.StatusCanvas2().Paint(w.StatusCanvas2(), g);
        EXPECT_EQ(g.calls, calls) << "'" << dran << "'";
    }
    // On screen the picture's yellow shows, not a pale disc.
    app().ZentroDran = "";
    const uint32_t centre = CentrePixel(w.StatusCanvas2());
    EXPECT_NE(centre, 0xCCCCFFu);
    EXPECT_NE(centre, 0xFFCCCCu);
    EXPECT_NE(centre, Pixel(GrabContent(w), 50, 5));
}

}  // namespace
