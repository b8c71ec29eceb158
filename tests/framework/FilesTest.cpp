// Folder items, the text streams and the atomic writer, in temporary folders.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include "framework/Core.h"
#include "framework/FileSystem.h"
#include "framework/Files.h"
#include "tests/framework/FilesFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TextFiles.h"
#include "tests/support/TinyDisk.h"

namespace {

using testfiles::Age;
using testfiles::Names;
using testfiles::ReadFile;
using testfiles::WriteFile;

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

// --- no file of the player is ever lost -----------------------------------------------------

using testfiles::FaultyFileSystem;
using testfiles::TinyDisk;
using Op = FaultyFileSystem::Op;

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
    EXPECT_FALSE(in->StoppedAtLimit());
    EXPECT_EQ(in->ReadLine(), std::nullopt);
    EXPECT_TRUE(in->StoppedAtLimit());
    EXPECT_EQ(in->ReadLine(), std::nullopt);
    EXPECT_FALSE(in->SkipLine());
    // A last line without a line end, within the limit, is whole.
    WriteFile(file.Path(), "1\n2");
    in = fw::TextInputStream::Open(file, 3);
    EXPECT_EQ(in->ReadLine(), "1");
    EXPECT_EQ(in->ReadLine(), "2");
    EXPECT_EQ(in->ReadLine(), std::nullopt);
    EXPECT_FALSE(in->StoppedAtLimit());

    // A sparse file of 1 GiB without a line end reads as nothing.
    const fw::FolderItem sparse = root.Child("sparse");
    WriteFile(sparse.Path(), "");
    ASSERT_EQ(truncate(sparse.Path().c_str(), off_t(1) << 30), 0);
    in = fw::TextInputStream::Open(sparse, 4096);
    EXPECT_EQ(in->ReadLine(), std::nullopt);
    EXPECT_TRUE(in->StoppedAtLimit());
}

// A skipped line may be of any length, also where its CR LF falls across two reads, and takes
// nothing of the limit: the lines after it are read up to the limit, as from the file's start.
TEST_F(FilesTest, ASkippedLineOfAnyLengthLeavesTheLimitToTheLinesAfterIt) {
    const fw::FolderItem file = root.Child("skip.txt");
    for (const size_t length : {size_t{0}, size_t{1}, size_t{16}, size_t{65535}, size_t{65536}, size_t{200000}}) {
        for (const std::string end : {"\n", "\r", "\r\n"}) {
            const std::string rest = "1" + end + "22" + end + "333";
            WriteFile(file.Path(), std::string(length, 'x') + end + rest);
            for (const size_t limit : {rest.size(), rest.size() - 1}) {
                SCOPED_TRACE(std::to_string(length) + " " + std::to_string(end.size()) + " " + std::to_string(limit));
                auto in = fw::TextInputStream::Open(file, limit);
                EXPECT_TRUE(in->SkipLine());
                EXPECT_EQ(in->ReadLine(), "1");
                EXPECT_EQ(in->ReadLine(), "22");
                EXPECT_EQ(in->ReadLine(), limit == rest.size() ? std::optional<std::string>("333") : std::nullopt);
                EXPECT_EQ(in->ReadLine(), std::nullopt);
                EXPECT_EQ(in->StoppedAtLimit(), limit < rest.size());
            }
        }
    }
    // Lines are skipped up to the end of the file, a last one without a line end included.
    WriteFile(file.Path(), "1\r\n2");
    auto in = fw::TextInputStream::Open(file, 0);
    EXPECT_TRUE(in->SkipLine());
    EXPECT_TRUE(in->SkipLine());
    EXPECT_FALSE(in->SkipLine());
    EXPECT_FALSE(in->StoppedAtLimit());
    WriteFile(file.Path(), "");
    EXPECT_FALSE(fw::TextInputStream::Open(file)->SkipLine());
}

// The bytes this process has read so far, as the kernel counts them (rchar); nullopt where it
// keeps no count.
std::optional<long long> BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return std::nullopt;
}

// A line through the holes of a sparse file (zero bytes, which end no line) is skipped up to the
// data after them, or up to the end of the file, and the holes are passed over, not read.
TEST_F(FilesTest, ASkippedLineRunsThroughTheHolesOfASparseFile) {
    const fw::FolderItem file = root.Child("sparse");
    WriteFile(file.Path(), "");
    constexpr off_t kHole = off_t(1) << 30;
    ASSERT_EQ(truncate(file.Path().c_str(), kHole), 0);
    const int fd = open(file.Path().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const bool holesTold = lseek(fd, 0, SEEK_DATA) < 0 && errno == ENXIO;
    close(fd);
    if (!holesTold) GTEST_SKIP() << "the file system here does not tell where holes are";
    const std::optional<long long> before = BytesReadSoFar();
    if (!before) GTEST_SKIP() << "no count of the bytes read in /proc/self/io";

    auto in = fw::TextInputStream::Open(file, 16);
    EXPECT_TRUE(in->SkipLine());
    EXPECT_FALSE(in->SkipLine());
    std::ofstream(file.Path(), std::ios::binary | std::ios::app) << "\r\n1\n";
    in = fw::TextInputStream::Open(file, 16);
    EXPECT_TRUE(in->SkipLine());
    EXPECT_EQ(in->ReadLine(), "1");
    EXPECT_EQ(in->ReadLine(), std::nullopt);
    EXPECT_FALSE(in->StoppedAtLimit());
    // Two passes over the hole: a reading of it would count two gigabytes.
    EXPECT_LT(*BytesReadSoFar() - *before, kHole / 64);
}

// An empty path names nothing, and the failure says so, whatever reason an earlier call left.
TEST_F(FilesTest, AnEmptyPathIsToldAsNothingThere) {
    const std::pair<const char*, std::function<void()>> acts[] = {
        {"MoveToTrash", [] { fw::FolderItem("").MoveToTrash(); }},
        {"Remove", [] { fw::FolderItem("").Remove(); }},
        {"OpenForReading", [] { fw::TextInputStream::Open(fw::FolderItem("")); }},
    };
    for (const auto& [name, act] : acts) {
        SCOPED_TRACE(name);
        try {
            errno = EACCES;
            act();
            ADD_FAILURE() << "no failure";
        } catch (const fw::IOException& e) {
            EXPECT_NE(std::string(e.what()).find(std::strerror(ENOENT)), std::string::npos) << e.what();
        }
    }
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
