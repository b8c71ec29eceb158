// The quit: older preference files of the maker's folder go to the trash, the settings are
// saved, and one message tells about the move.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "framework/Testing.h"
#include "tests/support/FileFaults.h"

using namespace apptest;
using testfiles::Age;
using testfiles::Names;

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

// A trash note that cannot be written (a full disk): that item stays where it is, the others
// still go, and the message tells only of what really moved.
struct NoteFailureCase {
    const char* name;
    std::vector<std::string> failing;  // names whose note cannot be written
    bool message;
};
void PrintTo(const NoteFailureCase& c, std::ostream* os) { *os << c.name; }
class NoteFailureTest : public QuitTest, public ::testing::WithParamInterface<NoteFailureCase> {};

TEST_P(NoteFailureTest, ItemsWithoutANoteStay) {
    const NoteFailureCase& c = GetParam();
    PutOlderFiles();
    testfiles::FaultyFileSystem faults;
    for (const auto& name : c.failing)
        faults.FailOn(testfiles::FaultyFileSystem::Op::Write, ENOSPC, "/" + name + ".trashinfo");
    ::testing::internal::CaptureStderr();
    Quit();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    for (const auto& name : kOlderNames) {
        SCOPED_TRACE(name);
        const bool fails = std::find(c.failing.begin(), c.failing.end(), name) != c.failing.end();
        EXPECT_EQ(InTrash(name), !fails);
        EXPECT_EQ(Exists(TrashInfo() + "/" + name + ".trashinfo"), !fails);
        if (fails) {
            EXPECT_EQ(ReadFile(MakerFolder() + "/" + name), "old " + name);
            EXPECT_NE(errors.find(name), std::string::npos) << errors;
        }
    }
    EXPECT_TRUE(Exists(MakerFolder()));
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n2\n1\n0\n1\n0\n12\n");
    const std::vector<std::string> expected = c.message ? std::vector<std::string>{kMovedMessage}
                                                        : std::vector<std::string>{};
    EXPECT_EQ(fw::testing::Messages(), expected);
}

INSTANTIATE_TEST_SUITE_P(Notes, NoteFailureTest,
                         ::testing::Values(NoteFailureCase{"OneNoteFails", {"Plumdrop.ztb_prefs"}, true},
                                           NoteFailureCase{"EveryNoteFails", kOlderNames, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A note left in the trash without its item (a stop at the wrong moment, long ago) does not hold
// the name: the item moves, and the note is its own afterwards.
TEST_F(QuitTest, AStaleTrashNoteDoesNotBlockTheMove) {
    PutOlderFiles();
    WriteFile(TrashInfo() + "/Plumdrop.ztb_prefs.trashinfo", "[Trash Info]\nPath=/gone\n");
    Age(TrashInfo() + "/Plumdrop.ztb_prefs.trashinfo");
    Quit();
    for (const auto& name : kOlderNames) EXPECT_TRUE(InTrash(name)) << name;
    const std::string note = ReadFile(TrashInfo() + "/Plumdrop.ztb_prefs.trashinfo");
    EXPECT_NE(note.find("Path=" + MakerFolder() + "/Plumdrop.ztb_prefs\n"), std::string::npos) << note;
    EXPECT_TRUE(InTrash("Orvanel"));
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{kMovedMessage});
}

// A note of that name that another move may still be using (another run quitting at the same
// moment) is left alone: the older file goes to the trash under the next free name, with a note
// of its own.
TEST_F(QuitTest, ANoteInUseGivesTheItemTheNextName) {
    PutOlderFiles();
    const std::string theirs = "[Trash Info]\nPath=/home/other/Plumdrop.ztb_prefs\nDeletionDate=2026-01-01T00:00:00\n";
    WriteFile(TrashInfo() + "/Plumdrop.ztb_prefs.trashinfo", theirs);
    Quit();
    EXPECT_EQ(ReadFile(TrashInfo() + "/Plumdrop.ztb_prefs.trashinfo"), theirs);
    EXPECT_FALSE(Exists(TrashFiles() + "/Plumdrop.ztb_prefs"));
    EXPECT_TRUE(InTrash("Plumdrop.2.ztb_prefs"));
    EXPECT_EQ(ReadFile(TrashFiles() + "/Plumdrop.2.ztb_prefs"), "old Plumdrop.ztb_prefs");
    EXPECT_NE(ReadFile(TrashInfo() + "/Plumdrop.2.ztb_prefs.trashinfo").find("Path=" + MakerFolder() + "/Plumdrop.ztb_prefs\n"),
              std::string::npos);
    EXPECT_TRUE(InTrash("Orvanel"));
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{kMovedMessage});
}

// A copy into the trash that a kill cut short is left under a temporary name of the program's
// own; the next quit that moves something removes it, while a look-alike of another program or
// of the user stays. A quit that moves nothing leaves the trash alone.
TEST_F(QuitTest, ACutCopyLeftInTheTrashIsRemovedByTheNextMove) {
    const std::string big = ConfigHome() + "/elsewhere/big.bin";
    WriteFile(big, std::string(300 * 1024, 'x'));
    ASSERT_TRUE(testfiles::KillAMoveMidway(fw::FolderItem(big)));
    const std::vector<std::string> cut = Names(TrashFiles());
    ASSERT_EQ(cut.size(), 1u);
    const std::string lookAlike = TrashFiles() + "/.partial-copy-Ab12Cd/Plumdrop Prefs.txt";
    WriteFile(lookAlike, "someone else's");

    Quit();
    EXPECT_TRUE(Exists(TrashFiles() + "/" + cut[0]));
    CloseAllWindows();

    PutOlderFiles();
    Quit();
    EXPECT_FALSE(Exists(TrashFiles() + "/" + cut[0]));
    EXPECT_EQ(ReadFile(lookAlike), "someone else's");
    EXPECT_TRUE(InTrash("Plumdrop Prefs.txt"));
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
