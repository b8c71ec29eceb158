/*
 * Tests the winner window: the sentence and disc colour it takes from App::WerGewann, its fixed
 * layout whatever GuiFontSize holds, and each way it can be closed. Every test sets the app state
 * first and only then calls Gewinnerfenster::Instance, because the window reads the winner when it
 * is built. Each loop closes its window and processes events before the next pass, so that the
 * next call builds a fresh window. The modal test installs a handler that acts as the player
 * inside ShowModalWithin and checks that the call returns only after the close.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"
#include "windows/Gewinnerfenster.h"

namespace {

using GewinnerfensterTest = WindowsTest;

// One expected result: the value given to WerGewann, the sentence it must produce, and the disc
// colour as 0xRRGGBB, the form CentrePixel returns.
struct Winner {
    bool werGewann;
    std::string text;
    uint32_t disc;
};
const std::vector<Winner> kWinners = {
    {true, "Blue has Plumdrop!", 0x6666CC},
    {false, "Red has Plumdrop!", 0xFF3300},
};

TEST_F(GewinnerfensterTest, NamesTheWinnerWithADiscInTheWinnersColour) {
    for (const Winner& winner : kWinners) {
        SCOPED_TRACE(winner.text);
        app().WerGewann = winner.werGewann;
        Gewinnerfenster& w = Gewinnerfenster::Instance();
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.Title(), "And the winner is...");
        EXPECT_EQ(w.StaticText1().Text(), winner.text);
        // The screen pixel shows that the colour really reaches the display, and the recorded
        // calls below show the exact shape that is drawn.
        EXPECT_EQ(CentrePixel(w.Canvas1()), winner.disc);
        RecordingGraphics g;
        w.Canvas1().Paint(w.Canvas1(), g);
        char oval[64];
        // The oval fills the whole 45 by 42 canvas with a pen of 22.5, half the width, and the
        // colour is written as six lowercase hex digits, as RecordingGraphics writes it. For
        // example, 0x6666CC gives "oval 0 0 45 42 pen 22.5 colour 6666cc".
        std::snprintf(oval, sizeof oval, "oval 0 0 45 42 pen 22.5 colour %06x", unsigned(winner.disc));
        EXPECT_EQ(g.calls, (std::vector<std::string>{"clear 0 0 45 42", oval}));
        w.Close();
        fw::testing::ProcessEvents();
    }
}

// Each win builds a new window, so the text follows the latest winner.
TEST_F(GewinnerfensterTest, NextWinBuildsAFreshWindow) {
    app().WerGewann = true;
    Gewinnerfenster::Instance().PushButton1().Push();
    fw::testing::ProcessEvents();
    // WerGewann changes only after the first window has been closed and its close processed, so
    // "Red" can appear only if Instance builds a new window.
    app().WerGewann = false;
    EXPECT_EQ(Gewinnerfenster::Instance().StaticText1().Text(), "Red has Plumdrop!");
}

TEST_F(GewinnerfensterTest, KeepsItsDesignAtEveryLayoutSize) {
    // Zero is included with the two real sizes, and all three must give the same geometry and an
    // 18-pixel text.
    for (int64_t size : {12, 18, 0}) {
        SCOPED_TRACE(size);
        app().GuiFontSize = size;
        Gewinnerfenster& w = Gewinnerfenster::Instance();
        EXPECT_EQ(w.Width(), 393);
        EXPECT_EQ(w.Height(), 109);
        EXPECT_EQ(Bounds(w.Canvas1()), "20 14 45 42");
        EXPECT_EQ(Bounds(w.StaticText1()), "72 14 301 35");
        EXPECT_EQ(LabelPixelSize(w.StaticText1()), 18);
        EXPECT_EQ(Bounds(w.PushButton1()), "304 68 69 20");
        EXPECT_EQ(w.PushButton1().Caption(), "OK");
        w.Close();
        fw::testing::ProcessEvents();
    }
}

TEST_F(GewinnerfensterTest, OkClosesTheWindow) {
    Gewinnerfenster& w = Gewinnerfenster::Instance();
    w.PushButton1().Push();
    // IsOpen is false as soon as Push returns, but the window leaves the open list only after the
    // events have run.
    EXPECT_FALSE(w.IsOpen());
    fw::testing::ProcessEvents();
    EXPECT_EQ(fw::FindOpenWindow<Gewinnerfenster>(), nullptr);
}

// Shown modally within a parent, the call returns once the window has closed, however the
// player closes it: OK, Return, Escape, or the window's own close button.
TEST_F(GewinnerfensterTest, ModalShowReturnsAfterTheWindowCloses) {
    enum class How { Ok, Return, Escape, CloseButton };
    auto* parent = new fw::Window;
    parent->Show();
    for (How how : {How::Ok, How::Return, How::Escape, How::CloseButton}) {
        SCOPED_TRACE(int(how));
        // Only the Return row makes Blue the winner, so each row also checks that its text came
        // from a window built for that call.
        app().WerGewann = how == How::Return;
        fw::testing::ClearModalLog();
        std::string shownText;
        bool closedInside = false;
        fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
            auto* w = dynamic_cast<Gewinnerfenster*>(e.window);
            ASSERT_NE(w, nullptr);
            shownText = w->StaticText1().Text();
            switch (how) {
            case How::Ok: w->PushButton1().Push(); break;
            case How::Return: PressKey(*w, Qt::Key_Return); break;
            case How::Escape: PressKey(*w, Qt::Key_Escape); break;
            case How::CloseButton: ASSERT_TRUE(CloseLikeTheWindowManager(*w)); break;
            }
            closedInside = !w->IsOpen();
        });
        // The handler runs while the window is shown, so by the time this returns, the player's
        // action has already happened.
        Gewinnerfenster::Instance().ShowModalWithin(*parent);
        EXPECT_TRUE(closedInside);
        // The log is cleared in every row, so exactly one entry is expected for each show.
        EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{"window: And the winner is..."});
        EXPECT_EQ(shownText, how == How::Return ? "Blue has Plumdrop!" : "Red has Plumdrop!");
        fw::testing::ProcessEvents();
        EXPECT_EQ(fw::FindOpenWindow<Gewinnerfenster>(), nullptr);
    }
    // The handler captures loop locals by reference, so it is removed before they go out of scope
    // and before anything else can show a modal.
    fw::testing::SetModalHandler(nullptr);
    parent->Close();
}

}  // namespace
