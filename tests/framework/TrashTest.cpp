// Moves into the freedesktop trash, in temporary folders: the notes, copies across file
// systems, the trash of another file system, names claimed at the same moment, and the stop at
// the program's end.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include "framework/Core.h"
#include "framework/Files.h"
#include "framework/Testing.h"
#include "tests/framework/FilesFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TextFiles.h"
#include "tests/support/TinyDisk.h"

namespace {

using testfiles::Age;
using testfiles::FaultyFileSystem;
using testfiles::Names;
using testfiles::ReadFile;
using testfiles::TinyDisk;
using testfiles::WriteFile;
using Op = FaultyFileSystem::Op;

class TrashTest : public FilesTest {};

TEST_F(TrashTest, MoveToTrashRecordsWhereItCameFromAndRefusesANameClash) {
    fw::FolderItem folder = root.Child("Orvanel");
    folder.CreateFolder();
    const fw::FolderItem file = folder.Child("Plumdrop Prefs.txt");
    WriteFile(file.Path(), "first");
    file.MoveToTrash();
    EXPECT_FALSE(file.Exists());
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    EXPECT_EQ(ReadFile(trash.Child("files").Child("Plumdrop Prefs.txt").Path()), "first");
    const std::string info = ReadFile(trash.Child("info").Child("Plumdrop Prefs.txt.trashinfo").Path());
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    EXPECT_NE(info.find("Orvanel/Plumdrop%20Prefs.txt\n"), std::string::npos) << info;
    EXPECT_NE(info.find("DeletionDate="), std::string::npos) << info;

    // The same name again: refused, and the item stays where it is.
    WriteFile(file.Path(), "second");
    EXPECT_THROW(file.MoveToTrash(), fw::IOException);
    EXPECT_EQ(ReadFile(file.Path()), "second");
    EXPECT_EQ(ReadFile(trash.Child("files").Child("Plumdrop Prefs.txt").Path()), "first");

    // An emptied folder follows.
    file.Remove();
    folder.MoveToTrash();
    EXPECT_FALSE(folder.Exists());
    EXPECT_TRUE(trash.Child("files").Child("Orvanel").IsFolder());
    EXPECT_THROW(folder.MoveToTrash(), fw::IOException);  // nothing there any more
}

// Whole seconds of the system clock, which also dates the trash notes.
std::time_t SecondsNow() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

// The info file as the freedesktop trash has it: the original absolute path URL-encoded (UTF-8,
// "/" kept) and the local deletion time without a zone.
TEST_F(TrashTest, TrashInfoEncodesThePathAndDatesTheDeletion) {
    const std::pair<const char*, const char*> names[] = {
        {"Ztb9 Prefs.txt", "Ztb9%20Prefs.txt"},
        {"Größe 100%.txt", "Gr%C3%B6%C3%9Fe%20100%25.txt"},
        {"a#b?c&d=e+f.txt", "a%23b%3Fc%26d%3De%2Bf.txt"},
        {"plain-name_1.txt", "plain-name_1.txt"},
    };
    const fw::FolderItem folder = root.Child("Orvanel Ä");
    folder.CreateFolder();
    const std::string encodedFolder = QUrl::toPercentEncoding(QString::fromStdString(folder.Path()), "/").toStdString();
    ASSERT_NE(encodedFolder.find("Orvanel%20%C3%84"), std::string::npos);
    const QRegularExpression date("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$");
    for (const auto& [name, encoded] : names) {
        SCOPED_TRACE(name);
        const fw::FolderItem file = folder.Child(name);
        WriteFile(file.Path(), "x");
        const std::time_t before = SecondsNow();
        file.MoveToTrash();
        const std::time_t after = SecondsNow();
        const fw::FolderItem trash = fw::SpecialFolder::Trash();
        EXPECT_EQ(ReadFile(trash.Child("files").Child(name).Path()), "x");
        const QStringList lines =
            QString::fromStdString(ReadFile(trash.Child("info").Child(std::string(name) + ".trashinfo").Path()))
                .split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], "[Trash Info]");
        EXPECT_EQ(lines[1].toStdString(), "Path=" + encodedFolder + "/" + encoded);
        EXPECT_TRUE(date.match(lines[2]).hasMatch()) << lines[2].toStdString();
        const std::time_t when = QDateTime::fromString(lines[2].mid(13), Qt::ISODate).toSecsSinceEpoch();
        EXPECT_GE(when, before);
        EXPECT_LE(when, after);
    }
}

