// Full screen and the band under the game area; the window manager's close request.
#include <algorithm>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "framework/Testing.h"

namespace {

using FullScreenTest = MainWindowTest;

std::vector<std::string> CellBounds(Fenster1& f) {
    std::vector<std::string> bounds;
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) bounds.push_back(Bounds(f.ZentroSpalte(column, row)));
    }
    return bounds;
}

}  // namespace

// Into full screen at each size the band lies right under the game area, as wide as the
// window; back out, it is hidden and the window gets its Top and height again.
TEST_F(FullScreenTest, BandUnderTheGameAreaWhileFullScreen) {
    const int heights[] = {329, 658, 987};
    for (int size : {1, 2, 3}) {
        app().Wndwsize = size;
        fenster().SetWndwSize();
        fw::testing::ProcessEvents();
        const auto cells = CellBounds(fenster());
        app().calls.clear();

        fenster().SetFullScreen(true);
        fw::testing::ProcessEvents();
        ASSERT_TRUE(fenster().FullScreen());
        fw::Rectangle& band = fenster().BgRectangle();
        EXPECT_EQ(Bounds(band), "0 " + std::to_string(heights[size - 1]) + " " + std::to_string(fenster().Width()) + " 100")
            << "size " << size;
        EXPECT_TRUE(band.Visible()) << "size " << size;
        EXPECT_EQ(CellBounds(fenster()), cells) << "size " << size;

        fenster().SetFullScreen(false);
        fw::testing::ProcessEvents();
        EXPECT_FALSE(fenster().FullScreen());
        EXPECT_FALSE(band.Visible()) << "size " << size;
        EXPECT_NE(std::find(app().calls.begin(), app().calls.end(), "SetWndwHeight"), app().calls.end()) << "size " << size;
        EXPECT_EQ(fenster().Top(), 103) << "size " << size;
        EXPECT_EQ(fenster().Height(), heights[size - 1]) << "size " << size;
        EXPECT_EQ(CellBounds(fenster()), cells) << "size " << size;
    }
}

// With a size outside 1..3 the band is still moved, widened and shown, but keeps its Top.
TEST_F(FullScreenTest, BandKeepsItsTopForASizeOutsideOneToThree) {
    fenster().BgRectangle().SetTop(291);
    app().Wndwsize = 5;
    fenster().SetFullScreen(true);
    fw::testing::ProcessEvents();
    ASSERT_TRUE(fenster().FullScreen());
    EXPECT_EQ(Bounds(fenster().BgRectangle()), "0 291 " + std::to_string(fenster().Width()) + " 100");
    EXPECT_TRUE(fenster().BgRectangle().Visible());
    fenster().SetFullScreen(false);
    app().Wndwsize = 1;
}

TEST_F(FullScreenTest, ResizeOutsideFullScreenHidesTheBandAndRestoresTheHeight) {
    fenster().BgRectangle().SetVisible(true);
    fenster().Event_Resized();
    EXPECT_FALSE(fenster().BgRectangle().Visible());
    EXPECT_EQ(app().calls, std::vector<std::string>{"SetWndwHeight"});
}

TEST_F(FullScreenTest, WindowWithoutFullScreenButtonIgnoresResizes) {
    fenster().SetHasFullScreenButton(false);
    fenster().BgRectangle().SetVisible(true);
    fenster().Event_Resized();
    EXPECT_TRUE(fenster().BgRectangle().Visible());
    EXPECT_EQ(app().calls, std::vector<std::string>{});
    fenster().SetHasFullScreenButton(true);
}
