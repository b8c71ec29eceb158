// The end of the session: the session manager's save runs Event_SessionSave and the program
// goes on; a signal, or the session manager's quit (with or without a save before it), runs it
// once more from whatever event loop runs and ends the program without the close event.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/System.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/SessionManagerProcess.h"

// Last: libICE's header defines Bool, Status, True and False as macros.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#undef Bool
#undef Status
#undef True
#undef False

namespace {

using fw::testing::SessionEnd;

class SessionApp : public fw::Application {
public:
    std::function<void()> atOpen, atSave, atClose;
    int saves = 0;
    int closes = 0;
    void Event_Open() override {
        if (atOpen) atOpen();
    }
    void Event_Close() override {
        ++closes;
        if (atClose) atClose();
    }
    void Event_SessionSave() override {
        ++saves;
        if (atSave) atSave();
    }
};

void (*Disposition(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// The pipes the process has open, by descriptor: "pipe:[inode]".
std::map<int, std::string> OpenPipes() {
    std::map<int, std::string> pipes;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
        if (target.rfind("pipe:", 0) == 0) pipes[std::stoi(entry.path().filename().string())] = target;
    }
    return pipes;
}

class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::testing::RecordSessionEnds(true);
        fw::testing::SetModalHandler(nullptr);
        fw::testing::ClearModalLog();
    }
    void TearDown() override {
        fw::testing::RecordSessionEnds(false);
        fw::testing::SetModalHandler(nullptr);
        fw::testing::ProcessEvents();
    }
    // Runs the program's event loop with `inLoop` as its first event; a run that does not end
    // in time fails and ends with 99.
    static int Run(SessionApp& app, std::function<void()> inLoop) {
        QTimer::singleShot(0, std::move(inLoop));
        bool hung = false;
        QTimer safety;
        safety.callOnTimeout([&] {
            hung = true;
            QCoreApplication::exit(99);
        });
        safety.start(30000);
        const int status = app.Run();
        EXPECT_FALSE(hung) << "the run did not end in time";
        return status;
    }
};

// The signal comes while a modal window waits in its own event loop; a second one comes while
// the first saves. One save, by the first signal, and every loop ends.
TEST_F(SessionEndTest, ASignalWhileAModalWindowWaitsEndsTheSessionOnce) {
    SessionApp app;
    app.atSave = [] {
        raise(SIGINT);
        fw::testing::ProcessEvents();
    };
    bool modalLoopReturned = false;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent&) {
        QEventLoop waiting;
        QTimer::singleShot(0, [] { raise(SIGTERM); });
        waiting.exec();
        modalLoopReturned = true;
    });
    fw::Window* notice = nullptr;
    EXPECT_EQ(Run(app,
                  [&] {
                      notice = new fw::Window;
                      notice->SetTitle("Notice");
                      notice->ShowModal();
                  }),
              0);
    EXPECT_TRUE(modalLoopReturned);
    EXPECT_EQ(app.saves, 1);
    EXPECT_EQ(app.closes, 0);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<SessionEnd>{{SIGTERM, true}}));
}

// A signal handler on another thread may still be writing into the pipe as the run ends; had
// the pipe closed, its descriptor could be a file's opened meanwhile, and the byte would go there.
TEST_F(SessionEndTest, ThePipeTheSignalsWriteIntoOutlivesTheRun) {
    SessionApp app;
    std::map<int, std::string> pipesInRun;
    EXPECT_EQ(Run(app,
                  [&] {
                      pipesInRun = OpenPipes();
                      app.Quit();
                  }),
              0);
    const std::map<int, std::string> pipesAfter = OpenPipes();
    EXPECT_FALSE(pipesInRun.empty());
    for (const auto& [fd, pipe] : pipesInRun) {
        const auto after = pipesAfter.find(fd);
        EXPECT_TRUE(after != pipesAfter.end() && after->second == pipe) << "descriptor " << fd << " " << pipe;
    }
}

