#include "BoardTestWindow.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "board/ZentroZelle.h"
#include "framework/Testing.h"
#include "resources/Pictures.h"

namespace boardtest {

int CellLeft(int column) { return 69 + 55 * (column - 1); }
int CellTop(int row) { return row <= 6 ? 258 - 44 * (row - 1) : 6; }
int CellHeight(int row) { return row <= 6 ? 42 : 30; }

BoardTestWindow::BoardTestWindow() {
    SetTitle("Board cells under test");
    SetWidth(520);
    SetHeight(329);
    SetBackgroundColor(fw::Color(kWindowColour));
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) {
            auto& canvas = AddControl<fw::Canvas>(
                "ZentroSpalte" + std::to_string(column) + std::to_string(row));
            canvas.SetBounds(CellLeft(column), CellTop(row), kCellWidth, CellHeight(row));
            board::HookCell(canvas, column, row);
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
    reference_->SetBounds(460, CellTop(1), kCellWidth, CellHeight(1));
    reference_->Paint = [](fw::Canvas&, fw::Graphics& g) { g.DrawPicture(ZentroGelb(), 0, 0); };
    Show();
}

void BoardTestWindow::ClearRecords() {
    spalteNeu.clear();
    spalteAlleNeu = 0;
    paints_ = {};
}

void BoardTestWindow::Spielfeldleeren() {
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 7; ++row) App::Instance().SetFeld(column, row, Zelle::Empty);
    SpalteAlleNeu();
}

void BoardTestWindow::SucheSteinemitX() {
    App& app = App::Instance();
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 6; ++row) {
            if (fw::EqualsIgnoreCase(app.Feld(column, row), Zelle::BlauX))
                app.SetFeld(column, row, Zelle::Blau);
            else if (fw::EqualsIgnoreCase(app.Feld(column, row), Zelle::RotX))
                app.SetFeld(column, row, Zelle::Rot);
        }
    }
    Refresh();
    SpalteAlleNeu();
}

void BoardTestWindow::SpalteNeu(int column) {
    const int64_t row = App::Instance().ZentroNewFeld;
    spalteNeu.push_back({column, row});
    if (column >= 1 && column <= 7 && row >= 1 && row <= 6) Cell(column, int(row)).Invalidate(true);
}

void BoardTestWindow::SpalteAlleNeu() {
    ++spalteAlleNeu;
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 6; ++row) Cell(column, row).Invalidate(true);
}

void BoardTestWindow::Refresh() { fw::Window::Refresh(true); }

QWidget* BoardTestWindow::TopWidget() const {
    const QString title = QString::fromStdString(Title());
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title) return top;
    return nullptr;
}

QWidget* BoardTestWindow::CellWidget(int column, int row) const { return WidgetOf(Cell(column, row)); }

namespace {
QPoint CentreInWindow(const BoardTestWindow& w, const fw::Control& control, QPoint at) {
    QWidget* widget = WidgetOf(control);
    if (at.x() < 0) at = widget->rect().center();
    return widget->mapTo(w.TopWidget(), at);
}
}  // namespace

void BoardTestWindow::MoveTo(int column, int row) {
    QTest::mouseMove(TopWidget()->windowHandle(), CentreInWindow(*this, Cell(column, row), {-1, -1}));
    fw::testing::ProcessEvents();
}

void BoardTestWindow::MoveOff() {
    QWidget* top = TopWidget();
    QWidget* content = WidgetOf(Cell(1, 1))->parentWidget();
    QTest::mouseMove(top->windowHandle(), content->mapTo(top, QPoint(20, 150)));
    fw::testing::ProcessEvents();
}

void BoardTestWindow::Click(int column, int row, QPoint at) {
    QTest::mouseClick(TopWidget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      CentreInWindow(*this, Cell(column, row), at));
    fw::testing::ProcessEvents();
}

QImage BoardTestWindow::Grab(const fw::Control& control) const {
    fw::testing::ProcessEvents();
    QWidget* top = TopWidget();
    QWidget* widget = WidgetOf(control);
    QImage image = top->grab(QRect(widget->mapTo(top, QPoint(0, 0)), widget->size())).toImage();
    // Probe in points, whatever the display's pixel ratio.
    if (image.width() != widget->width())
        image = image.scaled(widget->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.convertToFormat(QImage::Format_RGB32);
}

QWidget* WidgetOf(const fw::Control& control) {
    const QString title = QString::fromStdString(control.Owner().Title());
    const QString name = QString::fromStdString(control.Name());
    const QRect bounds(control.Left(), control.Top(), control.Width(), control.Height());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowTitle() != title) continue;
        QWidget* byGeometry = nullptr;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (w->objectName() == name) return w;
            if (!byGeometry && w->geometry() == bounds) byGeometry = w;
        }
        if (byGeometry) return byGeometry;
    }
    return nullptr;
}

}  // namespace boardtest
