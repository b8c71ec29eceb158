// Window sizing and placement: the content size the program sets, the user's limits, the
// title-bar buttons and full screen, and the margins of menu bar, toolbar and frame.
#include "framework/Window.h"

#include <QLayout>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <chrono>

#include "framework/QtSide.h"

namespace fw {

namespace detail {

std::optional<Window::Margins>& FrameOverride() {
    static std::optional<Window::Margins> frame;
    return frame;
}

// The frame the window manager last drew around a window of each kind: a window that has no
// frame yet (just shown, not yet managed) will get the same.
std::optional<QMargins>& LastFrame(Window::Kind kind) {
    static std::optional<QMargins> frames[3];
    return frames[int(kind)];
}

std::chrono::milliseconds& ClockAhead() {
    static std::chrono::milliseconds ahead{0};
    return ahead;
}

std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now() + ClockAhead(); }

}  // namespace detail

// --- Window::Impl ------------------------------------------------------------------------------------

void Window::Impl::LayoutNow() {
    main->ensurePolished();
    if (QLayout* l = main->layout()) {
        // A hidden window's layout does not follow a resize on its own.
        l->invalidate();
        l->activate();
    }
}

QSize Window::Impl::Chrome() {
    LayoutNow();
    return main->size() - content->size();
}

namespace {
// How long after the program's latest request the window manager's answer to an earlier one may
// still come in. It answers them in order and at once; a busy one a second or so late.
constexpr std::chrono::milliseconds kAnswerTime(3000);
// Late answers put right in a row before the window manager's size stands: a window manager that
// insists on a size of its own and the program do not take turns without end.
constexpr int kMaxPutRight = 4;
}  // namespace

void Window::Impl::ApplyContentSize(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    // A size of the program's own, or its first request in a while, begins the count afresh.
    if (QSize(w, h) != QSize(wantW, wantH) || AnswersAllIn()) lateAnswers = 0;
    wantW = w;
    wantH = h;
    AskContentSize();
}

// Asks for the content size the program set last.
void Window::Impl::AskContentSize() {
    const QSize want(wantW, wantH);
    // A full-screen window keeps the screen; the size is taken when full screen ends. (Qt
    // would drop the full-screen state on a resize.)
    if (main->isFullScreen()) return;
    ++sizing;
    main->setMinimumSize(1, 1);
    main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (int pass = 0; pass < 3; ++pass) {
        QSize chrome = Chrome();
        QSize target = want + chrome;
        if (content->size() == want) break;
        main->resize(target);
        NoteAskedSize();
    }
    LayoutNow();
    ApplyLimits();
    --sizing;
    CheckResized();
}

bool Window::Impl::AnswersAllIn() const {
    return !askedSize.isValid() || detail::Now() - askedAt >= kAnswerTime;
}

void Window::Impl::NoteAskedSize() {
    const QSize size = main->size();
    if (AnswersAllIn()) {
        // Whatever was asked before has been answered: only this request can still be.
        askedBefore.clear();
    } else if (size != askedSize) {
        askedBefore.push_back(askedSize);
        // Only the last few can still be on their way.
        constexpr size_t kKept = 8;
        if (askedBefore.size() > kKept) askedBefore.erase(askedBefore.begin());
    }
    askedSize = size;
    askedAt = detail::Now();
}

// An earlier size of the latest requests, come in while their answers may still be on their way,
// or the latest one with the content area changed inside it (the menu bar laid out anew): either
// way no size the user made.
bool Window::Impl::IsLateAnswer() const {
    if (lateAnswers >= kMaxPutRight) return false;
    const QSize size = main->size();
    if (size == askedSize) return true;
    return !AnswersAllIn() && std::find(askedBefore.begin(), askedBefore.end(), size) != askedBefore.end();
}

void Window::Impl::ApplyLimits() {
    QSize chrome = main->size() - content->size();
    QSize cur = main->size();
    if (!resizeable || main->isFullScreen()) {
        if (!main->isFullScreen()) main->setFixedSize(cur);
        return;
    }
    // The limits bind the user only: a size the program set beyond them stays.
    QSize lo(std::min(minW + chrome.width(), cur.width()), std::min(minH + chrome.height(), cur.height()));
    QSize hi(std::max(std::min(maxW + chrome.width(), QWIDGETSIZE_MAX), cur.width()),
             std::max(std::min(maxH + chrome.height(), QWIDGETSIZE_MAX), cur.height()));
    main->setMinimumSize(lo.expandedTo(QSize(1, 1)));
    main->setMaximumSize(hi);
}

