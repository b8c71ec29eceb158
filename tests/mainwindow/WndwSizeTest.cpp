// Window sizes: the window and all 49 cell canvases at each size, values outside 1..3, and the
// full-screen band.
#include <array>
#include <string>

#include "MainWindowFixture.h"
#include "framework/Testing.h"

namespace {

// The whole board at each size, written out independently of the program's own table.
struct Expected {
    int size;
    int windowWidth, windowHeight;
    std::array<int, 7> columnLeft;
    std::array<int, 6> rowTop;  // rows 1..6
    int cellWidth, cellHeight, stripHeight;
};
const Expected kSizes[] = {
    {1, 520, 329, {69, 124, 179, 234, 289, 344, 399}, {258, 214, 170, 126, 82, 38}, 45, 42, 30},
    {2, 1036, 658, {137, 248, 358, 468, 577, 688, 798}, {510, 422, 334, 246, 158, 70}, 90, 84, 60},
    {3, 1560, 987, {205, 371, 535, 701, 865, 1030, 1195}, {769, 631, 493, 355, 217, 79}, 135, 126, 60},
};

std::string ExpectedBounds(const Expected& e, int column, int row) {
    const int top = row == 7 ? 6 : e.rowTop[row - 1];
    const int height = row == 7 ? e.stripHeight : e.cellHeight;
    return std::to_string(e.columnLeft[column - 1]) + " " + std::to_string(top) + " " +
           std::to_string(e.cellWidth) + " " + std::to_string(height);
}

void ExpectBoardAt(Fenster1& fenster, const Expected& e) {
    EXPECT_EQ(fenster.Top(), 103) << "size " << e.size;
    EXPECT_EQ(fenster.Width(), e.windowWidth) << "size " << e.size;
    EXPECT_EQ(fenster.Height(), e.windowHeight) << "size " << e.size;
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) {
            EXPECT_EQ(Bounds(fenster.ZentroSpalte(column, row)), ExpectedBounds(e, column, row))
                << "size " << e.size << ", ZentroSpalte" << column << row;
        }
    }
}

using WndwSizeTest = MainWindowTest;

}  // namespace

// The cells are created where size 1 puts them, before any size is set, so a return to size 1
// restores the creation layout exactly.
TEST_F(WndwSizeTest, CellsAreCreatedAtTheSmallSizeLayout) {
    ASSERT_EQ(cellsAtCreation.size(), 49u);
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) {
            EXPECT_EQ(cellsAtCreation[size_t(7 * (column - 1) + row - 1)], ExpectedBounds(kSizes[0], column, row))
                << "ZentroSpalte" << column << row;
        }
    }
}

// Every canvas at every size, in an order that goes up, down and back to the creation layout;
// the larger sizes take effect although the window's design maximum is 520 x 329.
TEST_F(WndwSizeTest, EveryCellTakesTheGeometryOfEachSize) {
    for (int size : {1, 3, 2, 3, 1, 2}) {
        app().Wndwsize = size;
        fenster().SetWndwSize();
        fw::testing::ProcessEvents();
        ExpectBoardAt(fenster(), kSizes[size - 1]);
        EXPECT_EQ(app().Wndwsize, size);
    }
}

TEST_F(WndwSizeTest, SettingTheSameSizeTwiceChangesNothing) {
    app().Wndwsize = 2;
    fenster().SetWndwSize();
    fw::testing::ProcessEvents();
    app().calls.clear();
    fenster().SetWndwSize();
    fw::testing::ProcessEvents();
    ExpectBoardAt(fenster(), kSizes[1]);
    // No real change of size, so no resize event asks for the height again.
    EXPECT_EQ(app().calls, std::vector<std::string>{});
}

TEST_F(WndwSizeTest, SizeZeroIsTakenAsOneAndStored) {
    app().Wndwsize = 3;
    fenster().SetWndwSize();
    app().Wndwsize = 0;
    fenster().SetWndwSize();
    fw::testing::ProcessEvents();
    EXPECT_EQ(app().Wndwsize, 1);
    ExpectBoardAt(fenster(), kSizes[0]);
}

// A value outside 1..3 sets neither the window nor a reference cell, but the other cells are
// still laid out from the reference cells.
TEST_F(WndwSizeTest, SizeOutsideOneToThreeKeepsTheGeometry) {
    for (int size : {4, -1}) {
        app().Wndwsize = 2;
        fenster().SetWndwSize();
        fw::testing::ProcessEvents();
        fenster().ZentroSpalte(5, 5).SetBounds(1, 2, 3, 4);
        fenster().ZentroSpalte(3, 7).SetHeight(99);

        app().Wndwsize = size;
        fenster().SetWndwSize();
        fw::testing::ProcessEvents();
        EXPECT_EQ(app().Wndwsize, size);
        ExpectBoardAt(fenster(), kSizes[1]);
    }
}

TEST_F(WndwSizeTest, CellLayoutCopiesOnlyFromTheReferenceCells) {
    // Move a reference cell of each kind by hand: the copy follows them, the references stay.
    fenster().ZentroSpalte(1, 1).SetBounds(10, 300, 20, 25);
    fenster().ZentroSpalte(1, 4).SetTop(111);
    fenster().ZentroSpalte(1, 7).SetBounds(10, 1, 20, 7);
    fenster().ZentroSpalte(6, 1).SetLeft(333);
    fenster().SetWndwSizeCont();

    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) {
            const fw::Canvas& cell = fenster().ZentroSpalte(column, row);
            const int left = column == 1 ? 10 : column == 6 ? 333 : kSizes[0].columnLeft[column - 1];
            const int top = row == 1 ? 300 : row == 4 ? 111 : row == 7 ? 1 : kSizes[0].rowTop[row - 1];
            EXPECT_EQ(Bounds(cell), std::to_string(left) + " " + std::to_string(top) + " 20 " +
                                         (row == 7 ? "7" : "25"))
                << "ZentroSpalte" << column << row;
        }
    }
    EXPECT_EQ(fenster().Width(), 520);
    EXPECT_EQ(fenster().Height(), 329);
}
