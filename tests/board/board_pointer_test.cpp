// Pointer sequences on the board cells, delivered as real mouse events: what they leave in the
// board and which repaints they ask of the board display.
#include <array>
#include <climits>
#include <stdexcept>
#include <vector>

#include <QGuiApplication>
#include <QStyleHints>

#include "BoardFixture.h"
#include "board/BoardCell.h"
#include "framework/Testing.h"

namespace boardtest {
namespace {

using Calls = std::vector<SpalteNeuCall>;

// Stones of alternating colours in rows 1..stones of the column, straight into the board.
void Stack(App& app, int column, int stones) {
    for (int row = 1; row <= stones; ++row)
        app.SetCell(column, row, row % 2 ? CellValue::Rot : CellValue::Blau);
}

// Every one of the 49 canvases previews its column's landing cell, whatever its own row, and
// leaving it takes the preview away; both repaint through the canvas's own column only.
TEST_F(BoardCells, EveryCanvasPreviewsTheLandingCellOfItsColumn) {
    for (int column = 1; column <= 7; ++column) {
        const int stones = (column - 1) % 6;  // 0..5 stones below the landing cell
        Stack(*app, column, stones);
        const int landing = stones + 1;
        for (int row = 1; row <= 7; ++row) {
            SCOPED_TRACE("cell " + std::to_string(column) + std::to_string(row));
            window->ClearRecords();

            window->MoveTo(column, row);
            EXPECT_EQ(app->DieseSpalte, column);
            EXPECT_EQ(app->ZentroNewFeld, landing);
            EXPECT_EQ(F(column, landing), CellValue::BlauX);
            EXPECT_EQ(Count(CellValue::BlauX), 1);
            EXPECT_EQ(window->spalteNeu, (Calls{{column, landing}}));

            window->MoveOff();
            EXPECT_EQ(F(column, landing), CellValue::Empty);
            EXPECT_EQ(app->DieseSpalte, 0);
            EXPECT_EQ(app->ZentroNewFeld, landing);  // the exit keeps the landing row
            EXPECT_EQ(window->spalteNeu, (Calls{{column, landing}, {column, landing}}));
        }
    }
    EXPECT_EQ(Count(CellValue::BlauX) + Count(CellValue::RotX), 0);
    EXPECT_EQ(window->spalteAlleNeu, 0);
}

// Only "Empty" (in any letter case) is free: a stale preview, "" and stones all count as
// occupied, the lowest free row wins, and what the search passes over stays as it was.
TEST_F(BoardCells, TheLandingRowIsTheLowestEmptyCell) {
    struct Case {
        std::vector<std::string> column;  // rows 1.. from the bottom; the rest stay "Empty"
        int64_t landing;
    };
    const Case cases[] = {
        {{"RotX"}, 2},
        {{"Blau", "", "Empty", "BlauX"}, 3},
        {{"EMPTY", "Rot"}, 1},
        {{"Rot", "Blau", "Rot", "Blau", "Rot", "blaux"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.column));
        app->NeuesZentrobel();
        for (size_t i = 0; i < c.column.size(); ++i) Put(2, int(i) + 1, c.column[i]);
        auto before = [&](int row) {
            return size_t(row) <= c.column.size() ? c.column[size_t(row) - 1] : CellValue::Empty;
        };
        window->MoveTo(2, 5);
        EXPECT_EQ(app->ZentroNewFeld, c.landing);
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(F(2, row), row == c.landing ? CellValue::BlauX : before(row)) << "row " << row;
        window->MoveOff();  // takes away its own preview only
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(F(2, row), row == c.landing ? CellValue::Empty : before(row))
                << "row " << row << " after the exit";
    }
}

TEST_F(BoardCells, MovingWithinAColumnKeepsOnePreviewInItsLandingCell) {
    window->MoveTo(4, 2);
    window->MoveTo(4, 3);
    window->MoveTo(4, 7);  // on to the strip
    window->MoveTo(4, 6);
    EXPECT_EQ(F(4, 1), CellValue::BlauX);
    EXPECT_EQ(Count(CellValue::BlauX), 1);
    EXPECT_EQ(app->DieseSpalte, 4);
    // enter, then exit before each following enter
    EXPECT_EQ(window->spalteNeu, (Calls(7, {4, 1})));
}

// An entry with no exit before it (Qt sends one as a modal window over the board closes, with
// the pointer on a cell) takes the earlier preview away: one preview stands, in the landing cell,
// and the exit leaves none behind.
TEST_F(BoardCells, AnEntryWithNoExitBeforeItLeavesOnePreview) {
    Stack(*app, 7, 2);
    window->MoveTo(7, 3);
    window->ClearRecords();
    window->Enter(7, 3);
    EXPECT_EQ(F(7, 3), CellValue::BlauX);
    EXPECT_EQ(Count(CellValue::BlauX), 1);
    EXPECT_EQ(app->ZentroNewFeld, 3);
    EXPECT_EQ(window->spalteNeu, (Calls{{7, 3}, {7, 3}}));

    window->Enter(2, 5);  // into another column
    EXPECT_EQ(F(7, 3), CellValue::Empty);
    EXPECT_EQ(F(2, 1), CellValue::BlauX);
    EXPECT_EQ(Count(CellValue::BlauX), 1);

    window->MoveOff();
    EXPECT_EQ(Count(CellValue::BlauX), 0);
}

TEST_F(BoardCells, MovingAcrossColumnsTakesThePreviewAlong) {
    Stack(*app, 5, 3);
    window->MoveTo(2, 1);
    window->MoveTo(5, 6);
    EXPECT_EQ(F(2, 1), CellValue::Empty);
    EXPECT_EQ(F(5, 4), CellValue::BlauX);
    EXPECT_EQ(Count(CellValue::BlauX), 1);
    EXPECT_EQ(app->DieseSpalte, 5);
    EXPECT_EQ(app->ZentroNewFeld, 4);
    // The exit from column 2 repaints column 2's old landing cell, the enter column 5's new one.
    EXPECT_EQ(window->spalteNeu, (Calls{{2, 1}, {2, 1}, {5, 4}}));
}

TEST_F(BoardCells, AFullColumnShowsNoPreviewAndItsClicksPlayNothing) {
    PlayAll("666666");  // blue and red in turn: no four
    ASSERT_EQ(app->Hoehe[6], 6);
    ASSERT_EQ(app->ZentroDran, CellValue::Blau);
    for (int row = 1; row <= 7; ++row) {
        SCOPED_TRACE("cell 6" + std::to_string(row));
        window->ClearRecords();
        window->MoveTo(6, row);
        EXPECT_EQ(app->DieseSpalte, 6);
        EXPECT_EQ(app->ZentroNewFeld, 0);
        EXPECT_EQ(Count(CellValue::BlauX), 0);
        // The column's repaint is still asked for, with no landing row to repaint.
        EXPECT_EQ(window->spalteNeu, (Calls{{6, 0}}));

        window->Click(6, row);
        EXPECT_EQ(app->Anzahl[0], 3);
        EXPECT_EQ(app->Anzahl[1], 3);
        EXPECT_EQ(app->ZentroDran, CellValue::Blau);
        EXPECT_EQ(window->spalteAlleNeu, 0);  // no engine routine ran

        window->MoveOff();
        EXPECT_EQ(app->DieseSpalte, 0);
        EXPECT_TRUE(Consistent());
    }
    EXPECT_TRUE(fw::testing::ModalLog().empty());
}

// The stone goes into the landing cell of the column, whichever canvas is pressed and wherever.
TEST_F(BoardCells, AClickOnAnyCanvasOfAColumnPlaysIntoItsLandingCell) {
    struct Case {
        int row;     // the canvas pointed at and pressed
        QPoint at;   // where in it
    };
    const Case cases[] = {{7, {0, 0}}, {6, {44, 41}}, {1, {22, 20}}, {7, {44, 29}}};
    Stack(*app, 5, 2);
    app->Hoehe[5] = 2;
    app->Anzahl = {1, 1};
    int64_t landing = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const std::string mover = app->ZentroDran;
        window->MoveTo(5, c.row);
        window->Click(5, c.row, c.at);
        EXPECT_EQ(F(5, landing), mover);
        EXPECT_EQ(app->ZentroNewFeld, landing);  // the move leaves the landing cell on its stone
        EXPECT_EQ(app->DieseSpalte, 5);
        EXPECT_NE(app->ZentroDran, mover);
        EXPECT_TRUE(Consistent());
        window->MoveOff();
        ++landing;
    }
}

// Between two people, a further click with the pointer at rest (or moved only within its
// cell) previews the next stone of the player to move in the column under the pointer, as an
// entry does, and plays it, column 7 included; once the column is full, a click plays nothing.
TEST_F(BoardCells, FurtherClicksWithoutANewEntryPlayInTurnUntilTheColumnIsFull) {
    const QPoint spots[] = {{22, 20}, {22, 20}, {3, 4}, {40, 38}, {22, 20}, {10, 30}};
    window->MoveTo(7, 2);
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE("click " + std::to_string(row));
        const std::string mover = app->ZentroDran;
        window->ClearRecords();
        window->Click(7, 2, spots[row - 1]);
        EXPECT_EQ(F(7, row), mover);
        EXPECT_NE(app->ZentroDran, mover);
        EXPECT_EQ(app->Anzahl[0] + app->Anzahl[1], row);
        EXPECT_EQ(app->DieseSpalte, 7);
        EXPECT_EQ(app->ZentroNewFeld, row);
        // After the first, each click repaints its preview first, then the stone.
        EXPECT_EQ(window->spalteNeu, (row == 1 ? Calls{{7, 1}} : Calls{{7, row}, {7, row}}));
        EXPECT_EQ(window->spalteAlleNeu, 1);  // the detection ran
        EXPECT_EQ(Count(CellValue::BlauX) + Count(CellValue::RotX), 0);
        EXPECT_TRUE(Consistent());
    }

