// The Qt side of the desktop layer: private to framework/ (and its own tests).
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Application.h"
#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/Menu.h"
#include "framework/Picture.h"
#include "framework/Window.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QSvgRenderer;
class QShortcut;
class QEventLoop;
class QWindow;

namespace fw {

QString ToQ(const std::string& s);
std::string FromQ(const QString& s);
QColor ToQColor(Color c);

namespace detail {

// Every call from Qt into game code goes through here: an exception is caught, reported on
// standard error and in a message box, recorded for the tests, and the program goes on.
void ReportCaught(const char* where, const std::string& what);
// Answers whether the callable ran to its end.
template <class F>
bool Guarded(const char* where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportCaught(where, e.what());
    } catch (...) {
        ReportCaught(where, "unknown exception");
    }
    return false;
}

// Runs a game callable, if one is set, under Guarded. The callable is copied first, so a
// handler that replaces itself, or deletes the object that holds it, does not pull the code
// it runs from under its own feet.
template <class R, class... Sig, class... Args>
void Dispatch(const char* where, const std::function<R(Sig...)>& handler, Args&&... args) {
    if (!handler) return;
    auto call = handler;
    Guarded(where, [&] { call(std::forward<Args>(args)...); });
}

// Paint events of the framework's widgets that are running now (any window). While one runs,
// Refresh paints later instead of recursing into Qt's painting, and an error is reported in a
// message box only after the paint.
int& PaintDepth();
struct PaintScope {
    explicit PaintScope(int& windowDepth) : window(windowDepth) {
        ++window;
        ++PaintDepth();
    }
    ~PaintScope() {
        --window;
        --PaintDepth();
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    int& window;
};

// Modal seams (Testing.cpp).
bool ModalIsHeadless();  // a handler is set, or nothing can wait for a person (offscreen)
void RunModalMessage(const std::string& text, const std::string& title);
// Records the window and runs the handler (if any). The caller closes the window afterwards.
void RunModalWindowSeam(Window& window);

std::vector<Window*>& OpenWindows();
QWidget* ContentOf(Window& w);
// The owner of the program's other windows: the front-most document window on the screen;
// nullptr when none is.
QWindow* FrontDocumentWindowHandle();
// The owner of a message: the modal window shown last, else the front-most document window.
QWindow* MessageOwner();
// Tells the top-level widget its owner (its transient parent) before it is shown, when the
// window manager or compositor reads it.
void SetOwner(QWidget& window, QWindow* owner);
void BringToFront(Window* w);
void ForgetWindow(Window* w);
// While the application's Open event runs, the windows it shows wait to appear until it has
// ended: they come up once, at the size and place that start-up gives them. A window made later
// waits likewise until control is back in the event loop. A window or message that must appear
// at once (modal) ends the wait, the waiting windows appearing first.
void HoldShows();
void ShowHeldWindows();

// Pixmap of a picture for a painter's device pixel ratio.
QPixmap PicturePixmap(const Picture& picture, qreal dpr);
// Draws the picture at its own size with its top left at `at`, rendered for the painter's
// device pixel ratio. Every drawing of a picture goes through here.
void DrawPicture(QPainter& painter, QPoint at, const Picture& picture);
// Drops the picture's kept rendering (an SVG picture renders again on its next use).
void ReleaseRendering(const Picture& picture);
QIcon PictureIcon(const PicturePtr& picture);
QColor PlainBackground(const Window& w);

// Installs Qt's own translation for the system language (or the one the tests pretend).
void LoadQtTranslation();

// The program as it introduced itself to Init.
const Program& CurrentProgram();
// Standard error, the line begun with the program's name and a colon.
std::ostream& ErrorOutput();

// Installs the application-wide event filter for menu enabling before shortcuts.
void InstallShortcutFilter();

// The arguments Qt starts with, given the program's own, the player's QT_QPA_PLATFORM and the
// X display (each null when unset): a platform the player chose stands, else X11 and then
// Wayland, or Wayland first where no X display is named. Ends with a null.
std::vector<char*> QtArguments(const char* platformVariable, const char* display, int argc, char** argv);

}  // namespace detail

struct Picture::Impl {
    std::string name;
    // The SVG text it is drawn from; empty for a pixmap-only picture. The parsed drawing is
    // made for each rendering and dropped after it: kept, it costs more than the rendering.
    QByteArray svg;
    QPixmap base;                      // pixmap-only pictures
    QSize size;                        // points
    // The rendering at cacheDpr: a pixmap, or for a large opaque picture (a window background)
    // a 16-bit image, half the memory.
    mutable QPixmap cache;
    mutable QImage compact;
    mutable qreal cacheDpr = 0;
};

// Builds pictures outside OpenFromApp (tests, icons made from pixmaps).
struct PictureFactory {
    static PicturePtr FromPixmap(const std::string& name, const QPixmap& pixmap);
    // A picture drawn from SVG text, as the compiled-in ones are; nullptr when it is no SVG.
    static PicturePtr FromSvg(const std::string& name, const QByteArray& svg);
};

// Paint context on a QPainter.
class QtGraphics : public Graphics {
public:
    QtGraphics(QPainter& painter, QColor clearColor);
    void ClearRectangle(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRectangle(int x, int y, int w, int h) override;
    void FillRectangle(int x, int y, int w, int h) override;
    void DrawOval(int x, int y, int w, int h) override;
    void DrawPicture(const PicturePtr& picture, int x, int y) override;

private:
    QColor color() const { return ToQColor(DrawingColor); }
    QPainter& p_;
    QColor clear_;
};

class ContentWidget;
class MainWidget;

// Calls into the protected events of Window.
struct WindowEvents {
    static void Open(Window& w);
    static void Close(Window& w);
    static bool CancelClose(Window& w);
    static void Paint(Window& w, Graphics& g);
    static void Resized(Window& w);
    static void ScaleFactorChanged(Window& w);
};

struct Window::Impl {
    Window* self = nullptr;
    Window::Kind kind = Window::Kind::Document;
    QPointer<MainWidget> main;
    QPointer<ContentWidget> content;
    std::vector<std::unique_ptr<Control>> controls;

