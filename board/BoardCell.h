// The board cells: one handler family for all 49 cell canvases of the main window.
//
// Cell (column, row): column 1..7 from the left, row 1..6 from the bottom, row 7 the strip
// above the column. Pointing at any canvas of a column previews the stone of the player to
// move in that column's landing cell (its lowest "Empty" cell), leaving takes the preview away
// again, and a click plays the previewed move. A further click with the pointer at rest plays
// again: it previews and plays the next stone in the column under the pointer, as long as the
// column has room and a player is to move; the second press of a double-click is part of the
// click before it and plays nothing. Each cell of rows 1..6 paints its own board entry
// (a mark of the last four colours its stones only); the strips paint nothing. The handlers
// keep no state: they work on App::Instance() and repaint through App::Instance().Board.
#pragma once

#include "framework/Controls.h"
#include "framework/Graphics.h"

namespace board {

class BoardCell {
public:
    // column 1..7, row 1..7; throws std::invalid_argument for any other cell.
    BoardCell(int column, int row);

    int Column() const { return column_; }
    int Row() const { return row_; }

    void MouseEnter() const;
    void MouseExit() const;
    bool MouseDown(bool doubleClickPress) const;  // always false
    void ScaleFactorChanged(fw::Canvas& canvas) const;
    void Paint(fw::Canvas& canvas, fw::Graphics& g) const;  // rows 1..6 only

private:
    int column_;  // 1..7
    int row_;     // 1..7 (7 = the strip above the column)
};

// Sets the canvas's MouseEnter, MouseExit, MouseDown, ScaleFactorChanged and, for rows 1..6,
// Paint to the family's handlers for cell (column, row). Throws std::invalid_argument for a
// cell outside 1..7 x 1..7 and then hooks nothing.
void HookCell(fw::Canvas& canvas, int column, int row);

}  // namespace board
