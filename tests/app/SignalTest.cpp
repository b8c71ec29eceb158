// The real program, ended by the signals a desktop or a terminal sends at logout: it saves the
// settings as a normal quit does, then ends by that signal.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TextFiles.h"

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

// The program in a private home, with its standard error in a file.
class Program {
public:
    explicit Program(const fs::path& home, const fs::path& configHome, std::vector<int> ignored = {}) {
        const fs::path errors = home / "stderr.txt";
        errorsPath_ = errors;
        pid_ = fork();
        if (pid_ == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
            setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
            unsetenv("SESSION_MANAGER");
            for (int s : ignored) signal(s, SIG_IGN);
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
    std::optional<int> WaitForEnd() {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!status_ && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return status_;
    }
    bool StillRunning() {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = status;
        return false;
    }

    pid_t pid() const { return pid_; }
    std::string Errors() const { return ReadFile(errorsPath_); }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    fs::path errorsPath_;
};

class SignalTest : public ::testing::TestWithParam<int> {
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

// The player's values (no background, the computer not playing, the status window shown, the
// second preferences page) stay; the text size is always read as 12, so the last line shows
// that the file was written anew.
TEST_P(SignalTest, SavesTheSettingsThenEndsByTheSignal) {
    const int signal = GetParam();
    WriteFile(prefs, "1\n0\n0\n1\n1\n1\n30\n");
    WriteFile(home / "config" / "Orvanel" / ".DS_Store", "x");
    Program program(home, home / "config");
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
    Program program(home, home / "config");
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
    Program program(home, home / "config", {SIGHUP});
    ASSERT_TRUE(program.WaitUntilListening()) << program.Errors();
    EXPECT_NE(SignalMask(program.pid(), "SigIgn:") & Bit(SIGHUP), 0u);
    ASSERT_EQ(kill(program.pid(), SIGHUP), 0);
    // Still running when the next signal ends it, so the hang-up did nothing.
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    const std::optional<int> status = program.WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "wait status " << *status;
}

}  // namespace
