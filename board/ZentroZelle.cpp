#include "board/ZentroZelle.h"

#include <stdexcept>
#include <string>

#include "engine/App.h"
#include "engine/GameView.h"
#include "framework/Core.h"
#include "resources/Pictures.h"

namespace board {

namespace {

// Every access goes through the accessor anew: the handlers hold nothing between steps, and a
// click runs modal windows in the middle of its work.
App& app() { return App::Instance(); }

bool Is(const std::string& value, const std::string& expected) {
    return fw::EqualsIgnoreCase(value, expected);
}

// A cell that can hold a stone or a preview: columns 1..7, rows 1..6.
bool OnBoard(int64_t column, int64_t row) {
    return column >= 1 && column <= 7 && row >= 1 && row <= 6;
}

bool IsPreview(const std::string& value) {
    return Is(value, Zelle::BlauX) || Is(value, Zelle::RotX);
}

// The repaint of one column's landing cell (row App.ZentroNewFeld); no board, no repaint.
void SpalteNeu(int column) {
    if (BoardDisplay* display = app().Board) display->SpalteNeu(column);
}

// Takes the preview out of the landing cell (App.DieseSpalte, App.ZentroNewFeld) when one
// stands there. A pair that names no board cell holds no preview.
bool RemovePreview() {
    const int64_t column = app().DieseSpalte;
    const int64_t row = app().ZentroNewFeld;
    if (row == 0 || !OnBoard(column, row)) return false;
    if (!IsPreview(app().Feld(column, row))) return false;
    app().SetFeld(column, row, Zelle::Empty);
    return true;
}

// Colours as &hRRGGBB.
constexpr fw::Color kBlau{0x6666CC};        // blue stone
constexpr fw::Color kBlauX{0x9999FF};       // preview of a blue stone
constexpr fw::Color kRot{0xFF3300};         // red stone
constexpr fw::Color kRotX{0xFF9966};        // preview of a red stone
constexpr fw::Color kBlauGewinnt{0x0033FF}; // cells of a four won by blue
constexpr fw::Color kRotGewinnt{0x990000};  // cells of a four won by red

struct StoneColour {
    const std::string& value;
    fw::Color colour;
};
const StoneColour kStoneColours[] = {
    {Zelle::Blau, kBlau},
    {Zelle::BlauX, kBlauX},
    {Zelle::Rot, kRot},
    {Zelle::RotX, kRotX},
};

}  // namespace

ZentroZelle::ZentroZelle(int column, int row) : column_(column), row_(row) {
    if (column < 1 || column > 7 || row < 1 || row > 7)
        throw std::invalid_argument("no board cell " + std::to_string(column) + "," +
                                    std::to_string(row));
}

void ZentroZelle::MouseEnter() const {
    app().DieseSpalte = column_;
    if (!app().ProgrammIstAktiv) return;

    // Landing row: the lowest "Empty" cell of the column; 0 when it is full. Previews and
    // stones alike count as occupied.
    app().ZentroNewFeld = 0;
    for (int r = 1; r <= 6; ++r) {
        const int64_t column = app().DieseSpalte;
        if (OnBoard(column, r) && Is(app().Feld(column, r), Zelle::Empty) &&
            app().ZentroNewFeld == 0)
            app().ZentroNewFeld = r;
        fw::YieldToFramework();
    }

    if (app().ZentroNewFeld != 0) {
        const int64_t column = app().DieseSpalte;
        const int64_t row = app().ZentroNewFeld;
        if (Is(app().ZentroDran, Zelle::Blau))
            app().SetFeld(column, row, Zelle::BlauX);
        else if (Is(app().ZentroDran, Zelle::Rot))
            app().SetFeld(column, row, Zelle::RotX);
        // Nobody to move (after a drawn game): no preview.
    }

    SpalteNeu(column_);
}

void ZentroZelle::MouseExit() const {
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

bool ZentroZelle::MouseDown() const {
    if (!app().ProgrammIstAktiv) return false;

    // The move goes to the landing cell of the last pointer entry, whichever canvas of the
    // column was pressed, and only onto the preview of the player to move. After a move the
    // landing cell holds a stone (or a new game has set the landing row to 0), so a second
    // click without a new entry plays nothing.
    const int64_t column = app().DieseSpalte;
    const int64_t row = app().ZentroNewFeld;
    if (!OnBoard(column, row)) return false;
    const std::string& cell = app().Feld(column, row);
    const bool previewOfPlayerToMove =
        (Is(app().ZentroDran, Zelle::Blau) && Is(cell, Zelle::BlauX)) ||
        (Is(app().ZentroDran, Zelle::Rot) && Is(cell, Zelle::RotX));
    if (!previewOfPlayerToMove) return false;

    app().SpielsteinsetzenPlayer();
    app().ViersuchenMethode();
    if (!app().RundeFertig && app().Prefs[1] == 1) app().Computersetzt();
    return false;
}

void ZentroZelle::ScaleFactorChanged(fw::Canvas& canvas) const { canvas.Invalidate(true); }

void ZentroZelle::Paint(fw::Canvas& canvas, fw::Graphics& g) const {
    const std::string value = app().Feld(column_, row_);
    for (const StoneColour& stone : kStoneColours) {
        if (Is(value, stone.value)) {
            g.DrawingColor = stone.colour;
            break;
        }
    }
    // Any other value keeps the context's colour. The last four found keeps its highlight
    // until the next detection, also over a preview in the following game.
    if (app().Einfaerben[column_][row_])
        g.DrawingColor = app().Wiefaerben ? kBlauGewinnt : kRotGewinnt;

    if (Is(app().Feld(column_, row_), Zelle::Empty)) {
        g.DrawPicture(ZentroGelb(), 0, 0);  // at its own size, never stretched
        return;
    }
    // A pen half the canvas wide turns the oval's outline into a solid disc.
    g.PenSize = canvas.Width() / 2.0;
    g.DrawOval(0, 0, canvas.Width(), canvas.Height());
}

void HookCell(fw::Canvas& canvas, int column, int row) {
    const ZentroZelle zelle(column, row);
    canvas.MouseEnter = [zelle](fw::Canvas&) { zelle.MouseEnter(); };
    canvas.MouseExit = [zelle](fw::Canvas&) { zelle.MouseExit(); };
    canvas.MouseDown = [zelle](fw::Canvas&, int, int) { return zelle.MouseDown(); };
    canvas.ScaleFactorChanged = [zelle](fw::Canvas& c) { zelle.ScaleFactorChanged(c); };
    if (row <= 6)
        canvas.Paint = [zelle](fw::Canvas& c, fw::Graphics& g) { zelle.Paint(c, g); };
}

}  // namespace board
