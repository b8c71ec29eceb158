// The end of the session: the end signals through a pipe the event loop watches, the session
// manager's save and its quit, and the end of the process that follows.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/Files.h"
#include "framework/QtSide.h"
#include "framework/Testing.h"

// Last: libICE's header defines Bool, Status, True and False as macros.
#include <X11/ICE/ICElib.h>
#undef Bool
#undef Status
#undef True
#undef False

namespace fw {

namespace {
// Read in the signal handler, so a plain flag will not do.
std::atomic<bool> recordingSessionEnds{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
}  // namespace

namespace detail {
std::atomic<bool>& RecordingSessionEnds() { return recordingSessionEnds; }
std::vector<testing::SessionEnd>& SessionEndLog() {
    static std::vector<testing::SessionEnd> log;
    return log;
}
// A message over the session manager's connection is being handled now.
bool& HandlingSessionManagerMessage() {
    static bool handling = false;
    return handling;
}
}  // namespace detail

namespace {

// What a logout without a session manager, or a closed terminal, sends.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The first end signal caught since the listener was made; 0 when none.
std::atomic<int> arrivedSignal{0};
// The write end of the wake-up pipe, or -1 when there is none. Made once and never closed: a
// handler on another thread may still be writing to it when the listener goes.
std::atomic<int> wakeWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// The read end of the wake-up pipe, made on first use; -1 when it cannot be made.
int WakeReadEnd() {
    static const int readEnd = [] {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
        wakeWriteEnd.store(ends[1]);
        return ends[0];
    }();
    return readEnd;
}

// Reads what is in the pipe; the bytes only wake the event loop.
void DrainWakeUps() {
    unsigned char bytes[64];
    while (read(WakeReadEnd(), bytes, sizeof bytes) > 0) {
    }
}

// Only what is safe in a signal handler: notes the signal, stops a copy into the trash that
// would hold up the end, and writes a byte into the pipe the event loop watches. A full pipe
// already holds a wake-up, so a failed write loses nothing.
void OnEndSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    arrivedSignal.compare_exchange_strong(none, signal);
    // Every signal caught here ends the process (a recorded end in the tests does not).
    if (!recordingSessionEnds.load()) StopTrashCopies();
    const unsigned char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeWriteEnd.load(), &byte, 1);
    errno = savedErrno;
}

// While it lives, a write to a connection whose other end has gone fails instead of ending the
// process by SIGPIPE; libICE then takes that connection for lost.
class PipeSignalIgnored {
public:
    PipeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &before_);
    }
    ~PipeSignalIgnored() { sigaction(SIGPIPE, &before_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction before_ {};
};

// Tells the session manager that the program leaves, as the protocol asks of a client before it
// ends (its die message included): otherwise the manager finds the connection broken. Qt closes
// the connection only when its session manager object goes, which the application object, never
// destroyed, would not do; so it goes here, just before the process ends and nothing can use it:
// at the end of the session, and at exit() after a quit. A lost connection is closed without a
// word.
void CloseSessionManagerConnection() {
#if QT_CONFIG(sessionmanager)
    QObject* manager = qApp ? qApp->findChild<QSessionManager*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    const PipeSignalIgnored pipeSignalIgnored;
    delete manager;
#endif
}

// Ends the process without going back into any event loop, modal ones included, so no window
// can hold it up; the settings are already on disk. Static objects are not destroyed, as the
// stack may still hold their windows. Recording (tests), it returns the status it would end with.
int EndProcess(int signal, bool saved) {
    if (detail::RecordingSessionEnds()) {
        detail::SessionEndLog().push_back({signal, saved});
        if (qApp) QCoreApplication::exit(saved ? 0 : 1);
        return saved ? 0 : 1;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    CloseSessionManagerConnection();
    if (saved && signal != 0) {
        // Ends as the signal would have ended it, which is what whoever sent it waits for.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(signal, &byDefault, nullptr);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        raise(signal);
    }
    _exit(saved ? 0 : 1);
}

// The connections libICE holds, by socket. The session manager speaks to the program over ICE
// (XSMP), and libICE tells a watch of every connection it opens and closes, with its socket,
// whatever the transport: local, unix, inet or inet6.
std::vector<int>& IceSockets() {
    static std::vector<int> sockets;
    return sockets;
}
// Those of them that failed (the session manager crashed or the connection broke): libICE reads
// and writes them no more, and neither does the program. They stay open until libICE closes them.
std::vector<int>& LostSockets() {
    static std::vector<int> sockets;
    return sockets;
}
bool Holds(const std::vector<int>& sockets, int socket) {
    return std::find(sockets.begin(), sockets.end(), socket) != sockets.end();
}
void OnIceConnection(IceConn connection, IcePointer, int opening, IcePointer*) {
    const int socket = IceConnectionNumber(connection);
    std::erase(IceSockets(), socket);
    std::erase(LostSockets(), socket);
    if (opening) IceSockets().push_back(socket);
}

// libICE's own handler ends the process when a connection fails. A session manager that goes
// away ends the session, not the program: it goes on as if it had started without one. libICE
// has marked the connection failed before it calls this, and reads or writes it no more.
void OnIceIOError(IceConn connection) {
    const int socket = IceConnectionNumber(connection);
    std::erase(IceSockets(), socket);
    if (Holds(LostSockets(), socket)) return;
    LostSockets().push_back(socket);
    detail::ErrorOutput() << "the connection to the session manager was lost; going on without it" << std::endl;
}

// Sets the watch and the failure handler once per process; libICE tells a new watch of the
// connections already open too (Qt's session management opens its own as the application starts).
void WatchIceConnections() {
    [[maybe_unused]] static const bool watched = [] {
        IceSetIOErrorHandler(OnIceIOError);
        return IceAddConnectionWatch(OnIceConnection, nullptr) != 0;
    }();
}

// Whether a message on this socket comes from the program's session manager: the socket is one
// of libICE's connections that works.
bool IsSessionManagerConnection(int socket) { return socket >= 0 && Holds(IceSockets(), socket); }

// The session manager's end of the session reaches Qt over its connection and comes to the
// application as a quit event; Qt's own quit() brings the same event from within the program,
// which is a normal quit. Left to Qt, either would close every window and quit. So what comes over
// the session manager's connection is handled here, where it is known for what it is.
class SessionQuitFilter : public QObject {
public:
    explicit SessionQuitFilter(Application& app) : app_(app) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::SockAct && watched != relaying_) {
            QPointer<QSocketNotifier> notifier = qobject_cast<QSocketNotifier*>(watched);
            if (!notifier) return false;
            const int socket = int(notifier->socket());
            // A lost connection stays readable (at its end) while libICE reads it no more: Qt
            // would be called for it again at once, for ever.
            if (Holds(LostSockets(), socket)) {
                notifier->setEnabled(false);
                return true;
            }
            if (!IsSessionManagerConnection(socket)) return false;
            relaying_ = watched;
            const bool before = std::exchange(detail::HandlingSessionManagerMessage(), true);
            {
                const PipeSignalIgnored pipeSignalIgnored;  // the answer to a manager that just went
                QCoreApplication::sendEvent(watched, e);
            }
            detail::HandlingSessionManagerMessage() = before;
            relaying_ = nullptr;
            if (notifier && Holds(LostSockets(), socket)) notifier->setEnabled(false);
            return true;
        }
        if (watched != qApp || e->type() != QEvent::Quit) return false;
        if (detail::HandlingSessionManagerMessage())
            Application::Impl::SessionQuit(app_);
        else
            app_.Quit();
        return true;
    }

private:
    Application& app_;
    QObject* relaying_ = nullptr;  // the session manager's message, handed on once more
};