void Window::Impl::ApplyFlags() {
    Qt::WindowFlags f = Qt::Window;
    if (kind == Window::Kind::Dialog || kind == Window::Kind::MovableModal) f = Qt::Dialog;
    if (kind == Window::Kind::Floating) f = Qt::Tool;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (hasClose) f |= Qt::WindowCloseButtonHint;
    if (hasMinimize) f |= Qt::WindowMinimizeButtonHint;
    if (hasMaximize && resizeable) f |= Qt::WindowMaximizeButtonHint;
    if (hasFullScreen) f |= Qt::WindowFullscreenButtonHint;
    // F11 stands in for the title bar's full-screen button.
    if (hasFullScreen && !fullScreenKey) {
        fullScreenKey = new QShortcut(QKeySequence(Qt::Key_F11), main);
        QObject::connect(fullScreenKey, &QShortcut::activated, main, [this] {
            if (!dying && open) self->SetFullScreen(!self->FullScreen());
        });
    } else if (!hasFullScreen && fullScreenKey) {
        delete fullScreenKey.data();
    }
    if (main->windowFlags() == f) return;
    const bool wasVisible = main->isVisible();
    main->setWindowFlags(f);
    if (wasVisible) {
        // New flags may bring a new native window, which is told its owner again, or, for a
        // document window, takes the windows left without one.
        if (kind != Window::Kind::Document) TakeOwner();
        main->show();
        if (kind == Window::Kind::Document) AdoptWindowsWithoutOwner();
    }
}

void Window::Impl::CheckResized() {
    if (!Dispatching() || !content || sizing > 0) return;
    const bool fullScreen = main->isFullScreen();
    const QSize size = content->size();
    bool stateOnly = false;
    if (!fullScreen && reportedFullScreen) {
        if (size == QSize(lastW, lastH)) {
            // Still the full-screen size: the system restores the window's own size next.
            if (size != QSize(wantW, wantH)) return;
            // It restored the size before it told of the state: only the state is news.
            stateOnly = true;
        }
        reportedFullScreen = false;
        // Out of full screen the window takes the size and place the program set meanwhile.
        LeaveFullScreen();
        if (content->size() != QSize(wantW, wantH)) {
            ApplyContentSize(wantW, wantH);  // reports at its end
            return;
        }
    }
    if (!fullScreen && content->size() != QSize(wantW, wantH)) {
        // Corrections of an earlier round of requests are not in a row with this one.
        if (AnswersAllIn()) lateAnswers = 0;
        if (IsLateAnswer()) {
            ++lateAnswers;
            AskContentSize();  // reports at its end
            return;
        }
    }
    const int w = content->width();
    const int h = content->height();
    if (w == lastW && h == lastH && !stateOnly) return;
    lastW = w;
    lastH = h;
    reportedFullScreen = fullScreen;
    if (!fullScreen) {
        if (QSize(w, h) != QSize(wantW, wantH)) {
            // The user's size (or the window manager's, after the corrections): the answers
            // to the program's earlier sizes are in by now.
            askedBefore.clear();
            askedSize = main->size();
            lateAnswers = 0;
        }
        wantW = w;  // a size the user or the system made is the one to keep
        wantH = h;
        ApplyLimits();
    }
    // Containers first: a page's controls follow their panel's new size.
    for (auto& c : controls)
        if (!c->impl().panel) c->impl().FollowWindowSize(w, h);
    for (auto& c : controls)
        if (c->impl().panel) c->impl().FollowWindowSize(w, h);
    WindowEvents::Resized(*self);
}

void Window::Impl::LeaveFullScreen() {
    if (!leftAfterFullScreen && !topAfterFullScreen) return;
    const QPoint at(leftAfterFullScreen.value_or(main->geometry().x()),
                    topAfterFullScreen.value_or(main->geometry().y()));
    leftAfterFullScreen.reset();
    topAfterFullScreen.reset();
    MoveTo(at);
}

