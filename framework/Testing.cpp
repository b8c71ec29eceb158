// Seams for headless tests: modal windows and messages are answered without waiting.
#include "framework/Testing.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
#include <random>
#include <set>
#include <utility>

#include "framework/QtSide.h"
#include "framework/System.h"

namespace fw {

namespace detail {
// The settings the test seams below write and the framework reads. Each is defined in the
// framework's other files and is reached only through these references, so a test and the code it
// steers share one value.
std::optional<bool>& DarkModeOverride();
std::mt19937_64& Generator();
std::optional<testing::ScreenArea>& ScreenOverride();
std::optional<Window::Margins>& FrameOverride();
std::chrono::milliseconds& ClockAhead();
std::string& LanguageOverride();
bool& RecordingOpens();
std::vector<std::string>& OpensLog();
bool& RecordedOpensAnswer();
bool& RecordedOpensFailLater();
std::atomic<bool>& RecordingSessionEnds();
std::vector<testing::SessionEnd>& SessionEndLog();
bool& HandlingSessionManagerMessage();

namespace {
// The handler that answers modal windows and messages. It is empty until SetModalHandler; while it
// is set, every modal run counts as headless.
testing::ModalHandler& Handler() {
    static testing::ModalHandler h;
    return h;
}
// While recording, one line per modal run, prefixed "message: " or "window: ". Messages() filters
// on that prefix.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
// The texts of errors reported while recording. TakeCaughtErrors empties it.
std::vector<std::string>& Caught() {
    static std::vector<std::string> caught;
    return caught;
}
// The errors from a paint already shown: a paint runs again with each repaint.
std::set<std::string>& ShownFromPaint() {
    static std::set<std::string> shown;
    return shown;
}
bool recording = false;
// The depth of ShowError. While it is above 0, a further error goes to error output only, so a
// failing message box cannot recurse.
int reporting = 0;
}  // namespace

// True when a handler is set, when there is no application object, or on Qt's offscreen or minimal
// platforms. MessageBox asks this before RunModalMessage and skips its exec() when it is true.
bool ModalIsHeadless() {
    if (Handler()) return true;
    return !qApp || QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

// Logs first, then hands the event to the handler through Guarded.
void RunModalMessage(const std::string& text, const std::string& title) {
    if (recording) Log().push_back("message: " + text);
    if (auto h = Handler()) {
        testing::ModalEvent e;
        e.kind = testing::ModalEvent::Kind::Message;
        e.text = text;
        e.title = title;
        Guarded("ModalHandler", [&] { h(e); });
    }
}

// Works as for messages, but the event also carries the window, so a handler can act on it. The
// window's title stands as the text.
void RunModalWindowSeam(Window& window) {
    if (recording) Log().push_back("window: " + window.Title());
    if (auto h = Handler()) {
        testing::ModalEvent e;
        e.kind = testing::ModalEvent::Kind::Window;
        e.text = window.Title();
        e.window = &window;
        Guarded("ModalHandler", [&] { h(e); });
    }
}

namespace {
// Anything MessageBox throws is swallowed here, so reporting an error never raises a new one.
void ShowError(const std::string& what) {
    if (reporting > 0) return;  // an error while reporting one is not shown again
    ++reporting;
    try {
        fw::MessageBox("An error occurred: " + what);
    } catch (...) {
    }
    --reporting;
}
}  // namespace

// Always writes to error output. Outside a paint, or without an application, the box comes at
// once; inside a paint it comes later. For example, three repaints throwing the same text queue
// one ShowError, since the insert fails for the second and third.
void ReportCaught(const char* where, const std::string& what) {
    if (recording) Caught().push_back(what);
    ErrorOutput() << "error in " << (where ? where : "event") << ": " << what << std::endl;
    if (PaintDepth() == 0 || !qApp) {
        ShowError(what);
        return;
    }
    // No modal loop inside a paint. The paint runs again with each repaint, so its error is
    // shown once, after the paint.
    auto& shown = ShownFromPaint();
    if (shown.size() >= 64) shown.clear();  // kept small: a run may last for days
    if (!shown.insert(what).second) return;
    // Queued, so ShowError runs back in the event loop after the paint has ended. The text is
    // captured by value because the caller's string may be gone by then.
    QMetaObject::invokeMethod(qApp, [what] { ShowError(what); }, Qt::QueuedConnection);
}

}  // namespace detail

namespace testing {

void SetModalHandler(ModalHandler handler) { detail::Handler() = std::move(handler); }
// Turning recording on keeps the earlier logs; turning it off clears both of them. ShownFromPaint
// is left alone either way.
void Record(bool record) {
    detail::recording = record;
    if (record) return;
    detail::Log().clear();
    detail::Caught().clear();
}
// Lets a test see the same paint error shown once more.
void ForgetShownPaintErrors() { detail::ShownFromPaint().clear(); }
const std::vector<std::string>& ModalLog() { return detail::Log(); }

// rfind at position 0 is a prefix test: "message: hi" yields "hi", and "window: Open" is skipped.
std::vector<std::string> Messages() {
    std::vector<std::string> out;
    const std::string prefix = "message: ";
    for (auto& line : detail::Log())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

void ClearModalLog() { detail::Log().clear(); }
void SetRandomSeed(uint64_t seed) { detail::Generator().seed(seed); }
// Without a size, Screen's functions read the real main screen again.
void SetScreenSize(std::optional<std::pair<int, int>> size) {
    if (size)
        detail::ScreenOverride() = ScreenArea{size->first, 0, size->first, size->second};
    else
        detail::ScreenOverride().reset();
}
void SetScreenArea(std::optional<ScreenArea> area) { detail::ScreenOverride() = area; }
void SetWindowFrame(std::optional<fw::Window::Margins> frame) { detail::FrameOverride() = frame; }

// Negative values count as 0, so the pretended clock only moves ahead.
void LetTimePass(int milliseconds) { detail::ClockAhead() += std::chrono::milliseconds(std::max(milliseconds, 0)); }
// Reloads Qt's own translation at once. An empty string goes back to the system's locale.
void SetSystemLanguage(const std::string& language) {
    detail::LanguageOverride() = language;
    detail::LoadQtTranslation();
}
void SetDarkMode(std::optional<bool> dark) { detail::DarkModeOverride() = dark; }

// The palette in place before the first dark call is kept in a static and put back by
// SetDarkPalette(false). A second dark call keeps that saved palette rather than saving the dark
// one.
void SetDarkPalette(bool dark) {
    if (!qApp) return;
    static std::optional<QPalette> before;
    if (!dark) {
        if (before) QApplication::setPalette(*before);
        before.reset();
        return;
    }
    if (!before) before = QApplication::palette();
    const QColor window(0x32, 0x32, 0x32), base(0x24, 0x24, 0x24), text(0xF0, 0xF0, 0xF0), grey(0x80, 0x80, 0x80);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, grey);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x5A, 0xA0, 0xF0));
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    QApplication::setPalette(p);
}

// The log is cleared only when recording starts, so a test can still read DesktopOpens after
// turning recording off.
void RecordDesktopOpens(bool record, bool opens, bool failsLater) {
    detail::RecordingOpens() = record;
    detail::RecordedOpensAnswer() = opens;
    detail::RecordedOpensFailLater() = failsLater;
    if (record) detail::OpensLog().clear();
}
const std::vector<std::string>& DesktopOpens() { return detail::OpensLog(); }

// Clears the log either way. While recording is on, EndProcess logs (signal, saved) and quits the
// event loop instead of ending the process, and OnEndSignal leaves trash copies running.
void RecordSessionEnds(bool record) {
    detail::RecordingSessionEnds() = record;
    detail::SessionEndLog().clear();
}
const std::vector<SessionEnd>& SessionEnds() { return detail::SessionEndLog(); }

// Emits the signal Qt emits when the session manager asks for a save, reaching whatever is
// connected to it, such as the listener's SaveSession. Returns false when no session manager
// object exists.
bool RequestSessionSave() {
#if QT_CONFIG(sessionmanager)
    auto* manager = qGuiApp ? qGuiApp->findChild<QSessionManager*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!manager) return false;
    emit qGuiApp->commitDataRequest(*manager);
    return true;
#else
    return false;
#endif
}

// The flag makes SessionQuitFilter take this quit for the session manager's and call SessionQuit.
// The flag is restored afterwards, so a nested call keeps the outer value.
void RequestSessionQuit() {
    if (!qApp) return;
    // As it comes over the session manager's connection.
    const bool before = std::exchange(detail::HandlingSessionManagerMessage(), true);
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    detail::HandlingSessionManagerMessage() = before;
}

void ProcessEvents() {
    if (!QCoreApplication::instance()) return;
    // Five rounds, each sending posted events, then pending ones, then deferred deletes. A
    // deleteLater or an event posted in one round is handled in a later round; a chain longer than
    // five rounds stays pending.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::vector<std::string> TakeCaughtErrors() {
    std::vector<std::string> out;
    // The swap hands over the errors and leaves the log empty in one step.
    out.swap(detail::Caught());
    return out;
}

}  // namespace testing
}  // namespace fw