// The application the listener serves while it lives.
Application* listeningApp = nullptr;

}  // namespace

struct detail::SessionEndListener::Hooks {
    QSocketNotifier* notifier = nullptr;
    SessionQuitFilter* quitFilter = nullptr;
    std::vector<std::pair<int, struct sigaction>> previous;
    QMetaObject::Connection commitData;
};

detail::SessionEndListener::SessionEndListener(Application& app) : hooks_(std::make_unique<Hooks>()) {
    listeningApp = &app;
    if (!qApp) return;
    arrivedSignal.store(0);
#if QT_CONFIG(sessionmanager)
    // Direct, as Qt asks: the settings are saved before the session manager hears that the
    // program is done.
    hooks_->commitData = QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, qApp,
        [&app](QSessionManager&) { Application::Impl::SaveSession(app); }, Qt::DirectConnection);
#endif
    WatchIceConnections();
    // A quit ends the program through exit(); the end of the session calls _exit() and closes the
    // connection itself.
    [[maybe_unused]] static const bool closesAtExit = std::atexit(CloseSessionManagerConnection) == 0;
    hooks_->quitFilter = new SessionQuitFilter(app);
    qApp->installEventFilter(hooks_->quitFilter);

    if (WakeReadEnd() < 0) {
        ErrorOutput() << "signals will end the program without saving: no pipe" << std::endl;
        return;
    }
    DrainWakeUps();  // left by a signal that came after an earlier listener
    hooks_->notifier = new QSocketNotifier(WakeReadEnd(), QSocketNotifier::Read);
    QObject::connect(hooks_->notifier, &QSocketNotifier::activated, hooks_->notifier, [&app] {
        DrainWakeUps();
        Application::Impl::EndIfSignalled(app);
    });
    for (int signal : kEndSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction wake {};
        wake.sa_handler = OnEndSignal;
        sigemptyset(&wake.sa_mask);
        wake.sa_flags = SA_RESTART;
        if (sigaction(signal, &wake, nullptr) == 0) hooks_->previous.emplace_back(signal, before);
    }
}

