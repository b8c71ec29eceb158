// The display going away: the warning Qt's platform plugins give just before they end the program
// has Event_SessionSave run once, on the main thread, whichever thread gave it, while the event
// loop runs; not before it, nor once the quit or the end of the session has begun. The warning
// still reaches the message handler that was there before. (Here the program goes on after it.)
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <signal.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/Application.h"
#include "framework/Testing.h"

namespace {

class DisplayApp : public fw::Application {
public:
    std::function<void()> atOpen, atClose, atSave;
    std::atomic<int> saves{0};
    std::thread::id savedOn;
    void Event_Open() override {
        if (atOpen) atOpen();
    }
    void Event_Close() override {
        if (atClose) atClose();
    }
    void Event_SessionSave() override {
        savedOn = std::this_thread::get_id();
        ++saves;
        if (atSave) atSave();
    }
};

// What reached the handler installed before the run, from any thread.
std::mutex heardLock;
std::vector<std::string> heard;
void Hear(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard lock(heardLock);
    heard.push_back(message.toStdString());
}

constexpr const char* kX11Broke = "The X11 connection broke (error 1). Did the X11 server die?";
constexpr const char* kWaylandBroke = "The Wayland connection broke. Did the Wayland compositor die?";

class DisplayLossTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        previous_ = qInstallMessageHandler(Hear);
    }
    void TearDown() override {
        fw::testing::RecordSessionEnds(false);
        qInstallMessageHandler(previous_);
    }
    // Runs the event loop with `inLoop` as its first event.
    static int Run(DisplayApp& app, std::function<void()> inLoop) {
        QTimer::singleShot(0, std::move(inLoop));
        return app.Run();
    }

private:
    QtMessageHandler previous_ = nullptr;
};

struct Warning {
    const char* text;
    int saves;
};

class LossWarningTest : public DisplayLossTest, public ::testing::WithParamInterface<Warning> {};

// A second warning, as Wayland's two threads each give one, saves nothing more.
TEST_P(LossWarningTest, SavesOnceInTheEventLoop) {
    DisplayApp app;
    EXPECT_EQ(Run(app,
                  [&] {
                      qWarning("%s", GetParam().text);
                      qWarning("%s", GetParam().text);
                      app.Quit();
                  }),
              0);
    EXPECT_EQ(app.saves, GetParam().saves);
    std::lock_guard lock(heardLock);
    EXPECT_EQ(heard, (std::vector<std::string>(2, GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, LossWarningTest,
    ::testing::Values(Warning{kX11Broke, 1}, Warning{"The X11 connection broke: I/O error (code 1)", 1},
                      Warning{kWaylandBroke, 1},
                      Warning{"The Wayland connection experienced a fatal error: Protocol error", 1},
                      Warning{"The X11 connection is slow", 0}));

// Wayland's frame thread may hear of the loss first, and ends the program as soon as its warning
// is given: the save is done by then, on the main thread.
TEST_F(DisplayLossTest, AWarningFromAnotherThreadWaitsForTheSaveOnTheMainThread) {
    DisplayApp app;
    std::atomic<int> savesWhenTheWarningReturned{-1};
    std::atomic<bool> warned{false};
    Run(app, [&] {
        std::thread frameThread([&] {
            qWarning("%s", kWaylandBroke);
            savesWhenTheWarningReturned = app.saves.load();
            warned = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return warned.load(); }, 60000));
        frameThread.join();
        app.Quit();
    });
    EXPECT_EQ(savesWhenTheWarningReturned, 1);
    EXPECT_EQ(app.saves, 1);
    EXPECT_EQ(app.savedOn, std::this_thread::get_id());
}

// Before the event loop the settings are as they were read; after it, and from the close event
// on, the quit saves them.
TEST_F(DisplayLossTest, OutsideTheEventLoopAndDuringTheQuitNothingIsSaved) {
    DisplayApp app;
    app.atOpen = [] { qWarning("%s", kX11Broke); };
    app.atClose = [] { qWarning("%s", kX11Broke); };
    Run(app, [&] { app.Quit(); });
    qWarning("%s", kX11Broke);
    EXPECT_EQ(app.saves, 0);
}

// The display goes away while the end of the session saves: that save is the only one.
TEST_F(DisplayLossTest, DuringTheEndOfTheSessionNothingMoreIsSaved) {
    fw::testing::RecordSessionEnds(true);
    DisplayApp app;
    app.atSave = [] { qWarning("%s", kWaylandBroke); };
    EXPECT_EQ(Run(app, [] { raise(SIGTERM); }), 0);
    EXPECT_EQ(app.saves, 1);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<fw::testing::SessionEnd>{{SIGTERM, true}}));
}

}  // namespace
