// The game core on its own: the scans, the searches and the board steps as plain functions of
// a board value. No application object, no window, no toolkit.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/CaseFolding.h"
#include "BoardDrawing.h"
#include "engine/BoardLogic.h"

namespace enginetest {
namespace {

using Cells = std::set<std::pair<int, int>>;

// The four the scans find last, on boards where the order matters or nothing may be found.
struct ScanCase {
    const char* name;
    Drawing board;
    bool found;
    bool blue;
    Cells cells;
};

const ScanCase kScanCases[] = {
    {"FiveBlueInRowOneMarksTheRightFour",
     {".......", ".......", ".......", ".......", ".......", "BBBBB.."}, true, true,
     {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
    {"FiveRedInColumnTwoMarksTheUpperFour",
     {".......", ".R.....", ".R.....", ".R.....", ".R.....", ".R....."}, true, false,
     {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
    {"HorizontalBlueAfterVerticalRed",
     {".......", ".......", "......R", "......R", "......R", "BBBB..R"}, true, true,
     {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {"DownRightFourFromColumnFour",
     {".......", ".......", "...B...", "....B..", ".....B.", "......B"}, true, true,
     {{4, 4}, {5, 3}, {6, 2}, {7, 1}}},
    {"UpRightFourInTheCorner",
     {"......R", ".....R.", "....R..", "...R...", ".......", "......."}, true, false,
     {{4, 3}, {5, 4}, {6, 5}, {7, 6}}},
    {"UpRightFromTheUpperEndDecides",
     {".......", ".......", "...B..B", "..B..B.", ".B..B..", "B..B..."}, true, true,
     {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"DownRightFromColumnFourIsFoundAgainLast",
     {"B......", ".B.....", "..BB...", "...BB..", ".....B.", "......B"}, true, true,
     {{4, 4}, {5, 3}, {6, 2}, {7, 1}}},
    {"PreviewCompletesNoFour",
     {".......", ".......", ".......", ".......", ".......", "RRRr..."}, false, false, {}},
    {"PreviewOnTopCompletesNoFour",
     {".......", ".......", "..b....", "..B....", "..B....", "..B...."}, false, false, {}},
    {"ThreesOnlyFindNothing",
     {".......", ".......", ".......", "R.B....", "RBB....", "RBR...."}, false, false, {}},
};

TEST(LastFour, FindsTheLastFourInScanOrder) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::Four> four = engine::LastFour(Drawn(c.board));
        ASSERT_EQ(four.has_value(), c.found);
        if (!four) continue;
        EXPECT_EQ(four->blue, c.blue);
        Cells cells;
        for (auto [col, row] : four->cells) cells.insert({col, row});
        EXPECT_EQ(cells, c.cells);
    }
}

// Stones written into the strip or outside the playing cells never take part in a four.
TEST(LastFour, CountsOnlyThePlayingCells) {
    engine::BoardArray b = Drawn({"R......", "R......", "R......", ".......", ".......", "......."});
    b[1][7] = CellValue::Rot;
    b[0][4] = b[0][5] = b[0][6] = CellValue::Blau;
    b[1][0] = b[2][0] = b[3][0] = b[4][0] = CellValue::Blau;
    EXPECT_FALSE(engine::LastFour(b).has_value());
}

// The search ignores letter case like every other comparison of cell values.
TEST(PatternColumn, IgnoresLetterCase) {
    engine::BoardArray b = Drawn({".......", ".......", ".......", ".......", ".......", "......."});
    b[6][1] = "ROT";
    b[6][2] = "rot";
    b[6][3] = "Rot";
    b[6][4] = "EMPTY";
    EXPECT_EQ(engine::PatternColumn(b), 6);
}

// A board with every kind of value, in the strip and outside the board too.
engine::BoardArray Mixed() {
    engine::BoardArray b = Drawn({"r......", "B......", "Rb.....", "BRr....", "RBBr...", "BRRBb.."});
    b[7][1] = "rotx";
    b[6][1] = "BLAUX";
    b[2][7] = CellValue::BlauX;  // a preview in the strip
    b[3][7] = CellValue::Rot;
    b[0][1] = b[8][1] = b[1][0] = b[1][8] = CellValue::RotX;
    return b;
}

// Each board step changes exactly the cells it names, whatever the rest holds.
TEST(BoardSteps, ChangeOnlyTheirCells) {
    const engine::BoardArray before = Mixed();

    engine::BoardArray cleared = before;
    engine::ClearBoard(cleared);
    engine::BoardArray converted = before;
    engine::PreviewsToStones(converted);
    engine::BoardArray unpreviewed = before;
    engine::ClearPreviews(unpreviewed);

    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 8; ++r) {
            SCOPED_TRACE("(" + std::to_string(c) + "," + std::to_string(r) + ") " + before[c][r]);
            const std::string& v = before[c][r];
            const bool inColumns = c >= 1 && c <= 7;
            const bool preview = engine::IsPreview(v);
            // Rows 1-7 of columns 1-7 are emptied.
            EXPECT_EQ(cleared[c][r], inColumns && r >= 1 && r <= 7 ? CellValue::Empty : v);
            // Previews on the playing cells become stones, spelled exactly.
            std::string stone = v;
            if (engine::OnBoard(c, r) && preview)
                stone = engine::EqualsIgnoreCase(v, CellValue::BlauX) ? CellValue::Blau : CellValue::Rot;
            EXPECT_EQ(converted[c][r], stone);
            // Previews in rows 1-7 of columns 1-7 go; stones stay.
            EXPECT_EQ(unpreviewed[c][r], inColumns && r >= 1 && r <= 7 && preview ? CellValue::Empty : v);
        }
    }
}

TEST(LowestEmptyRow, IsTheFirstEmptyCellFromTheBottom) {
    const engine::BoardArray b =
        Drawn({"R......", "R......", "B......", "Rb.....", "BRB.R..", "RBRBR.."});
    struct Case {
        int column, row;
    };
    const Case cases[] = {
        {1, 0},  // full
        {2, 4},  // a preview is no free cell
        {3, 3}, {4, 2}, {5, 1}, {6, 1},  // a gap below a stone is the landing cell
        {7, 1}, {0, 0}, {8, 0}, {-1, 0},
    };
    engine::BoardArray withGap = b;
    withGap[5][1] = CellValue::Empty;
    for (const Case& c : cases) {
        const engine::BoardArray& board = c.column == 5 ? withGap : b;
        EXPECT_EQ(engine::LowestEmptyRow(board, c.column), c.row) << "column " << c.column;
    }
}

// A click plays only onto the preview of the player to move, on a playing cell.
TEST(HoldsPreviewOf, NeedsThePreviewOfThePlayerToMove) {
    engine::BoardArray b = Drawn({".......", ".......", ".......", ".......", ".......", "brB...."});
    b[4][7] = CellValue::BlauX;
    b[0][1] = CellValue::BlauX;
    struct Case {
        int column, row;
        const char* dran;
        bool plays;
    };
    const Case cases[] = {
        {1, 1, "Blau", true}, {1, 1, "BLAU", true}, {1, 1, "Rot", false}, {1, 1, "", false},
        {2, 1, "Rot", true},  {2, 1, "Blau", false}, {3, 1, "Blau", false}, {4, 1, "Blau", false},
        {4, 7, "Blau", false},  // the strip
        {0, 1, "Blau", false},  // outside the board
        {1, 0, "Blau", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::HoldsPreviewOf(b, c.column, c.row, c.dran), c.plays)
            << "(" << c.column << "," << c.row << ") " << c.dran;
    EXPECT_EQ(engine::PreviewFor("rot"), &CellValue::RotX);
    EXPECT_EQ(engine::PreviewFor("Empty"), nullptr);
}

// One pass drops everything above a gap by one row and lowers the heights with each drop.
TEST(DropFloatingOnce, SinksFloatingGroupsOneRowPerPass) {
    engine::BoardArray b = Drawn({".......", "R......", "B......", ".....r.", "..R....", "B.....B"});
    engine::ColumnHeights heights{0, 3, 0, 1, 0, 0, 1, 1};
    engine::DropFloatingOnce(b, heights);
    EXPECT_EQ(b, Drawn({".......", ".......", "R......", "B......", ".....r.", "B.R...B"}));
    EXPECT_EQ(heights, (engine::ColumnHeights{0, 1, 0, 0, 0, 0, 0, 1}));
    engine::DropFloatingOnce(b, heights);
    engine::DropFloatingOnce(b, heights);
    EXPECT_EQ(b, Drawn({".......", ".......", ".......", "R......", "B......", "B.R..rB"}));
    EXPECT_EQ(heights, (engine::ColumnHeights{0, 0, 0, 0, 0, 0, 0, 1})) << "never below 0";
}

}  // namespace
}  // namespace enginetest
