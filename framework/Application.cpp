// The application object, start-up of Qt, menu commands and menu enabling, and the end of the
// session through signals and the session manager.
#include "framework/Application.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSocketNotifier>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

#include "engine/CaseFolding.h"
#include "framework/Menu.h"
#include "framework/QtSide.h"
#include "framework/Testing.h"
#include "framework/Window.h"

namespace fw {

namespace {

std::vector<Application*>& Applications() {
    static std::vector<Application*> apps;
    return apps;
}

// Handlers are kept by item name without regard to case.
std::string Lower(const std::string& s) { return engine::FoldCase(s); }

// Runs menu enabling before Qt matches a key press against the menu shortcuts, so a disabled
// item cannot be reached through its shortcut.
class ShortcutFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Also for a held key: each repeat fires the shortcut again.
            if (mods && k->key() != Qt::Key_Control && k->key() != Qt::Key_Alt && k->key() != Qt::Key_Shift &&
                k->key() != Qt::Key_Meta) {
                if (Application* app = Application::Current()) app->EnableMenuItems();
            }
        }
        return false;
    }
};

void AutoEnable(MenuItem& item, const Application& app) {
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem& child = item.Child(i);
        if (child.Count() > 0) {
            AutoEnable(child, app);
        } else {
            // Every pass starts from the same ground: Quit always works, an auto-enabled item
            // works when it has a command, anything else waits for the enabling event.
            child.SetEnabled(child.ItemKind() == MenuItem::Kind::Quit ||
                             (child.AutoEnabled() && app.HasMenuHandler(child.Name())));
        }
    }
}

}  // namespace

struct Application::Impl {
    MenuBar* menuBar = nullptr;
    std::string name;
    std::map<std::string, std::function<bool(MenuItem&)>> handlers;  // by lower-case name
    bool running = false;
    bool quitting = false;
    bool closed = false;
    bool enabling = false;
    bool listening = false;  // a signal or the session manager ends the session now
    bool ending = false;

    // Event_SessionEnd, then the end of the program; signal 0 is the session manager's request.
    static void EndSession(Application& app, int signal);
};

namespace detail {
bool& RecordingSessionEnds() {
    static bool recording = false;
    return recording;
}
std::vector<testing::SessionEnd>& SessionEndLog() {
    static std::vector<testing::SessionEnd> log;
    return log;
}

void RequestSessionEnd(int signal) {
    if (Application* app = Application::Current()) Application::Impl::EndSession(*app, signal);
}
}  // namespace detail

namespace {

// What a logout without a session manager, or a closed terminal, sends.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end while a listener is there, else -1.
std::atomic<int> wakeWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// Only what is safe in a signal handler: the signal's number, as one byte, into the pipe the
// event loop watches. A full pipe already holds a wake-up, so a failed write loses nothing.
void WakeEventLoop(int signal) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(wakeWriteEnd.load(), &byte, 1);
    errno = savedErrno;
}

// Ends the process without going back into any event loop, modal ones included, so no window
// can hold it up; the settings are already on disk. Static objects are not destroyed, as the
// stack may still hold their windows.
void EndProcess(int signal, bool saved) {
    if (detail::RecordingSessionEnds()) {
        detail::SessionEndLog().push_back({signal, saved});
        if (qApp) QCoreApplication::exit(saved ? 0 : 1);
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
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

// For the time it lives, the end signals (those not ignored at start: nohup stays in force)
// and the session manager's request to save end the session; afterwards everything is as it
// was.
class SessionEndListener {
public:
    SessionEndListener() {
        if (!qApp || pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
            detail::ErrorOutput() << "signals will end the program without saving: no pipe" << std::endl;
            pipe_[0] = pipe_[1] = -1;
            return;
        }
        notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
            // Signals that came together end the session once, by the first of them.
            int first = 0;
            unsigned char byte = 0;
            while (read(pipe_[0], &byte, 1) == 1)
                if (first == 0) first = byte;
            if (first != 0) detail::RequestSessionEnd(first);
        });
        wakeWriteEnd.store(pipe_[1]);
        for (int signal : kEndSignals) {
            struct sigaction before {};
            if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
            struct sigaction wake {};
            wake.sa_handler = WakeEventLoop;
            sigemptyset(&wake.sa_mask);
            wake.sa_flags = SA_RESTART;
            if (sigaction(signal, &wake, nullptr) == 0) previous_.emplace_back(signal, before);
        }
#if QT_CONFIG(sessionmanager)
        // Direct: the settings are saved before the session manager hears that the program is done.
        commitData_ = QObject::connect(
            qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager&) { detail::RequestSessionEnd(0); },
            Qt::DirectConnection);
#endif
    }
    ~SessionEndListener() {
        QObject::disconnect(commitData_);
        for (auto& [signal, before] : previous_) sigaction(signal, &before, nullptr);
        wakeWriteEnd.store(-1);
        delete notifier_;
        for (int fd : pipe_)
            if (fd >= 0) close(fd);
    }
    SessionEndListener(const SessionEndListener&) = delete;
    SessionEndListener& operator=(const SessionEndListener&) = delete;

private:
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::vector<std::pair<int, struct sigaction>> previous_;
    QMetaObject::Connection commitData_;
};

}  // namespace

