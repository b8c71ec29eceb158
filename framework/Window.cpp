// Top-level windows on QMainWindow, their lifetime and modal loops: the content area is a plain
// widget with absolute geometry. Sizing and full screen are in WindowSizing.cpp.
#include "framework/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QMenuBar>
#include <QPaintEvent>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/CaseFolding.h"
#include "framework/Menu.h"
#include "framework/QtSide.h"

namespace fw {

namespace detail {

std::vector<Window*>& OpenWindows() {
    static std::vector<Window*> windows;
    return windows;
}

void BringToFront(Window* w) {
    auto& list = OpenWindows();
    auto it = std::find(list.begin(), list.end(), w);
    if (it == list.end()) return;
    std::rotate(list.begin(), it, it + 1);
}

void ForgetWindow(Window* w) {
    auto& list = OpenWindows();
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

QWidget* ContentOf(Window& w) { return w.impl().content; }

QWindow* FrontDocumentWindowHandle() {
    for (Window* w : OpenWindows()) {
        const Window::Impl& d = w->impl();
        if (d.kind == Window::Kind::Document && d.main && d.main->isVisible()) return d.main->windowHandle();
    }
    return nullptr;
}

QWindow* MessageOwner() {
    if (QWindow* modal = QGuiApplication::modalWindow()) return modal;
    return FrontDocumentWindowHandle();
}

void SetOwner(QWidget& window, QWindow* owner) {
    window.winId();  // the native window, so that it can be told its owner
    if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner);
}

namespace {
bool holding = false;
std::vector<Window*>& HeldWindows() {
    static std::vector<Window*> windows;  // in the order shown
    return windows;
}
void Hold(Window::Impl& d) {
    if (d.held) return;
    d.held = true;
    HeldWindows().push_back(d.self);
}
void Unhold(Window::Impl& d) {
    if (!d.held) return;
    d.held = false;
    auto& held = HeldWindows();
    held.erase(std::remove(held.begin(), held.end(), d.self), held.end());
}
}  // namespace

void HoldShows() { holding = true; }

void ShowHeldWindows() {
    holding = false;
    const std::vector<Window*> held = std::exchange(HeldWindows(), {});
    for (Window* w : held) {
        w->impl().held = false;
        w->Show();
    }
}

// A new window is mapped once, with the owner, modality and place its maker gives it. Shown at
// once, a window then shown modally would be taken down and mapped again in the same instant,
// before the window manager has dealt with the first map, and a window manager can lose it.
void ShowNewWindow(Window& window) {
    Window::Impl& d = window.impl();
    if (holding || !qApp) return window.Show();
    d.FirstOpen();
    if (!d.open || d.held || d.main->isVisible()) return;
    Hold(d);
    static bool posted = false;
    if (posted) return;
    posted = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            posted = false;
            if (!holding) ShowHeldWindows();  // else start-up shows them when it is done
        },
        Qt::QueuedConnection);
}

int& PaintDepth() {
    static int depth = 0;
    return depth;
}

QColor PlainBackground(const Window& w) {
    const Window::Impl& d = w.impl();
    if (d.content) return d.content->palette().color(QPalette::Window);
    return QApplication::palette().color(QPalette::Window);
}

// Deletes a closed window once control is back in the event loop.
class Reaper : public QObject {
public:
    explicit Reaper(Window* w) : window(w) {}
    ~Reaper() override { delete window; }  // ~Window clears `window` if it went first
    Window* window;
};

}  // namespace detail

// --- events into the game ---------------------------------------------------------------------

void WindowEvents::Open(Window& w) { detail::Guarded("Open", [&] { w.Event_Open(); }); }
void WindowEvents::Close(Window& w) { detail::Guarded("Close", [&] { w.Event_Close(); }); }
bool WindowEvents::CancelClose(Window& w) {
    bool cancel = false;
    detail::Guarded("CancelClose", [&] { cancel = w.Event_CancelClose(); });
    return cancel;
}
void WindowEvents::Paint(Window& w, Graphics& g) { detail::Guarded("Paint", [&] { w.Event_Paint(g); }); }
void WindowEvents::Resized(Window& w) { detail::Guarded("Resized", [&] { w.Event_Resized(); }); }
void WindowEvents::ScaleFactorChanged(Window& w) {
    detail::Guarded("ScaleFactorChanged", [&] { w.Event_ScaleFactorChanged(); });
}

// --- Qt widgets ----------------------------------------------------------------------------------

MainWidget::MainWidget(Window::Impl* o) : owner(o) {}

void MainWidget::closeEvent(QCloseEvent* e) {
    if (!owner || owner->dying || !owner->open) {
        e->accept();
        return;
    }
    // The window closes through Window::Close, which hides it; Qt's own close is not needed.
    e->ignore();
    if (WindowEvents::CancelClose(*owner->self)) return;
    owner->self->Close();
}

