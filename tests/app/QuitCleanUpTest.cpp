// The quit: older preference files of the maker's folder go to the trash, the settings are
// saved, and one message tells about the move.
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "framework/Testing.h"

using namespace apptest;

namespace {

const std::vector<std::string> kOlderNames = {"Zentrobel.ztb_prefs", "Plumdrop.ztb_prefs", "Plumdrop Prefs.txt",
                                              "Zentrobel Prefs.txt", ".DS_Store"};
const std::string kMovedMessage = "Older Preferences files has been moved to the Trash. It is save to empty now.";

void PutOlderFiles() {
    for (const auto& name : kOlderNames) WriteFile(MakerFolder() + "/" + name, "old " + name);
}

bool InTrash(const std::string& name) {
    return Exists(TrashFiles() + "/" + name) && Exists(TrashInfo() + "/" + name + ".trashinfo");
}

class QuitTest : public AppTest {
protected:
    // Quits as the program does; the message box records whether the settings were saved by then.
    void Quit() {
        PlumdropApp& a = Open();
        fw::testing::SetModalHandler([this](fw::testing::ModalEvent&) { savedBeforeMessage = Exists(CurrentPrefs()); });
        a.Event_Close();
    }
    bool savedBeforeMessage = false;
};

TEST_F(QuitTest, OlderFilesAndTheEmptiedFolderGoToTheTrash) {
    PutOlderFiles();
    Quit();
    for (const auto& name : kOlderNames) {
        EXPECT_TRUE(InTrash(name)) << name;
        EXPECT_EQ(ReadFile(TrashFiles() + "/" + name), "old " + name);
    }
    EXPECT_TRUE(InTrash("Orvanel"));
    EXPECT_FALSE(Exists(MakerFolder()));
    EXPECT_NE(ReadFile(TrashInfo() + "/Orvanel.trashinfo").find("Path=" + MakerFolder()), std::string::npos);
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{kMovedMessage});
    EXPECT_TRUE(savedBeforeMessage);
}

TEST_F(QuitTest, ANameTheTrashHoldsStaysAndSoDoesTheFolder) {
    PutOlderFiles();
    WriteFile(TrashFiles() + "/.DS_Store", "someone else's");
    Quit();
    EXPECT_EQ(ReadFile(MakerFolder() + "/.DS_Store"), "old .DS_Store");
    EXPECT_EQ(ReadFile(TrashFiles() + "/.DS_Store"), "someone else's");
    for (size_t i = 0; i + 1 < kOlderNames.size(); ++i) EXPECT_TRUE(InTrash(kOlderNames[i])) << kOlderNames[i];
    EXPECT_FALSE(Exists(TrashFiles() + "/Orvanel"));
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{kMovedMessage});
}

TEST_F(QuitTest, AnItemThatCannotMoveStaysAndTheOthersStillGo) {
    PutOlderFiles();
    // A stale trash record of that name makes its move fail.
    WriteFile(TrashInfo() + "/Plumdrop.ztb_prefs.trashinfo", "[Trash Info]\n");
    ::testing::internal::CaptureStderr();
    Quit();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Plumdrop.ztb_prefs"), std::string::npos) << errors;
    EXPECT_EQ(ReadFile(MakerFolder() + "/Plumdrop.ztb_prefs"), "old Plumdrop.ztb_prefs");
    for (const auto& name : kOlderNames) {
        if (name != "Plumdrop.ztb_prefs") {
            EXPECT_TRUE(InTrash(name)) << name;
        }
    }
    EXPECT_TRUE(Exists(MakerFolder()));
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n2\n1\n0\n1\n0\n12\n");
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{kMovedMessage});
}

TEST_F(QuitTest, OtherFilesKeepTheFolder) {
    PutOlderFiles();
    WriteFile(MakerFolder() + "/Notes.txt", "mine");
    Quit();
    for (const auto& name : kOlderNames) EXPECT_TRUE(InTrash(name)) << name;
    EXPECT_EQ(ReadFile(MakerFolder() + "/Notes.txt"), "mine");
    EXPECT_EQ(fw::testing::Messages().size(), 1u);
}

TEST_F(QuitTest, AnEmptyMakerFolderAloneMoves) {
    std::filesystem::create_directories(MakerFolder());
    Quit();
    EXPECT_TRUE(InTrash("Orvanel"));
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{kMovedMessage});
}

TEST_F(QuitTest, NoMakerFolderMovesNothingAndSaves) {
    Quit();
    EXPECT_FALSE(Exists(TrashFiles()) && !std::filesystem::is_empty(TrashFiles()));
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n2\n1\n0\n1\n0\n12\n");
}

TEST_F(QuitTest, TheTrashHoldingOrvanelKeepsTheFolder) {
    PutOlderFiles();
    std::filesystem::create_directories(TrashFiles() + "/Orvanel");
    Quit();
    EXPECT_TRUE(Exists(MakerFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(MakerFolder()));
    EXPECT_EQ(fw::testing::Messages().size(), 1u);
}

TEST_F(QuitTest, ASecondRunMovesNothing) {
    PutOlderFiles();
    Quit();
    CloseAllWindows();
    fw::testing::ClearModalLog();
    Quit();
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{});
}

// With the disk-image notice's "Don't save preferences" ticked.
class NoSaveApp : public PlumdropApp {
protected:
    bool DontSavePrefs() const override { return true; }
};

TEST_F(QuitTest, NotSavingWritesNothingAndRemovesAnEmptyOlderPreferenceFolder) {
    const std::string olderFolder = ConfigHome() + "/com.orvanel.zentrobel";
    std::filesystem::create_directories(olderFolder);
    WriteFile(MakerFolder() + "/.DS_Store", "x");
    PlumdropApp& a = Open<NoSaveApp>();
    a.Event_Close();
    EXPECT_FALSE(Exists(PrefsFolder()));
    EXPECT_FALSE(Exists(olderFolder));
    EXPECT_TRUE(InTrash(".DS_Store"));
    EXPECT_EQ(fw::testing::Messages().size(), 1u);
}

TEST_F(QuitTest, NotSavingKeepsAnOlderPreferenceFolderThatHoldsSomething) {
    const std::string olderFolder = ConfigHome() + "/com.orvanel.zentrobel";
    WriteFile(olderFolder + "/keep", "x");
    WriteFile(CurrentPrefs(), "1\n1\n0\n0\n1\n0\n12\n");
    PlumdropApp& a = Open<NoSaveApp>();
    a.Prefs[0] = 2;
    a.Event_Close();
    EXPECT_TRUE(Exists(olderFolder + "/keep"));
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n1\n0\n0\n1\n0\n12\n");
}

}  // namespace