// A save of the session (a checkpoint of the desktop's, or the one before a logout) goes
// through Qt's own request with the application's session manager, and the game goes on: only
// the end that follows ends it, at once, with the settings saved once more.
struct LaterEnd {
    const char* name;
    std::function<void()> end;
    SessionEnd ended;
};
void PrintTo(const LaterEnd& c, std::ostream* os) { *os << c.name; }
class SessionSaveTest : public SessionEndTest, public ::testing::WithParamInterface<LaterEnd> {};

TEST_P(SessionSaveTest, TheSessionManagersSaveLeavesTheProgramRunningUntilTheSessionEnds) {
    const LaterEnd& c = GetParam();
    SessionApp app;
    QObject endsWithTheTest;  // an end left over from a run that ended early goes with it
    int savesWhileRunning = -1;
    bool endedBySave = true;
    EXPECT_EQ(Run(app,
                  [&] {
                      EXPECT_TRUE(fw::testing::RequestSessionSave());
                      fw::testing::ProcessEvents();
                      savesWhileRunning = app.saves;
                      endedBySave = !fw::testing::SessionEnds().empty();
                      QTimer::singleShot(0, &endsWithTheTest, c.end);
                  }),
              0);
    EXPECT_EQ(savesWhileRunning, 1);
    EXPECT_FALSE(endedBySave);
    EXPECT_EQ(app.saves, 2);
    EXPECT_EQ(app.closes, 0);
    EXPECT_EQ(fw::testing::SessionEnds(), std::vector<SessionEnd>{c.ended});
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SessionSaveTest,
    ::testing::Values(LaterEnd{"ManagersQuit", [] { fw::testing::RequestSessionQuit(); }, {0, true}},
                      LaterEnd{"Signal", [] { raise(SIGTERM); }, {SIGTERM, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The session manager's end without a save before it (a logout that offers only a local save, or
// none) ends the session too, at once and saved: nobody is left to answer the quit's message.
// One that comes while the close event's message waits ends the wait.
struct QuitWithoutSave {
    const char* name;
    bool duringTheMessage;
};
void PrintTo(const QuitWithoutSave& c, std::ostream* os) { *os << c.name; }
class QuitWithoutSaveTest : public SessionEndTest, public ::testing::WithParamInterface<QuitWithoutSave> {};

TEST_P(QuitWithoutSaveTest, TheSessionManagersQuitWithoutASaveEndsTheSessionToo) {
    const QuitWithoutSave& c = GetParam();
    SessionApp app;
    bool messageWaitEnded = false;
    if (c.duringTheMessage) {
        app.atClose = [] { fw::MessageBox("Older files were moved."); };
        fw::testing::SetModalHandler([&](fw::testing::ModalEvent&) {
            QEventLoop waiting;
            QTimer::singleShot(0, [] { fw::testing::RequestSessionQuit(); });
            waiting.exec();
            messageWaitEnded = true;
        });
    }
    EXPECT_EQ(Run(app,
                  [&] {
                      if (c.duringTheMessage)
                          app.Quit();
                      else
                          fw::testing::RequestSessionQuit();
                  }),
              0);
    EXPECT_EQ(messageWaitEnded, c.duringTheMessage);
    EXPECT_EQ(app.closes, c.duringTheMessage ? 1 : 0);
    EXPECT_EQ(app.saves, 1);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<SessionEnd>{{0, true}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitWithoutSaveTest,
                         ::testing::Values(QuitWithoutSave{"WhileRunning", false},
                                           QuitWithoutSave{"DuringTheCloseEventsMessage", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No message box: nobody may be there to answer it. A save that fails does not stop the game;
// at the end the failure is not passed off as success.
TEST_F(SessionEndTest, AFailedSaveIsToldOnStandardErrorAndTheEndHasStatusOne) {
    SessionApp app;
    app.atSave = [] { throw std::runtime_error("the disk is gone"); };
    std::string errorsAtSave;
    ::testing::internal::CaptureStderr();
    const int status = Run(app, [&] {
        fw::testing::RequestSessionSave();
        errorsAtSave = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(fw::testing::SessionEnds(), std::vector<SessionEnd>{});
        ::testing::internal::CaptureStderr();
        fw::testing::RequestSessionQuit();
    });
    const std::string errorsAtEnd = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<SessionEnd>{{0, false}}));
    EXPECT_NE(errorsAtSave.find("the disk is gone"), std::string::npos) << errorsAtSave;
    EXPECT_NE(errorsAtEnd.find("the disk is gone"), std::string::npos) << errorsAtEnd;
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
    EXPECT_EQ(app.saves, 2);
    EXPECT_EQ(app.closes, 0);
}

// A signal during the close event, where no event loop reads it (a long copy into the trash):
// the close event shows nothing more, and the program ends by the signal with the settings
// saved, whether or not the close event still meant to show a message or a window modally.
enum class Shows { Nothing, Message, ModalWindow, MovableModalWindow };
struct SignalInClose {
    const char* name;
    bool quitInLoop;  // the close event runs from Quit inside the loop, else after the loop
    Shows shows;      // what the close event then shows
};
void PrintTo(const SignalInClose& c, std::ostream* os) { *os << c.name; }
class SignalInCloseTest : public SessionEndTest, public ::testing::WithParamInterface<SignalInClose> {};

TEST_P(SignalInCloseTest, ASignalDuringTheCloseEventEndsByTheSignalWithoutItsMessage) {
    const SignalInClose& c = GetParam();
    SessionApp app;
    fw::Window* notice = nullptr;
    app.atClose = [&] {
        raise(SIGTERM);
        switch (c.shows) {
            case Shows::Nothing: break;
            case Shows::Message: fw::MessageBox("Older files were moved."); break;
            case Shows::ModalWindow:
                notice = new fw::Window(fw::Window::Kind::Dialog);
                notice->SetTitle("Notice");
                notice->ShowModal();
                break;
            case Shows::MovableModalWindow:
                notice = new fw::Window(fw::Window::Kind::MovableModal);
                notice->SetTitle("Notice");
                notice->Show();
                break;
        }
    };
    EXPECT_EQ(Run(app,
                  [&] {
                      if (c.quitInLoop)
                          app.Quit();
                      else
                          QCoreApplication::exit(0);
                  }),
              0);
    EXPECT_EQ(app.closes, 1);
    EXPECT_EQ(app.saves, 1);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<SessionEnd>{{SIGTERM, true}}));
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
    // A window made to be shown modally: had it been shown, the test seam would have answered
    // and closed it, and it would be gone by now.
    if (notice) {
        bool noticeOpen = false;
        for (int i = 0; i < fw::WindowCount(); ++i) noticeOpen = noticeOpen || fw::WindowAt(i) == notice;
        EXPECT_TRUE(noticeOpen);
        if (noticeOpen) {
            EXPECT_FALSE(notice->Visible());
            notice->Close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalInCloseTest,
    ::testing::Values(SignalInClose{"AfterTheLoop", false, Shows::Nothing},
                      SignalInClose{"AfterTheLoopWithAMessage", false, Shows::Message},
                      SignalInClose{"QuitWithAMessage", true, Shows::Message},
                      SignalInClose{"AfterTheLoopWithAModalWindow", false, Shows::ModalWindow},
                      SignalInClose{"QuitWithAModalWindow", true, Shows::ModalWindow},
                      SignalInClose{"QuitWithAMovableModalWindow", true, Shows::MovableModalWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// The session manager's end reaches the program over its connection, a libICE one, and then
// comes as the same quit event that Qt's own quit() brings from within the program. Only what
// comes over that connection ends the session, whatever its transport; any other quit is a
// normal one, with the close event, also while the program is in a session.
struct QuitFrom {
    const char* name;
    const char* transport;  // the session manager's connection: local, unix, inet or inet6
    enum { Direct, OverAnotherConnection, FromTheManager } quit;
};
void PrintTo(const QuitFrom& c, std::ostream* os) { *os << c.name; }

// The program in the session of the tests' own session manager, over a connection of its own
// made as Qt's session management makes it.
class SessionClientTest : public SessionEndTest {
protected:
    void TearDown() override {
        notifiers.clear();
        if (connection) SmcCloseConnection(connection, 0, nullptr);
        connection = nullptr;
        for (int fd : otherConnection)
            if (fd >= 0) close(fd);
        unsetenv("SESSION_MANAGER");
        SessionEndTest::TearDown();
    }
    // Joins the manager's session over that transport, as Qt's session management does; false
    // when the manager offers no address of it.
    bool JoinSession(const std::string& transport) {
        const std::string address = manager.Address(transport);
        if (address.empty()) return false;
        // As a session manager that offers only that address starts its clients.
        setenv("SESSION_MANAGER", address.c_str(), 1);
        SmcCallbacks callbacks{};
        // Done at once, as Qt answers when nobody is asked.
        callbacks.save_yourself.callback = [](SmcConn conn, SmPointer, int, int, int, int) {
            SmcSaveYourselfDone(conn, 1);
        };
        callbacks.die.callback = [](SmcConn, SmPointer) {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        };
        callbacks.save_complete.callback = [](SmcConn, SmPointer) {};
        callbacks.shutdown_cancelled.callback = [](SmcConn, SmPointer) {};
        char* id = nullptr;
        char error[256] = "";
        connection = SmcOpenConnection(const_cast<char*>(address.c_str()), nullptr, SmProtoMajor, SmProtoMinor,
                                       SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                                           SmcShutdownCancelledProcMask,
                                       &callbacks, nullptr, &id, sizeof error, error);
        free(id);
        EXPECT_NE(connection, nullptr) << address << ": " << error;
        if (!connection) return true;
        IceConn ice = SmcGetIceConnection(connection);
        Watch(IceConnectionNumber(ice), [this, ice] { lastRead = IceProcessMessages(ice, nullptr, nullptr); });
        return true;
    }
    // Reads the socket's messages when they come, as Qt does.
    void Watch(int fd, std::function<void()> read) {
        notifiers.push_back(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read));
        QObject::connect(notifiers.back().get(), &QSocketNotifier::activated, std::move(read));
    }

    testfiles::SessionManagerProcess manager;
    SmcConn connection = nullptr;
    IceProcessMessagesStatus lastRead = IceProcessMessagesSuccess;
    int otherConnection[2] = {-1, -1};
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
};
class QuitFromTest : public SessionClientTest, public ::testing::WithParamInterface<QuitFrom> {};

TEST_P(QuitFromTest, OnlyAQuitOverTheSessionManagersConnectionEndsTheSession) {
    const QuitFrom& c = GetParam();
    ASSERT_TRUE(manager.Running());
    if (!JoinSession(c.transport)) GTEST_SKIP() << "no " << c.transport << " address here: " << manager.Addresses();
    ASSERT_NE(connection, nullptr);
    if (c.quit == QuitFrom::OverAnotherConnection) {
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, otherConnection), 0);
        Watch(otherConnection[0], [fd = otherConnection[0]] {
            char byte;
            [[maybe_unused]] const ssize_t got = read(fd, &byte, 1);
            QCoreApplication::quit();
        });
    }
    SessionApp app;
    EXPECT_EQ(Run(app,
                  [&] {
                      switch (c.quit) {
                          case QuitFrom::Direct: QCoreApplication::quit(); break;
                          case QuitFrom::OverAnotherConnection:
                              EXPECT_EQ(write(otherConnection[1], "x", 1), 1);
                              break;
                          case QuitFrom::FromTheManager: manager.Send("die"); break;
                      }
                  }),
              0);
    const bool ends = c.quit == QuitFrom::FromTheManager;
    EXPECT_EQ(app.closes, ends ? 0 : 1);
    EXPECT_EQ(app.saves, ends ? 1 : 0);
    EXPECT_EQ(fw::testing::SessionEnds(), (ends ? std::vector<SessionEnd>{{0, true}} : std::vector<SessionEnd>{}));
}

INSTANTIATE_TEST_SUITE_P(
    Quits, QuitFromTest,
    ::testing::Values(QuitFrom{"QtsOwnQuit", "local", QuitFrom::Direct},
                      QuitFrom{"OverAnotherConnection", "local", QuitFrom::OverAnotherConnection},
                      QuitFrom{"OverALocalConnection", "local", QuitFrom::FromTheManager},
                      QuitFrom{"OverAUnixConnection", "unix", QuitFrom::FromTheManager},
                      QuitFrom{"OverAnInetConnection", "inet", QuitFrom::FromTheManager},
                      QuitFrom{"OverAnInet6Connection", "inet6", QuitFrom::FromTheManager}),
    [](const auto& info) { return std::string(info.param.name); });

// The session manager goes away (it crashed, or the connection broke) while the program runs,
// also just after it asked for a save whose answer finds it gone: the program goes on as if it
// had started without one. It says so once, reads the connection no more (at its end the socket
// stays readable for ever), and its next quit is a normal one, with the close event.
struct LostManager {
    const char* name;
    void (*lose)(testfiles::SessionManagerProcess&);
};
void PrintTo(const LostManager& c, std::ostream* os) { *os << c.name; }
class LostManagerTest : public SessionClientTest, public ::testing::WithParamInterface<LostManager> {};

TEST_P(LostManagerTest, TheProgramGoesOnWithoutItAndItsNextQuitIsANormalOne) {
    ASSERT_TRUE(manager.Running());
    ASSERT_TRUE(JoinSession("local")) << "no local address here: " << manager.Addresses();
    ASSERT_NE(connection, nullptr);
    SessionApp app;
    bool watchedAfterTheLoss = true;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(app,
                  [&] {
                      GetParam().lose(manager);
                      for (int i = 0; i < 100 && lastRead != IceProcessMessagesIOError; ++i)
                          fw::testing::ProcessEvents();
                      fw::testing::ProcessEvents();
                      watchedAfterTheLoss = notifiers.front()->isEnabled();
                      QCoreApplication::quit();
                  }),
              0);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lastRead, IceProcessMessagesIOError);
    EXPECT_FALSE(watchedAfterTheLoss) << "the event loop would wake for the connection's end again and again";
    EXPECT_EQ(app.closes, 1);
    EXPECT_EQ(app.saves, 0);
    EXPECT_EQ(fw::testing::SessionEnds(), std::vector<SessionEnd>{});
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("session manager"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Losses, LostManagerTest,
    ::testing::Values(LostManager{"Killed", [](testfiles::SessionManagerProcess& m) { m.Kill(); }},
                      LostManager{"ClosedWithoutAWord",
                                  [](testfiles::SessionManagerProcess& m) {
                                      m.Send("drop");
                                      EXPECT_TRUE(m.WaitFor("sent"));
                                  }},
                      LostManager{"KilledWithASaveToAnswer",
                                  [](testfiles::SessionManagerProcess& m) {
                                      m.Send("save global");
                                      EXPECT_TRUE(m.WaitFor("sent"));
                                      m.Kill();
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Before the open event has returned the settings may not be read yet, and after the run the
// close event has saved them: there the signals keep what they did before, ignored included.
TEST_F(SessionEndTest, SignalsAreCaughtOnlyWhileTheEventLoopRuns) {
    const auto hangUpBefore = Disposition(SIGHUP);
    signal(SIGHUP, SIG_IGN);
    SessionApp app;
    fw::testing::RequestSessionSave();
    void (*atOpen)(int) = nullptr;
    void (*inLoop)(int) = nullptr;
    app.atOpen = [&] {
        atOpen = Disposition(SIGTERM);
        fw::testing::RequestSessionSave();
    };
    EXPECT_EQ(Run(app,
                  [&] {
                      inLoop = Disposition(SIGTERM);
                      EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
                      app.Quit();
                  }),
              0);
    EXPECT_EQ(atOpen, SIG_DFL);
    EXPECT_NE(inLoop, SIG_DFL);
    EXPECT_EQ(Disposition(SIGTERM), SIG_DFL);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    fw::testing::RequestSessionSave();
    EXPECT_EQ(app.saves, 0);
    EXPECT_EQ(app.closes, 1);
    signal(SIGHUP, hangUpBefore);
}

}  // namespace
