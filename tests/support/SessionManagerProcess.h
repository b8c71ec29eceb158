// The tests' own session manager (TestSessionManager.cpp), run as a process apart and driven
// through its standard input and output.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testfiles {

class SessionManagerProcess {
public:
    // Starts it; Running() tells whether it came up and offered its addresses.
    SessionManagerProcess();
    // Closes its input, which ends it, and waits for it; kills it if it does not end.
    ~SessionManagerProcess();
    SessionManagerProcess(const SessionManagerProcess&) = delete;
    SessionManagerProcess& operator=(const SessionManagerProcess&) = delete;

    bool Running() const { return !addresses_.empty(); }
    // All its addresses, as SESSION_MANAGER lists them.
    const std::string& Addresses() const { return addresses_; }
    // Its address over one transport ("local", "unix", "inet" or "inet6"), "" when it offers
    // none. An inet or inet6 address names the loopback address rather than the machine's name,
    // which need not resolve to an address of that family.
    std::string Address(const std::string& transport) const;
    // A command: "die", "save local|global|both" or "drop".
    void Send(const std::string& command);
    // Waits until it says that line (a line said before and not waited for counts); false when
    // it has not after `seconds`.
    bool WaitFor(const std::string& line, int seconds = 60);
    // Waits until it says one of these lines, and returns it; "" when it has not after `seconds`.
    std::string WaitForAny(const std::vector<std::string>& lines, int seconds = 60);
    // Ends it at once with SIGKILL, as a crash would, and waits until it has ended: its
    // connections are closed by then.
    void Kill();

private:
    // Its next line of output; false at its end or after the time.
    bool ReadLine(std::string& line, int milliseconds);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string addresses_;
    std::string buffered_;
};

}  // namespace testfiles