void Application::Impl::EndSession(Application& app, int signal) {
    Impl& d = *app.d_;
    // A second request while the first saves changes nothing: the first one ends the program.
    if (!d.listening || d.ending) return;
    d.ending = true;
    // The quit's clean-up and its message wait for the next normal quit.
    d.closed = true;
    bool saved = true;
    try {
        app.Event_SessionEnd();
    } catch (const std::exception& e) {
        saved = false;
        detail::ErrorOutput() << "error at the end of the session: " << e.what() << std::endl;
    } catch (...) {
        saved = false;
        detail::ErrorOutput() << "error at the end of the session: unknown exception" << std::endl;
    }
    if (signal != 0) {
        EndProcess(signal, saved);
        return;
    }
    // The session manager hears first that the program is done.
    QMetaObject::invokeMethod(qApp, [saved] { EndProcess(0, saved); }, Qt::QueuedConnection);
}

namespace detail {
namespace {
Program& TheProgram() {
    static Program program;
    return program;
}
}  // namespace

const Program& CurrentProgram() { return TheProgram(); }

std::ostream& ErrorOutput() {
    const std::string& name = TheProgram().name;
    return name.empty() ? std::cerr : std::cerr << name << ": ";
}

void InstallShortcutFilter() {
    static ShortcutFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new ShortcutFilter(qApp);
    qApp->installEventFilter(filter);
}
}  // namespace detail

void Init(int& argc, char** argv, Program program) {
    detail::TheProgram() = std::move(program);
    if (QCoreApplication::instance()) return;
#ifdef __GLIBC__
    // Blocks of a quarter megabyte and more (renderings of pictures, window buffers) come from
    // the system and go back to it when freed. Left to itself the allocator raises this bound
    // after the first large block is freed and keeps every later one in its heap, so memory
    // taken by the large window stayed with the program after a change to a smaller size.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Lives for the whole process: widgets of static objects may outlast main.
    auto* app = new QApplication(argc, argv);
    QGuiApplication::setApplicationDisplayName(QString());
    app->setQuitOnLastWindowClosed(false);
    detail::InstallShortcutFilter();
    detail::LoadQtTranslation();
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
        Application* a = Application::Current();
        if (!a) return;
        if (state == Qt::ApplicationActive)
            detail::Guarded("Activate", [&] { a->Event_Activate(); });
        else
            detail::Guarded("Deactivate", [&] { a->Event_Deactivate(); });
    });
}

Application::Application() : d_(new Impl) { Applications().push_back(this); }

Application::~Application() {
    auto& apps = Applications();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
    delete d_;
}

Application* Application::Current() {
    auto& apps = Applications();
    return apps.empty() ? nullptr : apps.back();
}

void Application::SetVersion(const std::string& version) { QCoreApplication::setApplicationVersion(ToQ(version)); }

void Application::SetName(const std::string& name) { d_->name = name; }
const std::string& Application::Name() const { return d_->name; }

void Application::SetMenuBar(MenuBar* menuBar) { d_->menuBar = menuBar; }
MenuBar* Application::GetMenuBar() const { return d_->menuBar; }

void Application::AddMenuHandler(const std::string& itemName, std::function<bool(MenuItem&)> handler) {
    d_->handlers[Lower(itemName)] = std::move(handler);
}

bool Application::HasMenuHandler(const std::string& itemName) const {
    auto it = d_->handlers.find(Lower(itemName));
    return it != d_->handlers.end() && it->second;
}

bool Application::RunMenuHandler(MenuItem& item) {
    auto it = d_->handlers.find(Lower(item.Name()));
    if (it == d_->handlers.end() || !it->second) return false;
    auto handler = it->second;  // the handler may rebind itself
    return handler(item);
}

int Application::Run() {
    d_->running = true;
    // The windows the start shows appear once it is done, at the size and place it gave them.
    detail::HoldShows();
    const bool opened = detail::Guarded("Open", [&] { Event_Open(); });
    detail::ShowHeldWindows();
    if (!opened && WindowCount() == 0) {
        // Nothing to show and no menu to quit from: stop here, and skip the close event so
        // that a half-done start saves nothing over the user's settings.
        d_->running = false;
        d_->closed = true;
        return 1;
    }
    int rc = 0;
    // Until the close event is done: its message box, too, gives way to the end of the session.
    SessionEndListener listener;
    d_->listening = true;
    if (!d_->quitting && qApp) rc = QApplication::exec();
    d_->running = false;
    if (!d_->closed) {
        d_->closed = true;
        detail::Guarded("Close", [&] { Event_Close(); });
    }
    d_->listening = false;
    return rc;
}

void Application::Quit() {
    if (d_->quitting) return;
    d_->quitting = true;
    if (!d_->closed) {
        d_->closed = true;
        detail::Guarded("Close", [&] { Event_Close(); });
    }
    if (qApp) QCoreApplication::exit(0);
}

void Application::EnableMenuItems() {
    if (d_->enabling) return;
    d_->enabling = true;
    if (d_->menuBar) {
        for (int i = 0; i < d_->menuBar->Count(); ++i) AutoEnable(d_->menuBar->Menu(i), *this);
    }
    detail::Guarded("EnableMenuItems", [&] { Event_EnableMenuItems(); });
    d_->enabling = false;
}

}  // namespace fw
