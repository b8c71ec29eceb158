// The status and winner windows in a dark appearance: every text reads light on the dark window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "framework/Testing.h"
#include "tests/support/WidgetProbe.h"
#include "windows/Gewinnerfenster.h"
#include "windows/StatusWindow.h"

namespace {

class DarkAppearanceTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        fw::testing::SetDarkPalette(true);
    }
    void TearDown() override {
        WindowsTest::TearDown();
        fw::testing::SetDarkPalette(false);
        fw::testing::ProcessEvents();
    }
    static void ExpectReadable(const fw::Label& label) {
        SCOPED_TRACE(label.Name() + " \"" + label.Text() + "\"");
        const Ink ink = InkOf(label);
        EXPECT_GE(ink.contrast, 4.5);
        // Light ink on a dark ground.
        EXPECT_GT(ink.strongest & 0xFF, ink.background & 0xFF);
    }
};

TEST_F(DarkAppearanceTest, StatusWindowCountsAndTurnAreReadable) {
    StatusWindow& w = StatusWindow::Instance();
    for (int i = 0; i < 3; ++i) ExpectReadable(w.StatusText(i));
    // Also after the status update has written them.
    w.StatusText(0).SetText("7x");
    w.StatusText(2).SetText("Red's Turn");
    ExpectReadable(w.StatusText(0));
    ExpectReadable(w.StatusText(2));
}

TEST_F(DarkAppearanceTest, WinnerTextIsReadable) {
    for (bool blue : {true, false}) {
        app().WerGewann = blue;
        Gewinnerfenster& w = Gewinnerfenster::Instance();
        ExpectReadable(w.StaticText1());
        w.Close();
        fw::testing::ProcessEvents();
    }
}

}  // namespace
