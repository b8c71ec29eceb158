/*
 * A test double of fw::FileSystem that is registered as the file layer's system calls for as long
 * as it lives, failing or killing the process on chosen calls. For each call, every matching hook
 * runs first; then the first rule added for that operation whose path part matches either makes
 * the call return its error or kills the process, and otherwise the call goes to the base
 * fw::FileSystem. Paths of descriptors opened through CreateNew are remembered under a mutex, so
 * Write, Sync, Close and IdentifyOpen can be matched by path. KillAMoveMidway uses it in a forked
 * child to stop a move into the trash partway through.
 */
#include "FileFaults.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace testfiles {

// Registration lasts exactly as long as the object: the constructor passes `this` to
// fw::testing::SetFileSystem and the destructor passes nullptr.
FaultyFileSystem::FaultyFileSystem() { fw::testing::SetFileSystem(this); }
FaultyFileSystem::~FaultyFileSystem() { fw::testing::SetFileSystem(nullptr); }

// Rules are only ever appended. Match returns the first matching rule in the order they were
// added, so an earlier rule for the same op and path wins.
void FaultyFileSystem::FailOn(Op op, int error, const std::string& pathPart) {
    rules_.push_back({op, error, pathPart});
}

// Stores the rule with error kKill, which Fault turns into SIGKILL instead of returning it as an
// error.
void FaultyFileSystem::KillOn(Op op, const std::string& pathPart) { rules_.push_back({op, kKill, pathPart}); }

void FaultyFileSystem::Before(Op op, const std::string& pathPart, std::function<void(const std::string&)> action) {
    hooks_.push_back({op, pathPart, std::move(action)});
}

int FaultyFileSystem::Failures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

// An empty pathPart matches every path, including the "" that PathOf gives for unknown
// descriptors. Otherwise a substring of either path counts; for Rename that is the source or the
// destination.
bool FaultyFileSystem::Matches(const std::string& pathPart, const std::string& path, const std::string& other) {
    return pathPart.empty() || path.find(pathPart) != std::string::npos ||
           (!other.empty() && other.find(pathPart) != std::string::npos);
}

const FaultyFileSystem::Rule* FaultyFileSystem::Match(Op op, const std::string& path, const std::string& other) const {
    for (const Rule& rule : rules_) {
        if (rule.op == op && Matches(rule.pathPart, path, other)) return &rule;
    }
    return nullptr;
}

// Hooks run even when no rule matches afterwards. A matching rule is counted in failures_ before
// it acts, whether it returns an error or kills.
int FaultyFileSystem::Fault(Op op, const std::string& path, const std::string& other) {
    for (const Hook& hook : hooks_) {
        if (hook.op == op && Matches(hook.pathPart, path, other)) hook.action(path);
    }
    const Rule* rule = Match(op, path, other);
    if (!rule) return 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++failures_;
    }
    // SIGKILL cannot be caught, so for a kill rule the process ends right here without unwinding.
    if (rule->error == kKill) ::kill(::getpid(), SIGKILL);
    return rule->error;
}

// Gives "" for a descriptor that CreateNew did not make or that has already been closed.
std::string FaultyFileSystem::PathOf(int fd) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = paths_.find(fd);
    return found == paths_.end() ? std::string() : found->second;
}

int FaultyFileSystem::CreateNew(const std::string& path, unsigned mode, int* fd) {
    if (int e = Fault(Op::CreateNew, path)) return e;
    const int e = fw::FileSystem::CreateNew(path, mode, fd);
    // The path is recorded only after a successful create, so a failed or faulted create leaves no
    // entry behind.
    if (e == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        paths_[*fd] = path;
    }
    return e;
}

int FaultyFileSystem::Write(int fd, const char* data, size_t size) {
    const std::string path = PathOf(fd);
    // Killed in the middle of a write: half of it is on the disk.
    if (const Rule* rule = Match(Op::Write, path); rule && rule->error == kKill)
        fw::FileSystem::Write(fd, data, size / 2);
    if (int e = Fault(Op::Write, path)) return e;
    return fw::FileSystem::Write(fd, data, size);
}

int FaultyFileSystem::Sync(int fd) {
    if (int e = Fault(Op::Sync, PathOf(fd))) return e;
    return fw::FileSystem::Sync(fd);
}

int FaultyFileSystem::Close(int fd) {
    // The descriptor is forgotten and really closed even when a fault is made. An injected error
    // takes precedence over the result of the real close.
    const int e = Fault(Op::Close, PathOf(fd));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.erase(fd);
    }
    const int closed = fw::FileSystem::Close(fd);
    return e != 0 ? e : closed;
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to, bool noReplace) {
    // Both paths go to Fault, so a rule can match on either the source or the destination of the
    // rename.
    if (int e = Fault(Op::Rename, from, to)) return e;
    return fw::FileSystem::Rename(from, to, noReplace);
}

int FaultyFileSystem::RemoveFile(const std::string& path) {
    if (int e = Fault(Op::RemoveFile, path)) return e;
    return fw::FileSystem::RemoveFile(path);
}

int FaultyFileSystem::RemoveFolder(const std::string& path) {
    if (int e = Fault(Op::RemoveFolder, path)) return e;
    return fw::FileSystem::RemoveFolder(path);
}

int FaultyFileSystem::MakeFolder(const std::string& path, unsigned mode) {
    if (int e = Fault(Op::MakeFolder, path)) return e;
    return fw::FileSystem::MakeFolder(path, mode);
}

int FaultyFileSystem::Access(const std::string& path, int mode) {
    if (int e = Fault(Op::Access, path)) return e;
    return fw::FileSystem::Access(path, mode);
}

int FaultyFileSystem::Identify(const std::string& path, fw::FileIdentity* identity) {
    if (int e = Fault(Op::Identify, path)) return e;
    return fw::FileSystem::Identify(path, identity);
}

int FaultyFileSystem::IdentifyOpen(int fd, fw::FileIdentity* identity) {
    if (int e = Fault(Op::IdentifyOpen, PathOf(fd))) return e;
    return fw::FileSystem::IdentifyOpen(fd, identity);
}

bool KillAMoveMidway(const fw::FolderItem& item, const std::string& at) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        FaultyFileSystem faults;
        // EXDEV makes the rename of the item's own path fail as if it crossed file systems, so the
        // move has to copy. The kill rule then fires at the first write to a path containing `at`.
        faults.FailOn(FaultyFileSystem::Op::Rename, EXDEV, item.Path());
        faults.KillOn(FaultyFileSystem::Op::Write, at);
        // Any exception is swallowed and _exit(0) ends the child without running exit handlers. A
        // child that was not killed therefore exits normally and gives no signal.
        try {
            item.MoveToTrash();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // True only when the child ended by SIGKILL, meaning the kill rule fired. A normal exit, any
    // other signal, or a failed fork gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testfiles
