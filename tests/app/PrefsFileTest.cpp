// The preference file: reading it at start-up whatever state it is in, and writing it at quit.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "framework/FileSystem.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "mainwindow/Fenster1.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TinyDisk.h"

using namespace apptest;

namespace {

struct Settings {
    std::array<int64_t, 3> prefs;
    int64_t wndwsize;
    int64_t lastPrefsTbVar;
};

struct PrefsCase {
    const char* name;
    std::function<void()> prepare;  // lays out the preference folder
    std::pair<int, int> screen;     // width, available height
    Settings expected;              // after the open event
};

void PrintTo(const PrefsCase& c, std::ostream* os) { *os << c.name; }

// What a first start without any file ends with.
constexpr Settings kDefaults{{2, 1, 0}, 1, 0};

// The current file is unreadable. As root every file is readable, so the test then reads as
// an ordinary user for the moment of the open event.
bool MakeUnreadable(const std::string& path) {
    chmod(path.c_str(), 0);
    return geteuid() == 0;
}

void ShowAll(const std::string& path) {
    for (std::string p = path; p.size() > 1 && p != "/tmp"; p = std::filesystem::path(p).parent_path().string()) {
        chmod(p.c_str(), std::filesystem::is_directory(p) ? 0777 : 0666);
    }
}

// Runs `f` as the user "nobody" when running as root (real and effective user both, as
// permission tests look at either); root stays the saved user to come back to.
void AsOrdinaryUser(bool needed, const std::function<void()>& f) {
    if (!needed) return f();
    ASSERT_EQ(setresuid(65534, 65534, 0), 0);
    f();
    ASSERT_EQ(setresuid(0, 0, 0), 0);
}

bool unreadableAsRoot = false;

// Line 1 is never used, whatever it holds: a first line of `length` characters, then six values.
PrefsCase LongFirstLine(const char* name, size_t length) {
    return {name, [length] { WriteFile(CurrentPrefs(), std::string(length, 'x') + "\n1\n0\n1\n2\n2\n24\n"); },
            {1920, 1050}, {{1, 0, 1}, 2, 2}};
}

const PrefsCase kCases[] = {
    {"NoFile", [] {}, {1920, 1050}, kDefaults},
    {"OnlyOlderFile", [] { WriteFile(OlderPrefs(), "1\n0\n0\n1\n2\n1\n24\n"); }, {1920, 1050}, {{0, 0, 1}, 2, 1}},
    {"BothFilesCurrentWins",
     [] {
         WriteFile(OlderPrefs(), "1\n0\n0\n1\n2\n1\n24\n");
         WriteFile(CurrentPrefs(), "1\n1\n1\n0\n3\n2\n16\n");
     },
     {2560, 1400},
     {{1, 1, 0}, 3, 2}},
    {"UnreadableCurrentFileReadsOlder",
     [] {
         WriteFile(OlderPrefs(), "1\n0\n0\n1\n2\n1\n24\n");
         WriteFile(CurrentPrefs(), "1\n1\n1\n0\n3\n2\n16\n");
         ShowAll(OlderPrefs());
         unreadableAsRoot = MakeUnreadable(CurrentPrefs());
     },
     {1920, 1050},
     {{0, 0, 1}, 2, 1}},
    // Lines 6 and 7 are missing and line 5 has no line end.
    {"TruncatedKeepsDefaultsOfMissingLines", [] { WriteFile(CurrentPrefs(), "1\n1\n0\n1\n2"); }, {1920, 1050},
     {{1, 0, 1}, 2, 0}},
    {"LinesWithoutNumbersKeepDefaults", [] { WriteFile(CurrentPrefs(), "x\nabc\n\n1\nbig\n  2\n12abc\n"); },
     {1920, 1050}, {{2, 1, 1}, 1, 2}},
    {"DecimalsTruncateTowardZero", [] { WriteFile(CurrentPrefs(), "1\n2.9\n-2.9\n1.5\n2.9\n-2.9\n30\n"); },
     {1920, 1050}, {{2, -2, 1}, 2, 0}},
    {"EmptyFile", [] { WriteFile(CurrentPrefs(), ""); }, {1920, 1050}, kDefaults},
    {"BinaryGarbage", [] { WriteFile(CurrentPrefs(), std::string("\0\xff\xfe\n\x01\x02", 6) + "\r\n\xc3("); },
     {1920, 1050}, kDefaults},
    {"WindowsLineEnds", [] { WriteFile(CurrentPrefs(), "1\r\n1\r\n0\r\n1\r\n2\r\n1\r\n12\r\n"); }, {1920, 1050},
     {{1, 0, 1}, 2, 1}},
    // Lines ending in CR alone, as older files of the original platform have them.
    {"CarriageReturnLineEnds", [] { WriteFile(CurrentPrefs(), "1\r1\r0\r1\r2\r1\r12\r"); }, {1920, 1050},
     {{1, 0, 1}, 2, 1}},
    {"OlderFileWithCarriageReturnLineEnds", [] { WriteFile(OlderPrefs(), "1\r0\r0\r1\r2\r1\r24"); }, {1920, 1050},
     {{0, 0, 1}, 2, 1}},
    {"SizeZeroBecomesOne", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n0\n0\n12\n"); }, {1920, 1050}, kDefaults},
    {"SizeSevenBecomesOne", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n7\n0\n12\n"); }, {1920, 1050}, kDefaults},
    {"SizeMinusTwoBecomesOne", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n-2\n0\n12\n"); }, {1920, 1050},
     kDefaults},
    // Size 2 would fit, size 3 does not: 1, not 2.
    {"SizeThreeOnSmallScreenBecomesOne", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n3\n0\n12\n"); },
     {1366, 900}, kDefaults},
    {"SizeTwoOnSmallScreenBecomesOne", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n2\n0\n12\n"); }, {1024, 700},
     kDefaults},
    {"SizeTwoFits", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n2\n0\n12\n"); }, {1366, 900},
     {{2, 1, 0}, 2, 0}},
    // The whole window, menu bar and toolbar included, stands below the screen's bottom.
    {"SizeTwoBelowTheScreenBecomesOne", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n2\n0\n12\n"); },
     {1366, 768}, kDefaults},
    {"BackgroundFiveBecomesTwo", [] { WriteFile(CurrentPrefs(), "1\n5\n1\n0\n1\n0\n12\n"); }, {1920, 1050},
     kDefaults},
    // Read as -3; showing the background turns it into 0.
    {"BackgroundMinusThreeBecomesNone", [] { WriteFile(CurrentPrefs(), "1\n-3\n1\n0\n1\n0\n12\n"); },
     {1920, 1050}, {{0, 1, 0}, 1, 0}},
    {"PageOutsideRangeBecomesZero", [] { WriteFile(CurrentPrefs(), "1\n2\n1\n0\n1\n5\n12\n"); }, {1920, 1050},
     kDefaults},
    {"OtherValuesStayAsRead", [] { WriteFile(CurrentPrefs(), "1\n1\n7\n-4\n1\n0\n12\n"); }, {1920, 1050},
     {{1, 7, -4}, 1, 0}},
    {"FolderInTheFilesPlace", [] { std::filesystem::create_directories(CurrentPrefs()); }, {1920, 1050},
     kDefaults},
    {"FolderInTheFilesPlaceReadsOlder",
     [] {
         std::filesystem::create_directories(CurrentPrefs());
         WriteFile(OlderPrefs(), "1\n0\n0\n1\n2\n1\n24\n");
     },
     {1920, 1050},
     {{0, 0, 1}, 2, 1}},
    {"FileInThePreferenceFoldersPlace", [] { WriteFile(PrefsFolder(), "1\n0\n0\n1\n2\n1\n12\n"); }, {1920, 1050},
     kDefaults},
    // Only a plain file is read: a pipe would wait for a writer, and no window would appear.
    {"PipeInTheFilesPlace",
     [] {
         std::filesystem::create_directories(PrefsFolder());
         mkfifo(CurrentPrefs().c_str(), 0644);
     },
     {1920, 1050}, kDefaults},
    {"PipeInTheFilesPlaceReadsOlder",
     [] {
         WriteFile(OlderPrefs(), "1\n0\n0\n1\n2\n1\n24\n");
         mkfifo(CurrentPrefs().c_str(), 0644);
     },
     {1920, 1050},
     {{0, 0, 1}, 2, 1}},
    // A sparse file of 1 GiB: only its start is read.
    {"HugeFileWithoutLineEnd",
     [] {
         WriteFile(CurrentPrefs(), "");
         truncate(CurrentPrefs().c_str(), off_t(1) << 30);
     },
     {1920, 1050}, kDefaults},
    {"HugeFileAfterSevenLines",
     [] {
         WriteFile(CurrentPrefs(), "1\n1\n0\n1\n2\n1\n12\n");
         truncate(CurrentPrefs().c_str(), off_t(1) << 30);
     },
     {1920, 1050},
     {{1, 0, 1}, 2, 1}},
    {"LineBeyondTheIntegerRange", [] { WriteFile(CurrentPrefs(), "1\n99999999999999999999999\n1\n0\n1\n0\n12\n"); },
     {1920, 1050}, kDefaults},
    // Around 4096 bytes, where the values once fell off the end of what was read.
    LongFirstLine("FirstLineOf4082EndsTheFileAt4096", 4082),
    LongFirstLine("FirstLineOf4086", 4086),
    LongFirstLine("FirstLineOf4095WithItsLineEndAt4096", 4095),
    LongFirstLine("FirstLineOf4096", 4096),
    LongFirstLine("FirstLineOf4097", 4097),
    LongFirstLine("FirstLineOf5000", 5000),
};

class PrefsReadTest : public AppTest, public ::testing::WithParamInterface<PrefsCase> {};

TEST_P(PrefsReadTest, StartsWithTheCheckedSettings) {
    const PrefsCase& c = GetParam();
    unreadableAsRoot = false;
    c.prepare();
    Screen(c.screen.first, c.screen.second);

    PlumdropApp& a = Start();
    AsOrdinaryUser(unreadableAsRoot, [&] { a.Event_Open(); });

    EXPECT_EQ(a.Prefs, c.expected.prefs);
    EXPECT_EQ(a.Wndwsize, c.expected.wndwsize);
    EXPECT_EQ(a.LastPrefsTbVar, c.expected.lastPrefsTbVar);
    EXPECT_EQ(a.ShTSize, 12);
    EXPECT_EQ(a.GuiFontSize, 12);
    // Every start-up step after the reading ran: the window has its size, a game is on.
    static const int heights[] = {329, 658, 987};
    EXPECT_EQ(Fenster1::Instance().Height(), heights[a.Wndwsize - 1]);
    EXPECT_TRUE(a.ProgrammIstAktiv);
    EXPECT_EQ(a.ZentroDran, "Blau");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsReadTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, ReadingKeepsANegativeBackgroundUntilItIsShown) {
    WriteFile(CurrentPrefs(), "1\n-3\n1\n0\n1\n0\n12\n");
    PlumdropApp& a = Start();
    a.Wndwsize = 1;
    a.WndwSizeAvailableMethod();
    a.ReadPrefsPre();
    EXPECT_EQ(a.Prefs[0], -3);
}

TEST_F(AppTest, StartingReadsNothingAndCreatesNothing) {
    Open();
    EXPECT_FALSE(Exists(PrefsFolder()));
}

// --- writing ---------------------------------------------------------------------------------

TEST_F(AppTest, FirstStartThenQuitWritesTheSevenDefaultLines) {
    PlumdropApp& a = Open();
    a.Event_Close();
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n2\n1\n0\n1\n0\n12\n");
}

TEST_F(AppTest, SettingsSurviveAQuitAndANewStart) {
    {
        PlumdropApp& a = Open();
        a.SelectBgPict_Action(1);
        a.WndwsizeMenuitem_Action(2);
        a.Prefs[1] = 0;
        a.LastPrefsTbVar = 2;
        a.Event_Close();
    }
    CloseAllWindows();
    PlumdropApp& b = Open();
    EXPECT_EQ(b.Prefs, (std::array<int64_t, 3>{1, 0, 0}));
    EXPECT_EQ(b.Wndwsize, 2);
    EXPECT_EQ(b.LastPrefsTbVar, 2);
    EXPECT_EQ(Fenster1::Instance().Width(), 1036);
}

// Whatever its line ends, the current file is written with LF.
TEST_F(AppTest, OlderFileStaysAndTheCurrentOneIsWrittenBesideIt) {
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : end == "\r" ? "CR" : "CR LF");
        ResetFolders();
        const std::string older = "1" + end + "0" + end + "0" + end + "1" + end + "2" + end + "1" + end + "24" + end;
        WriteFile(OlderPrefs(), older);
        PlumdropApp& a = Open();
        a.Event_Close();
        EXPECT_EQ(ReadFile(OlderPrefs()), older);
        EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n0\n0\n1\n2\n1\n12\n");
        CloseAllWindows();
    }
}

constexpr size_t kMiB = size_t{1} << 20;  // the reader's limit

// The values after a first line of any length are the player's: below, at and past the reader's
// limit they are read at start, and the quit writes them back.
class LongFirstLineTest : public AppTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(LongFirstLineTest, KeepsThePlayersValuesAtQuit) {
    WriteFile(CurrentPrefs(), std::string(GetParam(), 'x') + "\n1\n0\n1\n2\n2\n24\n");
    PlumdropApp& a = Open();
    EXPECT_EQ(a.Prefs, (std::array<int64_t, 3>{1, 0, 1}));
    EXPECT_EQ(a.Wndwsize, 2);
    EXPECT_EQ(a.LastPrefsTbVar, 2);
    a.Event_Close();
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n1\n0\n1\n2\n2\n12\n");
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongFirstLineTest,
                         ::testing::Values(5000, kMiB - 100, kMiB - 1, kMiB, kMiB + 1, 2 * kMiB, 5 * kMiB),
                         [](const auto& info) { return "Of" + std::to_string(info.param); });

TEST_F(AppTest, SavingTwiceLeavesOneFileOfSevenLines) {
    PlumdropApp& a = Start();
    a.Prefs = {1, 0, 1};
    a.Wndwsize = 3;
    a.ShTSize = 24;
    a.SavePrefs();
    a.Prefs = {0, 1, 0};
    a.SavePrefs();
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n0\n1\n0\n3\n0\n24\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PrefsFolder()), {}), 1);
}

