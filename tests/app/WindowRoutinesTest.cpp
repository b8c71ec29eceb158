// Window size, background, the rules message and the winner window.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QRect>
#include <QWidget>

#include "AppFixture.h"
#include "engine/BoardLogic.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"
#include "resources/Pictures.h"
#include "windows/Gewinnerfenster.h"
#include "windows/StatusWindow.h"
#include "tests/support/WidgetProbe.h"

using namespace apptest;

namespace {

TEST_F(AppTest, SizeChangeKeepsTheGame) {
    PlumdropApp& a = Open();
    a.Prefs[1] = 0;  // two people
    a.Prefs[2] = 1;  // status window on
    for (int column : {4, 4, 3, 5, 2}) Play(a, column);
    ASSERT_NE(fw::FindOpenWindow<StatusWindow>(), nullptr);
    // Red points at column 6.
    a.DieseSpalte = 6;
    a.ZentroNewFeld = 1;
    a.SetCell(6, 1, CellValue::RotX);

    auto board = a.ZentroFeld;
    board[6][1] = CellValue::Empty;
    const auto counts = a.Anzahl;
    const auto heights = a.Hoehe;

    EXPECT_FALSE(a.WndwsizeMenuitem_Action(2));

    EXPECT_EQ(a.ZentroFeld, board);
    EXPECT_EQ(a.Anzahl, counts);
    EXPECT_EQ(a.Hoehe, heights);
    EXPECT_EQ(a.ZentroDran, "Rot");
    Fenster1& main = Fenster1::Instance();
    EXPECT_EQ(main.Width(), 1036);
    EXPECT_EQ(main.Height(), 658);
    EXPECT_EQ(main.Top(), 103);
    EXPECT_EQ(main.Backdrop(), Wiese1040());
    // The status window closes and comes back with the next stone, counts intact.
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
    EXPECT_FALSE(main.Toolbar11().StatusButton->Pressed());

    Play(a, 4);
    EXPECT_EQ(a.ZentroFeld[4][3], "Rot");
    EXPECT_EQ(a.Hoehe[4], 3);
    StatusWindow* status = fw::FindOpenWindow<StatusWindow>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->StatusText(0).Text(), "3x");
    EXPECT_EQ(status->StatusText(1).Text(), "3x");
    EXPECT_TRUE(main.Toolbar11().StatusButton->Pressed());
}

TEST_F(AppTest, SizeChangeWithTheStatusWindowOffLeavesItClosed) {
    PlumdropApp& a = Open();
    a.WndwsizeMenuitem_Action(3);
    EXPECT_EQ(Fenster1::Instance().Height(), 987);
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
}

struct BackgroundCase {
    int64_t choice;
    int64_t wndwsize;
    fw::PicturePtr (*expected)();  // nullptr: the backdrop stays as it was
    int64_t choiceAfter;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << "choice " << c.choice << ", size " << c.wndwsize; }

class BackgroundTest : public AppTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundTest, ChoiceAndSizePickThePicture) {
    const BackgroundCase& c = GetParam();
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();
    const fw::PicturePtr before = main.Backdrop();
    a.Prefs[0] = c.choice;
    a.Wndwsize = c.wndwsize;
    a.ZeigeHintergrundbild();
    EXPECT_EQ(main.Backdrop(), c.expected ? c.expected() : before);
    EXPECT_EQ(a.Prefs[0], c.choiceAfter);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BackgroundTest,
                         ::testing::Values(BackgroundCase{0, 1, WhiteBackground, 0},
                                           BackgroundCase{0, 0, WhiteBackground, 0},
                                           BackgroundCase{1, 1, SeeimWinter520, 1},
                                           BackgroundCase{1, 2, SeeimWinter1040, 1},
                                           BackgroundCase{1, 3, SeeimWinter1560, 1},
                                           BackgroundCase{2, 2, Wiese1040, 2},
                                           BackgroundCase{2, 3, Wiese1560, 2},
                                           BackgroundCase{5, 1, WhiteBackground, 0},
                                           BackgroundCase{-3, 2, WhiteBackground, 0},
                                           BackgroundCase{2, 0, nullptr, 2},
                                           BackgroundCase{1, 4, nullptr, 1}),
                         [](const auto& info) {
                             const auto choice = info.param.choice;
                             return "Choice" + std::string(choice < 0 ? "Minus" : "") + std::to_string(std::abs(choice)) +
                                    "Size" + std::to_string(info.param.wndwsize);
                         });

