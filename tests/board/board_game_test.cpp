// Whole games played with the pointer on the board cells, between two people and against the
// computer.
#include <vector>

#include "BoardFixture.h"
#include "framework/Core.h"
#include "framework/Testing.h"
#include "resources/Sprachmodul.h"

namespace boardtest {
namespace {

struct Win {
    const char* moves;  // columns, blue first
    bool blue;          // who completes the four
    int four[4][2];     // its cells
};

const Win kWins[] = {
    {"1122334", true, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {"12131465", false, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
    {"7676767", true, {{7, 1}, {7, 2}, {7, 3}, {7, 4}}},
    {"12234334454", true, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
};

// The four shows in the winner's highlight colour while the winner window is open; the new
// game that follows keeps the marks until its first move, but they colour no preview.
TEST_F(BoardCells, TwoPeoplePlayToAWin) {
    for (const Win& win : kWins) {
        SCOPED_TRACE(win.moves);
        app->NeuesZentrobel();
        app->winnerWindows = 0;
        const uint32_t highlight = win.blue ? 0x0033FF : 0x990000;
        bool looked = false;
        app->whileWinnerWindowOpen = [&] {
            looked = true;
            EXPECT_EQ(app->Wiefaerben, win.blue);
            int marks = 0;
            for (int c = 1; c <= 7; ++c)
                for (int r = 1; r <= 6; ++r) marks += app->Einfaerben[c][r];
            EXPECT_EQ(marks, 4);
            for (auto& cell : win.four) {
                EXPECT_TRUE(app->Einfaerben[cell[0]][cell[1]]);
                EXPECT_TRUE(IsSolidDisc(GrabControl(window->Cell(cell[0], cell[1])), highlight))
                    << "cell " << cell[0] << cell[1];
            }
        };
        PlayAll(win.moves);
        app->whileWinnerWindowOpen = nullptr;
        EXPECT_TRUE(looked);
        EXPECT_EQ(app->winnerWindows, 1);

        // A new game has begun: blue to move, no landing row, an empty board.
        EXPECT_EQ(app->ZentroDran, CellValue::Blau);
        EXPECT_EQ(app->ZentroNewFeld, 0);
        EXPECT_EQ(Count(CellValue::Empty), 42);
        EXPECT_TRUE(Consistent());

        const int column = win.four[0][0];
        window->MoveTo(column, 6);
        window->Click(column, 6);
        window->MoveOff();
        window->MoveTo(column, 6);
        // Row 1 of the column holds blue's first stone now; a preview above it in a marked cell
        // shows the highlight until the next detection, which the click ran: then it is gone.
        EXPECT_EQ(F(column, 1), CellValue::Blau);
        const QImage preview = GrabControl(window->Cell(column, 2));
        EXPECT_TRUE(IsSolidDisc(preview, 0xFF9966));
        window->MoveOff();
    }
}

// Before the first move of the next game, pointing at a column of the last four shows the
// preview in its pale colour in the marked cell, where the finished game's stone was bright.
TEST_F(BoardCells, APreviewOverAnOldMarkKeepsItsPaleColour) {
    for (const Win& win : {kWins[0], kWins[1]}) {  // a blue and a red four along row 1
        SCOPED_TRACE(win.moves);
        app->NeuesZentrobel();
        const int column = win.four[1][0];
        const uint32_t highlight = win.blue ? 0x0033FF : 0x990000;
        uint32_t stone = 0;
        app->whileWinnerWindowOpen = [&] { stone = CentrePixel(window->Cell(column, 1)); };
        PlayAll(win.moves);
        app->whileWinnerWindowOpen = nullptr;
        EXPECT_EQ(stone, highlight);

        ASSERT_TRUE(app->Einfaerben[column][1]);  // the marks outlive the game
        window->MoveTo(column, 5);
        EXPECT_EQ(F(column, 1), CellValue::BlauX);
        EXPECT_EQ(CentrePixel(window->Cell(column, 1)), 0x9999FFu);
        EXPECT_TRUE(IsSolidDisc(GrabControl(window->Cell(column, 1)), 0x9999FF));
        window->MoveOff();
        EXPECT_TRUE(SameImage(GrabControl(window->Cell(column, 1)), GrabControl(window->Reference())));
    }
}

// 42 stones without a four: the last click brings the draw message once, and nobody is to move.
TEST_F(BoardCells, TwoPeoplePlayToADraw) {
    const std::string moves = "711711711722722722633633633644644554545556";
    for (size_t i = 0; i < moves.size(); ++i) {
        Play(moves[i] - '0', 1 + int(i % 7));
        ASSERT_EQ(app->Anzahl[0] + app->Anzahl[1], int64_t(i + 1)) << "move " << i + 1;
        ASSERT_TRUE(Consistent()) << "move " << i + 1;
    }
    EXPECT_EQ(app->winnerWindows, 0);
    EXPECT_EQ(app->ZentroDran, "");
    const std::string message =
        Sprachmodul::TurnIsReadyText1() + fw::EndOfLine() + Sprachmodul::TurnIsReadyText2();
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{message});
    EXPECT_EQ(message.rfind("This turn is ready.", 0), 0u);

    for (int column = 1; column <= 7; ++column) {
        window->MoveTo(column, 7);
        EXPECT_EQ(app->ZentroNewFeld, 0);
        window->Click(column, 7);
        window->Click(column, 7);  // nobody to move: a further click plays nothing either
        window->MoveOff();
    }
    EXPECT_EQ(fw::testing::Messages().size(), 1u);
    EXPECT_EQ(Count(CellValue::Blau) + Count(CellValue::Rot), 42);
}

// The human always points at the first column with room in a fixed order and clicks, then
// clicks once more without moving; the computer answers within each click until one side wins
// or the board is full.
TEST_F(BoardCells, AGameAgainstTheComputer) {
    app->Prefs[1] = 1;
    const int order[] = {4, 3, 5, 2, 6, 1, 7};
    bool redWon = false, blueWon = false;
    app->whileWinnerWindowOpen = [&] {
        (app->Wiefaerben ? blueWon : redWon) = true;
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r)
                if (app->Einfaerben[c][r]) {
                    EXPECT_EQ(F(c, r), app->Wiefaerben ? CellValue::Blau : CellValue::Rot);
                }
    };

    int moves = 0;
    while (app->winnerWindows == 0 && app->ZentroDran == CellValue::Blau && moves < 21) {
        int column = 0;
        for (int c : order) {
            if (app->Hoehe[c] < 6) {
                column = c;
                break;
            }
        }
        ASSERT_NE(column, 0);
        const int row = 1 + moves % 7;
        const int64_t stones = app->Anzahl[0] + app->Anzahl[1];
        window->MoveTo(column, row);
        window->Click(column, row);
        ++moves;
        SCOPED_TRACE("move " + std::to_string(moves) + " in column " + std::to_string(column));
        if (app->winnerWindows > 0 || app->ZentroDran.empty()) break;

        // Blue's stone and the computer's answer, nothing more.
        EXPECT_EQ(app->Anzahl[0] + app->Anzahl[1], stones + 2);
        EXPECT_EQ(app->Anzahl[0], app->Anzahl[1]);
        EXPECT_EQ(app->ZentroDran, CellValue::Blau);
        EXPECT_EQ(F(app->DieseSpalte, app->ZentroNewFeld), CellValue::Rot);
        EXPECT_EQ(Count(CellValue::BlauX) + Count(CellValue::RotX), 0);
        EXPECT_TRUE(Consistent());

        // No new entry: blue again in the same column while it has room, and red's answer.
        const int64_t height = app->Hoehe[column];
        window->Click(column, row);
        if (height < 6) {
            ++moves;
            if (app->winnerWindows > 0 || app->ZentroDran.empty()) break;
            EXPECT_EQ(F(column, height + 1), CellValue::Blau);
            EXPECT_EQ(app->Anzahl[0] + app->Anzahl[1], stones + 4);
        } else {
            EXPECT_EQ(app->Anzahl[0] + app->Anzahl[1], stones + 2);
        }
        EXPECT_EQ(app->Anzahl[0], app->Anzahl[1]);
        EXPECT_EQ(app->ZentroDran, CellValue::Blau);
        window->MoveOff();
        EXPECT_EQ(app->DieseSpalte, 0);
        EXPECT_TRUE(Consistent());
    }
    window->MoveOff();
    // The game has ended: a four (shown in the winner window, then a new game) or a full board.
    const bool drawn = app->ZentroDran.empty();
    EXPECT_TRUE(app->winnerWindows == 1 || drawn);
    EXPECT_EQ(app->winnerWindows, int(redWon) + int(blueWon));
    if (app->winnerWindows == 1) {
        EXPECT_EQ(app->ZentroDran, CellValue::Blau);
        EXPECT_EQ(Count(CellValue::Empty), 42);
    }
    EXPECT_TRUE(Consistent());
}

}  // namespace
}  // namespace boardtest
