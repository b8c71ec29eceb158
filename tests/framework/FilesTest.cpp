// Folder items, the freedesktop trash and the atomic text file writer, in temporary folders.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "framework/Core.h"
#include "framework/Files.h"
#include "framework/Testing.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TextFiles.h"

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = fw::FolderItem(tmp.path().toStdString());
        setenv("XDG_DATA_HOME", (tmp.path() + "/data").toUtf8().constData(), 1);
        setenv("XDG_CONFIG_HOME", (tmp.path() + "/config").toUtf8().constData(), 1);
    }
    void TearDown() override {
        // By the path's bytes: QTemporaryDir leaves names behind that are not UTF-8.
        std::error_code ignored;
        std::filesystem::remove_all(root.Path(), ignored);
    }
    QTemporaryDir tmp;
    fw::FolderItem root;
};

TEST_F(FilesTest, SpecialFoldersFollowTheXdgVariables) {
    EXPECT_EQ(fw::SpecialFolder::ApplicationData().Path(), root.Path() + "/config");
    EXPECT_EQ(fw::SpecialFolder::Trash().Path(), root.Path() + "/data/Trash");
    EXPECT_TRUE(fw::SpecialFolder::ApplicationFolder().IsFolder());
}

TEST_F(FilesTest, FolderItemsNameTheirPartsAndCreateParents) {
    fw::FolderItem deep = root.Child("a").Child("b").Child("c");
    EXPECT_EQ(deep.Name(), "c");
    EXPECT_EQ(deep.Parent()->Path(), root.Path() + "/a/b");
    EXPECT_FALSE(deep.Exists());
    deep.CreateFolder();
    EXPECT_TRUE(deep.IsFolder());
    EXPECT_TRUE(deep.IsWriteable());
    EXPECT_EQ(root.Child("a").Count(), 1);
    EXPECT_FALSE(fw::FolderItem("/").Parent().has_value());
    EXPECT_TRUE(fw::FolderItem("/").IsVolumeRoot());
    EXPECT_FALSE(deep.IsVolumeRoot());
    // A non-empty folder is not removed; an empty one is.
    EXPECT_THROW(root.Child("a").Remove(), fw::IOException);
    deep.Remove();
    EXPECT_FALSE(deep.Exists());
    EXPECT_THROW(deep.Remove(), fw::IOException);
    // A file where a folder should go.
    WriteFile(root.Child("file").Path(), "x");
    EXPECT_THROW(root.Child("file").Child("sub").CreateFolder(), fw::IOException);
    EXPECT_EQ(root.Child("file").Count(), 0);
}

bool AsNobody(const std::function<bool()>& body);

// A folder that cannot be listed is never counted as empty (it might be moved or removed as
// such). As root every folder can be listed, so this runs as an ordinary user.
TEST_F(FilesTest, AFolderThatCannotBeListedIsNotEmpty) {
    const fw::FolderItem folder = root.Child("closed");
    folder.CreateFolder();
    WriteFile(folder.Child("mine.txt").Path(), "x");
    chmod(tmp.path().toUtf8().constData(), 0777);
    chmod(folder.Path().c_str(), 0300);
    const bool threw = AsNobody([&] {
        try {
            return folder.Count() < 0;
        } catch (const fw::IOException&) {
            return true;
        }
    });
    chmod(folder.Path().c_str(), 0700);
    EXPECT_TRUE(threw);
}

TEST_F(FilesTest, TextStreamsReadLinesAndWriteAtomically) {
    const fw::FolderItem file = root.Child("prefs").Child("Ztb10 Prefs.txt");
    {
        auto out = fw::TextOutputStream::Create(file);  // makes the missing folder
        out->WriteLine("1");
        out->WriteLine("2");
        out->Close();
    }
    EXPECT_EQ(ReadFile(file.Path()), "1\n2\n");

    // Until Close nothing replaces the old file; without Close it stays as it was.
    {
        auto out = fw::TextOutputStream::Create(file);
        out->WriteLine("half");
        EXPECT_EQ(ReadFile(file.Path()), "1\n2\n");
    }
    EXPECT_EQ(ReadFile(file.Path()), "1\n2\n");
    EXPECT_EQ(root.Child("prefs").Count(), 1);  // no temporary left behind

    WriteFile(file.Path(), "7\r\n\r\nlast");
    auto in = fw::TextInputStream::Open(file);
    std::vector<std::string> lines;
    while (auto line = in->ReadLine()) lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"7", "", "last"}));

    EXPECT_THROW(fw::TextInputStream::Open(root.Child("missing.txt")), fw::IOException);
    EXPECT_THROW(fw::TextInputStream::Open(root.Child("prefs")), fw::IOException);
}