TEST_F(AppTest, BackgroundCommandShowsThePictureAtOnce) {
    PlumdropApp& a = Open();
    EXPECT_FALSE(a.SelectBgPict_Action(1));
    EXPECT_EQ(a.Prefs[0], 1);
    EXPECT_EQ(Fenster1::Instance().Backdrop(), SeeimWinter520());
}

TEST_F(AppTest, WindowHeightGoesBackToItsSize) {
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();
    a.Wndwsize = 2;
    main.SetTop(400);
    main.SetHeight(200);
    a.SetWndwHeight();
    EXPECT_EQ(main.Top(), 103);
    EXPECT_EQ(main.Height(), 658);
    EXPECT_EQ(main.Width(), 520);

    a.Wndwsize = 0;
    main.SetTop(400);
    a.SetWndwHeight();
    EXPECT_EQ(main.Top(), 400);
}

// --- which sizes fit: the whole window at its top position in the screen's free area -------

// What the main window needs on the screen at a size, from the real window: its content, the
// menu bar and toolbar above it, and the window manager's frame.
struct Need {
    int width;
    int top;     // outer top edge
    int bottom;  // outer bottom edge
};

Need NeedOf(const Fenster1& main, int size, const fw::Window::Margins& frame) {
    static const int widths[] = {520, 1036, 1560}, heights[] = {329, 658, 987};
    // Menu bar and toolbar as the real window lays them out: its height less its content's.
    const QWidget* widget = WidgetOf(main);
    const int chrome = widget ? widget->height() - main.Height() : 0;
    return {frame.left + widths[size - 1] + frame.right, 103 - frame.top,
            103 + chrome + heights[size - 1] + frame.bottom};
}

const fw::Window::Margins kNoFrame{};
const fw::Window::Margins kFrame{4, 24, 4, 6};  // title bar and borders of a window manager

struct ScreenCase {
    const char* name;
    fw::testing::ScreenArea screen;
    fw::Window::Margins frame;
    std::array<bool, 3> fits;  // sizes 1, 2, 3
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class AvailableSizesTest : public AppTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override {
        fw::testing::SetWindowFrame(std::nullopt);
        AppTest::TearDown();
    }
};

