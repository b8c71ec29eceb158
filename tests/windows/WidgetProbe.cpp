/*
 * Finds the Qt widgets behind fw windows and controls, reads pixels and fonts from them, and sends
 * them closes and keys as a person would. A window is matched to the visible top-level QMainWindow
 * whose title equals its own, so two shown windows with one title are not told apart. A control's
 * pixels are read from a grab of the central widget, offset by the control's Left and Top.
 */
#include "WidgetProbe.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace {

// The explicit length keeps non-ASCII and embedded characters intact.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The shown top-level Qt window carrying the window's title.
QMainWindow* TopOf(const fw::Window& window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(top);
        if (main && main->isVisible() && main->windowTitle() == Q(window.Title())) return main;
    }
    return nullptr;
}

QImage Content(const fw::Window& window) {
    QMainWindow* main = TopOf(window);
    if (!main || !main->centralWidget()) return {};
    return main->centralWidget()->grab().toImage();
}

uint32_t At(const QImage& image, int x, int y) {
    // This value has the alpha bits set, so it can never equal a real pixel, which is masked to 24
    // bits below.
    if (!image.valid(x, y)) return 0xFFFFFFFFu;  // no such pixel: matches no colour
    // Alpha is dropped so results compare directly with plain 0xRRGGBB constants.
    return uint32_t(image.pixel(x, y)) & 0xFFFFFFu;
}

}  // namespace

uint32_t Pixel(const fw::Control& control, int x, int y) {
    return At(Content(control.Owner()), control.Left() + x, control.Top() + y);
}

uint32_t CentrePixel(const fw::Control& control) {
    return Pixel(control, control.Width() / 2, control.Height() / 2);
}

uint32_t WindowPixel(const fw::Window& window, int x, int y) {
    return At(Content(window), x, y);
}

int LabelPixelSize(const fw::Label& label) {
    QMainWindow* main = TopOf(label.Owner());
    if (!main) return -1;
    const QRect bounds(label.Left(), label.Top(), label.Width(), label.Height());
    for (QLabel* l : main->findChildren<QLabel*>(Q(label.Name()))) {
        // The geometry comparison tells apart several labels that share one name, as StatusText 0
        // to 2 do.
        if (l->geometry() == bounds) return l->font().pixelSize();
    }
    return -1;
}

bool CloseLikeTheWindowManager(fw::Window& window) {
    QMainWindow* main = TopOf(window);
    if (!main) return false;
    main->close();
    return true;
}

void PressKey(fw::Window& window, Key key) {
    QMainWindow* main = TopOf(window);
    if (!main) return;
    // Keys reach the window's shortcuts only once it is active, which happens in the event loop.
    main->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(main, key == KeyReturn ? Qt::Key_Return : Qt::Key_Escape);
}