bool MainWidget::event(QEvent* e) {
    if (owner && owner->Dispatching()) {
        switch (e->type()) {
            case QEvent::WindowActivate:
                detail::BringToFront(owner->self);
                break;
            case QEvent::WindowStateChange:
                owner->CheckResized();
                break;
            case QEvent::ScreenChangeInternal:
                owner->CheckScale();
                break;
            default:
                break;
        }
    }
    return QMainWindow::event(e);
}

ContentWidget::ContentWidget(Window::Impl* o) : owner(o) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

void ContentWidget::paintEvent(QPaintEvent*) {
    if (!owner || !owner->Dispatching()) return;
    // Every change of the pixel ratio comes with a paint; the scale event follows after it.
    if (owner->lastDpr != 0 && devicePixelRatioF() != owner->lastDpr && !owner->scaleCheckPosted) {
        owner->scaleCheckPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!owner) return;
                owner->scaleCheckPosted = false;
                owner->CheckScale();
            },
            Qt::QueuedConnection);
    }
    detail::PaintScope scope(owner->painting);
    QPainter p(this);
    const QColor plain = detail::PlainBackground(*owner->self);
    p.fillRect(rect(), plain);
    if (owner->backdrop) detail::DrawPicture(p, QPoint(0, 0), *owner->backdrop);
    QtGraphics g(p, plain);
    WindowEvents::Paint(*owner->self, g);
}

void ContentWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!owner || owner->dying || owner->sizing > 0 || owner->checkPosted) return;
    // A size the system made is reported from the event loop, once the window manager's
    // state change (full screen) has arrived too.
    owner->checkPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!owner) return;
            owner->checkPosted = false;
            owner->CheckResized();
        },
        Qt::QueuedConnection);
}

bool ContentWidget::event(QEvent* e) {
    if (owner && owner->Dispatching() && (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::Show))
        owner->CheckScale();
    return QWidget::event(e);
}

// --- Window::Impl ------------------------------------------------------------------------------------

// Every window above the program's document windows names its owner, the front-most document
// window: window managers keep a window above the one it is transient for, also after a click
// on that one, and a Wayland compositor, which lets no program place its windows, learns of the
// owner only as the window's surface is made, at its show. A window shown modally within another
// keeps that one (Qt tells it).
void Window::Impl::TakeOwner() {
    if (main->parentWidget()) return;  // shown modally within a window: Qt has its owner
    if (QWindow* owner = detail::FrontDocumentWindowHandle()) detail::SetOwner(*main, owner);
}

// A document window, as it shows, becomes the owner of the windows that have none yet.
void Window::Impl::AdoptWindowsWithoutOwner() {
    for (Window* w : detail::OpenWindows()) {
        Window::Impl& d = w->impl();
        if (d.kind == Window::Kind::Document || !d.main || d.main->parentWidget()) continue;
        if (QWindow* h = d.main->windowHandle(); h && !h->transientParent()) d.TakeOwner();
    }
}

void Window::Impl::CheckScale() {
    if (!Dispatching() || !content) return;
    const qreal dpr = content->devicePixelRatioF();
    if (lastDpr == 0) {
        lastDpr = dpr;
        return;
    }
    if (dpr == lastDpr) return;
    lastDpr = dpr;
    // By index: a handler may add controls.
    for (size_t i = 0; i < controls.size() && Dispatching(); ++i) {
        if (auto* canvas = dynamic_cast<Canvas*>(controls[i].get()))
            detail::Dispatch("ScaleFactorChanged", canvas->ScaleFactorChanged, *canvas);
    }
    if (!Dispatching()) return;
    WindowEvents::ScaleFactorChanged(*self);
    if (content) content->update();
}

void Window::Impl::FirstOpen() {
    if (opened) return;
    opened = true;
    for (size_t i = 0; i < controls.size() && open; ++i) {
        if (auto* tb = dynamic_cast<Toolbar*>(controls[i].get())) detail::Dispatch("Open", tb->Open, *tb);
    }
    if (open) WindowEvents::Open(*self);
}

// --- Window ----------------------------------------------------------------------------------

Window::Window(Kind kind) : d_(std::make_unique<Impl>()) {
    d_->self = this;
    d_->kind = kind;
    d_->main = new MainWidget(d_.get());
    d_->main->setAttribute(Qt::WA_DeleteOnClose, false);
    d_->content = new ContentWidget(d_.get());
    d_->main->setCentralWidget(d_->content);
    d_->content->show();
    d_->hasMaximize = kind == Kind::Document;
    d_->hasMinimize = kind != Kind::Floating;
    // A floating window (status, palettes) shows without taking the focus from the window the
    // user works in.
    if (kind == Kind::Floating) d_->main->setAttribute(Qt::WA_ShowWithoutActivating);
    d_->ApplyFlags();
    d_->ApplyContentSize(600, 400);
    detail::OpenWindows().insert(detail::OpenWindows().begin(), this);
}