// Lines end in LF, CR LF or CR alone (older files of other systems), in any mix.
TEST_F(FilesTest, LinesEndInLfCrLfOrCrAlone) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"1\n2\n", {"1", "2"}},
        {"1\r\n2\r\n", {"1", "2"}},
        {"1\r2\r", {"1", "2"}},
        {"1\r2", {"1", "2"}},
        {"1\r\r\n\n3\r\n\r", {"1", "", "", "3", ""}},
        {"\r", {""}},
    };
    const fw::FolderItem file = root.Child("lines.txt");
    for (const auto& [content, expected] : cases) {
        SCOPED_TRACE(QByteArray::fromStdString(content).toPercentEncoding().toStdString());
        WriteFile(file.Path(), content);
        auto in = fw::TextInputStream::Open(file);
        std::vector<std::string> lines;
        while (auto line = in->ReadLine()) lines.push_back(*line);
        EXPECT_EQ(lines, expected);
    }
    // A CR that the limit leaves last still ends its line; what follows the limit is absent.
    WriteFile(file.Path(), "1\r22\r\n3\r");
    auto in = fw::TextInputStream::Open(file, 5);
    EXPECT_EQ(in->ReadLine(), "1");
    EXPECT_EQ(in->ReadLine(), "22");
    EXPECT_EQ(in->ReadLine(), std::nullopt);
}

TEST_F(FilesTest, AFailedWriteThrowsAndLeavesTheOldFile) {
    // A folder in the file's place, and a file in a folder's place.
    root.Child("taken").CreateFolder();
    EXPECT_THROW(fw::TextOutputStream::Create(root.Child("taken")), fw::IOException);
    WriteFile(root.Child("plain").Path(), "old");
    EXPECT_THROW(fw::TextOutputStream::Create(root.Child("plain").Child("x.txt")), fw::IOException);
    EXPECT_EQ(ReadFile(root.Child("plain").Path()), "old");
}

// Runs `body` in a child process as the unprivileged user "nobody" (root writes anywhere);
// true when it returned true there.
bool AsNobody(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FilesTest, AnUnwritableFolderThrowsAndLeavesTheOldFile) {
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    fw::FolderItem locked = root.Child("locked");
    locked.CreateFolder();
    const fw::FolderItem file = locked.Child("prefs.txt");
    WriteFile(file.Path(), "old");
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                        QFile::ReadGroup | QFile::ExeGroup;
    QFile::setPermissions(QString::fromStdString(locked.Path()), readOnly);
    const bool threw = AsNobody([&] {
        try {
            auto out = fw::TextOutputStream::Create(file);
            out->WriteLine("new");
            out->Close();
        } catch (const fw::IOException&) {
            return true;
        }
        return false;
    });
    QFile::setPermissions(QString::fromStdString(locked.Path()), readOnly | QFile::WriteOwner);
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadFile(file.Path()), "old");
    EXPECT_EQ(locked.Count(), 1);
}