// --- Window ----------------------------------------------------------------------------------

int Window::Left() const { return d_->main->geometry().x(); }
int Window::Top() const { return d_->main->geometry().y(); }
int Window::Width() const { return d_->content->width(); }
int Window::Height() const { return d_->content->height(); }
// In full screen a place set by the program is taken when full screen ends.
void Window::SetLeft(int v) {
    if (d_->main->isFullScreen())
        d_->leftAfterFullScreen = v;
    else
        d_->MoveTo(QPoint(v, Top()));
}
void Window::SetTop(int v) {
    if (d_->main->isFullScreen())
        d_->topAfterFullScreen = v;
    else
        d_->MoveTo(QPoint(Left(), v));
}

// Places the window's own area, inside any frame. (QWidget::move places the frame once the
// window manager has drawn one, and the window itself before: the same Top would land in two
// places.)
void Window::Impl::MoveTo(QPoint topLeft) {
    if (main->geometry().topLeft() == topLeft) return;
    main->setGeometry(QRect(topLeft, main->size()));
}

Window::Margins Window::ChromeMargins() const {
    d_->LayoutNow();
    const QRect content = d_->content->geometry();
    const QSize outer = d_->main->size();
    return Margins{content.left(), content.top(), outer.width() - content.left() - content.width(),
                   outer.height() - content.top() - content.height()};
}

Window::Margins Window::FrameMargins() const {
    if (detail::FrameOverride()) return *detail::FrameOverride();
    std::optional<QMargins>& last = detail::LastFrame(d_->kind);
    QWindow* handle = d_->main->windowHandle();
    if (handle && d_->main->isVisible() && !d_->main->isFullScreen()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull()) last = m;
    }
    const QMargins m = last.value_or(QMargins());
    return Margins{m.left(), m.top(), m.right(), m.bottom()};
}
// In full screen the other side is the one the window takes when full screen ends.
void Window::SetWidth(int v) { d_->ApplyContentSize(v, FullScreen() ? d_->wantH : Height()); }
void Window::SetHeight(int v) { d_->ApplyContentSize(FullScreen() ? d_->wantW : Width(), v); }

void Window::SetMinimumSize(int w, int h) {
    d_->minW = std::max(w, 0);
    d_->minH = std::max(h, 0);
    d_->ApplyLimits();
}

void Window::SetMaximumSize(int w, int h) {
    d_->maxW = std::max(w, 1);
    d_->maxH = std::max(h, 1);
    d_->ApplyLimits();
}

void Window::SetResizeable(bool resizeable) {
    d_->resizeable = resizeable;
    if (resizeable) {
        d_->main->setMinimumSize(1, 1);
        d_->main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    d_->ApplyLimits();
    d_->ApplyFlags();
}

void Window::SetHasCloseButton(bool has) {
    d_->hasClose = has;
    d_->ApplyFlags();
}
void Window::SetHasMinimizeButton(bool has) {
    d_->hasMinimize = has;
    d_->ApplyFlags();
}
void Window::SetHasMaximizeButton(bool has) {
    d_->hasMaximize = has;
    d_->ApplyFlags();
}
void Window::SetHasFullScreenButton(bool has) {
    d_->hasFullScreen = has;
    d_->ApplyFlags();
}
bool Window::HasFullScreenButton() const { return d_->hasFullScreen; }

bool Window::FullScreen() const { return d_->main->windowState() & Qt::WindowFullScreen; }

void Window::SetFullScreen(bool fullScreen) {
    if (fullScreen == FullScreen()) return;
    if (fullScreen) {
        d_->main->setMinimumSize(1, 1);
        d_->main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        d_->main->setWindowState(d_->main->windowState() | Qt::WindowFullScreen);
    } else {
        // The limits come back with the first size reported outside full screen.
        d_->main->setMinimumSize(1, 1);
        d_->main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        d_->main->setWindowState(d_->main->windowState() & ~Qt::WindowFullScreen);
    }
    if (d_->main->isVisible()) d_->main->show();
    d_->LayoutNow();
    d_->CheckResized();
}

}  // namespace fw