Window::~Window() {
    d_->dying = true;
    d_->open = false;
    detail::Unhold(*d_);
    detail::ForgetWindow(this);
    if (d_->modalLoop) d_->modalLoop->quit();
    if (d_->reaper) static_cast<detail::Reaper*>(d_->reaper.data())->window = nullptr;
    // Controls go first: their widgets live inside the content area.
    while (!d_->controls.empty()) d_->controls.pop_back();
    if (d_->main) {
        d_->main->owner = nullptr;
        if (d_->content) d_->content->owner = nullptr;
        delete d_->main.data();
    }
}

bool Window::IsOpen() const { return d_->open; }

void Window::Show() {
    if (!d_->open) return;
    const bool modal = d_->kind == Kind::MovableModal || d_->main->windowModality() != Qt::NonModal;
    // Once an end signal has come, nobody waits for a modal window: the session ends first.
    if (modal && !d_->main->isVisible() && detail::SessionEndsBeforeModal()) return;
    d_->FirstOpen();
    if (!d_->open) return;
    if (!d_->main->isVisible()) {
        if (detail::holding && !modal) {
            detail::Hold(*d_);
            return;
        }
        detail::Unhold(*d_);
        detail::ShowHeldWindows();  // they were shown first
    }
    if (d_->kind == Kind::MovableModal && !d_->main->isVisible() && d_->main->windowModality() == Qt::NonModal)
        d_->main->setWindowModality(Qt::ApplicationModal);
    ++d_->sizing;
    // Its owner before the show; a document window, shown first, so that the windows shown
    // before it find their owner visible.
    if (d_->kind != Kind::Document) d_->TakeOwner();
    d_->main->show();
    // A window the player minimized comes back: raising alone leaves it in the task bar.
    if (d_->main->isMinimized()) d_->main->setWindowState(d_->main->windowState() & ~Qt::WindowMinimized);
    if (d_->kind == Kind::Document) d_->AdoptWindowsWithoutOwner();
    --d_->sizing;
    // Showing polishes the menu bar and toolbar; the content keeps the size the program set.
    if (!d_->main->isFullScreen() && d_->content->size() != QSize(d_->wantW, d_->wantH))
        d_->ApplyContentSize(d_->wantW, d_->wantH);
    else
        d_->CheckResized();
    d_->main->raise();
    if (d_->kind != Kind::Floating) d_->main->activateWindow();
    detail::BringToFront(this);
    d_->CheckScale();
}

void Window::ShowModal() {
    if (!d_->open) return;
    d_->PrepareModal(nullptr);
    d_->RunModal();
}

void Window::ShowModalWithin(Window& parent) {
    if (!d_->open) return;
    d_->PrepareModal(&parent != this ? parent.d_->main.data() : nullptr);
    d_->RunModal();
}

// Owner and modality reach the window manager with the window's map. A window that has a native
// window already, on the screen or taken down just now, gets a new one for them: mapping the
// same one again at once, before the window manager has finished with its withdrawal, can leave
// it unmapped for good (ICCCM 4.1.4 asks a client to wait for that). The new one asks for the
// place the old one had, wherever the player or the program put it.
//
// Modal for the whole program, also within an owner. A window manager may give the keyboard to
// another window of the program shown in the same instant (a floating window that comes back);
// Qt passes it on to the window that blocks that one. For a window-modal window Qt (6.4) takes
// the owner for that, which is blocked itself and keeps the keyboard; an application-modal one
// gets it. The windows the owner holds are blocked either way.
void Window::Impl::PrepareModal(MainWidget* owner) {
    if (main->parentWidget() == owner && main->windowModality() == Qt::ApplicationModal) return;
    std::optional<QRect> place;
    if (main->testAttribute(Qt::WA_WState_Created)) {
        if (main->isVisible() || main->testAttribute(Qt::WA_Moved)) place = main->geometry();
        main->hide();
        main->DropNativeWindow();
    }
    if (main->parentWidget() != owner) main->setParent(owner, main->windowFlags());
    main->setWindowModality(Qt::ApplicationModal);
    if (place) main->setGeometry(*place);
}