TEST_P(AvailableSizesTest, OnlySizesWhoseWholeWindowFitsAreAvailable) {
    const ScreenCase& c = GetParam();
    PlumdropApp& a = Open();
    fw::testing::SetScreenArea(c.screen);
    fw::testing::SetWindowFrame(c.frame);
    a.WndwSizeAvailableMethod();
    const Fenster1& main = Fenster1::Instance();
    for (int size = 1; size <= 3; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        EXPECT_EQ(a.WndwSizeAvailableVar[size], c.fits[size - 1]);
        if (size == 1) continue;
        // The same from what the window measures: inside the free area, frame and all.
        const Need need = NeedOf(main, size, c.frame);
        const bool inside = need.width <= c.screen.availableWidth && need.top >= c.screen.availableTop &&
                            need.bottom <= c.screen.availableTop + c.screen.availableHeight;
        EXPECT_EQ(a.WndwSizeAvailableVar[size], inside);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AvailableSizesTest,
    ::testing::Values(
        // Size 2's board would end 77 points below this screen.
        ScreenCase{"Laptop1366x768", {1366, 0, 1366, 768}, kNoFrame, {true, false, false}},
        ScreenCase{"Laptop1366x768WithPanelAndFrame", {1366, 0, 1366, 740}, kFrame, {true, false, false}},
        ScreenCase{"Tall1366x1000", {1366, 0, 1366, 1000}, kFrame, {true, true, false}},
        // The large window would end at 1174.
        ScreenCase{"FullHd", {1920, 0, 1920, 1080}, kNoFrame, {true, true, false}},
        ScreenCase{"FullHdBottomPanel", {1920, 0, 1920, 1040}, kFrame, {true, true, false}},
        ScreenCase{"Qhd", {2560, 0, 2560, 1440}, kNoFrame, {true, true, true}},
        ScreenCase{"QhdTopAndBottomPanels", {2560, 32, 2560, 1368}, kFrame, {true, true, true}},
        // A top panel lower than the window's top: the title bar would lie under it.
        ScreenCase{"QhdTallTopPanel", {2560, 90, 2560, 1350}, kFrame, {true, false, false}},
        // A dock at the left leaves too little width for the large window.
        ScreenCase{"DockAtTheLeft1600x1300", {1600, 0, 1530, 1300}, kNoFrame, {true, true, false}},
        ScreenCase{"Narrow1024x1400", {1024, 0, 1024, 1400}, kNoFrame, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// At the edge: a free area exactly as large as the whole window fits, one point less does not.
TEST_F(AppTest, ASizeFitsExactlyToTheLastPoint) {
    PlumdropApp& a = Open();
    const Fenster1& main = Fenster1::Instance();
    const QWidget* widget = WidgetOf(main);
    ASSERT_NE(widget, nullptr);
    EXPECT_GT(widget->height() - main.Height(), 0);  // the menu bar and toolbar count
    for (const fw::Window::Margins& frame : {kNoFrame, kFrame}) {
        fw::testing::SetWindowFrame(frame);
        for (int size = 2; size <= 3; ++size) {
            SCOPED_TRACE("size " + std::to_string(size) + (frame.top ? " framed" : ""));
            const Need need = NeedOf(main, size, frame);
            const int panel = need.top;  // a top panel right up to the window's outer top
            struct Edge {
                const char* what;
                fw::testing::ScreenArea screen;
                bool fits;
            };
            const Edge edges[] = {
                {"exact", {need.width, panel, need.width, need.bottom - panel}, true},
                {"one short", {need.width, panel, need.width, need.bottom - panel - 1}, false},
                {"one narrow", {need.width, panel, need.width - 1, need.bottom - panel}, false},
                {"panel one lower", {need.width, panel + 1, need.width, need.bottom - panel}, false},
            };
            for (const Edge& e : edges) {
                SCOPED_TRACE(e.what);
                fw::testing::SetScreenArea(e.screen);
                a.WndwSizeAvailableMethod();
                EXPECT_EQ(a.WndwSizeAvailableVar[size], e.fits);
            }
        }
    }
    fw::testing::SetWindowFrame(std::nullopt);
}

TEST_F(AppTest, RulesMessageHasFiveParagraphs) {
    Open().ShowGameRulesMethod();
    EXPECT_EQ(fw::testing::Messages(),
              std::vector<std::string>{
                  "Game rules of 'Plumdrop'\n\n"
                  "Two players act on a game board with 7 x 6 fields.\n\n"
                  "The beginning player sets the blue figure, the other the red one.\n\n"
                  "Both players act by turns.\n\n"
                  "The first player who set 4 fields together wins the game, either horizontally, vertically or "
                  "diagonally."});
}

// Mapped once, already modal to the main window: a window manager can lose a window that is
// mapped, withdrawn and mapped again in one go, and the game would wait for it unseen.
TEST_F(AppTest, WinnerWindowIsModalAndReturnsOnceClosed) {
    PlumdropApp& a = Open();
    fw::testing::ProcessEvents();
    a.WerGewann = true;
    bool openWhileModal = false;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
        openWhileModal = e.window && fw::FindOpenWindow<Gewinnerfenster>() == e.window;
    });
    MappingLog mappings("And the winner is...");
    a.ShowGewinnerfenster();
    EXPECT_TRUE(openWhileModal);
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{"window: And the winner is..."});
    EXPECT_EQ(fw::FindOpenWindow<Gewinnerfenster>(), nullptr);
    ASSERT_FALSE(mappings.entries.empty());
    const auto maps = std::count_if(mappings.entries.begin(), mappings.entries.end(),
                                    [](const WindowMapping& m) { return m.mapped; });
    EXPECT_EQ(maps, 1);
    EXPECT_TRUE(mappings.entries[0].mapped);
    EXPECT_EQ(mappings.entries[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(mappings.entries[0].ownerTitle, Fenster1::Instance().Title());
}

// The winner window leaves every cell of the four that won in sight, and all of itself on the
// screen: beside or below the main window where the screen has room, else over the board.
TEST_F(AppTest, TheWinnerWindowLeavesTheFourInSight) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        int64_t size;
        int left;
        std::vector<int> columns;  // blue moves first; blue makes the four
    };
    const Case cases[] = {
        {"small screen, down column 4", 1366, 740, 1, 0, {4, 3, 4, 3, 4, 3, 4}},
        {"small screen, right edge, rows 3 to 6 of column 4", 1366, 740, 1, 1366 - 520,
         {1, 4, 2, 4, 4, 1, 4, 2, 4, 1, 4}},
        {"middle size, along the bottom row", 1920, 1050, 2, 400, {1, 1, 2, 2, 3, 3, 4}},
        {"large size filling the screen, down column 4", 1920, 1200, 3, 0, {4, 3, 4, 3, 4, 3, 4}},
    };
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen(c.screenWidth, c.screenHeight);
        a.WndwsizeMenuitem_Action(c.size);
        main.SetLeft(c.left);
        fw::testing::ProcessEvents();
        a.Prefs[1] = 0;  // two people
        a.NeuesZentrobel();
        for (int column : c.columns) Play(a, column);
        std::vector<QRect> four;
        QRect winnerBox;
        fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
            for (int column = 1; column <= 7; ++column) {
                for (int row = 1; row <= 6; ++row) {
                    if (!a.Einfaerben[size_t(column)][size_t(row)]) continue;
                    const QWidget* cell = WidgetOf(main.ZentroSpalte(column, row));
                    if (cell) four.push_back(QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size()));
                }
            }
            if (const QWidget* winner = e.window ? WidgetOf(*e.window) : nullptr) winnerBox = winner->frameGeometry();
        });
        // Where a window manager puts it by itself: centred over the main window.
        Gewinnerfenster& winner = Gewinnerfenster::Instance();
        winner.SetLeft(main.Left() + (main.Width() - winner.Width()) / 2);
        winner.SetTop(main.Top() + (main.ChromeMargins().top + main.Height() - winner.Height()) / 2);
        a.ViersuchenMethode();
        ASSERT_EQ(four.size(), 4u);
        ASSERT_TRUE(winnerBox.isValid());
        for (const QRect& cell : four) EXPECT_FALSE(winnerBox.intersects(cell)) << cell.x() << "," << cell.y();
        EXPECT_TRUE(QRect(0, 0, c.screenWidth, c.screenHeight).contains(winnerBox))
            << winnerBox.x() << "," << winnerBox.y() << " " << winnerBox.width() << "x" << winnerBox.height();
    }
}

TEST_F(AppTest, AFourFoundShowsTheWinnerThenANewGame) {
    PlumdropApp& a = Open();
    a.Prefs[1] = 0;
    for (int column : {1, 2, 1, 2, 1, 2, 1}) Play(a, column);
    a.ViersuchenMethode();
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{"window: And the winner is..."});
    EXPECT_TRUE(a.WerGewann);
    EXPECT_EQ(a.ZentroDran, "Blau");
    EXPECT_EQ(a.Anzahl, (std::array<int64_t, 2>{0, 0}));
}

}  // namespace
