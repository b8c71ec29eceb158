// The game's rules as plain functions of a board value, so they can be used and tested without
// an application object or any window. Plain C++, no toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/CaseFolding.h"

// Cell and turn values; compare them with engine::EqualsIgnoreCase.
namespace CellValue {
inline const std::string Empty = "Empty";  // a free cell
inline const std::string Blau = "Blau";    // blue stone / blue to move
inline const std::string Rot = "Rot";      // red stone / red to move
inline const std::string BlauX = "BlauX";  // preview of a blue stone
inline const std::string RotX = "RotX";    // preview of a red stone
}  // namespace CellValue

namespace engine {

// The board, indexed (column, row), 0..8 each. Columns 1-7 left to right, rows 1-6 bottom to
// top; row 7 is the strip above the board; the rest lies outside and holds "".
using BoardArray = std::array<std::array<std::string, 9>, 9>;
// Stones per column 1-7; element 0 belongs to no column.
using ColumnHeights = std::array<int64_t, 8>;

// A cell (column, row) inside 0..8.
inline bool InArray(int64_t column, int64_t row) {
    return column >= 0 && column <= 8 && row >= 0 && row <= 8;
}
// One of the 42 playing cells.
inline bool OnBoard(int64_t column, int64_t row) {
    return column >= 1 && column <= 7 && row >= 1 && row <= 6;
}

// "BlauX" or "RotX".
bool IsPreview(const std::string& value);
// The preview of the player to move ("BlauX" for "Blau", "RotX" for "Rot"); null when the turn
// names nobody.
const std::string* PreviewFor(const std::string& dran);
// Whether (column, row) is a playing cell that holds the preview of the player to move: the
// one state in which a click plays a stone.
bool HoldsPreviewOf(const BoardArray& b, int64_t column, int64_t row, const std::string& dran);

// Lowest row 1..6 of the column that holds "Empty"; 0 when there is none or the column is
// outside 1..7.
int LowestEmptyRow(const BoardArray& b, int64_t column);

// Column of the last matching three-and-a-gap pattern (red completes, blue is blocked), in the
// fixed scan order of kPatternScans; 0 when nothing matches. The answer column's gap is "Empty"
// in rows 1..6, but the cell under it may be free too.
int PatternColumn(const BoardArray& b);

struct Four {
    bool blue = false;  // the colour of the four: true blue, false red
    std::array<std::array<int, 2>, 4> cells{};  // (column, row) of each cell
};
// The four in a row found last in the fixed scan order of kFourScans, or none. Only stones on
// the 42 playing cells count.
std::optional<Four> LastFour(const BoardArray& b);

// Rows 1-7 of columns 1-7 become "Empty".
void ClearBoard(BoardArray& b);
// Previews on the playing cells become stones of their colour (no count, no height).
void PreviewsToStones(BoardArray& b);
// Previews in rows 1-7 of columns 1-7 become "Empty"; stones stay.
void ClearPreviews(BoardArray& b);
// One repair pass: every value above an "Empty" cell drops one row, scanning each column
// upward, and each drop lowers its column's height (never below 0).
void DropFloatingOnce(BoardArray& b, ColumnHeights& heights);

}  // namespace engine