// A trash note that cannot be written whole: the item stays where it is, and no note is left.
TEST_F(TrashTest, ATrashNoteThatCannotBeWrittenKeepsTheItem) {
    for (Op op : {Op::Write, Op::Sync, Op::Close}) {
        SCOPED_TRACE(int(op));
        const fw::FolderItem file = root.Child("Orvanel").Child("Plumdrop Prefs.txt");
        root.Child("Orvanel").CreateFolder();
        WriteFile(file.Path(), "old");
        FaultyFileSystem faults;
        faults.FailOn(op, ENOSPC, ".trashinfo");
        EXPECT_THROW(file.MoveToTrash(), fw::IOException);
        EXPECT_EQ(ReadFile(file.Path()), "old");
        EXPECT_EQ(fw::SpecialFolder::Trash().Child("files").Count(), 0);
        EXPECT_EQ(fw::SpecialFolder::Trash().Child("info").Count(), 0);
    }
}

TEST_F(TrashTest, ATrashNoteOnAFullDiskKeepsTheItem) {
    // Item and trash on one full tmpfs, so that the note is the first thing to need room.
    TinyDisk disk(root.Child("disk").Path());
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
    setenv("XDG_DATA_HOME", (tmp.path() + "/disk/data").toUtf8().constData(), 1);
    const fw::FolderItem file = root.Child("disk").Child("Orvanel").Child("Plumdrop Prefs.txt");
    file.Parent()->CreateFolder();
    WriteFile(file.Path(), "old");
    fw::SpecialFolder::Trash().Child("info").CreateFolder();
    fw::SpecialFolder::Trash().Child("files").CreateFolder();
    disk.Fill();
    EXPECT_THROW(file.MoveToTrash(), fw::IOException);
    EXPECT_EQ(ReadFile(file.Path()), "old");
    EXPECT_EQ(fw::SpecialFolder::Trash().Child("files").Count(), 0);
    EXPECT_EQ(fw::SpecialFolder::Trash().Child("info").Count(), 0);
}

// A folder moved to a trash on another file system. Whatever fails, every file stays whole in
// at least one place: where it was, or in the trash's complete copy.
struct CrossDeviceCase {
    const char* name;
    std::function<void(FaultyFileSystem&)> faults;
    bool moves;           // MoveToTrash succeeds
    bool originalWhole;   // everything still where it was
    bool copyInTrash;     // a complete copy (with its note) in the trash
};
void PrintTo(const CrossDeviceCase& c, std::ostream* os) { *os << c.name; }

class CrossDeviceTest : public FilesTest, public ::testing::WithParamInterface<CrossDeviceCase> {
protected:
    const std::vector<std::string> files = {"1.txt", "2/3.txt", "2/4.txt", "5.txt"};
    std::string Content(const std::string& name) { return "content of " + name; }
    fw::FolderItem MakeTree() {
        const fw::FolderItem folder = root.Child("config").Child("Orvanel");
        for (const auto& name : files) {
            fw::FolderItem(folder.Path() + "/" + name).Parent()->CreateFolder();
            WriteFile(folder.Path() + "/" + name, Content(name));
        }
        return folder;
    }
};

