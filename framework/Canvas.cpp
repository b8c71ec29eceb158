// Canvases: freely drawn, transparent areas with pointer and paint events.
#include "framework/Controls.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QWindow>

#include "framework/QtSide.h"
#include "framework/Window.h"

namespace fw {

namespace {

struct CanvasImpl : Control::Impl {
    PicturePtr backdrop;
};

class CanvasWidget;

// The canvas whose MouseEnter has run and whose MouseExit has not yet. Qt can send that exit
// elsewhere: a button that opened a modal window takes back Qt's record of what the pointer is
// over once the window has closed, after the canvas under the pointer has had its entry.
QPointer<CanvasWidget>& Entered() {
    static QPointer<CanvasWidget> entered;
    return entered;
}

// Transparent: no background of its own, so the window shows wherever the canvas draws nothing.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(Canvas* c, QWidget* parent) : QWidget(parent), canvas(c) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setAttribute(Qt::WA_NoSystemBackground, true);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(false);
        WatchThePointer();
    }
    // Forgotten here, while still a canvas: Qt clears the record only once the widget is a
    // plain object, and events may pass the watch in between.
    ~CanvasWidget() override {
        if (Entered() == this) Entered() = nullptr;
    }
    Canvas* canvas;
    bool doubleClickPress = false;  // while MouseDown runs for a double-click's second press

    // Once per entry, from Qt's leave or from the watch, whichever comes first.
    void Exit() {
        if (Entered() != this) return;
        Entered() = nullptr;
        if (dispatching()) detail::Dispatch("MouseExit", canvas->MouseExit, *canvas);
    }

protected:
    bool dispatching() const { return canvas && canvas->impl().Dispatching(); }

    void paintEvent(QPaintEvent*) override {
        if (!dispatching()) return;
        Window::Impl& owner = canvas->Owner().impl();
        detail::PaintScope scope(owner.painting);
        QPainter p(this);
        if (PicturePtr bd = canvas->Backdrop()) detail::DrawPicture(p, QPoint(0, 0), *bd);
        if (!canvas->Paint) return;
        QtGraphics g(p, detail::PlainBackground(canvas->Owner()));
        detail::Dispatch("Paint", canvas->Paint, *canvas, g);
    }
    void enterEvent(QEnterEvent*) override {
        // Exit before entry, also where Qt sends no exit for the canvas entered before.
        if (CanvasWidget* before = Entered(); before && before != this) before->Exit();
        Entered() = this;
        if (dispatching()) detail::Dispatch("MouseEnter", canvas->MouseEnter, *canvas);
    }
    void leaveEvent(QEvent*) override { Exit(); }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (!dispatching()) return;
        const QPoint pos = e->position().toPoint();
        detail::Dispatch("MouseDown", canvas->MouseDown, *canvas, pos.x(), pos.y());
    }
    // Qt's own handler passes the second press on as a press; so does this one, marked.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPointer<CanvasWidget> alive(this);
        doubleClickPress = true;
        mousePressEvent(e);
        if (alive) doubleClickPress = false;
    }

private:
    // Each pointer move and each exit of a window pass here before Qt hands them on: the pointer
    // gone from the entered canvas within its window, or out of that window, is its exit. While
    // a button is held, the exit waits for the release, as Qt's own does.
    class PointerWatch : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* e) override {
            CanvasWidget* entered = Entered();
            if (!entered || watched != entered->window()->windowHandle()) return false;
            if (e->type() == QEvent::Leave) {
                entered->Exit();
            } else if (e->type() == QEvent::MouseMove) {
                const auto* move = static_cast<QMouseEvent*>(e);
                const QPoint at = entered->mapFromGlobal(move->globalPosition()).toPoint();
                if (move->buttons() == Qt::NoButton && !entered->rect().contains(at)) entered->Exit();
            }
            return false;
        }
    };
    static void WatchThePointer() {
        static QPointer<PointerWatch> watch;
        if (watch || !qApp) return;
        watch = new PointerWatch(qApp);
        qApp->installEventFilter(watch);
    }
};

}  // namespace

Canvas::Canvas(Window& window, std::string name, int index)
    : Control(window, std::move(name), index,
              detail::MakeControlImpl<CanvasImpl>(new CanvasWidget(this, detail::ContentOf(window)))) {}

bool Canvas::PressIsDoubleClick() const {
    auto* widget = static_cast<CanvasWidget*>(d_->widget.data());
    return widget && widget->doubleClickPress;
}

void Canvas::SetBackdrop(PicturePtr picture) {
    auto& d = static_cast<CanvasImpl&>(*d_);
    if (picture == d.backdrop) return;
    d.backdrop = std::move(picture);
    // Set during a paint of its window, it shows from the next paint on; it starts none.
    if (d.widget && Owner().impl().painting == 0) d.widget->update();
}

PicturePtr Canvas::Backdrop() const { return static_cast<CanvasImpl&>(*d_).backdrop; }

}  // namespace fw
