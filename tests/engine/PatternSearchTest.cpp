// The computer's pattern search: which column it answers, and the landing row it leaves.
#include <ostream>

#include "EngineTestSupport.h"

namespace enginetest {
namespace {

// One board and what the search must leave after it. The scan's column and the search's answer are
// checked separately because they can differ: in FullAnswerColumnGivesNoAnswer the scan still
// finds 5, but the answer is 0.
struct SearchCase {
    const char* name;
    Drawing board;
    int column;       // what the pattern scan finds (0: nothing)
    int64_t answer;   // App.DieseSpalte afterwards
    int64_t newFeld;  // App.ZentroNewFeld afterwards; it starts at 99
    int fullColumn = 0;  // this column's height is set to 6 (as after an emptied board)
};

// The last string is row one. In LaterBlockReplacesEarlierWin red's vertical three in column 1 and
// blue's three in row one both match, and the later one, column 5, is kept. RedVerticalThree lands
// at row 4, just above the column's three stones. With column 5 forced to height 6 the landing row
// becomes 7, one above that height.
const SearchCase kCases[] = {
    {"EmptyBoardMatchesNothing",
     {".......", ".......", ".......", ".......", ".......", "......."}, 0, 0, 99},
    {"RedVerticalThree",
     {".......", ".......", ".......", "..R....", "..R....", "..R...."}, 3, 3, 4},
    {"BlueGapInRowOne",
     {".......", ".......", ".......", ".......", ".......", "B.BB..."}, 2, 2, 1},
    {"LaterBlockReplacesEarlierWin",
     {".......", ".......", ".......", "R......", "R......", "RBBB..."}, 5, 5, 1},
    {"FullAnswerColumnGivesNoAnswer",
     {".......", ".......", ".......", "R......", "R......", "RBBB..."}, 5, 0, 7, 5},
    {"PreviewIsNoStone",
     {".......", ".......", ".......", "..r....", "..R....", "..R...."}, 0, 0, 99},
    {"PreviewIsNoGap",
     {".......", ".......", ".......", ".......", ".......", "RRRr..."}, 0, 0, 99},
    {"PreviewCountsAsOccupiedExtraCell",
     {"...b...", ".......", "B......", ".B.....", "..B....", "......."}, 4, 4, 1},
    {"DownRightNeedsOccupiedExtraCell",
     {".......", ".......", "B......", ".B.....", "..B....", "......."}, 0, 0, 99},
    {"GapAboveLowestFreeCellAnswersItsColumn",
     {".......", ".......", ".......", ".......", "RRR....", "BRB...."}, 4, 4, 1},
    {"UpRightGapAtLowerLeftNotFound",
     {".......", "....B..", "...R...", "..R....", ".R.....", "......."}, 0, 0, 99},
    {"DownRightGapAtUpperLeftNotFound",
     {".......", ".......", ".......", ".R.....", "..R....", "...R..."}, 0, 0, 99},
    {"RedDownRightNeverMatchesOnRestingStones",
     {".......", ".......", "R......", "BR.....", "RBR....", "BRB...."}, 0, 0, 99},
    {"BlueDownRightFromTopRowNeedsNothingMore",
     {"B......", ".B.....", "..B....", ".......", ".......", "......."}, 4, 4, 1},
    {"BlueDownRightFromRowFiveHitsTheStrip",
     {".......", "B......", ".B.....", "..B....", ".......", "......."}, 0, 0, 99},
    // One board for each remaining pattern, each the only match.
    {"HorizontalGapThird",
     {".......", ".......", ".......", ".......", ".......", "RR.R..."}, 3, 3, 1},
    {"HorizontalGapFirstAfterABlockedRight",
     {".......", ".......", ".......", ".......", ".......", ".BBBR.."}, 1, 1, 1},
    {"UpRightGapOnTop",
     {".......", ".......", ".......", "..R....", ".R.....", "R......"}, 4, 4, 1},
    {"UpRightGapThird",
     {".......", ".......", "...R...", ".......", ".R.....", "R......"}, 3, 3, 1},
    {"UpRightGapSecond",
     {".......", ".......", "...B...", "..B....", ".......", "B......"}, 2, 2, 1},
    {"RedDownRightGapLastWithTheCellAboveItTaken",
     {"R......", ".R.....", "..RB...", ".......", ".......", "......."}, 4, 4, 2},
    {"RedDownRightGapThirdWithTheCellAboveItTaken",
     {".......", ".......", "R......", ".R.....", "...B...", "...R..."}, 3, 3, 1},
    {"BlueDownRightGapSecondFromTopRow",
     {"B......", ".......", "..B....", "...B...", ".......", "......."}, 2, 2, 1},
};

// Test names in CTest's listing.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// Takes app and events from EngineTest and one SearchCase as its parameter.
class PatternSearch : public EngineTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PatternSearch, AnswersColumnAndLandingRow) {
    const SearchCase& c = GetParam();
    Load(c.board, CellValue::Rot);
    // The height is overridden after Load, so for this column Hoehe no longer matches the stones
    // drawn; only the search reacts to it.
    if (c.fullColumn) app->Hoehe[c.fullColumn] = 6;
    // Snapshots prove that the search changes neither the board nor the heights.
    const engine::BoardArray before = app->ZentroFeld;
    const engine::ColumnHeights heights = app->Hoehe;
    // These are known start values, so a search that finds nothing shows up as 0 and 99 left
    // untouched.
    app->DieseSpalte = 0;
    app->ZentroNewFeld = 99;

    // PatternColumn sees only the board and not Hoehe, which is why the full-column case still
    // scans to 5.
    EXPECT_EQ(engine::PatternColumn(app->ZentroFeld), c.column);
    app->DreiSuchenMethode();

    EXPECT_EQ(app->DieseSpalte, c.answer);
    EXPECT_EQ(app->ZentroNewFeld, c.newFeld);
    EXPECT_EQ(app->ZentroFeld, before);
    EXPECT_EQ(app->Hoehe, heights);
    // The search must not log anything for the display.
    EXPECT_TRUE(events.log.empty()) << "the search shows nothing";
}

// Each instance is named after its case, so filters and listings show the board's name.
INSTANTIATE_TEST_SUITE_P(Boards, PatternSearch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
