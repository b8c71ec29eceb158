/*
 * Lays out a 7-by-7 grid of canvases at the board's geometry, hooks each one to the board's cell
 * logic and counts each paint that reaches it, with a reference canvas beside the grid. It acts as
 * the board display, recording SpalteNeu and SpalteAlleNeu calls and invalidating cells. The
 * fixture drives it with QTest pointer events mapped from cell coordinates into the window.
 */
#include "BoardTestWindow.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "board/BoardCell.h"
#include "framework/Testing.h"
#include "resources/Pictures.h"
#include "tests/support/WidgetProbe.h"

namespace boardtest {

// Column 1 starts at x=69, with columns 55 apart (column 7 at 399); row 1 is at y=258 and rows
// rise by 44 (row 6 at 38); row 7 is a strip at y=6, 30 high.
int CellLeft(int column) { return 69 + 55 * (column - 1); }
int CellTop(int row) { return row <= 6 ? 258 - 44 * (row - 1) : 6; }
int CellHeight(int row) { return row <= 6 ? 42 : 30; }

BoardTestWindow::BoardTestWindow() {
    SetTitle("Board cells under test");
    SetWidth(520);
    SetHeight(329);
    SetPlainBackground(*this, kWindowColour);
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) {
            auto& canvas = AddControl<fw::Canvas>(
                "ZentroSpalte" + std::to_string(column) + std::to_string(row));
            canvas.SetBounds(CellLeft(column), CellTop(row), kCellWidth, CellHeight(row));
            board::HookCell(canvas, column, row);
            // Records whether HookCell installed a paint handler before it is wrapped.
            hookedPaint_[column][row] = static_cast<bool>(canvas.Paint);
            // Count every paint that reaches the cell, strips included, and pass it on.
            canvas.Paint = [this, column, row, hooked = canvas.Paint](fw::Canvas& c,
                                                                      fw::Graphics& g) {
                ++paints_[column][row];
                if (hooked) hooked(c, g);
            };
            cells_[column][row] = &canvas;
        }
    }
    reference_ = &AddControl<fw::Canvas>("Reference");
    // Sits at x=460, right of column 7, at row 1's size, showing ZentroGelb for comparison.
    reference_->SetBounds(460, CellTop(1), kCellWidth, CellHeight(1));
    reference_->Paint = [](fw::Canvas&, fw::Graphics& g) { g.DrawPicture(ZentroGelb(), 0, 0); };
    // Shown only after every control exists.
    Show();
}

void BoardTestWindow::ClearRecords() {
    spalteNeu.clear();
    spalteAlleNeu = 0;
    // Zeroes every paint counter, strip rows included.
    paints_ = {};
}

void BoardTestWindow::Spielfeldleeren() {
    engine::ClearBoard(App::Instance().ZentroFeld);
    SpalteAlleNeu();
}

void BoardTestWindow::SucheSteinemitX() {
    engine::PreviewsToStones(App::Instance().ZentroFeld);
    Refresh();
    SpalteAlleNeu();
}

void BoardTestWindow::SpalteNeu(int column) {
    const int64_t row = App::Instance().ZentroNewFeld;
    spalteNeu.push_back({column, row});
    // The pair is always recorded, but the cell is invalidated only when the row is on the board.
    if (engine::OnBoard(column, row)) Cell(column, int(row)).Invalidate(true);
}

// Invalidates rows 1-6 only; the strip row is not repainted.
void BoardTestWindow::SpalteAlleNeu() {
    ++spalteAlleNeu;
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 6; ++row) Cell(column, row).Invalidate(true);
}

void BoardTestWindow::Refresh() { fw::Window::Refresh(true); }

namespace {
QPoint CentreInWindow(const BoardTestWindow& w, const fw::Control& control, QPoint at) {
    QWidget* widget = WidgetOf(control);
    // A negative x means the control's centre; otherwise the point is in control coordinates, and
    // it is mapped into the top window because QTest posts to the window handle.
    if (at.x() < 0) at = widget->rect().center();
    return widget->mapTo(WidgetOf(w), at);
}
}  // namespace

void BoardTestWindow::MoveTo(int column, int row) {
    QTest::mouseMove(WidgetOf(*this)->windowHandle(), CentreInWindow(*this, Cell(column, row), {-1, -1}));
    fw::testing::ProcessEvents();
}

void BoardTestWindow::MoveOff() {
    QWidget* top = WidgetOf(*this);
    QWidget* content = WidgetOf(Cell(1, 1))->parentWidget();
    // x=20 in the content widget is left of column 1's x=69, so the pointer lies in no cell.
    QTest::mouseMove(top->windowHandle(), content->mapTo(top, QPoint(20, 150)));
    fw::testing::ProcessEvents();
}

void BoardTestWindow::Enter(int column, int row) {
    QWidget* cell = WidgetOf(Cell(column, row));
    const QPointF centre(cell->width() / 2.0, cell->height() / 2.0);
    // Sends the enter event straight to the cell without moving the pointer.
    QEnterEvent entry(centre, cell->mapTo(cell->window(), centre), cell->mapToGlobal(centre));
    QCoreApplication::sendEvent(cell, &entry);
    fw::testing::ProcessEvents();
}

void BoardTestWindow::Click(int column, int row, QPoint at) {
    QTest::mouseClick(WidgetOf(*this)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      CentreInWindow(*this, Cell(column, row), at));
    fw::testing::ProcessEvents();
}

void BoardTestWindow::TwoClicks(int column, int row, int apart) {
    QWindow* window = WidgetOf(*this)->windowHandle();
    const QPointF at = CentreInWindow(*this, Cell(column, row), {-1, -1});
    const QPointF global = window->mapToGlobal(at);
    // On the clock of QTest's own events, beyond the double-click interval of any press before:
    // the first press is a new click, and so is the next press of QTest's after these.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // With an interval of 400 and a last timestamp of 1000, the presses fall at 1401 and
    // 1401+apart.
    int time = QTest::lastMouseTimestamp + interval + 1;
    for (int press : {time, time + apart}) {
        time = press;
        // Press and release share one timestamp, so apart alone decides whether the two count as a
        // double click.
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, time);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, time);
    }
    QTest::lastMouseTimestamp = time + interval;
    fw::testing::ProcessEvents();
}

}  // namespace boardtest