TEST_F(AppTest, SavingCreatesMissingFolders) {
    PlumdropApp& a = Start();
    std::filesystem::remove_all(ConfigHome());
    a.SavePrefs();
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n0\n0\n0\n0\n0\n0\n");
}

// A failed save is reported once, after the rest of the quit ran, the way a failure that ends an
// event is reported: on standard error and in a message box.
void ExpectOneSaveFailureReported(const std::string& stderrText) {
    const auto errors = fw::testing::TakeCaughtErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Ztb10 Prefs.txt"), std::string::npos) << errors[0];
    EXPECT_NE(stderrText.find("Ztb10 Prefs.txt"), std::string::npos) << stderrText;
    const auto messages = fw::testing::Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "An error occurred: " + errors[0]);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("Ztb10 Prefs.txt") != std::string::npos; }),
              1);
}

// Settings that cannot be read are never replaced at quit: the failure is reported once. A folder
// that cannot be listed is no reason to give up: its files are read, and saved, by name. As root
// every file can be read, so the start and the quit run as an ordinary user owning the folder.
struct UnreadableCase {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    bool readable;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
class UnreadableSettingsTest : public AppTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettingsTest, AreNeverReplaced) {
    const UnreadableCase& c = GetParam();
    const std::string old = "1\n1\n0\n1\n1\n2\n12\n";
    WriteFile(CurrentPrefs(), old);
    ShowAll(CurrentPrefs());
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chown(PrefsFolder().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(CurrentPrefs().c_str(), 65534, 65534), 0);
    }
    chmod(CurrentPrefs().c_str(), c.fileMode);
    chmod(PrefsFolder().c_str(), c.folderMode);
    PlumdropApp& a = Start();
    std::string errors;
    AsOrdinaryUser(asRoot, [&] {
        a.Event_Open();
        a.Prefs[0] = 0;
        ::testing::internal::CaptureStderr();
        a.Quit();
        errors = ::testing::internal::GetCapturedStderr();
    });
    chmod(PrefsFolder().c_str(), 0777);
    chmod(CurrentPrefs().c_str(), 0666);
    if (c.readable) {
        EXPECT_EQ(a.Prefs, (std::array<int64_t, 3>{0, 0, 1}));
        EXPECT_EQ(a.LastPrefsTbVar, 2);
        EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n0\n0\n1\n1\n2\n12\n");
        EXPECT_TRUE(fw::testing::TakeCaughtErrors().empty()) << errors;
    } else {
        EXPECT_EQ(a.Prefs, (std::array<int64_t, 3>{0, 1, 0}));
        ExpectOneSaveFailureReported(errors);
        EXPECT_EQ(ReadFile(CurrentPrefs()), old);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PrefsFolder()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, UnreadableSettingsTest,
                         ::testing::Values(UnreadableCase{"FileWithoutReadPermission", 0777, 0200, false},
                                           UnreadableCase{"FolderThatCannotBeListed", 0300, 0644, true},
                                           UnreadableCase{"BothAtOnce", 0300, 0200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file layer's answer that the settings file cannot be read (and only that).
class UnreadableSettings : public fw::FileSystem {
public:
    UnreadableSettings() { fw::testing::SetFileSystem(this); }
    ~UnreadableSettings() override { fw::testing::SetFileSystem(nullptr); }
    int Access(const std::string& path, int mode) override {
        if ((mode & R_OK) && path.find("Ztb10 Prefs.txt") != std::string::npos) return EIO;
        return fw::FileSystem::Access(path, mode);
    }
};

// Whether the settings can be read is asked of the file layer before anything is replaced: a
// file it cannot read stays as it was, and the failure is reported once, with the reason.
TEST_F(AppTest, SettingsTheFileLayerCannotReadAreNeverReplaced) {
    const std::string old = "1\n1\n0\n1\n1\n2\n12\n";
    WriteFile(CurrentPrefs(), old);
    PlumdropApp& a = Open();
    a.Prefs[0] = 0;
    const UnreadableSettings unreadable;
    ::testing::internal::CaptureStderr();
    a.Quit();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ExpectOneSaveFailureReported(errors);
    EXPECT_NE(errors.find(std::strerror(EIO)), std::string::npos) << errors;
    EXPECT_EQ(ReadFile(CurrentPrefs()), old);
}

// What the player reads when a file not read whole is kept: its path, and what to do.
std::string KeptMessage(const std::string& path) {
    return "An error occurred: the preferences could not be saved: not every value in " + path +
           " was read, so the file is kept as it is; mend or remove it to have the settings saved";
}

// Values that lie past the reader's limit after the first line were never read: neither the
// quit nor the end of the session replaces the file, and the quit reports it once.
struct UnreadValuesCase {
    const char* name;
    std::string content;
};
void PrintTo(const UnreadValuesCase& c, std::ostream* os) { *os << c.name; }
class UnreadValuesTest : public AppTest, public ::testing::WithParamInterface<UnreadValuesCase> {};

TEST_P(UnreadValuesTest, LeaveTheFileAsItIs) {
    const std::string& content = GetParam().content;
    WriteFile(CurrentPrefs(), content);
    PlumdropApp& a = Open();
    a.SelectBgPict_Action(0);
    ::testing::internal::CaptureStderr();
    a.Quit();
    ExpectOneSaveFailureReported(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{KeptMessage(CurrentPrefs())});
    EXPECT_TRUE(ReadFile(CurrentPrefs()) == content);
    EXPECT_THROW(a.Event_SessionSave(), fw::IOException);
    EXPECT_TRUE(ReadFile(CurrentPrefs()) == content);
    EXPECT_EQ(testfiles::Names(PrefsFolder()), std::vector<std::string>{"Ztb10 Prefs.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadValuesTest,
    ::testing::Values(
        UnreadValuesCase{"SecondLinePastTheLimit", "1\n" + std::string(kMiB, 'x') + "\n1\n0\n1\n2\n2\n24\n"},
        UnreadValuesCase{"ThirdLinePastTheLimitAfterALongFirstLine",
                         std::string(2 * kMiB, 'x') + "\n1\n" + std::string(kMiB, 'x') + "\n1\n2\n2\n24\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file not read whole is kept only while it is there as it was read. The player does
// something to it while the game runs, the session manager saves the session, the player
// changes the window size and quits: once the file is gone or another has taken its place (by
// name, or its content changed in place), the session's save writes a new file and the quit the
// change, with no message. Where the system could not tell which file it read (the look at the
// file failed before the reading or after it), any file in its place may be that one: it is kept
// however it was changed, and only a place found empty is written.
using Look = testfiles::FaultyFileSystem::Op;
struct UnreadFileCase {
    const char* name;
    std::function<void(const std::string& file)> change;
    bool link;  // the settings file is a link to the file read, in another folder
    bool kept;  // the file in its place is left as it is
    std::optional<Look> failingLook;  // fails with EIO while the program starts
};
void PrintTo(const UnreadFileCase& c, std::ostream* os) { *os << c.name; }
class UnreadFileTest : public AppTest, public ::testing::WithParamInterface<UnreadFileCase> {};

const std::string kUnread = "1\n" + std::string(kMiB, 'x') + "\n1\n0\n1\n2\n2\n24\n";

ino_t Inode(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

void Remove(const std::string& file) { std::filesystem::remove(file); }

void ReplaceByAnother(const std::string& file) {
    WriteFile(file + ".new", "1\n1\n1\n1\n1\n1\n12\n");
    std::filesystem::rename(file + ".new", file);
}

// To another size, the file staying the same.
void EditInPlace(const std::string& file) {
    const ino_t before = Inode(file);
    WriteFile(file, "1\n1\n1\n1\n1\n1\n12\n");
    ASSERT_EQ(Inode(file), before);
}

TEST_P(UnreadFileTest, IsKeptOnlyWhileItIsThere) {
    const UnreadFileCase& c = GetParam();
    const std::string file = c.link ? ConfigHome() + "/elsewhere/Ztb10 Prefs.txt" : CurrentPrefs();
    WriteFile(file, kUnread);
    if (c.link) {
        std::filesystem::create_directories(PrefsFolder());
        ASSERT_EQ(symlink(file.c_str(), CurrentPrefs().c_str()), 0);
    }
    std::optional<testfiles::FaultyFileSystem> faults;
    // The open file's path is not known to the double: any file.
    if (c.failingLook) faults.emplace().FailOn(*c.failingLook, EIO, *c.failingLook == Look::Identify ? "Ztb10" : "");
    PlumdropApp& a = Start();
    std::string afterChange, afterSessionSave = "(not run)";
    QTimer::singleShot(0, [&] {
        faults.reset();
        c.change(file);
        if (c.kept) afterChange = ReadFile(file);
        EXPECT_TRUE(fw::testing::RequestSessionSave());
        afterSessionSave = ReadFile(file);
        a.WndwsizeMenuitem_Action(2);
        a.Quit();
    });
    QTimer safety;
    safety.callOnTimeout([] { QCoreApplication::exit(99); });
    safety.start(30000);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(a.Run(), 0);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    if (c.kept) {
        EXPECT_TRUE(afterSessionSave == afterChange);
        EXPECT_TRUE(ReadFile(file) == afterChange);
        EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{KeptMessage(CurrentPrefs())});
        EXPECT_EQ(fw::testing::TakeCaughtErrors().size(), 1u);
    } else {
        EXPECT_EQ(afterSessionSave, "1\n2\n1\n0\n1\n0\n12\n") << errors;
        EXPECT_EQ(ReadFile(file), "1\n2\n1\n0\n2\n0\n12\n") << errors;
        EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
    }
    EXPECT_EQ(testfiles::Names(PrefsFolder()), std::vector<std::string>{"Ztb10 Prefs.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UnreadFileTest,
    ::testing::Values(
        UnreadFileCase{"Untouched", [](const std::string&) {}, false, true, std::nullopt},
        UnreadFileCase{"UntouchedBehindALink", [](const std::string&) {}, true, true, std::nullopt},
        UnreadFileCase{"Removed", Remove, false, false, std::nullopt},
        UnreadFileCase{"ReplacedByAnotherRenamedOverIt", ReplaceByAnother, false, false, std::nullopt},
        UnreadFileCase{"RemovedBehindALink", Remove, true, false, std::nullopt},
        // The same file, its content changed.
        UnreadFileCase{"EditedInPlaceToAnotherSize", EditInPlace, false, false, std::nullopt},
        // Within the same tick of the file system's clock, too.
        UnreadFileCase{"EditedInPlaceAtTheSameSize",
                       [](const std::string& file) {
                           struct stat st {};
                           ASSERT_EQ(stat(file.c_str(), &st), 0);
                           std::string edited = kUnread;
                           edited[2] = 'y';
                           WriteFile(file, edited);
                           timespec times[2] = {st.st_atim, st.st_mtim};
                           if (++times[1].tv_nsec == 1000000000) times[1] = {times[1].tv_sec + 1, 0};
                           ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
                       },
                       false, false, std::nullopt},
        // Not one value read.
        UnreadFileCase{"UnknownBeforeTheReadingUntouched", [](const std::string&) {}, false, true, Look::Identify},
        UnreadFileCase{"UnknownBeforeTheReadingReplacedByAnother", ReplaceByAnother, false, true, Look::Identify},
        UnreadFileCase{"UnknownAfterTheReadingEditedInPlace", EditInPlace, false, true, Look::IdentifyOpen},
        UnreadFileCase{"UnknownAfterTheReadingRemoved", Remove, false, false, Look::IdentifyOpen}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe in the file's place, or a link to a device (the player's own way to discard the
// settings), stays as it is at quit: nothing is saved, and one line on standard error says why,
// without a message box.
struct NodeAtQuitCase {
    const char* name;
    bool device;
};
void PrintTo(const NodeAtQuitCase& c, std::ostream* os) { *os << c.name; }
class NodeAtQuitTest : public AppTest, public ::testing::WithParamInterface<NodeAtQuitCase> {};

TEST_P(NodeAtQuitTest, StaysAndOnlyStandardErrorTellsWhy) {
    std::filesystem::create_directories(PrefsFolder());
    const bool device = GetParam().device;
    const std::string node = device ? ConfigHome() + "/null" : CurrentPrefs();
    if (device) {
        if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device here (needs root)";
        ASSERT_EQ(symlink(node.c_str(), CurrentPrefs().c_str()), 0);
    } else {
        ASSERT_EQ(mkfifo(node.c_str(), 0644), 0);
    }
    PlumdropApp& a = Open();
    a.SelectBgPict_Action(0);

    ::testing::internal::CaptureStderr();
    a.Quit();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("Ztb10 Prefs.txt"), std::string::npos) << errors;
    EXPECT_TRUE(fw::testing::TakeCaughtErrors().empty());
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{});
    struct stat st {};
    ASSERT_EQ(lstat(node.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, device ? S_IFCHR : S_IFIFO);
    if (device) {
        EXPECT_EQ(st.st_rdev, makedev(1, 3));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PrefsFolder()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Nodes, NodeAtQuitTest,
                         ::testing::Values(NodeAtQuitCase{"PipeInItsPlace", false},
                                           NodeAtQuitCase{"LinkToADevice", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, AFailedSaveIsReportedAndTheQuitGoesOn) {
    // A file where the preference folder belongs: nothing can be written there.
    WriteFile(PrefsFolder(), "not a folder");
    WriteFile(MakerFolder() + "/Plumdrop Prefs.txt", "old");
    PlumdropApp& a = Open();

    ::testing::internal::CaptureStderr();
    a.Quit();
    ExpectOneSaveFailureReported(::testing::internal::GetCapturedStderr());

    EXPECT_EQ(ReadFile(PrefsFolder()), "not a folder");
    // The rest of the quit still ran, and the move was told first.
    EXPECT_TRUE(Exists(TrashFiles() + "/Plumdrop Prefs.txt"));
    EXPECT_EQ(fw::testing::Messages().front(),
              "Older Preferences files has been moved to the Trash. It is save to empty now.");
}

// A full disk at quit: the old settings stay whole, no temporary file is left, and the failure
// is reported once. The real disk is a tiny tmpfs on the preference folder (root only); the
// injected failure runs everywhere.
struct FullDiskCase {
    const char* name;
    bool realDisk;
};
void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }
class FullDiskAtQuitTest : public AppTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskAtQuitTest, KeepsTheOldSettings) {
    std::optional<testfiles::TinyDisk> disk;
    std::optional<testfiles::FaultyFileSystem> faults;
    if (GetParam().realDisk) {
        disk.emplace(PrefsFolder());
        if (!disk->Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
    }
    const std::string old = "1\n1\n0\n1\n2\n1\n12\n";
    WriteFile(CurrentPrefs(), old);
    PlumdropApp& a = Open();
    a.SelectBgPict_Action(0);
    if (disk) {
        disk->Fill();
    } else {
        faults.emplace();
        faults->FailOn(testfiles::FaultyFileSystem::Op::Write, ENOSPC, "Ztb10 Prefs.txt");
    }

    ::testing::internal::CaptureStderr();
    a.Quit();
    ExpectOneSaveFailureReported(::testing::internal::GetCapturedStderr());

    EXPECT_EQ(ReadFile(CurrentPrefs()), old);
    std::vector<std::string> expected = {"Ztb10 Prefs.txt"};
    if (disk) expected.push_back("filler");
    EXPECT_EQ(testfiles::Names(PrefsFolder()), expected);
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskAtQuitTest,
                         ::testing::Values(FullDiskCase{"RealFullTmpfs", true}, FullDiskCase{"InjectedNoSpace", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, SavingRemovesAStrayTemporaryFileOfAnEarlierSave) {
    const std::string stray = CurrentPrefs() + ".saving-Xy12Zq";
    WriteFile(stray, "1\n2\n");
    testfiles::Age(stray);
    WriteFile(PrefsFolder() + "/Notes.txt.saving-Xy12Zq", "mine");
    WriteFile(CurrentPrefs() + ".backup", "mine");
    PlumdropApp& a = Open();
    a.Event_Close();
    EXPECT_FALSE(Exists(stray));
    EXPECT_TRUE(Exists(PrefsFolder() + "/Notes.txt.saving-Xy12Zq"));
    EXPECT_TRUE(Exists(CurrentPrefs() + ".backup"));
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n2\n1\n0\n1\n0\n12\n");
}

// Folders whose names are not UTF-8: the settings are read from and saved to the real folder,
// and the older files there are found; nothing is made beside them under another name.
TEST_F(AppTest, FoldersNamedInAnotherEncodingAreFound) {
    const std::string config = ConfigHome() + "/home\xff\xfe";
    const std::string data = DataHome() + "/daten\xe9";
    const std::string oldConfig = std::getenv("XDG_CONFIG_HOME"), oldData = std::getenv("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string prefs = config + "/com.orvanel.plumdrop/Ztb10 Prefs.txt";
    WriteFile(prefs, "1\n1\n0\n1\n2\n1\n12\n");
    WriteFile(config + "/Orvanel/Plumdrop Prefs.txt", "old");

    PlumdropApp& a = Open();
    EXPECT_EQ(a.Prefs, (std::array<int64_t, 3>{1, 0, 1}));
    EXPECT_EQ(a.Wndwsize, 2);
    a.SelectBgPict_Action(0);
    a.Event_Close();
    setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    setenv("XDG_DATA_HOME", oldData.c_str(), 1);

    EXPECT_EQ(ReadFile(prefs), "1\n0\n0\n1\n2\n1\n12\n");
    EXPECT_EQ(ReadFile(data + "/Trash/files/Plumdrop Prefs.txt"), "old");
    EXPECT_FALSE(Exists(config + "/Orvanel"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ConfigHome()), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataHome()), {}), 1);
}

TEST_F(AppTest, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old = "1\n1\n0\n1\n1\n0\n12\n";
    WriteFile(CurrentPrefs(), old);
    ShowAll(CurrentPrefs());
    // The folder cannot take the new file next to the old one.
    PlumdropApp& a = Start();
    chmod(PrefsFolder().c_str(), 0555);
    AsOrdinaryUser(geteuid() == 0, [&] { EXPECT_THROW(a.SavePrefs(), fw::IOException); });
    chmod(PrefsFolder().c_str(), 0755);
    EXPECT_EQ(ReadFile(CurrentPrefs()), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PrefsFolder()), {}), 1);
}

}  // namespace