    window->ClearRecords();
    window->Click(7, 2);
    window->Click(7, 7);
    EXPECT_EQ(window->spalteAlleNeu, 0);  // no engine operation ran
    EXPECT_EQ(app->Anzahl, (std::array<int64_t, 2>{3, 3}));
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    EXPECT_EQ(app->ZentroNewFeld, 0);  // as an entry into the full column leaves it
    EXPECT_TRUE(fw::testing::ModalLog().empty());

    window->MoveOff();
    EXPECT_EQ(app->Hoehe[7], 6);  // the exit leaves the stones
    EXPECT_TRUE(Consistent());
    EXPECT_EQ(app->winnerWindows, 0);
}

// Against the computer: blue, red's answer within the click, and a further click without a new
// entry plays blue again in the same column, answered again.
TEST_F(BoardCells, TheComputerAnswersWithinTheClickAndAFurtherClickPlaysBlueAgain) {
    app->Prefs[1] = 1;
    window->MoveTo(4, 6);
    window->Click(4, 6);
    EXPECT_EQ(F(4, 1), CellValue::Blau);
    EXPECT_EQ(app->Anzahl[0], 1);
    EXPECT_EQ(app->Anzahl[1], 1);
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    int64_t column = app->DieseSpalte, row = app->ZentroNewFeld;
    EXPECT_EQ(F(column, row), CellValue::Rot);  // the landing cell names the computer's stone

    const int64_t free = app->Hoehe[4] + 1;
    window->ClearRecords();
    window->Click(4, 6);
    EXPECT_EQ(F(4, free), CellValue::Blau);
    EXPECT_EQ(app->Anzahl[0], 2);
    EXPECT_EQ(app->Anzahl[1], 2);
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    ASSERT_FALSE(window->spalteNeu.empty());
    EXPECT_EQ(window->spalteNeu.front(), (SpalteNeuCall{4, free}));  // the preview first
    column = app->DieseSpalte;
    row = app->ZentroNewFeld;
    EXPECT_EQ(F(column, row), CellValue::Rot);
    EXPECT_EQ(Count(CellValue::BlauX) + Count(CellValue::RotX), 0);

    window->ClearRecords();
    window->MoveOff();
    EXPECT_EQ(F(column, row), CellValue::Rot);
    EXPECT_EQ(app->DieseSpalte, 0);
    // The exit repaints its own column at the computer's row.
    EXPECT_EQ(window->spalteNeu, (Calls{{4, row}}));
    EXPECT_TRUE(Consistent());
}

