// Canvases: freely drawn, transparent areas with pointer and paint events.
#include "framework/Controls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>

#include "framework/QtSide.h"
#include "framework/Window.h"

namespace fw {

namespace {

struct CanvasImpl : Control::Impl {
    PicturePtr backdrop;
};

// Transparent: no background of its own, so the window shows wherever the canvas draws nothing.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(Canvas* c, QWidget* parent) : QWidget(parent), canvas(c) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setAttribute(Qt::WA_NoSystemBackground, true);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(false);
    }
    Canvas* canvas;
    bool doubleClickPress = false;  // while MouseDown runs for a double-click's second press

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
        if (dispatching()) detail::Dispatch("MouseEnter", canvas->MouseEnter, *canvas);
    }
    void leaveEvent(QEvent*) override {
        if (dispatching()) detail::Dispatch("MouseExit", canvas->MouseExit, *canvas);
    }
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
