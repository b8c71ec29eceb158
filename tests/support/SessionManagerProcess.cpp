/*
 * Runs the tests' session manager as a child process joined by two pipes: commands are written to
 * its standard input one per line, and its standard output is read line by line through a buffer.
 * The first line it prints is stored as its comma-separated address list, and Address picks one
 * entry from it for a transport. The destructor ends the child by closing its input and falls back
 * to SIGKILL after ten seconds.
 */
#include "tests/support/SessionManagerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace testfiles {

SessionManagerProcess::SessionManagerProcess() {
    int in[2];
    int out[2];
    // With O_CLOEXEC no pipe end leaks through exec. dup2 clears that flag on its target, so only
    // the child's stdin and stdout survive.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    // If the second pipe fails, the first is closed and pid_ stays -1 with no addresses, so
    // Running() is false.
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execl(PLUMDROP_TEST_SESSION_MANAGER, PLUMDROP_TEST_SESSION_MANAGER, static_cast<char*>(nullptr));
        // Exit code 127 when exec fails. The parent then reads end-of-file instead of an address
        // line, so Running() stays false.
        _exit(127);
    }
    // The parent closes the child's ends so that end-of-file reaches it once the child exits, and
    // so that closing input_ later gives the child end-of-file.
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    std::string line;
    // Waits up to 60000 ms for the address line. If fork failed (pid_ negative), nothing is read.
    if (pid_ > 0 && ReadLine(line, 60000)) addresses_ = line;
}

SessionManagerProcess::~SessionManagerProcess() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls with WNOHANG every 5 ms for up to 10 s, then kills and waits blocking. After
        // Kill(), pid_ is -1 and this step is skipped.
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (output_ >= 0) close(output_);
}

std::string SessionManagerProcess::Address(const std::string& transport) const {
    const std::string prefix = transport + "/";
    // Splits the list on ','. Moving start to end + 1 steps past the comma and ends the loop after
    // the last entry.
    for (size_t start = 0; start < addresses_.size();) {
        size_t end = addresses_.find(',', start);
        if (end == std::string::npos) end = addresses_.size();
        const std::string address = addresses_.substr(start, end - start);
        start = end + 1;
        // rfind with position 0 tests for a prefix. The slash in the prefix keeps "inet/" from
        // matching "inet6/" entries.
        if (address.rfind(prefix, 0) != 0) continue;
        if (transport != "inet" && transport != "inet6") return address;
        const size_t port = address.rfind(':');
        if (port == std::string::npos) return address;
        return prefix + (transport == "inet" ? "127.0.0.1" : "[::1]") + address.substr(port);
    }
    return "";
}

// After the blocking wait the child has ended. pid_ and input_ become -1 so later calls and the
// destructor skip them, while output_ stays open for reading.
void SessionManagerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (input_ >= 0) close(input_);
    input_ = -1;
}

void SessionManagerProcess::Send(const std::string& command) {
    const std::string line = command + "\n";
    // Commands after Kill() or a failed start are dropped here, because input_ is -1.
    if (input_ < 0) return;
    // Written to a manager that has ended, a command fails and does not end the test. Only for
    // this write: the programs a test starts must not inherit an ignored SIGPIPE.
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);
    [[maybe_unused]] const ssize_t written = write(input_, line.data(), line.size());
    // The previous action is restored whatever write returned. A short or failed write is not
    // retried.
    sigaction(SIGPIPE, &before, nullptr);
}

bool SessionManagerProcess::WaitFor(const std::string& wanted, int seconds) {
    return WaitForAny({wanted}, seconds) == wanted;
}

std::string SessionManagerProcess::WaitForAny(const std::vector<std::string>& wanted, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (std::string line;;) {
        // The remaining time is recomputed for each line, so the whole wait is bounded by
        // `seconds`. Lines that match none of the wanted ones are read and discarded.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadLine(line, int(left.count()))) return "";
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) return line;
    }
}

bool SessionManagerProcess::ReadLine(std::string& line, int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Lines already buffered are returned before anything is read. A trailing partial line
        // stays in buffered_ until its newline arrives.
        if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
            line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (output_ < 0 || left.count() <= 0) return false;
        pollfd readable{output_, POLLIN, 0};
        // A timeout (0) or an error such as an interrupted poll (-1) loops back, and the
        // recomputed time left then ends the loop.
        if (poll(&readable, 1, int(left.count())) <= 0) continue;
        char bytes[256];
        const ssize_t got = read(output_, bytes, sizeof bytes);
        // A read of 0 is end-of-file: the child has closed its output, so this returns false even
        // with time left.
        if (got <= 0) return false;
        buffered_.append(bytes, size_t(got));
    }
}

}  // namespace testfiles