    bool open = true;
    bool opened = false;  // Event_Open has run
    bool held = false;    // shown during the application's Open event; appears when it ends
    bool dying = false;
    int painting = 0;  // paint events of the content area or its canvases running now
    int sizing = 0;  // inside ApplyContentSize: one resize report at its end
    bool checkPosted = false;
    bool scaleCheckPosted = false;
    QPointer<QObject> reaper;  // deletes the window after Close
    QEventLoop* modalLoop = nullptr;
    int modal = 0;  // inside RunModal: a closed window stays until ShowModal has returned

    int wantW = 600, wantH = 400;  // content size last set by the program (or the user)
    // The window manager answers each size asked of it, and an answer may come in after the
    // program has asked for the next size: an answer, soon after, of a size asked before the
    // latest one is late, and the latest size stands. Outer sizes, as the window manager sees
    // them; the earlier ones only of the requests that followed each other closely.
    QSize askedSize;
    std::vector<QSize> askedBefore;
    std::chrono::steady_clock::time_point askedAt;  // of askedSize
    // Late answers put right in a row: since the program set another content size, took a size
    // as the user's, or asked after a pause.
    int lateAnswers = 0;
    bool reportedFullScreen = false;  // full-screen state at the last Event_Resized
    // A place set by the program in full screen, taken when it ends.
    std::optional<int> leftAfterFullScreen, topAfterFullScreen;
    int minW = 0, minH = 0, maxW = 32000, maxH = 32000;
    bool resizeable = true;
    bool hasClose = true, hasMinimize = true, hasMaximize = true, hasFullScreen = false;
    int lastW = -1, lastH = -1;  // content size last reported through Event_Resized
    qreal lastDpr = 0;
    PicturePtr backdrop;
    MenuBar* menuBar = nullptr;
    QPointer<QMenuBar> qtMenuBar;
    QPointer<QShortcut> fullScreenKey;

    // Events reach the game only while the window is open.
    bool Dispatching() const { return open && !dying; }
    void ApplyContentSize(int w, int h);
    void AskContentSize();
    bool AnswersAllIn() const;
    void NoteAskedSize();
    bool IsLateAnswer() const;
    void ApplyLimits();
    void ApplyFlags();
    void CheckResized();
    void LeaveFullScreen();
    void MoveTo(QPoint topLeft);
    void TakeOwner();                 // a window above the document windows
    void AdoptWindowsWithoutOwner();  // a document window
    void CheckScale();
    void FirstOpen();
    void PrepareModal(MainWidget* owner);
    void RunModal();
    void ScheduleDelete();
    void LayoutNow();
    QSize Chrome();
};

// The top-level Qt window of a Window.
class MainWidget : public QMainWindow {
public:
    explicit MainWidget(Window::Impl* owner);
    Window::Impl* owner;
    // Lets go of the native window; the next show makes a new one.
    void DropNativeWindow() { destroy(true, true); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
};

// The content area: plain background, backdrop, then the window's Paint event.
class ContentWidget : public QWidget {
public:
    explicit ContentWidget(Window::Impl* owner);
    Window::Impl* owner;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
};

struct Control::Impl {
    virtual ~Impl();
    Control* self = nullptr;
    QPointer<QWidget> widget;
    bool userVisible = true;
    bool lockLeft = true, lockTop = true, lockRight = false, lockBottom = false;
    int rightDist = 0, bottomDist = 0;
    PagePanel* panel = nullptr;
    int page = -1;
    int tabIndex = -1;

