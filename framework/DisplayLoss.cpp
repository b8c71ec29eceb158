// The display going away while the event loop runs. Qt's platform plugins end the program then,
// each after a warning: xcb (its event loop, or Xlib's I/O error handler) calls exit(1); Wayland
// calls _exit(1), on whichever thread first reads the broken connection, the main one or the one
// that reads frame events. Before that end the settings are saved, as at the end of the session.
#include <QCoreApplication>
#include <QLatin1StringView>
#include <QMetaObject>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <thread>

#include "framework/FileSystem.h"
#include "framework/QtSide.h"

namespace fw {

namespace {

// What the plugins say just before they end the program.
constexpr QLatin1StringView kLossWarnings[] = {
    QLatin1StringView("The X11 connection broke"),
    QLatin1StringView("The Wayland connection broke"),
    QLatin1StringView("The Wayland connection experienced a fatal error"),
};

// How long another thread that hears of the loss holds back its end for the main thread's save:
// the main thread may be busy, and the end must come.
constexpr auto kMainThreadPatience = std::chrono::seconds(5);

// The application whose event loop runs; null outside it.
std::atomic<Application*> watchedApp{nullptr};
std::atomic<std::thread::id> mainThread;
std::atomic<QtMessageHandler> previousHandler{nullptr};
// Counts the runs, so a save asked for in one run is not done in a later one.
std::atomic<unsigned> currentRun{0};

// Main thread only: the save of this run has been tried.
bool saveTried = false;
// The last run whose save is done, or will not be done.
std::mutex settling;
std::condition_variable settledChanged;
unsigned settledRun = 0;

bool IsLossWarning(const QString& message) {
    for (QLatin1StringView warning : kLossWarnings)
        if (message.startsWith(warning)) return true;
    return false;
}

void Settle(unsigned run) {
    {
        std::lock_guard lock(settling);
        settledRun = run;
    }
    settledChanged.notify_all();
}

// On the main thread: the save, at most once a run, and then word to any thread waiting for it.
void SaveOnce(unsigned run) {
    Application* app = watchedApp.load();
    if (!app || run != currentRun.load()) return;
    if (!saveTried) {
        saveTried = true;
        Application::Impl::SaveAsTheDisplayGoes(*app);
    }
    Settle(run);
}

// The main thread saves; any other thread asks it to and waits, as its end would cut the save
// short. The wait is in the message handler, which every end of the plugins passes first.
void OnDisplayLoss() {
    const unsigned run = currentRun.load();
    if (std::this_thread::get_id() == mainThread.load()) {
        SaveOnce(run);
        return;
    }
    QMetaObject::invokeMethod(qApp, [run] { SaveOnce(run); }, Qt::QueuedConnection);
    std::unique_lock lock(settling);
    settledChanged.wait_for(lock, kMainThreadPatience, [run] { return settledRun >= run; });
}

// Any thread: the line is written by the handler that was there before, then the loss is heard.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QtMessageHandler previous = previousHandler.load()) previous(type, context, message);
    if (type == QtWarningMsg && watchedApp.load() && IsLossWarning(message)) OnDisplayLoss();
}

// Any other exit() that ends the program inside its event loop (a plugin that ends without one of
// those warnings, or where they are switched off). Only on the main thread: elsewhere the main
// thread may be changing the settings right now.
void AtExit() {
    if (watchedApp.load() && std::this_thread::get_id() == mainThread.load()) SaveOnce(currentRun.load());
}

}  // namespace

void Application::Impl::SaveAsTheDisplayGoes(Application& app) {
    const Impl& d = *app.d_;
    // Before the event loop nothing has changed; the quit and the end of the session save for
    // themselves.
    if (!d.running || d.closed || d.ending) return;
    SaveForTheEnd(app, "as the display went away");
}

detail::DisplayLossWatch::DisplayLossWatch(Application& app) {
    if (!qApp) return;
    mainThread.store(std::this_thread::get_id());
    // Handlers of exit() run in the reverse order of their making, static objects' destructors
    // among them: what the save uses is made before the handler, so it is still there then.
    CurrentFileSystem();
    [[maybe_unused]] static const bool handlesExit = [] {
        if (std::atexit(AtExit) == 0) return true;
        ErrorOutput() << "the settings will not be saved at an exit: no handler for it" << std::endl;
        return false;
    }();
    saveTried = false;
    ++currentRun;
    // The handler that was there before is known before this one can be called.
    previousHandler.store(qInstallMessageHandler(nullptr));
    watchedApp.store(&app);
    qInstallMessageHandler(OnQtMessage);
    installed_ = true;
}

detail::DisplayLossWatch::~DisplayLossWatch() {
    if (!installed_) return;
    watchedApp.store(nullptr);
    Settle(currentRun.load());  // no save comes in this run any more
    // Gives back the handler it found, unless another has been installed over this one since.
    const QtMessageHandler current = qInstallMessageHandler(previousHandler.load());
    if (current != OnQtMessage) qInstallMessageHandler(current);
}

}  // namespace fw
