// What the main window paints behind the board: backdrop, drawing colour and grid.
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "framework/Testing.h"
#include "mainwindow/WndwSizes.h"
#include "resources/Pictures.h"
#include "tests/support/WidgetProbe.h"

namespace {

using PaintTest = MainWindowTest;

std::vector<std::string> Grid(int size, const char* colour) {
    const std::string c = std::string(" colour ") + colour;
    std::vector<std::string> calls;
    if (size == 1) {
        calls.push_back("line 63 301 445 301 pen 5" + c);
        for (int x = 63; x <= 448; x += 55) calls.push_back("rect " + std::to_string(x) + " 20 2 283 pen 2" + c);
    } else if (size == 2) {
        calls.push_back("line 126 602 891 602 pen 10" + c);
        for (int x : {126, 236, 346, 456, 566, 676, 786, 896}) {
            calls.push_back("rect " + std::to_string(x) + " 40 4 565 pen 2" + c);
        }
    } else if (size == 3) {
        calls.push_back("line 190 903 1334 903 pen 10" + c);
        for (int x = 190; x <= 1338; x += 164) {
            calls.push_back("line " + std::to_string(x) + " 60 " + std::to_string(x) + " 900 pen 6" + c);
        }
    }
    return calls;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// The drawing calls of one paint for each background choice, size and appearance.
TEST_F(PaintTest, BackdropColourAndGridForEachChoiceAndSize) {
    struct Case {
        int64_t choice;
        int64_t size;  // Wndwsize while painting (the window keeps its size-1 extent)
        bool dark;
        fw::PicturePtr (*backdrop)();  // nullptr: the backdrop is left alone
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, 1, false, SeeimWinter520, Grid(1, "cccccc")},
        {1, 2, true, SeeimWinter1040, Grid(2, "cccccc")},
        {1, 3, false, SeeimWinter1560, Grid(3, "cccccc")},
        {2, 1, true, Wiese520, Grid(1, "000000")},
        {2, 2, false, Wiese1040, Grid(2, "000000")},
        {2, 3, false, Wiese1560, Grid(3, "000000")},
        {0, 1, true, nullptr, Join({"clear 0 0 520 329"}, Grid(1, "ffffff"))},
        {0, 1, false, nullptr, Join({"clear 0 0 520 329"}, Grid(1, "000000"))},
        {0, 3, false, nullptr, Join({"clear 0 0 520 329"}, Grid(3, "000000"))},
        // A choice outside 0..2: no backdrop, no clear, the grid in the plain colours.
        {5, 2, true, nullptr, Grid(2, "ffffff")},
        {-3, 1, false, nullptr, Grid(1, "000000")},
        // A size outside 1..3: the size-1 picture and no grid.
        {1, 0, false, SeeimWinter520, {}},
        {2, 7, false, Wiese520, {}},
        {0, -1, true, nullptr, {"clear 0 0 520 329"}},
    };
    const fw::PicturePtr untouched = WhiteBackground();
    for (const Case& c : cases) {
        app().Prefs[0] = c.choice;
        app().Wndwsize = c.size;
        fw::testing::SetDarkMode(c.dark);
        fenster().SetBackdrop(untouched);
        RecordingGraphics g;
        fenster().Event_Paint(g);
        const std::string label = "choice " + std::to_string(c.choice) + ", size " + std::to_string(c.size) +
                                  (c.dark ? ", dark" : ", light");
        EXPECT_EQ(g.calls, c.calls) << label;
        EXPECT_EQ(fenster().Backdrop(), c.backdrop ? c.backdrop() : untouched) << label;
    }
}

// The clear of choice 0 covers the window at its current size; the grid keeps its place.
TEST_F(PaintTest, ClearCoversTheWindowAtItsCurrentSize) {
    app().Prefs[0] = 0;
    app().Wndwsize = 2;
    fenster().SetWndwSize();
    RecordingGraphics g;
    fenster().Event_Paint(g);
    EXPECT_EQ(g.calls, Join({"clear 0 0 1036 658"}, Grid(2, "000000")));
}

TEST_F(PaintTest, ScaleChangeRepaintsTheWindow) {
    int paints = 0;
    fw::testing::ProcessEvents();
    auto& cell = fenster().ZentroSpalte(4, 4);
    auto original = cell.Paint;
    cell.Paint = [&](fw::Canvas& canvas, fw::Graphics& g) {
        ++paints;
        original(canvas, g);
    };
    fenster().Event_ScaleFactorChanged();
    EXPECT_EQ(paints, 0);  // deferred to the event loop
    fw::testing::ProcessEvents();
    EXPECT_GE(paints, 1);
    cell.Paint = original;
}

namespace {

// Where the grid shows at each size, read off the painted window. The separators are probed
// halfway down and on the free points two points either side of their strokes, which lie in
// the gaps between the columns; the base line under the middle of column 4.
struct GridProbe {
    int size;
    int firstX, step;
    int strokeWidth;  // of a separator as painted
    int separatorY;
    int baseY;        // a point inside the base line
    int belowBaseY;   // a free point under it
};
const GridProbe kGridProbes[] = {
    {1, 63, 55, 2, 150, 302, 308},
    {2, 126, 110, 4, 300, 604, 616},
    {3, 190, 164, 6, 450, 905, 917},
};

// Checks the grid of one size in `grid` colour over the plain `background` colour.
void ExpectGrid(const QImage& image, const GridProbe& p, uint32_t grid, uint32_t background) {
    for (int k = 0; k < 8; ++k) {
        const int x = p.firstX + p.step * k;
        EXPECT_EQ(Pixel(image, x, p.separatorY), grid) << "size " << p.size << ", separator " << k;
        EXPECT_EQ(Pixel(image, x + p.strokeWidth - 1, p.separatorY), grid) << "size " << p.size << ", separator " << k;
        EXPECT_EQ(Pixel(image, x - 2, p.separatorY), background) << "size " << p.size << ", left of separator " << k;
        EXPECT_EQ(Pixel(image, x + p.strokeWidth + 2, p.separatorY), background)
            << "size " << p.size << ", right of separator " << k;
    }
    const WndwGeometry& g = kWndwGeometry[size_t(p.size - 1)];
    const int middle = g.columnLeft[3] + g.cellWidth / 2;
    EXPECT_EQ(Pixel(image, middle, p.baseY), grid) << "size " << p.size << ", base line";
    EXPECT_EQ(Pixel(image, middle, p.belowBaseY), background) << "size " << p.size << ", under the base line";
    // Above the grid and on a strip the window's own background shows.
    EXPECT_EQ(Pixel(image, middle, 2), background) << "size " << p.size;
    EXPECT_EQ(Pixel(image, middle, 6 + g.stripHeight / 2), background) << "size " << p.size << ", strip";
}

}  // namespace

TEST_F(PaintTest, GridIsPaintedWhereItBelongsAtEachSize) {
    app().Prefs[0] = 0;
    for (const GridProbe& probe : kGridProbes) {
        app().Wndwsize = probe.size;
        fenster().SetWndwSize();
        fw::testing::ProcessEvents();
        for (bool dark : {false, true}) {
            fw::testing::SetDarkMode(dark);
            const QImage image = GrabContent(fenster());
            ASSERT_EQ(image.width(), kWndwGeometry[size_t(probe.size - 1)].windowWidth);
            const uint32_t cleared = Pixel(image, 1, 1);
            EXPECT_NE(cleared, dark ? 0xFFFFFFu : 0x000000u);
            ExpectGrid(image, probe, dark ? 0xFFFFFFu : 0x000000u, cleared);
        }
    }
}

// The background picture shows behind the grid and through the strips, exactly as a plain
// window shows that picture; for choice 0 the plain window shows. The grid takes the colour of
// the background.
TEST_F(PaintTest, BackgroundPictureShowsBehindTheBoard) {
    for (int size : {1, 2, 3}) {
        app().Wndwsize = size;
        fenster().SetWndwSize();
        const WndwGeometry& g = kWndwGeometry[size_t(size - 1)];
        // Free points: the top left corner, between the strip and the top cell of column 3,
        // on the strip of column 5, and in the margin left of the board.
        const std::pair<int, int> spots[] = {{2, 2},
                                             {g.columnLeft[2] + g.cellWidth / 2, 6 + g.stripHeight + 1},
                                             {g.columnLeft[4] + g.cellWidth / 2, 6 + g.stripHeight / 2},
                                             {g.separatorFirstX - 8, g.rowTop[3]}};
        struct Choice {
            int64_t value;
            fw::PicturePtr picture;
            uint32_t grid;
        };
        const Choice choices[] = {{0, nullptr, 0x000000u},
                                  {1, size == 1 ? SeeimWinter520() : size == 2 ? SeeimWinter1040() : SeeimWinter1560(), 0xCCCCCCu},
                                  {2, size == 1 ? Wiese520() : size == 2 ? Wiese1040() : Wiese1560(), 0x000000u}};
        for (const Choice& choice : choices) {
            const std::string label = "size " + std::to_string(size) + ", choice " + std::to_string(choice.value);
            if (choice.value != 0) {
                ASSERT_TRUE(choice.picture) << label;
            }
            app().Prefs[0] = choice.value;
            fenster().SetBackdrop(WhiteBackground());  // the paint puts the right one back
            fenster().Invalidate(true);
            fw::testing::ProcessEvents();
            const QImage image = GrabContent(fenster());

            // A plain window of the same size with only the expected backdrop.
            auto* plain = new fw::Window;
            plain->SetTitle("Backdrop alone");
            plain->SetWidth(g.windowWidth);
            plain->SetHeight(g.windowHeight);
            plain->SetBackdrop(choice.picture);
            plain->Show();
            fw::testing::ProcessEvents();
            const QImage expected = GrabContent(*plain);
            plain->Close();

            for (auto [x, y] : spots) {
                EXPECT_EQ(Pixel(image, x, y), Pixel(expected, x, y)) << label << ", at " << x << "," << y;
            }
            EXPECT_EQ(Pixel(image, g.separatorFirstX + g.separatorStep * 3, g.rowTop[2]), choice.grid) << label;
        }
    }
}
