// The end of the session: a signal or the session manager's request runs Event_SessionEnd once,
// from whatever event loop runs, and ends the program without the close event.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <signal.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/System.h"
#include "framework/Testing.h"
#include "framework/Window.h"

namespace {

using fw::testing::SessionEnd;

class SessionApp : public fw::Application {
public:
    std::function<void()> atOpen, atEnd;
    int ends = 0;
    int closes = 0;
    void Event_Open() override {
        if (atOpen) atOpen();
    }
    void Event_Close() override { ++closes; }
    void Event_SessionEnd() override {
        ++ends;
        if (atEnd) atEnd();
    }
};

void (*Disposition(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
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
    // in time ends with 99.
    static int Run(SessionApp& app, std::function<void()> inLoop) {
        QTimer::singleShot(0, std::move(inLoop));
        QTimer safety;
        safety.callOnTimeout([] { QCoreApplication::exit(99); });
        safety.start(30000);
        return app.Run();
    }
};

// The signal comes while a modal window waits in its own event loop; a second one comes while
// the first saves. One save, by the first signal, and every loop ends.
TEST_F(SessionEndTest, ASignalWhileAModalWindowWaitsEndsTheSessionOnce) {
    SessionApp app;
    app.atEnd = [] {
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
    EXPECT_EQ(app.ends, 1);
    EXPECT_EQ(app.closes, 0);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<SessionEnd>{{SIGTERM, true}}));
}

// No message box: nobody may be there to answer it. The failure is not passed off as success.
TEST_F(SessionEndTest, AFailedSaveIsReportedOnStandardErrorAndEndsWithStatusOne) {
    SessionApp app;
    app.atEnd = [] { throw std::runtime_error("the disk is gone"); };
    ::testing::internal::CaptureStderr();
    const int status = Run(app, [] { fw::testing::RequestSessionSave(); });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<SessionEnd>{{0, false}}));
    EXPECT_NE(errors.find("the disk is gone"), std::string::npos) << errors;
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
    EXPECT_EQ(app.closes, 0);
}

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
    EXPECT_EQ(app.ends, 0);
    EXPECT_EQ(app.closes, 1);
    signal(SIGHUP, hangUpBefore);
}

}  // namespace
