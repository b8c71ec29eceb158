// Line-of-four detection: which four is found and marked, the winner, and the new game after it.
#include <set>
#include <utility>

#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using Cells = std::set<std::pair<int, int>>;

// A straight line of four cells starting at (a, b) and stepping dc columns and dr rows per cell.
struct Line {
    int a, b, dc, dr;
    // For example, a = 1, b = 4, dc = 1, dr = -1 gives (1,4), (2,3), (3,2) and (4,1).
    Cells cells() const {
        Cells s;
        for (int k = 0; k < 4; ++k) s.insert({a + dc * k, b + dr * k});
        return s;
    }
};

// Every line of four on the board: vertical, horizontal, up-right, down-right.
std::vector<Line> AllLines() {
    std::vector<Line> lines;
    for (auto [dc, dr] : {std::pair{0, 1}, {1, 0}, {1, 1}, {1, -1}})
        for (int a = 1; a <= 7; ++a)
            for (int b = 1; b <= 6; ++b)
                if (engine::OnBoard(a + 3 * dc, b + 3 * dr)) lines.push_back({a, b, dc, dr});
    return lines;
}

// Scans the whole 9×9 array, not just the playing cells, so a mark left in the strip or outside
// the board would also show up in the set.
Cells Marked(const std::array<std::array<bool, 9>, 9>& marks) {
    Cells s;
    for (int c = 0; c <= 8; ++c)
        for (int r = 0; r <= 8; ++r)
            if (marks[c][r]) s.insert({c, r});
    return s;
}

TEST_F(EngineTest, EveryLineOfEitherColourIsFoundMarkedAndStartsANewGame) {
    const std::vector<Line> lines = AllLines();
    ASSERT_EQ(lines.size(), 69u);
    for (const Line& line : lines) {
        for (const std::string* colour : {&CellValue::Rot, &CellValue::Blau}) {
            SCOPED_TRACE(*colour + " from (" + std::to_string(line.a) + "," +
                         std::to_string(line.b) + ") step (" + std::to_string(line.dc) + "," +
                         std::to_string(line.dr) + ")");
            const bool blau = colour == &CellValue::Blau;
            // Starts a new game so the board is emptied before each line is drawn, leaving this
            // four as the only stones.
            app->NeuesZentrobel();
            for (auto [c, r] : line.cells()) app->ZentroFeld[c][r] = *colour;
            // The turn, winner and colour flags are set to the loser's values, so the checks below
            // only pass if detection overwrites them.
            app->ZentroDran = blau ? CellValue::Rot : CellValue::Blau;
            app->WerGewann = !blau;
            app->Wiefaerben = !blau;
            const int winnersBefore = app->winners;
            // Clearing the log leaves only this detection's events, so the winner count below
            // cannot pick up earlier entries.
            events.log.clear();

            app->ViersuchenMethode();

            EXPECT_EQ(app->winners, winnersBefore + 1);
            const std::string winner = std::string("winner ") + (blau ? "Blau" : "Rot") + " turn=";
            EXPECT_EQ(events.Count(winner), 1) << "nobody moves while the winner window is up";
            EXPECT_EQ(Marked(app->marksAtWinner), line.cells());
            EXPECT_EQ(Marked(app->Einfaerben), line.cells()) << "marks survive the new game";
            EXPECT_EQ(app->WerGewann, blau);
            EXPECT_EQ(app->Wiefaerben, blau);
            // The new game after the win gives blue the turn, whichever colour won.
            EXPECT_EQ(app->ZentroDran, CellValue::Blau);
            EXPECT_EQ(app->Anzahl, (std::array<int64_t, 2>{0, 0}));
            EXPECT_EQ(app->ZentroFeld, Drawn({".......", ".......", ".......", ".......",
                                              ".......", "......."}));
        }
    }
}

// Both colours hold a four, yet only blue's horizontal one is announced and marked.
TEST_F(EngineTest, RedAndBlueFourOnOneBoardAnnounceBlue) {
    Load({".......", ".......", "......R", "......R", "......R", "BBBB..R"}, CellValue::Blau);
    app->ViersuchenMethode();
    EXPECT_EQ(events.Count("winner Blau turn="), 1);
    EXPECT_EQ(app->winners, 1);
    EXPECT_EQ(Marked(app->Einfaerben), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_TRUE(app->Wiefaerben);
}

TEST_F(EngineTest, NoFourLeavesTheTurnAndWinnerAndClearsOldMarks) {
    Load({".......", ".......", ".......", "R.B....", "RBB....", "RBR...."}, CellValue::Blau);
    // The mark at (8,8) lies outside the board and must be cleared as well.
    app->Einfaerben[1][1] = app->Einfaerben[8][8] = true;
    app->WerGewann = true;
    app->Wiefaerben = false;
    app->ViersuchenMethode();
    EXPECT_EQ(app->winners, 0);
    EXPECT_TRUE(Marked(app->Einfaerben).empty());
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    EXPECT_TRUE(app->WerGewann);
    EXPECT_FALSE(app->Wiefaerben);
    // Without a four the cells are repainted once, and no winner window, new game or status update
    // follows.
    EXPECT_EQ(events.log, (std::vector<std::string>{"SpalteAlleNeu"}));
}

TEST_F(EngineTest, OldMarksAreGoneBeforeTheNewFourIsMarked) {
    Load({".......", ".......", ".......", ".......", ".......", "RRRR..."}, CellValue::Blau);
    // These two stale marks are not on the new four, so they must be gone by the time the winner
    // window records the marks.
    app->Einfaerben[5][1] = app->Einfaerben[1][2] = true;
    app->ViersuchenMethode();
    EXPECT_EQ(Marked(app->marksAtWinner), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // The order of effects: repaint, repaint with the marks, winner, new game.
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "SpalteAlleNeu", "SpalteAlleNeu", "winner Rot turn=",
                              "Spielfeldleeren", "StatusText 0 0x", "StatusText 1 0x",
                              "StatusText 2 Blue's Turn", "StatusButton hide+pressed", "TurnDisc"}));
}

}  // namespace
}  // namespace enginetest