// A double-click plays as one click does: its second press, which Qt delivers as a double-click
// event, is no new click. Red gets no stone its player never chose, and against the computer blue
// gets no second stone after red's answer. Two clicks as far apart as the desktop's double-click
// interval each play.
TEST_F(BoardCells, ADoubleClickPlaysOneMove) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Case {
        const char* what;
        int64_t computerPlays;  // App.Prefs(1)
        int apart;              // between the two presses, in milliseconds
        int64_t blue, red;      // stones afterwards
    };
    const Case cases[] = {
        {"two people, a double-click", 0, interval - 1, 1, 0},
        {"against the computer, a double-click", 1, interval - 1, 1, 1},
        {"two people, two clicks", 0, interval, 1, 1},
        {"against the computer, two clicks", 1, interval, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->MoveOff();
        app->NeuesZentrobel();
        app->Prefs[1] = c.computerPlays;
        window->MoveTo(4, 3);
        window->TwoClicks(4, 3, c.apart);
        EXPECT_EQ(app->Anzahl, (std::array<int64_t, 2>{c.blue, c.red}));
        EXPECT_EQ(Count(CellValue::Blau), c.blue);
        EXPECT_EQ(Count(CellValue::Rot), c.red);
        EXPECT_EQ(F(4, 1), CellValue::Blau);
        if (!c.computerPlays) {
            EXPECT_EQ(app->Hoehe[4], c.blue + c.red);  // both people's stones in the column clicked
        }
        EXPECT_EQ(app->ZentroDran, (c.blue + c.red) % 2 ? CellValue::Rot : CellValue::Blau);
        EXPECT_EQ(Count(CellValue::BlauX) + Count(CellValue::RotX), 0);
        EXPECT_TRUE(Consistent());
    }
}

