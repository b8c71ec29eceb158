/*
 * Finds the live Qt widgets behind framework windows and controls by exact window title, object
 * name and bounds, then grabs their pixels, measures text contrast, and sends them clicks, keys
 * and close requests. Every helper here goes through the title lookup in WidgetOf, so a window
 * without a visible top-level widget of that title becomes a test failure or a null result. Grabs
 * handle pending events first. MappingLog stands apart: as an application-wide event filter it
 * records each show and hide of one titled window while it exists.
 */
#include "WidgetProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/QtSide.h"
#include "framework/Testing.h"

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Grab uses this rect in the content widget's coordinates, and WidgetOf compares it with a child's
// geometry.
QRect BoundsOf(const fw::Control& control) {
    return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

// The content area of the window, the widget its controls sit on.
QWidget* ContentOf(const fw::Window& window) {
    // Null when no top-level widget was found or it is not a QMainWindow.
    auto* main = qobject_cast<QMainWindow*>(WidgetOf(window));
    return main ? main->centralWidget() : nullptr;
}

}  // namespace

void SetPlainBackground(fw::Window& window, uint32_t rgb) {
    QWidget* content = window.impl().content;
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
    content->setPalette(palette);
}

namespace {

// `area` of the window's content in points (the whole content when `area` is null).
QImage Grab(const fw::Window& window, QRect area) {
    // Pending events are handled first so the grab shows the latest paint and appearance.
    fw::testing::ProcessEvents();
    QWidget* content = ContentOf(window);
    if (!content) {
        ADD_FAILURE() << "no widget for window '" << window.Title() << "'";
        return {};
    }
    // A null QRect, as GrabContent passes, stands for the whole content area.
    if (area.isNull()) area = content->rect();
    QImage image = content->grab(area).toImage();
    // Point coordinates, whatever the display's pixel ratio.
    if (image.size() != area.size())
        image = image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // In RGB32 every pixel reads as 0xFFRRGGBB, so Pixel can mask away the alpha byte.
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QWidget* WidgetOf(const fw::Window& window) {
    // A window just made appears once the event loop runs, and a person sees it then.
    if (window.IsOpen() && window.Visible() && !window.impl().main->isVisible())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const QString title = Q(window.Title());
    // The first visible top-level widget whose title matches exactly is returned; hidden widgets
    // are skipped.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowTitle() == title) return top;
    }
    return nullptr;
}

QWidget* WidgetOf(const fw::Control& control) {
    QWidget* top = WidgetOf(control.Owner());
    if (!top) return nullptr;
    // findChildren searches recursively by object name; geometry is relative to each widget's
    // parent, which picks the control-array member at this control's bounds.
    const QList<QWidget*> named = top->findChildren<QWidget*>(Q(control.Name()));
    for (QWidget* w : named) {
        if (w->geometry() == BoundsOf(control)) return w;
    }
    // With no bounds match, a single candidate is still accepted; zero or several give null.
    return named.size() == 1 ? named.front() : nullptr;
}

QImage GrabContent(const fw::Window& window) { return Grab(window, QRect()); }

QImage GrabControl(const fw::Control& control) { return Grab(control.Owner(), BoundsOf(control)); }

uint32_t Pixel(const QImage& image, int x, int y) {
    if (!image.valid(x, y)) {
        ADD_FAILURE() << "pixel " << x << "," << y << " outside " << image.width() << " x " << image.height();
        // This value has bits above 24 set, so it equals no 0xRRGGBB colour a test expects.
        return 0xFFFFFFFFu;
    }
    return uint32_t(image.pixel(x, y)) & 0xFFFFFFu;
}

uint32_t Pixel(const fw::Control& control, int x, int y) { return Pixel(GrabControl(control), x, y); }

uint32_t CentrePixel(const fw::Control& control) {
    // Integer halves: a 69 x 20 control is sampled at (34, 10).
    return Pixel(control, control.Width() / 2, control.Height() / 2);
}

namespace {
// Relative luminance as WCAG defines it: each sRGB channel is linearised, then weighted; white
// gives 1, black 0.
double Luminance(QRgb c) {
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
}  // namespace

Ink InkOf(const fw::Control& control) {
    const QImage image = GrabControl(control);
    Ink ink;
    if (image.isNull()) return ink;
    const QRgb background = image.pixel(0, 0);
    const double lb = Luminance(background);
    ink.background = ink.strongest = uint32_t(background) & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const double lc = Luminance(c);
            // Contrast ratio (lighter + 0.05) / (darker + 0.05): white against black gives 1.05 /
            // 0.05 = 21, and equal colours give 1.
            const double k = (std::max(lc, lb) + 0.05) / (std::min(lc, lb) + 0.05);
            // Strictly greater, so the first pixel with the highest ratio in row order wins; with
            // no differing pixel, strongest stays the background at contrast 1.
            if (k > ink.contrast) {
                ink.contrast = k;
                ink.strongest = uint32_t(c) & 0xFFFFFFu;
            }
        }
    }
    return ink;
}

int LabelPixelSize(const fw::Label& label) {
    auto* widget = qobject_cast<QLabel*>(WidgetOf(label));
    // pixelSize() is also -1 when the font's size was set in points.
    return widget ? widget->font().pixelSize() : -1;
}

bool CloseLikeTheWindowManager(const fw::Window& window) {
    QWidget* top = WidgetOf(window);
    if (!top) return false;
    // close() sends a QCloseEvent, the path a title-bar close takes; true only means a widget was
    // found.
    top->close();
    return true;
}

void PressKey(const fw::Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* top = WidgetOf(window);
    if (!top) {
        ADD_FAILURE() << "no widget for window '" << window.Title() << "'";
        return;
    }
    // Activation happens in the event loop.
    top->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(top, key, modifiers);
}

void ClickAt(const fw::Window& window, int x, int y) {
    QWidget* content = ContentOf(window);
    if (!content) {
        ADD_FAILURE() << "no widget for window '" << window.Title() << "'";
        return;
    }
    const QPoint at(x, y);
    QTest::mouseMove(content, at);
    // childAt gives the deepest visible child under the point, and the click position is mapped
    // into that child's coordinates.
    QWidget* target = content->childAt(at);
    if (!target) target = content;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(content, at));
    // Handles what the click posted, such as repaints or queued handlers.
    fw::testing::ProcessEvents();
}

std::string MessageOwnerTitle() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMessageBox*>(top)) continue;
        // Only the first message box among the top-level widgets is examined.
        const QWindow* owner = top->windowHandle() ? top->windowHandle()->transientParent() : nullptr;
        return owner ? owner->title().toStdString() : std::string();
    }
    return "no message box";
}

MappingLog::MappingLog(std::string title) : title_(std::move(title)) {
    // A filter on the application instance sees the events of every object, so Show and Hide of
    // each QWindow reach eventFilter.
    QCoreApplication::instance()->installEventFilter(this);
}

bool MappingLog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || window->title() != Q(title_)) return false;
    WindowMapping m;
    m.mapped = event->type() == QEvent::Show;
    m.modality = window->modality();
    if (QWindow* owner = window->transientParent()) m.ownerTitle = owner->title().toStdString();
    // winId() creates the native window when none exists yet.
    m.nativeId = uintptr_t(window->winId());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != window) continue;
        // A place the program set, or one kept for the window, goes with the map.
        m.placed = widget->testAttribute(Qt::WA_Moved);
        m.left = widget->geometry().x();
        m.top = widget->geometry().y();
    }
    entries.push_back(m);
    // Returning false lets every event go on to its target unchanged.
    return false;
}