TEST_F(FilesTest, MoveToTrashRecordsWhereItCameFromAndRefusesANameClash) {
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

// Sets a file's modification time `seconds` into the past, as a leftover of an earlier run has.
void Age(const std::string& path, int seconds = 3600);

// The info file as the freedesktop trash has it: the original absolute path URL-encoded (UTF-8,
// "/" kept) and the local deletion time without a zone.
TEST_F(FilesTest, TrashInfoEncodesThePathAndDatesTheDeletion) {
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


// --- no file of the player is ever lost -----------------------------------------------------

using testfiles::FaultyFileSystem;
using testfiles::TinyDisk;
using Op = FaultyFileSystem::Op;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteLines(const fw::FolderItem& file, const std::vector<std::string>& lines) {
    auto out = fw::TextOutputStream::Create(file);
    for (const auto& line : lines) out->WriteLine(line);
    out->Close();
}

// A save that fails at any step (a full disk as the system reports it at write, sync or close
// time, or a replacement that fails) throws, keeps the old file as it was and leaves no
// temporary file. The real full disk needs a tmpfs, which only root may mount.
struct SaveFault {
    const char* name;
    Op op;  // the injected failure; ignored for the real disk
    int error;
    bool realDisk;
};
void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.name; }

class FullDiskTest : public FilesTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(FullDiskTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    const SaveFault& c = GetParam();
    const std::string folder = root.Child("prefs").Path();
    std::optional<TinyDisk> disk;
    std::optional<FaultyFileSystem> faults;
    if (c.realDisk) {
        disk.emplace(folder);
        if (!disk->Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
    }
    const fw::FolderItem file = root.Child("prefs").Child("Ztb10 Prefs.txt");
    WriteLines(file, {"1", "2", "1", "0", "1", "0", "12"});
    const std::string old = ReadFile(file.Path());
    if (c.realDisk) {
        disk->Fill();
    } else {
        faults.emplace();
        faults->FailOn(c.op, c.error, "Ztb10 Prefs.txt");
    }

    EXPECT_THROW(WriteLines(file, {"1", "0", "0", "1", "2", "1", "12"}), fw::IOException);
    EXPECT_EQ(ReadFile(file.Path()), old);
    std::vector<std::string> expected = {"Ztb10 Prefs.txt"};
    if (c.realDisk) expected = {"Ztb10 Prefs.txt", "filler"};
    EXPECT_EQ(Names(folder), expected);
    if (faults) {
        EXPECT_GT(faults->Failures(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FullDiskTest,
                         ::testing::Values(SaveFault{"RealFullTmpfs", Op::Write, 0, true},
                                           SaveFault{"WriteNoSpace", Op::Write, ENOSPC, false},
                                           SaveFault{"SyncIoError", Op::Sync, EIO, false},
                                           SaveFault{"CloseNoSpace", Op::Close, ENOSPC, false},
                                           SaveFault{"ReplaceFails", Op::Rename, EACCES, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trash note that cannot be written whole: the item stays where it is, and no note is left.
TEST_F(FilesTest, ATrashNoteThatCannotBeWrittenKeepsTheItem) {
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

TEST_F(FilesTest, ATrashNoteOnAFullDiskKeepsTheItem) {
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
TEST_F(FilesTest, ACopyKilledMidwayIsNotTakenForTheItem) {
    const fw::FolderItem folder = root.Child("config").Child("Orvanel");
    folder.Child("sub").CreateFolder();
    const std::string big(300 * 1024, 'x');  // copied in several writes
    WriteFile(folder.Child("a.txt").Path(), "a");
    WriteFile(folder.Child("sub").Child("big.bin").Path(), big);
    const fw::FolderItem files = fw::SpecialFolder::Trash().Child("files");
    auto moveAcrossFileSystems = [&](bool killMidway) {
        FaultyFileSystem faults;
        faults.FailOn(Op::Rename, EXDEV, "config/Orvanel");
        if (killMidway) faults.KillOn(Op::Write, "/sub/big.bin");
        folder.MoveToTrash();
    };
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        moveAcrossFileSystems(true);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    EXPECT_FALSE(folder.TrashHoldsItsName());
    EXPECT_EQ(files.Count(), 1);  // the cut copy
    EXPECT_EQ(ReadFile(folder.Child("sub").Child("big.bin").Path()), big);

    EXPECT_NO_THROW(moveAcrossFileSystems(false));
    EXPECT_FALSE(folder.Exists());
    EXPECT_EQ(Names(files.Path()), std::vector<std::string>{"Orvanel"});
    EXPECT_EQ(ReadFile(files.Child("Orvanel").Child("sub").Child("big.bin").Path()), big);
}

// Moves `item` across file systems in a child process that is killed in the middle of the copy,
// as a player's kill would stop the program; false when the child was not killed there.
bool KillAMoveMidway(const fw::FolderItem& item) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        FaultyFileSystem faults;
        faults.FailOn(Op::Rename, EXDEV, item.Path());
        faults.KillOn(Op::Write, "partial-copy-");
        try {
            item.MoveToTrash();
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A move removes the copies that moves of this program left cut short in the trash, but neither
// one while another move is at work there (it may be that move's own), nor an item the trash
// holds under such a name (it has its note), nor anything of another program or of the user that
// merely looks like a cut copy.
TEST_F(FilesTest, AMoveRemovesOnlyThisProgramsCutCopies) {
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    const fw::FolderItem files = trash.Child("files");
    const fw::FolderItem cutItem = root.Child("cut").Child("big.bin");
    cutItem.Parent()->CreateFolder();
    WriteFile(cutItem.Path(), std::string(300 * 1024, 'x'));
    ASSERT_TRUE(KillAMoveMidway(cutItem));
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
TEST_F(FilesTest, AReadOnlySubfolderKeepsTheFolderWhereItIs) {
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
TEST_F(FilesTest, ANoteWithoutItsItemDoesNotBlockTheName) {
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
class NoteClaimFilesTest : public FilesTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(NoteClaimFilesTest, AMoveNeverTakesANoteThatMayBeInUse) {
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
    Notes, NoteClaimFilesTest,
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
class TrashRaceFilesTest : public FilesTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(TrashRaceFilesTest, EachNoteKeepsItsOwnFile) {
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

INSTANTIATE_TEST_SUITE_P(Races, TrashRaceFilesTest,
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
TEST_F(FilesTest, AStoppedCopyLeavesEverythingAsItWas) {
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
TEST_F(FilesTest, AStopEndsAMovesWaitForTheTrash) {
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

// A failure tells the system's own reason: a read-only file system is not "Permission denied".
// The real one is a tmpfs mounted again read-only (root only); the injected one runs everywhere.
struct ReasonCase {
    const char* name;
    std::function<void(const fw::FolderItem& folder)> act;  // on a folder holding "Ztb10 Prefs.txt"
    bool realDisk;
    const char* readOnly = "/volume";  // injected: where the file system is read-only
};
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }
class ReasonFilesTest : public FilesTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(ReasonFilesTest, AReadOnlyFileSystemIsToldAsSuch) {
    const ReasonCase& c = GetParam();
    const fw::FolderItem folder = root.Child("volume");
    std::optional<TinyDisk> disk;
    std::optional<FaultyFileSystem> faults;
    if (c.realDisk) {
        disk.emplace(folder.Path());
        if (!disk->Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
    }
    folder.Child("sub").CreateFolder();
    WriteFile(folder.Child("Ztb10 Prefs.txt").Path(), "old");
    if (c.realDisk) {
        ASSERT_TRUE(disk->MakeReadOnly());
    } else {
        faults.emplace();
        faults->FailOn(Op::Access, EROFS, c.readOnly);
        faults->FailOn(Op::Rename, EXDEV, "/volume");
    }
    try {
        c.act(folder);
        ADD_FAILURE() << "no failure";
    } catch (const fw::IOException& e) {
        EXPECT_NE(std::string(e.what()).find(std::strerror(EROFS)), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(folder.Child("Ztb10 Prefs.txt").Path()), "old");
}

const auto kSaveOverAFile = [](const fw::FolderItem& folder) {
    WriteLines(folder.Child("Ztb10 Prefs.txt"), {"new"});
};
const auto kMoveAFileToTheTrash = [](const fw::FolderItem& folder) { folder.Child("Ztb10 Prefs.txt").MoveToTrash(); };
const auto kMoveAFolderToTheTrash = [](const fw::FolderItem& folder) { folder.Child("sub").MoveToTrash(); };

INSTANTIATE_TEST_SUITE_P(Reasons, ReasonFilesTest,
                         ::testing::Values(ReasonCase{"SaveOverAFile", kSaveOverAFile, false},
                                           ReasonCase{"SaveOverAFileOnARealDisk", kSaveOverAFile, true},
                                           ReasonCase{"MoveAFileAcrossFileSystems", kMoveAFileToTheTrash, false},
                                           ReasonCase{"MoveAFolderWithAReadOnlyPart", kMoveAFolderToTheTrash, false,
                                                      "/volume/sub"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only plain files are read (after following links); a pipe would block the reader for ever.
TEST_F(FilesTest, OnlyPlainFilesAreRead) {
    const std::string fifo = root.Child("fifo").Path();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    WriteFile(root.Child("plain").Path(), "1\n");
    ASSERT_EQ(symlink("plain", root.Child("link").Path().c_str()), 0);
    ASSERT_EQ(symlink("fifo", root.Child("linkToFifo").Path().c_str()), 0);
    EXPECT_TRUE(root.Child("plain").IsRegularFile());
    EXPECT_TRUE(root.Child("link").IsRegularFile());
    for (const char* name : {"fifo", "linkToFifo", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(root.Child(name).IsRegularFile());
        EXPECT_THROW(fw::TextInputStream::Open(root.Child(name)), fw::IOException);
    }
    EXPECT_FALSE(root.IsRegularFile());
    EXPECT_EQ(fw::TextInputStream::Open(root.Child("link"))->ReadLine(), "1");
}

// At most the limit is read; what lies beyond, and a line the limit cuts, are absent.
TEST_F(FilesTest, ReadingStopsAtTheLimit) {
    const fw::FolderItem file = root.Child("big");
    WriteFile(file.Path(), "1\n22\n" + std::string(100, '3') + "\n4\n");
    auto in = fw::TextInputStream::Open(file, 16);
    EXPECT_EQ(in->ReadLine(), "1");
    EXPECT_EQ(in->ReadLine(), "22");
    EXPECT_EQ(in->ReadLine(), std::nullopt);
    // A last line without a line end, within the limit, is whole.
    WriteFile(file.Path(), "1\n2");
    in = fw::TextInputStream::Open(file, 3);
    EXPECT_EQ(in->ReadLine(), "1");
    EXPECT_EQ(in->ReadLine(), "2");

    // A sparse file of 1 GiB without a line end reads as nothing.
    const fw::FolderItem sparse = root.Child("sparse");
    WriteFile(sparse.Path(), "");
    ASSERT_EQ(truncate(sparse.Path().c_str(), off_t(1) << 30), 0);
    in = fw::TextInputStream::Open(sparse, 4096);
    EXPECT_EQ(in->ReadLine(), std::nullopt);
}

// A stop during a save leaves "<name>.saving-XXXXXX" behind; the next successful save removes
// what it can tell is its own and no longer being written.
TEST_F(FilesTest, ASuccessfulSaveRemovesItsOwnLeftovers) {
    const fw::FolderItem folder = root.Child("prefs");
    folder.CreateFolder();
    const std::vector<std::string> others = {"Ztb10 Prefs.txt.bak", "Ztb10 Prefs.txt.saving-Ab12C",
                                             "Ztb10 Prefs.txt.saving-Ab12Cde", "Ztb9 Prefs.txt.saving-Ab12Cd",
                                             "Other.saving-Ab12Cd", "Ztb10 Prefs.txt.Ab12Cd",
                                             "Ztb10 Prefs.txt.saving-Busy12", "Ztb10 Prefs.txt.saving-Young1"};
    for (const auto& name : others) WriteFile(folder.Child(name).Path(), "keep");
    WriteFile(folder.Child("Ztb10 Prefs.txt.saving-Ab12Cd").Path(), "");
    WriteFile(folder.Child("Ztb10 Prefs.txt.saving-zzzzzz").Path(), "1\n");
    // Left by earlier runs, except the young one: another save may have only just made it.
    for (const auto& name : Names(folder.Path()))
        if (name != "Ztb10 Prefs.txt.saving-Young1") Age(folder.Child(name).Path());
    // Another save still writing its temporary file.
    const int busy = open(folder.Child("Ztb10 Prefs.txt.saving-Busy12").Path().c_str(), O_RDONLY);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);

    WriteLines(folder.Child("Ztb10 Prefs.txt"), {"1"});
    close(busy);
    std::vector<std::string> expected = others;
    expected.push_back("Ztb10 Prefs.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.Path()), expected);
}

// A settings file that is a link is followed: its target is rewritten and the link stays.
TEST_F(FilesTest, SavingThroughALinkRewritesItsTarget) {
    root.Child("mine").CreateFolder();
    root.Child("prefs").CreateFolder();
    WriteFile(root.Child("mine").Child("settings.txt").Path(), "old\n");
    chmod(root.Child("mine").Child("settings.txt").Path().c_str(), 0640);
    const fw::FolderItem link = root.Child("prefs").Child("Ztb10 Prefs.txt");
    ASSERT_EQ(symlink("../mine/settings.txt", link.Path().c_str()), 0);
    WriteLines(link, {"new"});
    EXPECT_EQ(ReadFile(root.Child("mine").Child("settings.txt").Path()), "new\n");
    struct stat st {};
    ASSERT_EQ(lstat(link.Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(link.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions
    EXPECT_EQ(Names(root.Child("mine").Path()), std::vector<std::string>{"settings.txt"});
}

// Folder names that are not UTF-8 are used byte for byte, never converted through text.
TEST_F(FilesTest, FolderNamesThatAreNotUtf8StayAsTheyAre) {
    const std::string config = tmp.path().toStdString() + "/conf\xff\xfe";
    const std::string data = tmp.path().toStdString() + "/data\xe9";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(fw::SpecialFolder::ApplicationData().Path(), config);
    EXPECT_EQ(fw::SpecialFolder::Trash().Path(), data + "/Trash");

    const fw::FolderItem folder = fw::SpecialFolder::ApplicationData().Child("Orvanel");
    const fw::FolderItem file = folder.Child("Gr\xf6\xdf" "e.txt");
    WriteLines(file, {"x"});
    EXPECT_EQ(ReadFile(config + "/Orvanel/Gr\xf6\xdf" "e.txt"), "x\n");
    EXPECT_EQ(file.Name(), "Gr\xf6\xdf" "e.txt");
    EXPECT_EQ(file.Parent()->Path(), config + "/Orvanel");
    EXPECT_TRUE(file.IsRegularFile());
    EXPECT_EQ(folder.Count(), 1);
    EXPECT_EQ(fw::TextInputStream::Open(file)->ReadLine(), "x");

    file.MoveToTrash();
    EXPECT_EQ(ReadFile(data + "/Trash/files/Gr\xf6\xdf" "e.txt"), "x\n");
    const std::string note = ReadFile(data + "/Trash/info/Gr\xf6\xdf" "e.txt.trashinfo");
    EXPECT_NE(note.find("conf%FF%FE/Orvanel/Gr%F6%DFe.txt\n"), std::string::npos) << note;
    EXPECT_EQ(Names(tmp.path().toStdString()), (std::vector<std::string>{"conf\xff\xfe", "data\xe9"}));
}

}  // namespace

namespace {

// Sets a file's modification time `seconds` into the past, as a leftover of an earlier run has.
void Age(const std::string& path, int seconds) {
    const timespec when[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), when, 0);
}

// The player's own copies beside the settings file, however much their names look like a
// temporary file of the writer, are never removed by a save.
TEST_F(FilesTest, ASaveKeepsThePlayersOwnCopies) {
    const fw::FolderItem folder = root.Child("prefs");
    folder.CreateFolder();
    const std::vector<std::string> copies = {"Ztb10 Prefs.txt.backup", "Ztb10 Prefs.txt.Copy01",
                                             "Ztb10 Prefs.txt.old123", "Ztb10 Prefs.txt.before"};
    for (const auto& name : copies) {
        WriteFile(folder.Child(name).Path(), "1\n2\n1\n0\n1\n0\n12\n");
        Age(folder.Child(name).Path());
    }
    WriteLines(folder.Child("Ztb10 Prefs.txt"), {"1"});
    std::vector<std::string> expected = copies;
    expected.push_back("Ztb10 Prefs.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.Path()), expected);
}

// A settings file the player made read-only is not replaced (the folder would allow it): the
// save fails and the file stays as it was, also when it is reached through a link.
TEST_F(FilesTest, AReadOnlySettingsFileIsNotReplaced) {
    for (const char* name : {"Ztb10 Prefs.txt", "link"}) {
        SCOPED_TRACE(name);
        const fw::FolderItem folder = root.Child("prefs");
        folder.CreateFolder();
        const fw::FolderItem file = folder.Child("Ztb10 Prefs.txt");
        WriteFile(file.Path(), "pinned\n");
        if (std::string(name) == "link") {
            std::filesystem::rename(file.Path(), root.Child("pinned.txt").Path());
            ASSERT_EQ(symlink("../pinned.txt", file.Path().c_str()), 0);
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.path().toStdString()))
            chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0444);
        chmod(tmp.path().toUtf8().constData(), 0777);
        const bool refused = AsNobody([&] {
            try {
                WriteLines(file, {"new"});
            } catch (const fw::IOException&) {
                return true;
            }
            return false;
        });
        EXPECT_TRUE(refused);
        EXPECT_EQ(ReadFile(file.Path()), "pinned\n");
        EXPECT_EQ(folder.Count(), 1);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::remove(root.Child("pinned.txt").Path());
    }
}

// Only a plain file is ever replaced by a save: a device, pipe or socket in its place, or behind
// a link (a link to /dev/null discards the settings), stays as it is, and nothing is left beside it.
struct NodeCase {
    const char* name;
    mode_t type;
    bool behindALink;
};
void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

// Makes a node of that type; false where the system does not let this test make one.
bool MakeNode(const std::string& path, mode_t type) {
    if (type == S_IFIFO) return mkfifo(path.c_str(), 0644) == 0;
    if (type == S_IFCHR) return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // a private /dev/null
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool made = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return made;
}

class SpecialNodeTest : public FilesTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(SpecialNodeTest, IsNeverReplacedBySaving) {
    const NodeCase& c = GetParam();
    const fw::FolderItem folder = root.Child("prefs");
    folder.CreateFolder();
    const fw::FolderItem file = folder.Child("Ztb10 Prefs.txt");
    const std::string node = c.behindALink ? folder.Child("node").Path() : file.Path();
    if (!MakeNode(node, c.type)) GTEST_SKIP() << "cannot make a " << c.name << " here (a device needs root)";
    if (c.behindALink) {
        ASSERT_EQ(symlink("node", file.Path().c_str()), 0);
    }
    struct stat before {};
    ASSERT_EQ(lstat(node.c_str(), &before), 0);

    EXPECT_THROW(WriteLines(file, {"1"}), fw::NotAPlainFileException);
    struct stat after {};
    ASSERT_EQ(lstat(node.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, c.type);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(Names(folder.Path()).size(), c.behindALink ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Nodes, SpecialNodeTest,
                         ::testing::Values(NodeCase{"Pipe", S_IFIFO, false}, NodeCase{"PipeBehindALink", S_IFIFO, true},
                                           NodeCase{"Socket", S_IFSOCK, false},
                                           NodeCase{"SocketBehindALink", S_IFSOCK, true},
                                           NodeCase{"Device", S_IFCHR, false},
                                           NodeCase{"DeviceBehindALink", S_IFCHR, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pipe that takes the file's place while the save is being written is not replaced either.
class PipeArrivesDuringTheSave : public fw::FileSystem {
public:
    explicit PipeArrivesDuringTheSave(std::string target) : target_(std::move(target)) {
        fw::testing::SetFileSystem(this);
    }
    ~PipeArrivesDuringTheSave() override { fw::testing::SetFileSystem(nullptr); }
    int Sync(int fd) override {
        std::filesystem::remove(target_);
        mkfifo(target_.c_str(), 0644);
        return fw::FileSystem::Sync(fd);
    }

private:
    std::string target_;
};

TEST_F(FilesTest, APipeThatArrivesDuringTheSaveIsNotReplaced) {
    const fw::FolderItem file = root.Child("prefs").Child("Ztb10 Prefs.txt");
    WriteLines(file, {"old"});
    {
        PipeArrivesDuringTheSave pipe(file.Path());
        EXPECT_THROW(WriteLines(file, {"new"}), fw::NotAPlainFileException);
    }
    struct stat st {};
    ASSERT_EQ(lstat(file.Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Names(root.Child("prefs").Path()), std::vector<std::string>{"Ztb10 Prefs.txt"});
}

// A save's clean-up of leftovers must not take the temporary file of another save that is
// running at the same moment (a second copy of the program quitting), at any step of it.
class SaveAtTheSameMoment : public fw::FileSystem {
public:
    enum class Step { JustCreated, AboutToReplace };
    SaveAtTheSameMoment(fw::FolderItem file, Step step) : file_(std::move(file)), step_(step) {
        fw::testing::SetFileSystem(this);
    }
    ~SaveAtTheSameMoment() override { fw::testing::SetFileSystem(nullptr); }
    bool otherSaved = false;

    int CreateNew(const std::string& path, unsigned mode, int* fd) override {
        const int e = fw::FileSystem::CreateNew(path, mode, fd);
        if (e == 0 && step_ == Step::JustCreated) OtherSave();
        return e;
    }
    int Rename(const std::string& from, const std::string& to, bool noReplace) override {
        if (step_ == Step::AboutToReplace) OtherSave();
        return fw::FileSystem::Rename(from, to, noReplace);
    }

private:
    // The other copy saves once, completely, in the middle of this one's save.
    void OtherSave() {
        if (busy_ || otherSaved) return;
        busy_ = true;
        WriteLines(file_, {"other"});
        otherSaved = true;
        busy_ = false;
    }
    fw::FolderItem file_;
    Step step_;
    bool busy_ = false;
};

TEST_F(FilesTest, AnotherSaveAtTheSameMomentLeavesThisOneWhole) {
    for (auto step : {SaveAtTheSameMoment::Step::JustCreated, SaveAtTheSameMoment::Step::AboutToReplace}) {
        SCOPED_TRACE(int(step));
        const fw::FolderItem file = root.Child("prefs").Child("Ztb10 Prefs.txt");
        WriteLines(file, {"old"});
        SaveAtTheSameMoment other(file, step);
        EXPECT_NO_THROW(WriteLines(file, {"this"}));
        EXPECT_TRUE(other.otherSaved);
        EXPECT_EQ(ReadFile(file.Path()), "this\n");
        EXPECT_EQ(Names(root.Child("prefs").Path()), std::vector<std::string>{"Ztb10 Prefs.txt"});
    }
}

// A link to "../mine/settings.txt" in a preference folder that is itself a link: ".." is taken
// from where the folder really is, as every reader of the link takes it.
TEST_F(FilesTest, ALinkInALinkedFolderIsFollowedWhereTheFolderReallyIs) {
    root.Child("deep").Child("er").Child("prefs").CreateFolder();
    root.Child("deep").Child("er").Child("mine").CreateFolder();
    WriteFile(root.Child("deep").Child("er").Child("mine").Child("settings.txt").Path(), "old\n");
    ASSERT_EQ(symlink("deep/er/prefs", root.Child("prefs").Path().c_str()), 0);
    const fw::FolderItem link = root.Child("prefs").Child("Ztb10 Prefs.txt");
    ASSERT_EQ(symlink("../mine/settings.txt", link.Path().c_str()), 0);
    ASSERT_EQ(ReadFile(link.Path()), "old\n");

    WriteLines(link, {"new"});
    EXPECT_EQ(ReadFile(link.Path()), "new\n");
    EXPECT_FALSE(root.Child("mine").Exists());
}

}  // namespace
