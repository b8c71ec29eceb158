#include "board/BoardCell.h"

#include <stdexcept>
#include <string>

#include "engine/CaseFolding.h"
#include "engine/App.h"
#include "engine/BoardLogic.h"
#include "engine/Displays.h"
#include "framework/Core.h"
#include "resources/Pictures.h"
#include "resources/Stones.h"

namespace board {

namespace {

// Every access goes through the accessor anew: the handlers hold nothing between steps, and a
// click runs modal windows in the middle of its work.
App& app() { return App::Instance(); }

using engine::EqualsIgnoreCase;
using engine::OnBoard;

// The repaint of one column's landing cell (row App.ZentroNewFeld); no board, no repaint.
void SpalteNeu(int column) {
    if (BoardDisplay* display = app().Board) display->SpalteNeu(column);
}

// Whether the landing cell (App.DieseSpalte, App.ZentroNewFeld) holds a preview, of either
// player. A pair that names no board cell holds none.
bool PreviewStands() {
    const int64_t column = app().DieseSpalte;
    const int64_t row = app().ZentroNewFeld;
    return OnBoard(column, row) && engine::IsPreview(app().CellAt(column, row));
}

// Takes the preview out of the landing cell when one stands there.
bool RemovePreview() {
    if (!PreviewStands()) return false;
    app().SetCell(app().DieseSpalte, app().ZentroNewFeld, CellValue::Empty);
    return true;
}

struct StoneColour {
    const std::string& value;
    fw::Color colour;
    bool stone;  // false: a preview
};
const StoneColour kStoneColours[] = {
    {CellValue::Blau, stones::kBlue.stone, true},
    {CellValue::BlauX, stones::kBlue.preview, false},
    {CellValue::Rot, stones::kRed.stone, true},
    {CellValue::RotX, stones::kRed.preview, false},
};

}  // namespace

BoardCell::BoardCell(int column, int row) : column_(column), row_(row) {
    if (column < 1 || column > 7 || row < 1 || row > 7)
        throw std::invalid_argument("no board cell " + std::to_string(column) + "," +
                                    std::to_string(row));
}

void BoardCell::MouseEnter() const {
    // Qt may send an entry with no exit before it (as a modal window over the board closes): the
    // preview of the earlier entry goes first. Left standing, it would count as occupied, put the
    // new preview a row higher and stay behind on the board.
    if (RemovePreview()) SpalteNeu(static_cast<int>(app().DieseSpalte));
    app().DieseSpalte = column_;
    if (!app().ProgrammIstAktiv) return;

    // Landing row: the lowest "Empty" cell of the column; 0 when it is full. Previews and
    // stones alike count as occupied.
    const int64_t column = app().DieseSpalte;
    app().ZentroNewFeld = engine::LowestEmptyRow(app().ZentroFeld, column);
    if (app().ZentroNewFeld != 0) {
        // Nobody to move (after a drawn game): no preview.
        if (const std::string* preview = engine::PreviewFor(app().ZentroDran))
            app().SetCell(column, app().ZentroNewFeld, *preview);
    }

    SpalteNeu(column_);
}

void BoardCell::MouseExit() const {
    if (!app().ProgrammIstAktiv) {
        // The board takes no input, yet the preview must not outlive the pointer's stay: left
        // standing it would be counted as occupied, and the computer's next move would turn
        // it into a stone. The current column stays as it is.
        if (RemovePreview()) SpalteNeu(static_cast<int>(app().DieseSpalte));
        return;
    }

    RemovePreview();
    app().DieseSpalte = 0;
    // Repaints this column's cell at the landing row, which keeps its value.
    SpalteNeu(column_);
}

bool BoardCell::MouseDown(bool doubleClickPress) const {
    // A double-click is one click to the player: its second press chooses no move of its own.
    if (doubleClickPress || !app().ProgrammIstAktiv) return false;

    // The move goes onto the preview of the player to move in the landing cell, whichever
    // canvas of the column was pressed. A further click with the pointer at rest finds that
    // cell holding the stone just set (or the computer's, or a new game's landing row 0): it
    // prepares its column as an entering pointer does, then plays there. A full column, or
    // nobody to move, gets no preview and so no move.
    if (!PreviewStands()) MouseEnter();
    if (!engine::HoldsPreviewOf(app().ZentroFeld, app().DieseSpalte, app().ZentroNewFeld,
                                app().ZentroDran))
        return false;

    app().SpielsteinsetzenPlayer();
    app().ViersuchenMethode();
    if (!app().RundeFertig && app().Prefs[1] == 1) app().Computersetzt();
    return false;
}

void BoardCell::ScaleFactorChanged(fw::Canvas& canvas) const { canvas.Invalidate(true); }

void BoardCell::Paint(fw::Canvas& canvas, fw::Graphics& g) const {
    const std::string value = app().CellAt(column_, row_);
    bool stone = false;
    for (const StoneColour& entry : kStoneColours) {
        if (EqualsIgnoreCase(value, entry.value)) {
            g.DrawingColor = entry.colour;
            stone = entry.stone;
            break;
        }
    }
    // Any other value keeps the context's colour. The marks of the last four stay into the
    // next game until its first detection; only a stone takes the highlight, so a preview in a
    // marked cell keeps its pale colour and the old four does not show through it.
    if (stone && app().Einfaerben[column_][row_])
        g.DrawingColor = (app().Wiefaerben ? stones::kBlue : stones::kRed).four;

    if (EqualsIgnoreCase(app().CellAt(column_, row_), CellValue::Empty)) {
        g.DrawPicture(ZentroGelb(), 0, 0);  // at its own size, never stretched
        return;
    }
    stones::PaintDisc(g, canvas.Width(), canvas.Height(), g.DrawingColor);
}

void HookCell(fw::Canvas& canvas, int column, int row) {
    const BoardCell cell(column, row);
    canvas.MouseEnter = [cell](fw::Canvas&) { cell.MouseEnter(); };
    canvas.MouseExit = [cell](fw::Canvas&) { cell.MouseExit(); };
    canvas.MouseDown = [cell](fw::Canvas& c, int, int) { return cell.MouseDown(c.PressIsDoubleClick()); };
    canvas.ScaleFactorChanged = [cell](fw::Canvas& c) { cell.ScaleFactorChanged(c); };
    if (row <= 6)
        canvas.Paint = [cell](fw::Canvas& c, fw::Graphics& g) { cell.Paint(c, g); };
}

}  // namespace board