detail::SessionEndListener::~SessionEndListener() {
    for (auto& [signal, before] : hooks_->previous) sigaction(signal, &before, nullptr);
    delete hooks_->notifier;
    delete hooks_->quitFilter;
    QObject::disconnect(hooks_->commitData);
    listeningApp = nullptr;
}

bool detail::SessionEndsBeforeModal() {
    return listeningApp && Application::Impl::EndIfSignalled(*listeningApp);
}

void Application::Impl::SaveSession(Application& app) {
    Impl& d = *app.d_;
    if (d.ending) return;
    SaveForTheEnd(app, "while the session was saved");
}

// A failure is told on standard error only, as nobody may be there to answer a message.
bool Application::Impl::SaveForTheEnd(Application& app, const char* when) {
    try {
        app.Event_SessionSave();
        return true;
    } catch (const std::exception& e) {
        detail::ErrorOutput() << "error " << when << ": " << e.what() << std::endl;
    } catch (...) {
        detail::ErrorOutput() << "error " << when << ": unknown exception" << std::endl;
    }
    return false;
}

void Application::Impl::EndSession(Application& app, int signal) {
    Impl& d = *app.d_;
    // A second end while the first saves changes nothing: the first one ends the program.
    if (d.ending) return;
    d.ending = true;
    // The quit's clean-up and its message wait for the next normal quit.
    d.closed = true;
    const bool saved = SaveForTheEnd(app, "at the end of the session");
    d.endStatus = EndProcess(signal, saved);
}

// The session manager's end comes with or without a save before it (a logout that offers only a
// local save, or none): either way nobody is left to answer the quit's message.
void Application::Impl::SessionQuit(Application& app) { EndSession(app, 0); }

bool Application::Impl::EndIfSignalled(Application& app) {
    if (const int signal = arrivedSignal.load()) EndSession(app, signal);
    return app.d_->ending;
}

}  // namespace fw
