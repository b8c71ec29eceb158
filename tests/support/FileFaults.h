// Failures of the file system for tests: a double of the file layer's system calls that fails,
// or kills the process, on demand (also where the test runs as root, or where nothing can be
// mounted), and a move into the trash killed midway. A real full or read-only disk is in
// TinyDisk.h.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/FileSystem.h"
#include "framework/Files.h"

namespace testfiles {

// Puts itself in place of the system's calls while it lives. Calls it is not told to fail go to
// the system as usual. Several threads may use it at once.
class FaultyFileSystem : public fw::FileSystem {
public:
    enum class Op {
        CreateNew, Write, Sync, Close, Rename, RemoveFile, RemoveFolder, MakeFolder, Access, Identify, IdentifyOpen
    };

    FaultyFileSystem();
    ~FaultyFileSystem() override;
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // Makes `op` fail with `error` wherever a path it works on contains `pathPart` ("" = any);
    // the operation then does nothing (a failed close still releases the descriptor).
    void FailOn(Op op, int error, const std::string& pathPart = "");
    // Kills the process (SIGKILL) at `op` where a path contains `pathPart`, as a player's kill
    // or a power cut would stop it; a Write first writes half of its bytes. For a test's child.
    void KillOn(Op op, const std::string& pathPart);
    // Calls `action` (on the calling thread, with the path) before each `op` where a path
    // contains `pathPart`, before any failure is made: to pause a thread, or to change the world
    // at that moment. Set them up before the calls begin.
    void Before(Op op, const std::string& pathPart, std::function<void(const std::string&)> action);
    // How often a failure was made.
    int Failures() const;

    int CreateNew(const std::string& path, unsigned mode, int* fd) override;
    int Write(int fd, const char* data, size_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to, bool noReplace) override;
    int RemoveFile(const std::string& path) override;
    int RemoveFolder(const std::string& path) override;
    int MakeFolder(const std::string& path, unsigned mode) override;
    int Access(const std::string& path, int mode) override;
    int Identify(const std::string& path, fw::FileIdentity* identity) override;
    // The path of a descriptor that CreateNew did not make is "": only a rule for any path
    // matches it.
    int IdentifyOpen(int fd, fw::FileIdentity* identity) override;

private:
    struct Rule {
        Op op;
        int error;  // kKill: the process ends
        std::string pathPart;
    };
    static constexpr int kKill = -1;
    struct Hook {
        Op op;
        std::string pathPart;
        std::function<void(const std::string&)> action;
    };
    static bool Matches(const std::string& pathPart, const std::string& path, const std::string& other);
    const Rule* Match(Op op, const std::string& path, const std::string& other = "") const;
    int Fault(Op op, const std::string& path, const std::string& other = "");
    std::string PathOf(int fd) const;
    std::vector<Rule> rules_;
    std::vector<Hook> hooks_;
    std::map<int, std::string> paths_;  // descriptors made by CreateNew
    int failures_ = 0;
    mutable std::mutex mutex_;  // guards paths_ and failures_
};

// Moves `item` into the trash across file systems (its rename fails as between two) in a child
// process that is killed, as a player's kill would stop the program, at the copy's first write
// to a path that contains `at`; false when the child was not killed there.
bool KillAMoveMidway(const fw::FolderItem& item, const std::string& at = "partial-copy-");

}  // namespace testfiles