TEST_P(CrossDeviceTest, NoFileIsEverLost) {
    const CrossDeviceCase& c = GetParam();
    const fw::FolderItem folder = MakeTree();
    const std::string copy = fw::SpecialFolder::Trash().Child("files").Child("Orvanel").Path();
    const std::string note = fw::SpecialFolder::Trash().Child("info").Child("Orvanel.trashinfo").Path();
    bool moved = false;
    {
        FaultyFileSystem faults;
        faults.FailOn(Op::Rename, EXDEV, "config/Orvanel");  // only a copy can get there
        c.faults(faults);
        try {
            folder.MoveToTrash();
            moved = true;
        } catch (const fw::IOException&) {
        }
    }
    EXPECT_EQ(moved, c.moves);
    int whereItWas = 0, inTrash = 0;
    for (const auto& name : files) {
        SCOPED_TRACE(name);
        const bool here = ReadFile(folder.Path() + "/" + name) == Content(name);
        const bool there = ReadFile(copy + "/" + name) == Content(name);
        EXPECT_TRUE(here || there);
        whereItWas += here;
        inTrash += there;
    }
    EXPECT_EQ(whereItWas == int(files.size()), c.originalWhole);
    EXPECT_EQ(inTrash == int(files.size()), c.copyInTrash);
    EXPECT_EQ(fw::FolderItem(note).Exists(), c.copyInTrash);
    // No copy under a temporary name is left, whole or not.
    EXPECT_EQ(Names(fw::SpecialFolder::Trash().Child("files").Path()),
              c.copyInTrash ? std::vector<std::string>{"Orvanel"} : std::vector<std::string>{});
    if (c.moves) {
        EXPECT_FALSE(folder.Exists());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossDeviceTest,
    ::testing::Values(
        CrossDeviceCase{"CopyThenRemove", [](FaultyFileSystem&) {}, true, false, true},
        // The removal stops at "2/3.txt" after "1.txt" went: the copy is the only whole one.
        CrossDeviceCase{"UndeletablePartKeepsTheCopy",
                        [](FaultyFileSystem& f) { f.FailOn(Op::RemoveFile, EPERM, "config/Orvanel/2/3.txt"); }, false,
                        false, true},
        CrossDeviceCase{"UndeletableFolderKeepsTheCopy",
                        [](FaultyFileSystem& f) { f.FailOn(Op::RemoveFolder, EPERM, "config/Orvanel/2"); }, false,
                        false, true},
        // Nothing of the original went: the copy goes again and the item stays whole.
        CrossDeviceCase{"FirstPartUndeletableKeepsTheItem",
                        [](FaultyFileSystem& f) { f.FailOn(Op::RemoveFile, EPERM, "config/Orvanel/1.txt"); },
                        false, true, false},
        CrossDeviceCase{"FullTrashKeepsTheItem",
                        [](FaultyFileSystem& f) { f.FailOn(Op::Write, ENOSPC, "/2/4.txt"); },
                        false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A kill in the middle of a copy into the trash leaves the cut copy under a temporary name, never
// under the item's (which would block every later move of it); the next move removes the cut
// copy and moves the item whole.
TEST_F(TrashTest, ACopyKilledMidwayIsNotTakenForTheItem) {
    const fw::FolderItem folder = root.Child("config").Child("Orvanel");
    folder.Child("sub").CreateFolder();
    const std::string big(300 * 1024, 'x');  // copied in several writes
    WriteFile(folder.Child("a.txt").Path(), "a");
    WriteFile(folder.Child("sub").Child("big.bin").Path(), big);
    const fw::FolderItem files = fw::SpecialFolder::Trash().Child("files");
    ASSERT_TRUE(testfiles::KillAMoveMidway(folder, "/sub/big.bin"));

    EXPECT_FALSE(folder.TrashHoldsItsName());
    EXPECT_EQ(files.Count(), 1);  // the cut copy
    EXPECT_EQ(ReadFile(folder.Child("sub").Child("big.bin").Path()), big);

    {
        FaultyFileSystem faults;
        faults.FailOn(Op::Rename, EXDEV, folder.Path());
        EXPECT_NO_THROW(folder.MoveToTrash());
    }
    EXPECT_FALSE(folder.Exists());
    EXPECT_EQ(Names(files.Path()), std::vector<std::string>{"Orvanel"});
    EXPECT_EQ(ReadFile(files.Child("Orvanel").Child("sub").Child("big.bin").Path()), big);
}

// A move removes the copies that moves of this program left cut short in the trash, but neither
// one while another move is at work there (it may be that move's own), nor an item the trash
// holds under such a name (it has its note), nor anything of another program or of the user that
// merely looks like a cut copy.
TEST_F(TrashTest, AMoveRemovesOnlyThisProgramsCutCopies) {
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    const fw::FolderItem files = trash.Child("files");
    const fw::FolderItem cutItem = root.Child("cut").Child("big.bin");
    cutItem.Parent()->CreateFolder();
    WriteFile(cutItem.Path(), std::string(300 * 1024, 'x'));
    ASSERT_TRUE(testfiles::KillAMoveMidway(cutItem));
    const std::vector<std::string> left = Names(files.Path());
    ASSERT_EQ(left.size(), 1u);
    const std::string cut = left[0];
    ASSERT_NE(cut.find("partial-copy-"), std::string::npos) << cut;

    // The same form of name as an item of the trash, with its note; other programs' and the
    // user's look-alikes, without notes.
    const std::string item = cut.substr(0, cut.size() - 6) + "Zz99Yy";
    WriteFile(files.Child(item).Path(), "mine");
    WriteFile(trash.Child("info").Child(item + ".trashinfo").Path(), "[Trash Info]\nPath=/home/me/x\n");
    const std::vector<std::string> lookAlikes = {".partial-copy-Ab12Cd", ".Other-partial-copy-Ab12Cd",
                                                 "partial-copy-Ab12Cd", cut.substr(1)};
    for (const auto& name : lookAlikes) WriteFile(files.Child(name).Child("sub").Child("half").Path(), "x");

    auto move = [&](const std::string& name) {
        const fw::FolderItem file = root.Child("config").Child(name);
        WriteFile(file.Path(), name);
        FaultyFileSystem faults;
        faults.FailOn(Op::Rename, EXDEV, "/config/");
        file.MoveToTrash();
    };
    // Another move at work holds the trash's folder.
    const int copying = open(files.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(copying, LOCK_SH), 0);
    move("a.txt");
    EXPECT_TRUE(files.Child(cut).Exists());
    close(copying);
    move("b.txt");
    EXPECT_FALSE(files.Child(cut).Exists());
    EXPECT_EQ(ReadFile(files.Child(item).Path()), "mine");
    for (const auto& name : lookAlikes) EXPECT_EQ(ReadFile(files.Child(name).Path() + "/sub/half"), "x") << name;
    EXPECT_EQ(ReadFile(files.Child("b.txt").Path()), "b.txt");
}

// A real read-only subfolder, as an ordinary user (root could delete it): the move across file
// systems is refused before anything is copied.
TEST_F(TrashTest, AReadOnlySubfolderKeepsTheFolderWhereItIs) {
    const fw::FolderItem folder = root.Child("config").Child("Orvanel");
    folder.Child("locked").CreateFolder();
    WriteFile(folder.Child("a.txt").Path(), "a");
    WriteFile(folder.Child("locked").Child("b.txt").Path(), "b");
    fw::SpecialFolder::Trash().CreateFolder();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.path().toStdString()))
        chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
    chmod(tmp.path().toUtf8().constData(), 0777);
    chmod(folder.Child("locked").Path().c_str(), 0555);
    FaultyFileSystem faults;
    faults.FailOn(Op::Rename, EXDEV, "/Trash/files/");
    const bool refused = AsNobody([&] {
        try {
            folder.MoveToTrash();
        } catch (const fw::IOException&) {
            return true;
        }
        return false;
    });
    chmod(folder.Child("locked").Path().c_str(), 0777);
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadFile(folder.Child("a.txt").Path()), "a");
    EXPECT_EQ(ReadFile(folder.Child("locked").Child("b.txt").Path()), "b");
    EXPECT_FALSE(fw::SpecialFolder::Trash().Child("files").Child("Orvanel").Exists());
}

// An item on another file system goes to that file system's own trash, by a rename: the
// shared "$topdir/.Trash/$uid" when ".Trash" is a sticky folder, else "$topdir/.Trash-$uid".
// That trash is made on the first move; a name the user's own trash holds does not count.
// The note gives the path from the top of that file system.
struct TopTrashCase {
    const char* name;
    int sharedMode;  // of "$topdir/.Trash"; 0 = none
    bool shared;     // the shared one is used
};
void PrintTo(const TopTrashCase& c, std::ostream* os) { *os << c.name; }
class TopTrashTest : public FilesTest, public ::testing::WithParamInterface<TopTrashCase> {};

TEST_P(TopTrashTest, AnItemOnAnotherFileSystemGoesToItsOwnTrash) {
    const TopTrashCase& c = GetParam();
    const std::string mount = root.Child("volume").Path();
    TinyDisk disk(mount, "1m");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
    if (c.sharedMode) {
        ASSERT_EQ(mkdir((mount + "/.Trash").c_str(), 0777), 0);
        chmod((mount + "/.Trash").c_str(), c.sharedMode);
    }
    fw::SpecialFolder::Trash().Child("files").Child("Orvanel").CreateFolder();
    const fw::FolderItem folder = fw::FolderItem(mount).Child("Orvanel");
    folder.Child("sub").CreateFolder();
    WriteFile(folder.Child("sub").Child("x.txt").Path(), "x");
    struct stat before {};
    stat(folder.Child("sub").Child("x.txt").Path().c_str(), &before);

    EXPECT_FALSE(folder.TrashHoldsItsName());
    folder.MoveToTrash();

    const std::string uid = std::to_string(geteuid());
    const std::string trash = c.shared ? mount + "/.Trash/" + uid : mount + "/.Trash-" + uid;
    struct stat after {};
    ASSERT_EQ(stat((trash + "/files/Orvanel/sub/x.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // renamed, not copied
    EXPECT_FALSE(folder.Exists());
    EXPECT_EQ(ReadFile(trash + "/info/Orvanel.trashinfo").rfind("[Trash Info]\nPath=Orvanel\nDeletionDate=", 0), 0u)
        << ReadFile(trash + "/info/Orvanel.trashinfo");
    EXPECT_TRUE(fw::SpecialFolder::Trash().Child("files").Child("Orvanel").IsFolder());
    EXPECT_FALSE(fw::SpecialFolder::Trash().Child("info").Exists());
    struct stat st {};
    stat(trash.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The same name again: that trash holds it now.
    folder.CreateFolder();
    EXPECT_TRUE(folder.TrashHoldsItsName());
    EXPECT_THROW(folder.MoveToTrash(), fw::IOException);
    EXPECT_TRUE(folder.Exists());
}

INSTANTIATE_TEST_SUITE_P(Trashes, TopTrashTest,
                         ::testing::Values(TopTrashCase{"OwnTrash", 0, false},
                                           TopTrashCase{"SharedStickyTrash", 01777, true},
                                           TopTrashCase{"SharedTrashWithoutStickyBit", 0777, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A note in "info" whose item is not in "files" (a stop at the wrong moment, long ago) holds no
// name.
TEST_F(TrashTest, ANoteWithoutItsItemDoesNotBlockTheName) {
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    trash.Child("info").CreateFolder();
    WriteFile(trash.Child("info").Child("Old.txt.trashinfo").Path(),
             "[Trash Info]\nPath=/elsewhere/Old.txt\nDeletionDate=2020-01-01T00:00:00\n");
    Age(trash.Child("info").Child("Old.txt.trashinfo").Path());
    const fw::FolderItem file = root.Child("Old.txt");
    WriteFile(file.Path(), "mine");
    EXPECT_FALSE(file.TrashHoldsItsName());
    file.MoveToTrash();
    EXPECT_EQ(ReadFile(trash.Child("files").Child("Old.txt").Path()), "mine");
    const std::string note = ReadFile(trash.Child("info").Child("Old.txt.trashinfo").Path());
    EXPECT_NE(note.find("Path=" + file.Path() + "\n"), std::string::npos) << note;
    // With its item there, the name is held.
    WriteFile(file.Path(), "again");
    EXPECT_TRUE(file.TrashHoldsItsName());
    EXPECT_THROW(file.MoveToTrash(), fw::IOException);
}

// A note without its item may be another move's that is still at work (of another run, or of
// another program), or one that a stopped move left. It is never taken over while it may be in
// use: the item then goes under the next free name, "<stem>.2<ext>" and so on, with a note of its
// own. A note is taken for a leftover, and the item keeps its name, once it is old and no move of
// this program is at work in the trash, or when it names this very item.
struct ClaimCase {
    const char* name;
    const char* item;                 // the name of the item that moves
    std::vector<std::string> notes;   // in the trash without their items, noting other files
    std::vector<std::string> items;   // in the trash without notes
    bool old;                         // the notes are an hour old
    bool moveAtWork;                  // another move holds the trash's folder
    bool notesThisItem;               // the notes name the item that moves
    const char* expected;             // the name it gets in the trash
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }
class TrashNoteClaimTest : public FilesTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TrashNoteClaimTest, AMoveNeverTakesANoteThatMayBeInUse) {
    const ClaimCase& c = GetParam();
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    const fw::FolderItem file = root.Child("config").Child("Orvanel").Child(c.item);
    WriteFile(file.Path(), "mine");
    const std::string foreign = "[Trash Info]\nPath=/elsewhere/x\nDeletionDate=2020-01-01T00:00:00\n";
    const std::string ownEarlier = "[Trash Info]\nPath=" +
                                   QUrl::toPercentEncoding(QString::fromStdString(file.Path()), "/").toStdString() +
                                   "\nDeletionDate=2020-01-01T00:00:00\n";
    const std::string& noted = c.notesThisItem ? ownEarlier : foreign;
    for (const auto& name : c.notes) {
        const std::string note = trash.Child("info").Child(name + ".trashinfo").Path();
        WriteFile(note, noted);
        if (c.old) Age(note);
    }
    for (const auto& name : c.items) WriteFile(trash.Child("files").Child(name).Path(), "someone else's");
    trash.Child("files").CreateFolder();
    const int copying = open(trash.Child("files").Path().c_str(), O_RDONLY | O_DIRECTORY);
    if (c.moveAtWork) {
        ASSERT_EQ(flock(copying, LOCK_SH), 0);
    }

    EXPECT_FALSE(file.TrashHoldsItsName());
    file.MoveToTrash();
    close(copying);

    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(ReadFile(trash.Child("files").Child(c.expected).Path()), "mine");
    const std::string own = ReadFile(trash.Child("info").Child(std::string(c.expected) + ".trashinfo").Path());
    EXPECT_NE(own.find("/Orvanel/" + QUrl::toPercentEncoding(c.item).toStdString() + "\nDeletionDate=20"),
              std::string::npos)
        << own;
    EXPECT_EQ(own.find("2020-01-01"), std::string::npos) << own;
    // The other notes and items stay as they were.
    for (const auto& name : c.notes) {
        if (name != c.expected) {
            EXPECT_EQ(ReadFile(trash.Child("info").Child(name + ".trashinfo").Path()), noted) << name;
        }
    }
    for (const auto& name : c.items) EXPECT_EQ(ReadFile(trash.Child("files").Child(name).Path()), "someone else's");
}

INSTANTIATE_TEST_SUITE_P(
    Notes, TrashNoteClaimTest,
    ::testing::Values(
        ClaimCase{"NoNote", "Plumdrop Prefs.txt", {}, {}, false, false, false, "Plumdrop Prefs.txt"},
        ClaimCase{"RecentNote", "Plumdrop Prefs.txt", {"Plumdrop Prefs.txt"}, {}, false, false, false,
                  "Plumdrop Prefs.2.txt"},
        ClaimCase{"OldNote", "Plumdrop Prefs.txt", {"Plumdrop Prefs.txt"}, {}, true, false, false,
                  "Plumdrop Prefs.txt"},
        ClaimCase{"OldNoteWhileAnotherMoveIsAtWork", "Plumdrop Prefs.txt", {"Plumdrop Prefs.txt"}, {}, true, true,
                  false, "Plumdrop Prefs.2.txt"},
        ClaimCase{"RecentNoteOfThisItem", "Plumdrop Prefs.txt", {"Plumdrop Prefs.txt"}, {}, false, false, true,
                  "Plumdrop Prefs.txt"},
        ClaimCase{"RecentNoteOfThisItemWhileAnotherMoveIsAtWork", "Plumdrop Prefs.txt", {"Plumdrop Prefs.txt"}, {},
                  false, true, true, "Plumdrop Prefs.2.txt"},
        ClaimCase{"NextNameNotedToo", "Plumdrop Prefs.txt", {"Plumdrop Prefs.txt", "Plumdrop Prefs.2.txt"}, {}, false,
                  false, false, "Plumdrop Prefs.3.txt"},
        ClaimCase{"NextNameHeldByAnItem", "Plumdrop Prefs.txt", {"Plumdrop Prefs.txt"}, {"Plumdrop Prefs.2.txt"},
                  false, false, false, "Plumdrop Prefs.3.txt"},
        ClaimCase{"HiddenName", ".DS_Store", {".DS_Store"}, {}, false, false, false, ".DS_Store.2"},
        ClaimCase{"NameWithoutExtension", "Orvanel", {"Orvanel"}, {}, false, false, false, "Orvanel.2"},
        ClaimCase{"NameWithTwoPoints", "Zentrobel.ztb_prefs.txt", {"Zentrobel.ztb_prefs.txt"}, {}, false, false,
                  false, "Zentrobel.ztb_prefs.2.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opens once; waits are bounded only so that a failing test ends instead of hanging.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    bool IsOpen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return open_;
    }
    bool Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        return opened_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Which of two racing moves the calling thread is: 1 or 2.
thread_local int mover = 0;

// Two runs quitting at once, each with its own settings folder and one trash, move their older
// files of one name (across file systems, or by a rename): the first pauses once its note is
// made, the second then runs up to its last step, and either finishes first. Whoever wins, every
// note in the trash keeps its own file, and no file is lost.
struct RaceCase {
    const char* name;
    bool acrossFileSystems;
    bool firstFinishesFirst;
};
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }
class TrashRaceTest : public FilesTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(TrashRaceTest, EachNoteKeepsItsOwnFile) {
    const RaceCase& c = GetParam();
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    const fw::FolderItem first = root.Child("run1").Child("Orvanel").Child("Plumdrop Prefs.txt");
    const fw::FolderItem second = root.Child("run2").Child("Orvanel").Child("Plumdrop Prefs.txt");
    std::map<std::string, std::string> contents = {{first.Path(), std::string(200 * 1024, '1')},
                                                   {second.Path(), std::string(50 * 1024, '2')}};
    for (const auto& [path, content] : contents) WriteFile(path, content);

    Gate firstPaused, secondAtItsLastStep, firstDone;
    FaultyFileSystem faults;
    if (c.acrossFileSystems) faults.FailOn(Op::Rename, EXDEV, "/Orvanel/");
    // The first pauses at its first write of the copy, or at the rename of its item.
    faults.Before(c.acrossFileSystems ? Op::Write : Op::Rename, c.acrossFileSystems ? "partial-copy-" : "run1/",
                  [&](const std::string&) {
                      if (mover != 1 || firstPaused.IsOpen()) return;
                      firstPaused.Open();
                      secondAtItsLastStep.Wait();
                  });
    // The second's last step: the copy or the item takes its name in the trash.
    faults.Before(Op::Rename, c.acrossFileSystems ? "partial-copy-" : "run2/", [&](const std::string&) {
        if (mover != 2 || !c.firstFinishesFirst) return;
        secondAtItsLastStep.Open();
        firstDone.Wait();
    });
    auto run = [](int which, const fw::FolderItem& file, bool& moved, Gate* done) {
        mover = which;
        try {
            file.MoveToTrash();
            moved = true;
        } catch (const fw::IOException&) {
        }
        if (done) done->Open();
    };
    bool firstMoved = false, secondMoved = false;
    std::thread one(run, 1, std::cref(first), std::ref(firstMoved), &firstDone);
    EXPECT_TRUE(firstPaused.Wait());
    std::thread two(run, 2, std::cref(second), std::ref(secondMoved), nullptr);
    if (!c.firstFinishesFirst) {
        two.join();
        secondAtItsLastStep.Open();
    }
    one.join();
    if (two.joinable()) two.join();

    EXPECT_TRUE(firstMoved);
    EXPECT_TRUE(secondMoved);
    // Every note names the file it sits beside.
    for (const auto& noteName : Names(trash.Child("info").Path())) {
        SCOPED_TRACE(noteName);
        const std::string note = ReadFile(trash.Child("info").Child(noteName).Path());
        const QRegularExpressionMatch path = QRegularExpression("\nPath=([^\n]*)\n").match(QString::fromStdString(note));
        ASSERT_TRUE(path.hasMatch()) << note;
        const std::string original = QUrl::fromPercentEncoding(path.captured(1).toUtf8()).toStdString();
        ASSERT_EQ(contents.count(original), 1u) << original;
        const std::string item = noteName.substr(0, noteName.size() - std::string(".trashinfo").size());
        EXPECT_TRUE(ReadFile(trash.Child("files").Child(item).Path()) == contents[original]) << original;
    }
    // Each file is in one place only, whole.
    for (const auto& [path, content] : contents) {
        EXPECT_FALSE(fw::FolderItem(path).Exists()) << path;
    }
    EXPECT_EQ(Names(trash.Child("files").Path()),
              (std::vector<std::string>{"Plumdrop Prefs.2.txt", "Plumdrop Prefs.txt"}));
    EXPECT_EQ(Names(trash.Child("info").Path()),
              (std::vector<std::string>{"Plumdrop Prefs.2.txt.trashinfo", "Plumdrop Prefs.txt.trashinfo"}));
}

INSTANTIATE_TEST_SUITE_P(Races, TrashRaceTest,
                         ::testing::Values(RaceCase{"CopiesFirstFinishesFirst", true, true},
                                           RaceCase{"CopiesSecondFinishesFirst", true, false},
                                           RaceCase{"RenamesFirstFinishesFirst", false, true},
                                           RaceCase{"RenamesSecondFinishesFirst", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lets the moves into the trash work again when a test that stopped them ends.
struct ResumesTrashCopies {
    ~ResumesTrashCopies() { fw::testing::ResumeTrashCopies(); }
};

// A program that is ending stops a copy into the trash midway: the move fails and leaves
// everything as it was (no cut copy, no note, the original whole), and no later move starts,
// not even a rename, until the program is told to go on (which only tests do).
TEST_F(TrashTest, AStoppedCopyLeavesEverythingAsItWas) {
    const ResumesTrashCopies resume;
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    const fw::FolderItem file = root.Child("config").Child("Orvanel").Child("Plumdrop Prefs.txt");
    const fw::FolderItem other = root.Child("config").Child("Zentrobel Prefs.txt");
    const std::string big(600 * 1024, 'x');
    WriteFile(file.Path(), big);
    WriteFile(other.Path(), "other");
    {
        FaultyFileSystem faults;
        faults.FailOn(Op::Rename, EXDEV, "/Orvanel/");
        faults.Before(Op::Write, "partial-copy-", [](const std::string&) { fw::StopTrashCopies(); });
        EXPECT_THROW(file.MoveToTrash(), fw::IOException);
    }
    EXPECT_EQ(ReadFile(file.Path()), big);
    EXPECT_EQ(Names(trash.Child("files").Path()), std::vector<std::string>{});
    EXPECT_EQ(Names(trash.Child("info").Path()), std::vector<std::string>{});

    EXPECT_THROW(other.MoveToTrash(), fw::IOException);
    EXPECT_EQ(ReadFile(other.Path()), "other");
    EXPECT_EQ(Names(trash.Child("info").Path()), std::vector<std::string>{});

    fw::testing::ResumeTrashCopies();
    other.MoveToTrash();
    EXPECT_EQ(ReadFile(trash.Child("files").Child("Zentrobel Prefs.txt").Path()), "other");
}

// A move waits while another run tidies up the trash (which holds its folder exclusively); a
// stop ends that wait too, so that the program's end is not held up.
TEST_F(TrashTest, AStopEndsAMovesWaitForTheTrash) {
    const ResumesTrashCopies resume;
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    const fw::FolderItem file = root.Child("config").Child("Orvanel").Child("Plumdrop Prefs.txt");
    WriteFile(file.Path(), "old");
    trash.Child("files").CreateFolder();
    const int tidying = open(trash.Child("files").Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(tidying, LOCK_EX), 0);
    Gate atTheTrash;
    FaultyFileSystem faults;
    faults.FailOn(Op::Rename, EXDEV, "/Orvanel/");
    // The trash's "info" folder is made just before the move asks for the trash.
    faults.Before(Op::MakeFolder, "/Trash/info", [&](const std::string&) { atTheTrash.Open(); });
    auto move = std::async(std::launch::async, [&] {
        try {
            file.MoveToTrash();
            return true;
        } catch (const fw::IOException&) {
            return false;
        }
    });
    EXPECT_TRUE(atTheTrash.Wait());
    fw::StopTrashCopies();
    const bool ended = move.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    close(tidying);  // an unbounded wait ends here, so that the test does
    EXPECT_TRUE(ended);
    EXPECT_FALSE(move.get());
    EXPECT_EQ(ReadFile(file.Path()), "old");
    EXPECT_EQ(Names(trash.Child("files").Path()), std::vector<std::string>{});
    EXPECT_EQ(Names(trash.Child("info").Path()), std::vector<std::string>{});
}

}  // namespace
