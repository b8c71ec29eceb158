// The session manager's save and the end of the session (logout, a signal): the settings are
// saved as at quit, the disk-image notice's answer included, while the older files and their
// message wait for the next quit.
#include <QCoreApplication>
#include <QTimer>

#include <signal.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "framework/Testing.h"

using namespace apptest;

namespace {

void QuitByManager() { fw::testing::RequestSessionQuit(); }
void HangUp() { raise(SIGHUP); }

struct SessionEndCase {
    const char* name;
    bool dontSave;            // the disk-image notice's "Don't save preferences"
    const char* prefsAfter;   // nullptr: no file
    void (*end)();            // how the session ends after the save
    fw::testing::SessionEnd ended;
};
void PrintTo(const SessionEndCase& c, std::ostream* os) { *os << c.name; }

class SessionEndApp : public PlumdropApp {
public:
    bool dontSave = false;
    int closeEvents = 0;
    void Event_Close() override {
        ++closeEvents;
        PlumdropApp::Event_Close();
    }

protected:
    bool DontSavePrefs() const override { return dontSave; }
};

class SessionEndFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        fw::testing::RecordSessionEnds(true);
    }
    void TearDown() override {
        fw::testing::RecordSessionEnds(false);
        AppTest::TearDown();
    }
};
class SessionEndTest : public SessionEndFixture, public ::testing::WithParamInterface<SessionEndCase> {};

// The player picks "No picture" (as Ctrl+0 does), then the session manager saves the session:
// the settings are saved and the game goes on. Then the session ends (the manager's quit, or a
// signal): no clean-up of the older files, no message.
TEST_P(SessionEndTest, TheSessionManagersSaveSavesAsAQuitAndTheEndSkipsTheCleanUp) {
    const SessionEndCase& c = GetParam();
    const std::string olderFolder = ConfigHome() + "/com.orvanel.zentrobel";
    std::filesystem::create_directories(olderFolder);
    WriteFile(MakerFolder() + "/Zentrobel Prefs.txt", "old");
    SessionEndApp& a = Start<SessionEndApp>();
    a.dontSave = c.dontSave;
    QObject endsWithTheTest;  // an end left over from a run that ended early goes with it
    std::string prefsWhileRunning = "(not read)";
    bool olderFolderWhileRunning = !c.dontSave;
    QTimer::singleShot(0, [&] {
        a.SelectBgPict_Action(0);
        EXPECT_TRUE(fw::testing::RequestSessionSave());
        fw::testing::ProcessEvents();
        prefsWhileRunning = Exists(CurrentPrefs()) ? ReadFile(CurrentPrefs()) : "(none)";
        olderFolderWhileRunning = Exists(olderFolder);
        EXPECT_EQ(fw::testing::SessionEnds(), std::vector<fw::testing::SessionEnd>{});
        QTimer::singleShot(0, &endsWithTheTest, c.end);
    });
    QTimer safety;
    safety.callOnTimeout([] { QCoreApplication::exit(99); });
    safety.start(30000);

    EXPECT_EQ(a.Run(), 0);
    EXPECT_EQ(prefsWhileRunning, c.prefsAfter ? c.prefsAfter : "(none)");
    EXPECT_EQ(olderFolderWhileRunning, !c.dontSave);
    EXPECT_EQ(fw::testing::SessionEnds(), std::vector<fw::testing::SessionEnd>{c.ended});
    if (c.prefsAfter)
        EXPECT_EQ(ReadFile(CurrentPrefs()), c.prefsAfter);
    else
        EXPECT_FALSE(Exists(PrefsFolder()));
    EXPECT_EQ(Exists(olderFolder), !c.dontSave);
    EXPECT_EQ(ReadFile(MakerFolder() + "/Zentrobel Prefs.txt"), "old");
    EXPECT_FALSE(Exists(TrashFiles() + "/Zentrobel Prefs.txt"));
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
    EXPECT_EQ(a.closeEvents, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SessionEndTest,
    ::testing::Values(SessionEndCase{"SavingThenManagersQuit", false, "1\n0\n1\n0\n1\n0\n12\n", QuitByManager, {0, true}},
                      SessionEndCase{"NotSavingThenManagersQuit", true, nullptr, QuitByManager, {0, true}},
                      SessionEndCase{"SavingThenSignal", false, "1\n0\n1\n0\n1\n0\n12\n", HangUp, {SIGHUP, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a save before it (a logout that offers only a local save, or none), the session
// manager's end saves the settings all the same, and leaves the older files and their message
// for the next quit: nobody would be there to answer it.
TEST_F(SessionEndFixture, TheSessionManagersQuitWithoutASaveSavesAndSkipsTheCleanUp) {
    WriteFile(MakerFolder() + "/Zentrobel Prefs.txt", "old");
    SessionEndApp& a = Start<SessionEndApp>();
    QTimer::singleShot(0, [&a] { a.SelectBgPict_Action(0); fw::testing::RequestSessionQuit(); });
    QTimer safety;
    safety.callOnTimeout([] { QCoreApplication::exit(99); });
    safety.start(30000);

    EXPECT_EQ(a.Run(), 0);
    EXPECT_EQ(a.closeEvents, 0);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<fw::testing::SessionEnd>{{0, true}}));
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n0\n1\n0\n1\n0\n12\n");
    EXPECT_EQ(ReadFile(MakerFolder() + "/Zentrobel Prefs.txt"), "old");
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
}

}  // namespace
