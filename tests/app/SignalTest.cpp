// The real program, ended by the signals a desktop or a terminal sends at logout: it saves the
// settings as a normal quit does, then ends by that signal, also when the signal comes while the
// quit copies an older file into the trash.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SessionManagerProcess.h"
#include "tests/support/TextFiles.h"
#include "tests/support/TinyDisk.h"

namespace fs = std::filesystem;
using testfiles::ReadFile;
using testfiles::WriteFile;

namespace {

// Start-up under the sanitizers on a busy machine can take long; the waits end on their
// condition, the limit only stops a test that would otherwise hang.
constexpr auto kPatience = std::chrono::seconds(60);

// The signals a process catches or ignores, from its status in /proc.
uint64_t SignalMask(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field)), nullptr, 16);
    return 0;
}
uint64_t Bit(int signal) { return uint64_t{1} << (signal - 1); }
// Whether SIGPIPE was ignored when this process started, before any test changed anything.
const bool pipeSignalIgnoredAtStart = (SignalMask(getpid(), "SigIgn:") & Bit(SIGPIPE)) != 0;

// The program in a private home, with its standard error in a file: offscreen, or on an X
// display when one is given.
class Program {
public:
    struct Setup {
        fs::path home;
        fs::path configHome;
        std::vector<int> ignored = {};  // signals ignored from the start, as nohup does
        std::string display;       // e.g. ":12"; "" runs offscreen
        std::string sessionManager = "";  // its SESSION_MANAGER; "" for none
        std::string qtLoggingRules = "";  // its QT_LOGGING_RULES; "" for none
    };
    explicit Program(const Setup& setup) {
        const fs::path errors = setup.home / "stderr.txt";
        errorsPath_ = errors;
        pid_ = fork();
        if (pid_ == 0) {
            if (setup.display.empty()) {
                setenv("QT_QPA_PLATFORM", "offscreen", 1);
            } else {
                setenv("QT_QPA_PLATFORM", "xcb", 1);
                setenv("DISPLAY", setup.display.c_str(), 1);
            }
            setenv("HOME", setup.home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", setup.configHome.c_str(), 1);
            setenv("XDG_DATA_HOME", (setup.home / "data").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", setup.home.c_str(), 1);
            if (setup.sessionManager.empty())
                unsetenv("SESSION_MANAGER");
            else
                setenv("SESSION_MANAGER", setup.sessionManager.c_str(), 1);
            if (setup.qtLoggingRules.empty())
                unsetenv("QT_LOGGING_RULES");
            else
                setenv("QT_LOGGING_RULES", setup.qtLoggingRules.c_str(), 1);
            for (int s : setup.ignored) signal(s, SIG_IGN);
            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) dup2(fd, STDERR_FILENO);
            execl(PLUMDROP_BINARY, PLUMDROP_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Up: past its start, listening for the end signals (what it does not ignore).
    bool WaitUntilListening() const {
        const uint64_t wanted = Bit(SIGTERM) | Bit(SIGINT);
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until) {
            if ((SignalMask(pid_, "SigCgt:") & wanted) == wanted) return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) return false;  // ended on its own
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The wait status once it has ended; none when it is still running after the limit.
    std::optional<int> WaitForEnd(std::chrono::milliseconds limit = kPatience) {
        const auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            if (status_ || std::chrono::steady_clock::now() >= until) return status_;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    pid_t pid() const { return pid_; }
    std::string Errors() const { return ReadFile(errorsPath_); }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    fs::path errorsPath_;
};

// An X server of its own (Xvfb, on a display number it finds free) while it lives.
class XServer {
public:
    XServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() { End(); }
    // Ends the server as a display manager does at logout.
    void End() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // "" when no X server could be started.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs a command through the shell; its standard output, "" when it failed.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        if (pclose(p) != 0) out.clear();
    }
    return out;
}

// xdotool on the display, with a limit against a wait that never ends.
std::string XDoToolOn(const std::string& display) { return "DISPLAY=" + display + " timeout 30 xdotool "; }

// The first shown window of the program titled as the game, once there is one; "" when none came.
std::string GameWindow(const std::string& display, pid_t pid) {
    const std::string found =
        Output(XDoToolOn(display) + "search --sync --onlyvisible --pid " + std::to_string(pid) + " --name '^Plumdrop$'");
    return found.substr(0, found.find('\n'));
}

// The program in a private home of its own for each test.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plumdrop-signal-tests-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home = pattern;
        prefs = home / "config" / "com.orvanel.plumdrop" / "Ztb10 Prefs.txt";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
    fs::path home;
    fs::path prefs;
};

class SignalTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

// The player's values (no background, the computer not playing, the status window shown, the
// second preferences page) stay; the text size is always read as 12, so the last line shows
// that the file was written anew.
TEST_P(SignalTest, SavesTheSettingsThenEndsByTheSignal) {
    const int signal = GetParam();
    WriteFile(prefs, "1\n0\n0\n1\n1\n1\n30\n");
    WriteFile(home / "config" / "Orvanel" / ".DS_Store", "x");
    Program program({home, home / "config", {}, ""});
    ASSERT_TRUE(program.WaitUntilListening()) << program.Errors();

    ASSERT_EQ(kill(program.pid(), signal), 0);
    const std::optional<int> status = program.WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << "wait status " << *status;
    EXPECT_EQ(ReadFile(prefs), "1\n0\n0\n1\n1\n1\n12\n");
    // The older files wait for the next normal quit.
    EXPECT_EQ(ReadFile(home / "config" / "Orvanel" / ".DS_Store"), "x");
    EXPECT_EQ(program.Errors().find("Plumdrop"), std::string::npos) << program.Errors();
}

// A save that fails is not an ordinary end: status 1 and one line that says why.
TEST_P(SignalTest, ASaveThatFailsEndsWithStatusOne) {
    const int signal = GetParam();
    // A file where the configuration folder should be: no folder can be made in it, not even by root.
    WriteFile(home / "config", "not a folder");
    Program program({home, home / "config", {}, ""});
    ASSERT_TRUE(program.WaitUntilListening()) << program.Errors();

    ASSERT_EQ(kill(program.pid(), signal), 0);
    const std::optional<int> status = program.WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_NE(program.Errors().find("the preferences could not be saved"), std::string::npos) << program.Errors();
}

INSTANTIATE_TEST_SUITE_P(EndSignals, SignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Started with SIGHUP ignored (nohup), the program keeps ignoring it: closing the terminal does
// not end the game.
TEST_F(SignalTest, AnIgnoredHangUpStaysIgnored) {
    Program program({home, home / "config", {SIGHUP}, ""});
    ASSERT_TRUE(program.WaitUntilListening()) << program.Errors();
    EXPECT_NE(SignalMask(program.pid(), "SigIgn:") & Bit(SIGHUP), 0u);
    ASSERT_EQ(kill(program.pid(), SIGHUP), 0);
    // Still running when the next signal ends it, so the hang-up did nothing.
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    const std::optional<int> status = program.WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "wait status " << *status;
}

// On the desktop, the session manager ends the session over its connection to the program,
// whichever transport that is: the settings are saved, the program ends at once with status 0,
// and the older files wait for the next normal quit (no close event, no message). A save of the
// session writes the settings only when it asks for the programs' data, not for a local save. The
// player's quit leaves the session with a word to the manager.
class SessionManagerTest : public ProgramTest {
protected:
    // The program on a display of its own, in the session of `manager` over one of its
    // addresses; none when that cannot be set up here (the reason in `skip`).
    std::unique_ptr<Program> Join(testfiles::SessionManagerProcess& manager, const std::string& transport,
                                  std::string& skip) {
        if (!manager.Running()) {
            skip = "the test session manager did not start";
            return nullptr;
        }
        const std::string address = manager.Address(transport);
        if (address.empty()) {
            skip = "no " + transport + " address here: " + manager.Addresses();
            return nullptr;
        }
        if (x.Display().empty()) {
            skip = "needs Xvfb: Qt's session management runs with its X11 platform";
            return nullptr;
        }
        auto program = std::make_unique<Program>(Program::Setup{
            .home = home, .configHome = home / "config", .display = x.Display(), .sessionManager = address});
        EXPECT_TRUE(manager.WaitFor("registered")) << "the program did not join the session\n" << program->Errors();
        EXPECT_TRUE(program->WaitUntilListening()) << program->Errors();
        // Nothing of the test's own handling of SIGPIPE passes on to the program.
        EXPECT_EQ((SignalMask(program->pid(), "SigIgn:") & Bit(SIGPIPE)) != 0, pipeSignalIgnoredAtStart);
        return program;
    }
    XServer x;
};

class SessionManagersEndTest : public SessionManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SessionManagersEndTest, EndsAtOnceWithTheSettingsSavedOverAnyTransport) {
    WriteFile(prefs, "1\n0\n0\n1\n1\n1\n30\n");
    WriteFile(home / "config" / "Orvanel" / ".DS_Store", "x");
    testfiles::SessionManagerProcess manager;
    std::string skip;
    const auto program = Join(manager, GetParam(), skip);
    if (!program) GTEST_SKIP() << skip;

    manager.Send("die");
    const std::optional<int> status = program->WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    // It closed its connection as the protocol asks, rather than leaving it broken.
    EXPECT_EQ(manager.WaitForAny({"closed", "lost"}), "closed");
    EXPECT_EQ(ReadFile(prefs), "1\n0\n0\n1\n1\n1\n12\n");
    EXPECT_EQ(ReadFile(home / "config" / "Orvanel" / ".DS_Store"), "x");
    EXPECT_EQ(program->Errors().find("Plumdrop"), std::string::npos) << program->Errors();
}

INSTANTIATE_TEST_SUITE_P(Transports, SessionManagersEndTest, ::testing::Values("local", "unix", "inet", "inet6"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SessionManagerTest, ASaveWritesTheSettingsOnlyWhenItAsksForDataAndTheQuitLeavesTheSession) {
    WriteFile(prefs, "1\n0\n0\n1\n1\n1\n30\n");
    testfiles::SessionManagerProcess manager;
    std::string skip;
    const auto program = Join(manager, "local", skip);
    if (!program) GTEST_SKIP() << skip;

    manager.Send("save local");
    ASSERT_TRUE(manager.WaitFor("save-done"));
    EXPECT_EQ(ReadFile(prefs), "1\n0\n0\n1\n1\n1\n30\n");
    for (const char* kind : {"global", "both"}) {
        WriteFile(prefs, "1\n0\n0\n1\n1\n1\n30\n");
        manager.Send(std::string("save ") + kind);
        ASSERT_TRUE(manager.WaitFor("save-done")) << kind;
        EXPECT_EQ(ReadFile(prefs), "1\n0\n0\n1\n1\n1\n12\n") << kind;
    }
    // Still running: a save is not the end.
    int waitStatus = 0;
    EXPECT_EQ(waitpid(program->pid(), &waitStatus, WNOHANG), 0);

    // The player's quit (Ctrl+Q, pressed until it comes: a key pressed before the window has the
    // focus is lost) leaves the session as the protocol asks, not by a broken connection.
    if (Output("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool for the Quit key";
    const std::string window = GameWindow(x.Display(), program->pid());
    ASSERT_FALSE(window.empty()) << "no game window";
    std::optional<int> status;
    for (int i = 0; i < 30 && !status; ++i) {
        Output(XDoToolOn(x.Display()) + "windowfocus --sync " + window + " key ctrl+q");
        status = program->WaitForEnd(std::chrono::seconds(1));
    }
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(manager.WaitForAny({"closed", "lost"}), "closed");
}

// The session manager goes away while the game runs (it crashed, or the connection broke), also
// just after it asked for a save, which the game then answers to nobody: the game stays, says so
// in one line, and its next quit is an ordinary one: the player's change is saved, the older
// files go to the trash with their message, and the status is 0.
struct Loss {
    const char* name;
    const char* transport;
    void (*lose)(testfiles::SessionManagerProcess& manager, pid_t program);
    bool savedAtTheLoss;
};
void PrintTo(const Loss& c, std::ostream* os) { *os << c.name; }
class LostSessionManagerTest : public SessionManagerTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(LostSessionManagerTest, TheGameGoesOnAndItsNextQuitIsAnOrdinaryOne) {
    const Loss& c = GetParam();
    if (Output("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool for the player's keys";
    WriteFile(prefs, "1\n0\n0\n1\n1\n1\n30\n");
    const fs::path older = home / "config" / "Orvanel" / ".DS_Store";
    WriteFile(older, "x");
    testfiles::SessionManagerProcess manager;
    std::string skip;
    const auto program = Join(manager, c.transport, skip);
    if (!program) GTEST_SKIP() << skip;
    const std::string xdotool = XDoToolOn(x.Display());
    const std::string windowId = GameWindow(x.Display(), program->pid());
    ASSERT_FALSE(windowId.empty()) << "no game window";

    c.lose(manager, program->pid());
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (program->Errors().find("session manager") == std::string::npos && !program->WaitForEnd(std::chrono::milliseconds(0)) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_FALSE(program->WaitForEnd(std::chrono::milliseconds(0))) << "ended\n" << program->Errors();
    EXPECT_EQ(ReadFile(prefs), c.savedAtTheLoss ? "1\n0\n0\n1\n1\n1\n12\n" : "1\n0\n0\n1\n1\n1\n30\n");

    // The middle window size (Ctrl+2), pressed until the window has it: a key pressed before the
    // window has the focus is lost.
    auto size = [&] { return Output(xdotool + "getwindowgeometry " + windowId + " | grep Geometry"); };
    const std::string smallSize = size();
    for (int i = 0; i < 30 && size() == smallSize; ++i) {
        Output(xdotool + "windowfocus --sync " + windowId + " key ctrl+2");
        for (int j = 0; j < 100 && size() == smallSize; ++j) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(size(), smallSize) << "the window size did not change";
    // Ctrl+Q until the older file has gone to the trash, then Return for the message that says so.
    for (int i = 0; i < 30 && fs::exists(older); ++i) {
        Output(xdotool + "windowfocus --sync " + windowId + " key ctrl+q");
        for (int j = 0; j < 100 && fs::exists(older); ++j) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(fs::exists(older)) << "no clean-up at the quit";
    std::optional<int> status;
    for (int i = 0; i < 30 && !status; ++i) {
        Output(xdotool + "key Return");
        status = program->WaitForEnd(std::chrono::seconds(1));
    }
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(ReadFile(prefs), "1\n0\n0\n1\n2\n1\n12\n");
    // One line about it (a sanitizer's report at the end may follow).
    const std::string errors = program->Errors();
    std::istringstream lines(errors);
    int aboutTheManager = 0;
    for (std::string line; std::getline(lines, line);) aboutTheManager += line.find("session manager") != std::string::npos;
    EXPECT_EQ(aboutTheManager, 1) << errors;
    EXPECT_EQ(errors.find("ICE"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Losses, LostSessionManagerTest,
    ::testing::Values(
        Loss{"KilledOverLocal", "local", [](testfiles::SessionManagerProcess& m, pid_t) { m.Kill(); }, false},
        Loss{"KilledOverInet", "inet", [](testfiles::SessionManagerProcess& m, pid_t) { m.Kill(); }, false},
        Loss{"ClosedWithoutAWord", "local",
             [](testfiles::SessionManagerProcess& m, pid_t) {
                 m.Send("drop");
                 EXPECT_TRUE(m.WaitFor("lost"));
             },
             false},
        // Stopped meanwhile, so that the game reads the request only once the manager is gone.
        Loss{"KilledWithASaveToAnswer", "local",
             [](testfiles::SessionManagerProcess& m, pid_t program) {
                 kill(program, SIGSTOP);
                 m.Send("save global");
                 EXPECT_TRUE(m.WaitFor("sent"));
                 m.Kill();
                 kill(program, SIGCONT);
             },
             true}),
    [](const auto& info) { return std::string(info.param.name); });

// The player quits while the quit copies a large older file into the trash on another file
// system, and a signal comes during the copy: the copy stops, the file stays where it was, the
// settings are saved, and the program ends by the signal at once rather than after the copy.
TEST_F(SignalTest, ASignalDuringACopyIntoTheTrashEndsAtOnce) {
    // Large enough that a whole copy takes several times the limit below; sparse, so it takes
    // no room where it lies.
    constexpr std::uintmax_t kOlderFileSize = std::uintmax_t{4} << 30;
    const fs::path volume = home / "volume";
    testfiles::TinyDisk second(volume, "64m");
    if (!second.Mounted()) GTEST_SKIP() << "needs a second file system: cannot mount a tmpfs here (needs root)";
    if (Output("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool to press the Quit key";
    XServer x;
    if (x.Display().empty()) GTEST_SKIP() << "needs Xvfb to show the game for the Quit key";

    const fs::path config = volume / "config";
    const fs::path volumePrefs = config / "com.orvanel.plumdrop" / "Ztb10 Prefs.txt";
    WriteFile(volumePrefs, "1\n0\n0\n1\n1\n1\n30\n");
    const fs::path older = config / "Orvanel" / "Plumdrop Prefs.txt";
    WriteFile(older, "");
    fs::resize_file(older, kOlderFileSize);
    // That file system's own trash cannot be made, so the file goes to the user's trash, which
    // lies on the other file system: a copy.
    WriteFile(volume / (".Trash-" + std::to_string(geteuid())), "not a folder");
    const fs::path trashFiles = home / "data" / "Trash" / "files";

    Program program({home, config, {}, x.Display()});
    ASSERT_TRUE(program.WaitUntilListening()) << program.Errors();
    const std::string xdotool = XDoToolOn(x.Display());
    const std::string windowId = GameWindow(x.Display(), program.pid());
    ASSERT_FALSE(windowId.empty()) << "no game window";

    // Ctrl+Q until the copy has begun (a key pressed before the window has the focus is lost).
    auto copying = [&] {
        std::error_code ignored;
        return fs::exists(trashFiles, ignored) && !fs::is_empty(trashFiles, ignored);
    };
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!copying() && std::chrono::steady_clock::now() < until) {
        Output(xdotool + "windowfocus --sync " + windowId + " key ctrl+q");
        for (int i = 0; i < 200 && !copying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(copying()) << "the quit did not begin the copy\n" << program.Errors();

    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    const auto signalled = std::chrono::steady_clock::now();
    const std::optional<int> status = program.WaitForEnd();
    const auto took = std::chrono::steady_clock::now() - signalled;
    ASSERT_TRUE(status) << "still running";
    // A limit against waiting for the copy, not a measure of speed.
    EXPECT_LT(took, std::chrono::seconds(2)) << "ended only after the copy";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "wait status " << *status;
    EXPECT_EQ(ReadFile(volumePrefs), "1\n0\n0\n1\n1\n1\n12\n");
    std::error_code ignored;
    EXPECT_EQ(fs::file_size(older, ignored), kOlderFileSize);
    EXPECT_FALSE(fs::exists(trashFiles / "Plumdrop Prefs.txt", ignored));
}

// The X server ends under the running game, as a display manager ends it at a logout without a
// session manager. A change made by key since the start is saved as at the end of the session
// (the older files wait for the next quit), and the program ends with the status Qt gives it.
class DisplayLossTest : public ProgramTest {
protected:
    // The game on an X server of its own; none when that cannot be set up here (the reason in skip_).
    std::unique_ptr<Program> Start(const std::string& qtLoggingRules = "") {
        if (Output("command -v xdotool").empty()) {
            skip_ = "needs xdotool to press the keys";
            return nullptr;
        }
        if (x.Display().empty()) {
            skip_ = "needs Xvfb";
            return nullptr;
        }
        auto program = std::make_unique<Program>(Program::Setup{
            .home = home, .configHome = home / "config", .display = x.Display(), .qtLoggingRules = qtLoggingRules});
        EXPECT_TRUE(program->WaitUntilListening()) << program->Errors();
        window_ = GameWindow(x.Display(), program->pid());
        EXPECT_FALSE(window_.empty()) << "no game window";
        return program;
    }
    // Presses the key on the game window until `done` (a key pressed before the window has the
    // focus is lost); answers whether it came.
    bool PressUntil(const std::string& key, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done() && std::chrono::steady_clock::now() < until) {
            Output(XDoTool() + "windowfocus --sync " + window_ + " key " + key);
            for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::string WindowGeometry() { return Output(XDoTool() + "getwindowgeometry " + window_); }
    // The search for the program's windows named as the game, its messages among them.
    static std::string GameWindows(const Program& program) {
        return "--onlyvisible --pid " + std::to_string(program.pid()) + " --name '^Plumdrop$'";
    }
    // Ends the X server; the wait status of the program, none when it is still running.
    std::optional<int> EndTheXServer(Program& program) {
        x.End();
        const auto ended = std::chrono::steady_clock::now();
        const std::optional<int> status = program.WaitForEnd();
        // A limit against waiting for anything once the display is gone, not a measure of speed.
        EXPECT_LT(std::chrono::steady_clock::now() - ended, std::chrono::seconds(10));
        return status;
    }
    std::string XDoTool() const { return XDoToolOn(x.Display()); }

    XServer x;
    std::string skip_;
    std::string window_;
    fs::path OlderFile() const { return home / "config" / "Orvanel" / ".DS_Store"; }
};

class DisplayLossWarningsTest : public DisplayLossTest, public ::testing::WithParamInterface<const char*> {};

// Also with Qt's warning before that end switched off: then only the exit is seen.
TEST_P(DisplayLossWarningsTest, AChangeByKeyIsSavedWhenTheXServerEnds) {
    WriteFile(prefs, "1\n2\n0\n1\n1\n1\n30\n");
    WriteFile(OlderFile(), "x");
    const auto program = Start(GetParam());
    if (!program) GTEST_SKIP() << skip_;
    ASSERT_FALSE(window_.empty());

    // The middle size: the window has taken it once its geometry has changed.
    const std::string small = WindowGeometry();
    ASSERT_TRUE(PressUntil("ctrl+2", [&] { return WindowGeometry() != small; })) << program->Errors();

    const std::optional<int> status = EndTheXServer(*program);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_EQ(ReadFile(prefs), "1\n2\n0\n1\n2\n1\n12\n");
    EXPECT_EQ(ReadFile(OlderFile()), "x");
    EXPECT_EQ(program->Errors().find("Plumdrop"), std::string::npos) << program->Errors();
}

INSTANTIATE_TEST_SUITE_P(QtWarnings, DisplayLossWarningsTest, ::testing::Values("", "default.warning=false"),
                         [](const auto& info) { return std::string(*info.param ? "SwitchedOff" : "Given"); });

// The quit has saved and its message waits for a person when the X server ends: nothing is
// saved again (the file changed since stays as it is).
TEST_F(DisplayLossTest, AfterTheQuitHasSavedNothingIsSavedAgain) {
    WriteFile(prefs, "1\n2\n0\n1\n1\n1\n30\n");
    WriteFile(OlderFile(), "x");  // moved at the quit, which then says so in a message
    const auto program = Start();
    if (!program) GTEST_SKIP() << skip_;
    ASSERT_FALSE(window_.empty());

    // The message comes after the save: one window more is found by the game's name.
    const auto windowsFound = [&] {
        const std::string windows = Output(XDoTool() + "search " + GameWindows(*program));
        return std::count(windows.begin(), windows.end(), '\n');
    };
    const auto before = windowsFound();
    ASSERT_TRUE(PressUntil("ctrl+q", [&] { return windowsFound() > before; })) << program->Errors();
    ASSERT_EQ(ReadFile(prefs), "1\n2\n0\n1\n1\n1\n12\n");
    WriteFile(prefs, "changed since");

    const std::optional<int> status = EndTheXServer(*program);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_EQ(ReadFile(prefs), "changed since") << program->Errors();
}

}  // namespace
