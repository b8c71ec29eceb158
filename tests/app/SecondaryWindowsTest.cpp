// The About window from the Help menu, and the disk-image notice at the end of start-up with
// its answer read at quit.
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Menu.h"
#include "framework/Menu.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"
#include "tests/support/WidgetProbe.h"
#include "windows/AboutWindow.h"
#include "windows/DataWindow.h"
#include "windows/DmgWndw.h"

using namespace apptest;

namespace {

fw::MenuItem& Item(const char* name) {
    fw::MenuItem* item = Menu::Instance().Find(name);
    if (!item) throw std::runtime_error(std::string("no menu item ") + name);
    return *item;
}

TEST_F(AppTest, HelpAboutOpensTheAboutWindowAndTheBoardWaits) {
    PlumdropApp& a = Open();
    ASSERT_TRUE(a.ProgrammIstAktiv);
    EXPECT_FALSE(Item("AboutKvt").Trigger());
    AboutWindow* about = fw::FindOpenWindow<AboutWindow>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_FALSE(a.ProgrammIstAktiv);

    // A second About brings the same window forward; so does its Window menu item.
    Fenster1::Instance().Show();
    a.EnableMenuItems();
    EXPECT_TRUE(Item("WndwAboutItem").Visible());
    EXPECT_FALSE(Item("WndwAboutItem").Trigger());
    EXPECT_EQ(fw::WindowAt(0), about);
    const int open = fw::WindowCount();
    Item("AboutKvt").Trigger();
    EXPECT_EQ(fw::WindowCount(), open);

    about->AboutOK().Push();
    EXPECT_TRUE(a.ProgrammIstAktiv);
    a.EnableMenuItems();
    EXPECT_FALSE(Item("WndwAboutItem").Visible());
}

// The Window menu's item brings its window back also when the player has minimized it.
TEST_F(AppTest, DataWindowItemBringsBackAMinimizedWindow) {
    PlumdropApp& a = Open();
    Item("WndwDataItem").Trigger();
    DataWindow* data = fw::FindOpenWindow<DataWindow>();
    ASSERT_NE(data, nullptr);
    QWidget* widget = WidgetOf(*data);
    ASSERT_NE(widget, nullptr);
    widget->showMinimized();
    ASSERT_TRUE(widget->isMinimized());
    a.EnableMenuItems();
    EXPECT_FALSE(Item("WndwDataItem").Trigger());
    EXPECT_FALSE(widget->isMinimized());
    EXPECT_TRUE(data->Visible());
    EXPECT_EQ(fw::FindOpenWindow<DataWindow>(), data);
}

const std::string kNoticeShown = "window: Started from a disk image";
const std::string kMovedMessage = "Older Preferences files has been moved to the Trash. It is save to empty now.";

// The program runs from a folder named Plumdrop that the file system calls a mount root.
class DiskImageTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        volume = (std::filesystem::path(ConfigHome()).parent_path() / "media" / "player" / "Plumdrop").string();
        std::filesystem::create_directories(volume);
        DmgWndwModule::DmgWndwVar = {false, false};
        const std::string root = volume;
        DmgWndwModule::SetFolderFacts(DmgWndwModule::FolderFacts{
            [root] { return std::optional<fw::FolderItem>(fw::FolderItem(root)); },
            [root](const fw::FolderItem& f) { return f.Path() == root; }});
    }
    void TearDown() override {
        AppTest::TearDown();
        DmgWndwModule::SetFolderFacts(std::nullopt);
        DmgWndwModule::DmgWndwVar = {false, false};
    }

    // Starts the program; the notice is answered with the box ticked or not, then closed
    // `withOk` or through its title bar.
    PlumdropApp& StartAndAnswer(bool tick, bool withOk) {
        fw::testing::SetModalHandler([tick, withOk](fw::testing::ModalEvent& e) {
            auto* notice = dynamic_cast<DmgWndw*>(e.window);
            if (!notice) return;
            notice->CheckBox1().SetValue(tick);
            if (withOk)
                notice->PushButton1().Push();
            else
                CloseLikeTheWindowManager(*notice);
        });
        PlumdropApp& a = Open();
        fw::testing::SetModalHandler(nullptr);
        return a;
    }

    std::string volume;
};

// The notice comes last, over a board that is set up with its new game begun.
TEST_F(DiskImageTest, NoticeComesAfterTheNewGame) {
    bool mainWindowOpen = false, active = false;
    std::string turn;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent&) {
        mainWindowOpen = fw::FindOpenWindow<Fenster1>() != nullptr;
        active = App::Instance().ProgrammIstAktiv;
        turn = App::Instance().ZentroDran;
    });
    Open();
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{kNoticeShown});
    EXPECT_TRUE(mainWindowOpen);
    EXPECT_TRUE(active);
    EXPECT_EQ(turn, "Blau");
}

// Ticked and confirmed: the preference file stays as it was, the older files still go to the
// trash with their message, and an empty older preference folder is removed.
TEST_F(DiskImageTest, TickedAndOkLeavesThePreferenceFileUntouched) {
    const std::string before = "1\n1\n0\n0\n1\n0\n12\n";
    WriteFile(CurrentPrefs(), before);
    WriteFile(MakerFolder() + "/Zentrobel Prefs.txt", "old");
    const std::string olderFolder = ConfigHome() + "/com.orvanel.zentrobel";
    std::filesystem::create_directories(olderFolder);
    PlumdropApp& a = StartAndAnswer(true, true);
    EXPECT_TRUE(DmgWndwModule::DmgWndwVar[1]);
    a.Prefs[0] = 0;
    a.Wndwsize = 1;
    a.Event_Close();
    EXPECT_EQ(ReadFile(CurrentPrefs()), before);
    EXPECT_TRUE(Exists(TrashFiles() + "/Zentrobel Prefs.txt"));
    EXPECT_FALSE(Exists(MakerFolder()));
    EXPECT_FALSE(Exists(olderFolder));
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{kMovedMessage});
}

// Without a file before, none is made.
TEST_F(DiskImageTest, TickedAndOkWritesNoFile) {
    StartAndAnswer(true, true).Event_Close();
    EXPECT_FALSE(Exists(PrefsFolder()));
}

// Closed through the title bar, or confirmed unticked: the settings are saved as always.
TEST_F(DiskImageTest, OtherAnswersSaveAsUsual) {
    struct Case {
        const char* what;
        bool tick, withOk;
    };
    for (const Case& c : {Case{"ticked, closed", true, false}, Case{"unticked, OK", false, true}}) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        PlumdropApp& a = StartAndAnswer(c.tick, c.withOk);
        EXPECT_FALSE(DmgWndwModule::DmgWndwVar[1]);
        a.Event_Close();
        EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n2\n1\n0\n1\n0\n12\n");
        CloseAllWindows();
    }
}

}  // namespace
