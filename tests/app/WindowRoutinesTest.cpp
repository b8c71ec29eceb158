// Window size, background, the rules message and the winner window.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/BoardLogic.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"
#include "resources/Pictures.h"
#include "windows/Gewinnerfenster.h"
#include "windows/StatusWindow.h"

using namespace apptest;

namespace {

// The move of the player to move in `column`, as pointing at the column and clicking makes it.
void Play(App& a, int column) {
    a.DieseSpalte = column;
    a.ZentroNewFeld = engine::LowestEmptyRow(a.ZentroFeld, column);
    a.SetCell(column, a.ZentroNewFeld, a.ZentroDran == "Blau" ? CellValue::BlauX : CellValue::RotX);
    a.SpielsteinsetzenPlayer();
}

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

struct ScreenCase {
    int width;
    int height;
    bool size2;
    bool size3;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class AvailableSizesTest : public AppTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AvailableSizesTest, SizesThatFitTheScreen) {
    const ScreenCase& c = GetParam();
    PlumdropApp& a = Start();
    Screen(c.width, c.height);
    a.WndwSizeAvailableMethod();
    EXPECT_TRUE(a.WndwSizeAvailableVar[1]);
    EXPECT_EQ(a.WndwSizeAvailableVar[2], c.size2);
    EXPECT_EQ(a.WndwSizeAvailableVar[3], c.size3);
}

INSTANTIATE_TEST_SUITE_P(Screens, AvailableSizesTest,
                         ::testing::Values(ScreenCase{1040, 2000, false, false}, ScreenCase{1041, 659, true, false},
                                           ScreenCase{1041, 658, false, false}, ScreenCase{1561, 988, true, true},
                                           ScreenCase{2000, 900, true, false}, ScreenCase{1560, 2000, true, false}),
                         [](const auto& info) {
                             return "Screen" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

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

TEST_F(AppTest, WinnerWindowIsModalAndReturnsOnceClosed) {
    PlumdropApp& a = Open();
    a.WerGewann = true;
    bool openWhileModal = false;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
        openWhileModal = e.window && fw::FindOpenWindow<Gewinnerfenster>() == e.window;
    });
    a.ShowGewinnerfenster();
    EXPECT_TRUE(openWhileModal);
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{"window: And the winner is..."});
    EXPECT_EQ(fw::FindOpenWindow<Gewinnerfenster>(), nullptr);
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