    void ApplyVisibility();
    QWidget* Container() const;       // content area or page panel; null when neither
    QPoint ContainerOffset() const;   // the container's place in the content area
    void RememberDistances();
    void FollowWindowSize(int w, int h);
    bool Dispatching() const { return self && self->Owner().impl().Dispatching(); }
};

namespace detail {
// The implementation record of a control around its widget.
template <class I>
std::unique_ptr<Control::Impl> MakeControlImpl(QWidget* widget) {
    auto impl = std::make_unique<I>();
    impl->widget = widget;
    return impl;
}
}  // namespace detail

struct ToolbarButton::Impl {
    ToolbarButton* self = nullptr;
    QAction* action = nullptr;  // owned
    std::string caption;
    std::string tooltip;
    Style style = Style::PushButton;
    PicturePtr icon;
    ~Impl();
};

struct MenuItem::Impl {
    MenuItem* self = nullptr;
    MenuItem* parent = nullptr;
    MenuBar* bar = nullptr;
    QAction* action = nullptr;  // owned
    QMenu* menu = nullptr;      // owned, made when the item gets children or joins a bar
    std::string text;
    std::string shortcut;
    PicturePtr icon;
    bool enabled = true;
    bool visible = true;
    bool autoEnabled = true;
    std::vector<std::unique_ptr<MenuItem>> children;

    void EnsureMenu();
    void Sync();
    ~Impl();
};

struct MenuBar::Impl {
    std::vector<std::unique_ptr<MenuItem>> menus;
    std::vector<QPointer<QMenuBar>> qtBars;
    void Fill(QMenuBar* bar);
};

struct Application::Impl {
    MenuBar* menuBar = nullptr;
    std::string name;
    std::map<std::string, std::function<bool(MenuItem&)>> handlers;  // by lower-case name
    bool running = false;
    bool quitting = false;
    bool closed = false;
    bool enabling = false;
    bool ending = false;
    std::optional<int> endStatus;  // how a recorded end of the session (tests) ends Run

    // The end of the session (SessionEnd.cpp).
    // The session manager's save: Event_SessionSave, and the program goes on.
    static void SaveSession(Application& app);
    // Event_SessionSave, then the end of the program; signal 0 is the session manager's.
    static void EndSession(Application& app, int signal);
    // The session manager's quit, with or without a save before it: the end of the session.
    static void SessionQuit(Application& app);
    // Ends the session when an end signal has come that no event loop has read yet; answers
    // whether the session has ended (only tests come back).
    static bool EndIfSignalled(Application& app);
    // Event_SessionSave with a failure told on standard error, `when` naming the moment;
    // answers whether it saved.
    static bool SaveForTheEnd(Application& app, const char* when);

    // The display went away (DisplayLoss.cpp): Event_SessionSave, unless the event loop has not
    // begun or the quit or the end of the session has taken over. On the main thread.
    static void SaveAsTheDisplayGoes(Application& app);
};

namespace detail {
// From its making to its end (the return of the open event to the end of the close event), the
// end signals (those not ignored at start), the session manager's save and its quit reach the
// application (SessionEnd.cpp); afterwards every signal is handled as it was.
class SessionEndListener {
public:
    explicit SessionEndListener(Application& app);
    ~SessionEndListener();
    SessionEndListener(const SessionEndListener&) = delete;
    SessionEndListener& operator=(const SessionEndListener&) = delete;

private:
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
};
// Before anything modal waits for a person: an end signal that has come ends the session
// first. Answers whether the session has ended (only tests come back).
bool SessionEndsBeforeModal();

// While it lives (around the event loop of Run), a display that goes away, which Qt answers with
// the end of the program, has the settings saved first, once (DisplayLoss.cpp). It touches no
// window, nor anything of Qt that needs the display.
class DisplayLossWatch {
public:
    explicit DisplayLossWatch(Application& app);
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

private:
    bool installed_ = false;
};
}  // namespace detail

// Application-wide Qt hooks (Application.cpp).
namespace detail {
QMenuBar* MakeQtMenuBar(MenuBar& bar, QWidget* parent);
// Translates "Cmd+Option+1" into a Qt key sequence text ("Ctrl+Alt+1").
QString ShortcutToQt(const std::string& shortcut);
}  // namespace detail

}  // namespace fw
