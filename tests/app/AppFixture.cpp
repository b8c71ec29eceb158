/*
 * Prepares the application tests. A global TemporaryHome points the XDG config and data homes into
 * a fresh temporary folder before main runs. The path helpers name files and folders under that
 * home. AppTest's SetUp and TearDown close windows, empty the folders and reset the screen,
 * language, dark mode and modal handling around each test. TearDown also fails the test if the
 * framework caught any errors while it ran.
 */
#include "AppFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/FileTypes.h"
#include "engine/BoardLogic.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"

namespace fs = std::filesystem;

namespace apptest {
namespace {

// Made before main runs, so that no part of the program has asked for the folders yet.
struct TemporaryHome {
    fs::path root;
    TemporaryHome() {
        // mkdtemp overwrites the trailing XXXXXX in place, which is why it needs the writable
        // buffer of a std::string.
        std::string pattern = (fs::temp_directory_path() / "plumdrop-app-tests-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        fs::create_directories(root / "config");
        fs::create_directories(root / "data");
        // The overwrite flag 1 replaces any value inherited from the environment.
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    }
    ~TemporaryHome() {
        std::error_code ignored;
        // Restoring the owner's permissions first lets remove_all get into a folder that a test
        // made unreadable.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
};
TemporaryHome home;

void EmptyFolder(const fs::path& folder) {
    fs::create_directories(folder);
    // Only the folder's entries are removed, so the paths set in the environment stay valid.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code ignored;
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(entry.path());
    }
}

}  // namespace

std::string ConfigHome() { return (home.root / "config").string(); }
std::string DataHome() { return (home.root / "data").string(); }
std::string PrefsFolder() { return ConfigHome() + "/com.orvanel.plumdrop"; }
std::string CurrentPrefs() { return PrefsFolder() + "/Ztb10 Prefs.txt"; }
std::string OlderPrefs() { return PrefsFolder() + "/Ztb9 Prefs.txt"; }
std::string MakerFolder() { return ConfigHome() + "/Orvanel"; }
std::string TrashFiles() { return DataHome() + "/Trash/files"; }
std::string TrashInfo() { return DataHome() + "/Trash/info"; }

bool Exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status makes a dangling symbolic link count as existing.
    return fs::exists(fs::symlink_status(path, ignored));
}

void ResetFolders() {
    EmptyFolder(ConfigHome());
    EmptyFolder(DataHome());
}

// The stone goes to the lowest empty row of the column, as BlauX when ZentroDran is "Blau" and as
// RotX otherwise. SpielsteinsetzenPlayer then completes the move.
void Play(App& a, int column) {
    a.DieseSpalte = column;
    a.ZentroNewFeld = engine::LowestEmptyRow(a.ZentroFeld, column);
    a.SetCell(column, a.ZentroNewFeld, a.ZentroDran == "Blau" ? CellValue::BlauX : CellValue::RotX);
    a.SpielsteinsetzenPlayer();
}

void CloseAllWindows() {
    // The status window's close event writes to the main window's toolbar: the main window goes last.
    for (bool again = true; again;) {
        // The scan starts over after each close, because closing a window changes the window list.
        again = false;
        for (int i = 0; i < fw::WindowCount(); ++i) {
            fw::Window* w = fw::WindowAt(i);
            if (w && w->IsOpen() && !dynamic_cast<Fenster1*>(w)) {
                w->Close();
                again = true;
                break;
            }
        }
    }
    while (Fenster1* main = fw::FindOpenWindow<Fenster1>()) main->Close();
    fw::testing::ProcessEvents();
}

}  // namespace apptest

void AppTest::SetUp() {
    // The static lambda registers the file types once per test program.
    static const bool registered = [] {
        FileTypes::Initialize();
        return true;
    }();
    (void)registered;
    apptest::CloseAllWindows();
    apptest::ResetFolders();
    Screen(1920, 1050);
    fw::testing::SetSystemLanguage("en");
    fw::testing::SetDarkMode(false);
    fw::testing::SetModalHandler(nullptr);
    fw::testing::ClearModalLog();
    fw::testing::RecordDesktopOpens(true);
    // Discards errors left over from earlier, so that TearDown checks only the errors of this
    // test.
    fw::testing::TakeCaughtErrors();
}

void AppTest::TearDown() {
    apptest::CloseAllWindows();
    app_.reset();
    fw::testing::SetScreenSize(std::nullopt);
    fw::testing::SetModalHandler(nullptr);
    fw::testing::ProcessEvents();
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{});
}

void AppTest::Screen(int width, int availableHeight) {
    fw::testing::SetScreenSize(std::make_pair(width, availableHeight));
}
