// The end of the session (logout, a signal): the settings are saved as at quit, the disk-image
// notice's answer included, while the older files and their message wait for the next quit.
#include <QCoreApplication>
#include <QTimer>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "framework/Testing.h"

using namespace apptest;

namespace {

struct SessionEndCase {
    const char* name;
    bool dontSave;            // the disk-image notice's "Don't save preferences"
    const char* prefsAfter;   // nullptr: no file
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

class SessionEndTest : public AppTest, public ::testing::WithParamInterface<SessionEndCase> {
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

// The player picks "No picture" (as Ctrl+0 does), then the session manager asks to save.
TEST_P(SessionEndTest, TheSessionManagersRequestSavesAsAQuitWithoutTheCleanUp) {
    const SessionEndCase& c = GetParam();
    const std::string olderFolder = ConfigHome() + "/com.orvanel.zentrobel";
    std::filesystem::create_directories(olderFolder);
    WriteFile(MakerFolder() + "/Zentrobel Prefs.txt", "old");
    SessionEndApp& a = Start<SessionEndApp>();
    a.dontSave = c.dontSave;
    QTimer::singleShot(0, [&] {
        a.SelectBgPict_Action(0);
        fw::testing::RequestSessionSave();
    });
    QTimer safety;
    safety.callOnTimeout([] { QCoreApplication::exit(99); });
    safety.start(30000);

    EXPECT_EQ(a.Run(), 0);
    EXPECT_EQ(fw::testing::SessionEnds(), (std::vector<fw::testing::SessionEnd>{{0, true}}));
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

INSTANTIATE_TEST_SUITE_P(Answers, SessionEndTest,
                         ::testing::Values(SessionEndCase{"Saving", false, "1\n0\n1\n0\n1\n0\n12\n"},
                                           SessionEndCase{"NotSaving", true, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