// While the board takes no input, an entry only names the column and a click plays nothing,
// but the exit still takes a standing preview away, so it can't turn into a stone later.
TEST_F(BoardCells, AnInactiveBoardTakesNoInputAndLeavesNoPreviewBehind) {
    window->MoveTo(3, 1);
    ASSERT_EQ(F(3, 1), CellValue::BlauX);
    app->ProgrammIstAktiv = false;  // the application went to the background
    window->ClearRecords();

    window->Click(3, 1);
    EXPECT_EQ(F(3, 1), CellValue::BlauX);
    EXPECT_EQ(app->Anzahl[0], 0);
    EXPECT_EQ(window->spalteAlleNeu, 0);

    window->MoveOff();
    EXPECT_EQ(F(3, 1), CellValue::Empty);
    EXPECT_EQ(app->DieseSpalte, 3);  // the rest of the exit waits for an active board
    EXPECT_EQ(app->ZentroNewFeld, 1);
    EXPECT_EQ(window->spalteNeu, (Calls{{3, 1}}));  // the removed preview is repainted

    window->ClearRecords();
    window->MoveTo(2, 4);
    EXPECT_EQ(app->DieseSpalte, 2);
    EXPECT_EQ(app->ZentroNewFeld, 1);
    EXPECT_EQ(Count(CellValue::BlauX), 0);
    window->Click(2, 4);
    window->MoveOff();
    EXPECT_EQ(app->DieseSpalte, 2);
    EXPECT_EQ(Count(CellValue::Empty), 42);
    EXPECT_TRUE(window->spalteNeu.empty());

    app->ProgrammIstAktiv = true;
    window->MoveTo(3, 2);
    EXPECT_EQ(app->ZentroNewFeld, 1);  // no stale preview to pass over
    EXPECT_EQ(F(3, 1), CellValue::BlauX);
    window->Click(3, 2);
    EXPECT_EQ(F(3, 1), CellValue::Blau);
    EXPECT_TRUE(Consistent());
}

// A landing cell that holds the other player's preview is no move of the player to move.
// Such a click runs no engine operation at all: no repaint, and no computer move either.
TEST_F(BoardCells, AClickPlaysOnlyOntoThePreviewOfThePlayerToMove) {
    app->Prefs[1] = 1;
    window->MoveTo(2, 3);
    ASSERT_EQ(F(2, 1), CellValue::BlauX);
    window->ClearRecords();
    for (const char* mover : {"Rot", ""}) {
        app->ZentroDran = mover;
        window->Click(2, 3);
        EXPECT_EQ(F(2, 1), CellValue::BlauX) << mover;
        EXPECT_EQ(app->Anzahl[0] + app->Anzahl[1], 0) << mover;
        EXPECT_EQ(Count(CellValue::Empty), 41) << mover;
        EXPECT_EQ(window->spalteAlleNeu, 0) << mover;
    }
    app->ZentroDran = CellValue::Blau;
    window->Click(2, 3);
    EXPECT_EQ(F(2, 1), CellValue::Blau);
    EXPECT_EQ(app->Anzahl[1], 1);  // and the computer answered
}