// Shows the window and waits in a nested loop until it closes; headless, the test seam answers.
// The window outlives the call even when it was closed and events were processed meanwhile, so
// the caller can still read it; it goes once control is back in the event loop.
void Window::Impl::RunModal() {
    struct Depth {
        Window::Impl& d;
        explicit Depth(Window::Impl& impl) : d(impl) { ++d.modal; }
        ~Depth() {
            if (--d.modal == 0 && !d.open && !d.dying) d.ScheduleDelete();
        }
    } depth(*this);
    self->Show();
    if (!open || !main->isVisible()) return;
    if (detail::ModalIsHeadless()) {
        detail::RunModalWindowSeam(*self);
        if (open) self->Close();
        return;
    }
    QEventLoop loop;
    modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (modalLoop == &loop) modalLoop = nullptr;
}

void Window::Impl::ScheduleDelete() {
    if (reaper) return;
    auto* r = new detail::Reaper(self);
    reaper = r;
    r->deleteLater();
}

void Window::Close() {
    if (!d_->open) return;
    d_->open = false;
    detail::Unhold(*d_);
    WindowEvents::Close(*this);
    detail::ForgetWindow(this);
    if (d_->main) {
        d_->main->hide();
        d_->main->setWindowModality(Qt::NonModal);
        // Windows shown modally within this one become free-standing before it goes.
        for (Window* other : detail::OpenWindows()) {
            if (other->d_->main && other->d_->main->parentWidget() == d_->main)
                other->d_->main->setParent(nullptr, other->d_->main->windowFlags());
        }
    }
    if (d_->modalLoop) {
        d_->modalLoop->quit();
        d_->modalLoop = nullptr;
    }
    if (d_->modal == 0) d_->ScheduleDelete();
}

std::string Window::Title() const { return FromQ(d_->main->windowTitle()); }
void Window::SetTitle(const std::string& title) { d_->main->setWindowTitle(ToQ(title)); }

bool Window::Visible() const { return d_->held || d_->main->isVisible(); }

void Window::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        detail::Unhold(*d_);
        d_->main->hide();
    }
}

void Window::SetBackdrop(PicturePtr picture) {
    if (picture == d_->backdrop) return;
    // The picture that goes keeps what it was drawn from, not its rendering: a window-sized
    // rendering is megabytes, and it is made again if the picture comes back.
    if (d_->backdrop) detail::ReleaseRendering(*d_->backdrop);
    d_->backdrop = std::move(picture);
    // Set during a paint, it shows from the next paint on; it starts none.
    if (d_->painting == 0) d_->content->update();
}

PicturePtr Window::Backdrop() const { return d_->backdrop; }

void Window::SetMenuBar(MenuBar* menuBar) {
    if (menuBar == d_->menuBar) return;
    d_->menuBar = menuBar;
    if (d_->qtMenuBar) {
        d_->main->setMenuBar(nullptr);
        delete d_->qtMenuBar.data();
    }
    if (menuBar) {
        d_->qtMenuBar = detail::MakeQtMenuBar(*menuBar, d_->main);
        d_->main->setMenuBar(d_->qtMenuBar);
        d_->qtMenuBar->show();  // counts in the layout before the window is first shown
    }
    d_->ApplyContentSize(d_->wantW, d_->wantH);
}

MenuBar* Window::GetMenuBar() const { return d_->menuBar; }

void Window::Invalidate(bool) {
    d_->content->update();
}

void Window::Refresh(bool) {
    // Inside a paint Qt cannot paint again at once; the paint follows from the event loop.
    if (detail::PaintDepth() > 0)
        d_->content->update();
    else
        d_->content->repaint();
}

int Window::MouseX() const { return d_->content->mapFromGlobal(QCursor::pos()).x(); }
int Window::MouseY() const { return d_->content->mapFromGlobal(QCursor::pos()).y(); }

Control* Window::Find(const std::string& name, int index) const {
    for (auto& c : d_->controls) {
        if (engine::EqualsIgnoreCase(c->Name(), name) && (index < 0 || c->Index() == index)) return c.get();
    }
    return nullptr;
}

int Window::ControlCount() const { return int(d_->controls.size()); }

Control& Window::ControlAt(int i) const {
    if (i < 0 || i >= ControlCount()) throw NilObjectException("no control at index " + std::to_string(i));
    return *d_->controls[size_t(i)];
}

void Window::Adopt(std::unique_ptr<Control> control) {
    Control* c = control.get();
    d_->controls.push_back(std::move(control));
    c->impl().RememberDistances();
    if (dynamic_cast<Toolbar*>(c)) d_->ApplyContentSize(d_->wantW, d_->wantH);
}

int WindowCount() { return int(detail::OpenWindows().size()); }

Window* WindowAt(int i) {
    auto& list = detail::OpenWindows();
    if (i < 0 || i >= int(list.size())) return nullptr;
    return list[size_t(i)];
}

}  // namespace fw