// A current column or landing row that names no board cell is passed over as "no preview":
// the exit touches no cell, and a click prepares its own column as an entry does and plays.
TEST_F(BoardCells, ALandingCellOutsideTheBoardIsNoPreview) {
    const std::pair<int64_t, int64_t> pairs[] = {
        {0, 1}, {8, 1}, {-1, 1}, {3, 0}, {3, 7}, {3, 8}, {3, -2}, {9, 9}, {LLONG_MAX, 3}, {3, LLONG_MIN}};
    for (auto [column, row] : pairs) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        app->NeuesZentrobel();
        window->MoveTo(3, 4);
        ASSERT_EQ(F(3, 1), CellValue::BlauX);
        app->DieseSpalte = column;
        app->ZentroNewFeld = row;
        window->ClearRecords();
        window->MoveOff();
        EXPECT_EQ(F(3, 1), CellValue::BlauX);  // not named, so not touched
        EXPECT_EQ(app->DieseSpalte, 0);
        EXPECT_EQ(window->spalteNeu, (Calls{{3, row}}));
        EXPECT_TRUE(Consistent());

        app->NeuesZentrobel();
        window->MoveTo(3, 4);
        Put(3, 1, CellValue::Empty);  // the pointer at rest, no preview standing
        app->DieseSpalte = column;
        app->ZentroNewFeld = row;
        window->Click(3, 4);
        EXPECT_EQ(F(3, 1), CellValue::Blau);
        EXPECT_EQ(app->DieseSpalte, 3);
        EXPECT_EQ(app->ZentroNewFeld, 1);
        EXPECT_EQ(app->Anzahl[0] + app->Anzahl[1], 1);
        EXPECT_TRUE(Consistent());
        window->MoveOff();
    }
}

// After a drawn game nobody is to move: a board emptied by a window-size change shows no
// preview, and a click brings neither a move nor the draw message back.
TEST_F(BoardCells, AfterADrawNoPreviewAndNoMove) {
    app->Anzahl = {21, 21};
    app->ZentroDran = "";
    window->Spielfeldleeren();
    window->ClearRecords();
    window->MoveTo(2, 3);
    EXPECT_EQ(app->ZentroNewFeld, 1);
    EXPECT_EQ(F(2, 1), CellValue::Empty);
    EXPECT_EQ(window->spalteNeu, (Calls{{2, 1}}));  // repainted, unchanged
    window->Click(2, 3);
    EXPECT_EQ(F(2, 1), CellValue::Empty);
    EXPECT_EQ(app->Anzahl[0], 21);
    EXPECT_TRUE(fw::testing::ModalLog().empty());
}

// A scale change asks for a repaint of its own canvas only; the strips have nothing to paint.
TEST_F(BoardCells, AScaleChangeRepaintsOnlyItsOwnCanvas) {
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 7; ++row)
            EXPECT_EQ(window->HookedPaint(column, row), row <= 6) << column << row;

    for (auto [column, row] : {std::pair{4, 3}, std::pair{2, 7}, std::pair{7, 1}}) {
        SCOPED_TRACE("cell " + std::to_string(column) + std::to_string(row));
        fw::testing::ProcessEvents();
        window->ClearRecords();
        fw::Canvas& cell = window->Cell(column, row);
        cell.ScaleFactorChanged(cell);
        fw::testing::ProcessEvents();
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 7; ++r)
                EXPECT_EQ(window->Paints(c, r) > 0, c == column && r == row) << c << r;
    }
}

TEST_F(BoardCells, HookCellTakesOnlyCellsOfTheBoard) {
    fw::Canvas& spare = window->AddControl<fw::Canvas>("Spare");
    for (auto [column, row] : {std::pair{0, 1}, std::pair{8, 1}, std::pair{1, 0}, std::pair{1, 8}, std::pair{-3, 3}}) {
        EXPECT_THROW(board::HookCell(spare, column, row), std::invalid_argument);
        EXPECT_FALSE(spare.MouseEnter || spare.MouseExit || spare.MouseDown ||
                     spare.ScaleFactorChanged || spare.Paint);
    }
}

}  // namespace
}  // namespace boardtest
