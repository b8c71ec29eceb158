// Files and folders, the freedesktop trash and text streams.
// Paths stay the system's bytes from end to end (POSIX calls), so no text conversion can change
// a folder name that is not UTF-8.
#include "framework/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "framework/Core.h"
#include "framework/FileSystem.h"
#include "framework/QtSide.h"
#include "framework/Testing.h"

namespace fw {

// --- the system's calls -------------------------------------------------------------------------

int FileSystem::CreateNew(const std::string& path, unsigned mode, int* fd) {
    const int f = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (f < 0) return errno;
    *fd = f;
    return 0;
}

int FileSystem::Write(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data += n;
        size -= size_t(n);
    }
    return 0;
}

int FileSystem::Sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }
int FileSystem::Close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int FileSystem::Rename(const std::string& from, const std::string& to, bool noReplace) {
    if (!noReplace) return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that flag: look first, then rename.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSystem::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
int FileSystem::RemoveFolder(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 0 : errno; }
int FileSystem::MakeFolder(const std::string& path, unsigned mode) {
    return ::mkdir(path.c_str(), mode) == 0 ? 0 : errno;
}
int FileSystem::MakeLink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0 ? 0 : errno;
}
int FileSystem::Access(const std::string& path, int mode) {
    if (path.empty()) return ENOENT;
    return ::access(path.c_str(), mode) == 0 ? 0 : errno;
}

namespace {
FileSystem*& Replacement() {
    static FileSystem* replacement = nullptr;
    return replacement;
}
}  // namespace

FileSystem& CurrentFileSystem() {
    static FileSystem system;
    return Replacement() ? *Replacement() : system;
}

void testing::SetFileSystem(FileSystem* fileSystem) { Replacement() = fileSystem; }

// --- helpers ------------------------------------------------------------------------------------

namespace {

FileSystem& Sys() { return CurrentFileSystem(); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error = 0) {
    std::string text = what + ": " + path;
    if (error != 0) text += " (" + std::string(std::strerror(error)) + ")";
    throw IOException(text);
}

std::string Clean(const std::string& path) {
    if (path.empty()) return path;
    std::string p = std::filesystem::path(path).lexically_normal().native();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p.empty() ? "." : p;
}

std::string Absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return Clean(path);
    char* cwd = ::getcwd(nullptr, 0);
    std::string base = cwd ? cwd : "/";
    std::free(cwd);
    return Clean(base + "/" + path);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string FolderOf(const std::string& absolutePath) {
    const size_t slash = absolutePath.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : absolutePath.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Lstat(const std::string& path, struct stat& st) { return !path.empty() && ::lstat(path.c_str(), &st) == 0; }
bool Stat(const std::string& path, struct stat& st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }
bool IsLinkOrThere(const std::string& path) {
    struct stat st;
    return Lstat(path, st);
}

std::string RealPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string result = real;
    std::free(real);
    return result;
}

// Names in a folder, sorted (so that a partial failure is the same every time).
int ListFolder(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return errno;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return 0;
}

// Creates the folder and its missing parents; 0 or errno.
int MakePath(const std::string& path, unsigned mode) {
    struct stat st;
    if (Stat(path, st)) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (path != "/" && !path.empty()) {
        if (int e = MakePath(FolderOf(path), mode)) return e;
    }
    const int e = Sys().MakeFolder(path, mode);
    if (e == EEXIST && Stat(path, st) && S_ISDIR(st.st_mode)) return 0;
    return e;
}

// Writes `bytes` as a new file (never over an existing one): every write and the sync are
// checked, and a file that could not be written whole is removed again. `made` receives the
// new file's identity.
int WriteNewFile(const std::string& path, const std::string& bytes, unsigned mode, struct stat& made) {
    int fd = -1;
    if (int e = Sys().CreateNew(path, mode, &fd)) return e;
    int e = ::fstat(fd, &made) == 0 ? 0 : errno;
    if (e == 0) e = Sys().Write(fd, bytes.data(), bytes.size());
    if (e == 0) e = Sys().Sync(fd);
    const int closed = Sys().Close(fd);
    if (e == 0) e = closed;
    if (e != 0) Sys().RemoveFile(path);
    return e;
}

void SyncFolder(const std::string& folder) {
    // Makes a rename durable; a file system that cannot do it loses nothing by that.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string PercentEncoded(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        // ASCII only, whatever the locale says is a letter: other bytes are always encoded.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string LocalTimeNow() {
    // The system clock itself: the coarse one behind std::time can lag it across a second.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// --- the trash ----------------------------------------------------------------------------------

// A trash folder of a mounted file system is only used when it is a real folder of ours on
// that file system (not a link someone put there).
bool UsableTopTrash(const std::string& folder, dev_t device) {
    struct stat st;
    return Lstat(folder, st) && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && st.st_dev == device;
}

// The top folder of the file system that holds `folder` (a real path).
std::string TopFolder(const std::string& folder, dev_t device) {
    std::string top = folder;
    while (top != "/") {
        const std::string up = FolderOf(top);
        struct stat st;
        if (!Stat(up, st) || st.st_dev != device) break;
        top = up;
    }
    return top;
}

// A trash folder, and the top folder of its file system when it is not the user's own trash.
struct TrashPlace {
    std::string path;
    std::string top;
};

// "$topdir/.Trash/$uid" when the shared, sticky ".Trash" is there; else "$topdir/.Trash-$uid".
// With `create`, a missing one is made (as the freedesktop trash asks), but only for use;
// without it, a missing one that could be made is given as it would be (it holds nothing).
std::optional<TrashPlace> TopTrash(const std::string& realFolder, dev_t device, bool create) {
    const std::string top = TopFolder(realFolder, device);
    const std::string uid = std::to_string(::geteuid());
    auto usable = [&](const std::string& trash) {
        if (create && !IsLinkOrThere(trash)) Sys().MakeFolder(trash, 0700);
        return UsableTopTrash(trash, device) || (!create && !IsLinkOrThere(trash));
    };
    struct stat st;
    const std::string shared = Join(top, ".Trash");
    if (Lstat(shared, st) && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        if (const std::string mine = Join(shared, uid); usable(mine)) return TrashPlace{mine, top};
    }
    if (const std::string own = Join(top, ".Trash-" + uid); usable(own)) return TrashPlace{own, top};
    return std::nullopt;
}

dev_t DeviceOfNearest(std::string path) {
    struct stat st;
    while (!Stat(path, st)) {
        if (path == "/" || path.empty()) return dev_t(-1);
        path = FolderOf(path);
    }
    return st.st_dev;
}

// The trash of the item's own file system, where a move is a rename: the user's trash when it
// is on that file system, else the file system's own; failing both, the user's trash.
TrashPlace ChooseTrash(const std::string& absolutePath, bool create) {
    const TrashPlace home{SpecialFolder::Trash().Path(), {}};
    const std::string folder = FolderOf(absolutePath);
    struct stat st;
    if (!Stat(folder, st) || DeviceOfNearest(home.path) == st.st_dev) return home;
    if (auto top = TopTrash(RealPath(folder), st.st_dev, create)) return *top;
    return home;
}

// The item's path as the trash note gives it: absolute for the user's trash; from the top
// folder for the trash of another file system, which may be mounted elsewhere next time.
std::string NotedPath(const std::string& absolutePath, const TrashPlace& trash) {
    if (trash.top.empty()) return absolutePath;
    const std::string real = Join(RealPath(FolderOf(absolutePath)), NameOf(absolutePath));
    const std::string prefix = trash.top == "/" ? "/" : trash.top + "/";
    return real.compare(0, prefix.size(), prefix) == 0 ? real.substr(prefix.size()) : absolutePath;
}

// Set once the program is ending: a copy into the trash no longer waits to be whole.
std::atomic<bool> trashCopiesStopped{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

// Copies a file, link or folder tree to `to`, which must not exist yet. Folders of the copy
// stay open to their owner, so that a copy can always be removed again.
int CopyTree(const std::string& from, const std::string& to) {
    if (trashCopiesStopped.load()) return ECANCELED;
    struct stat st;
    if (!Lstat(from, st)) return errno;
    if (S_ISLNK(st.st_mode)) {
        std::string target(size_t(st.st_size) + 256, '\0');
        const ssize_t n = ::readlink(from.c_str(), target.data(), target.size());
        if (n < 0) return errno;
        target.resize(size_t(n));
        return Sys().MakeLink(target, to);
    }
    if (S_ISDIR(st.st_mode)) {
        if (int e = Sys().MakeFolder(to, 0700)) return e;
        std::vector<std::string> names;
        if (int e = ListFolder(from, names)) return e;
        for (const auto& name : names) {
            if (int e = CopyTree(Join(from, name), Join(to, name))) return e;
        }
        SyncFolder(to);
        ::chmod(to.c_str(), (st.st_mode & 07777) | S_IRWXU);
        return 0;
    }
    if (!S_ISREG(st.st_mode)) return ENOTSUP;  // a pipe or device: not ours to move

    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return errno;
    int out = -1;
    int e = Sys().CreateNew(to, (st.st_mode & 07777) | S_IRUSR | S_IWUSR, &out);
    if (e != 0) {
        ::close(in);
        return e;
    }
    char buffer[1 << 16];
    for (;;) {
        if (trashCopiesStopped.load()) {
            e = ECANCELED;
            break;
        }
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) e = errno;
        if (n <= 0) break;
        if ((e = Sys().Write(out, buffer, size_t(n))) != 0) break;
    }
    ::close(in);
    if (e == 0) e = Sys().Sync(out);
    const int closed = Sys().Close(out);
    return e != 0 ? e : closed;
}

// Removes a tree, stopping at the first part that cannot go; `removedAny` tells whether
// anything went.
int RemoveTree(const std::string& path, bool& removedAny) {
    struct stat st;
    if (!Lstat(path, st)) return errno;
    if (S_ISDIR(st.st_mode)) {
        std::vector<std::string> names;
        if (int e = ListFolder(path, names)) return e;
        for (const auto& name : names) {
            if (int e = RemoveTree(Join(path, name), removedAny)) return e;
        }
        if (int e = Sys().RemoveFolder(path)) return e;
    } else if (int e = Sys().RemoveFile(path)) {
        return e;
    }
    removedAny = true;
    return 0;
}

// Whether everything below the folder can be removed by this user, as far as permissions tell:
// 0, or the reason why not.
int WhyNotRemovable(const std::string& folder) {
    if (int e = Sys().Access(folder, R_OK | W_OK | X_OK)) return e;
    std::vector<std::string> names;
    if (int e = ListFolder(folder, names)) return e;
    for (const auto& name : names) {
        struct stat st;
        const std::string child = Join(folder, name);
        if (!Lstat(child, st) || !S_ISDIR(st.st_mode)) continue;
        if (int e = WhyNotRemovable(child)) return e;
    }
    return 0;
}

// --- the atomic writer's names ------------------------------------------------------------------

// "<name>.saving-XXXXXX": a form no one gives a copy of their own by hand (a name such as
// "<name>.backup" is the player's, and stays).
constexpr const char* kTemporaryMark = ".saving-";
constexpr size_t kSuffixLength = 6;
// A temporary file younger than this may be one that another save has only just made and not
// yet locked; it is left for a later save.
constexpr std::time_t kLeftoverAge = 60;

std::string RandomSuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i) suffix += letters[pick(generator)];
    return suffix;
}

std::string TemporaryPrefix(const std::string& fileName) { return fileName + kTemporaryMark; }

// `prefix` and then exactly a suffix of RandomSuffix's form.
bool IsPrefixAndSuffix(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.end() - kSuffixLength, name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
    return IsPrefixAndSuffix(name, TemporaryPrefix(fileName));
}

// Temporary files of the writer left by an earlier run that was stopped during a save. A writer
// holds a lock on its temporary file from just after making it until it has replaced the old
// file, so one that is still at work keeps it; so does one made within the last minute.
void RemoveLeftovers(const std::string& target) {
    const std::time_t oldEnough = std::time(nullptr) - kLeftoverAge;
    const std::string folder = FolderOf(target);
    const std::string fileName = NameOf(target);
    std::vector<std::string> names;
    if (ListFolder(folder, names) != 0) return;
    for (const auto& name : names) {
        if (!IsTemporaryOf(name, fileName)) continue;
        const std::string path = Join(folder, name);
        struct stat st;
        if (!Lstat(path, st) || !S_ISREG(st.st_mode) || st.st_mtime > oldEnough) continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) Sys().RemoveFile(path);
        ::close(fd);
    }
}

// --- moves into the trash ------------------------------------------------------------------------

// A copy into a trash is made in its "files" folder under a temporary name and takes its name in
// the trash only when it is whole and on disk, so a stop during the copy never leaves a cut copy
// under the item's name. The temporary name carries the program's own name
// (".Plumdrop-partial-copy-XXXXXX"), so that only what this program left there is ever removed
// as a leftover, never an item of another program or of the user that merely looks alike.
std::string PartialCopyPrefix() {
    std::string program;
    for (char c : detail::CurrentProgram().name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) program += c;
    }
    return "." + (program.empty() ? std::string("program") : program) + "-partial-copy-";
}

// How long a move waits at most for another run that is tidying up the same trash.
constexpr auto kLockWait = std::chrono::seconds(30);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

// A lock on a trash's "files" folder. Every move holds it shared from the moment it claims a
// name until its item is in place or its note is withdrawn; tidying up takes it exclusively, or
// does nothing, so it never removes a note or a copy that a move of this program is still using,
// in this run or another.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // At once or not at all.
    bool TryExclusive() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

    // Waits while another holds the folder exclusively; 0, or ECANCELED once the program is
    // ending (checked while it waits), or EBUSY after a long wait. Where the file system has no
    // such locks, the move goes on without.
    int Shared() {
        const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
        for (;;) {
            if (trashCopiesStopped.load()) return ECANCELED;
            if (fd_ < 0 || ::flock(fd_, LOCK_SH | LOCK_NB) == 0) return 0;
            if (errno != EWOULDBLOCK && errno != EINTR) return 0;
            if (std::chrono::steady_clock::now() > giveUp) return EBUSY;
            std::this_thread::sleep_for(kLockPoll);
        }
    }

private:
    int fd_;
};

// The names an item may take in the trash, n = 1, 2, ...: its own, then "<stem>.2<ext>",
// "<stem>.3<ext>" (a name without an extension, or a hidden one, gets ".2" at its end).
std::string NumberedName(const std::string& name, int n) {
    if (n == 1) return name;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name + "." + std::to_string(n);
    return name.substr(0, dot) + "." + std::to_string(n) + name.substr(dot);
}
constexpr int kMaxNumberedNames = 1000;

// The note that claims an item's name in the trash, as this move made it.
struct TrashNote {
    std::string name;  // the item's name in the trash
    std::string path;  // "<trash>/info/<name>.trashinfo"
    dev_t device = 0;
    ino_t inode = 0;
};

// Claims a name in the trash by making its note exclusively, as the freedesktop trash asks: a
// name whose note is there (another move's, even one still at work) is never taken over; the
// next numbered name is tried instead. A name whose item is in "files" is skipped as well.
// 0, or the reason no note could be made.
int ClaimName(const std::string& trash, const std::string& name, const std::string& text, TrashNote& note) {
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const std::string candidate = NumberedName(name, n);
        if (IsLinkOrThere(Join(trash, "files/" + candidate))) continue;
        const std::string path = Join(trash, "info/" + candidate + ".trashinfo");
        struct stat made {};
        const int e = WriteNewFile(path, text, 0600, made);
        if (e == EEXIST) continue;
        if (e != 0) return e;
        note = {candidate, path, made.st_dev, made.st_ino};
        return 0;
    }
    return EEXIST;
}

// Removes the note this move made, and nothing that has taken its place.
void Withdraw(const TrashNote& note) {
    struct stat st;
    if (Lstat(note.path, st) && st.st_dev == note.device && st.st_ino == note.inode) Sys().RemoveFile(note.path);
}

// Whether the note holds that line (a note is a few lines; more is not read).
bool NoteHoldsLine(const std::string& note, const std::string& line) {
    const int fd = ::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::string text(1 << 16, '\0');
    ssize_t n;
    while ((n = ::read(fd, text.data(), text.size())) < 0 && errno == EINTR) {
    }
    ::close(fd);
    text.resize(n > 0 ? size_t(n) : 0);
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// What moves of this program that were stopped left in the trash: copies under the temporary
// name, and the note of `name` without its item. Such a note is taken when it names this very
// item (an earlier move of it that did not finish), otherwise only once it is a minute old, as
// the writer's leftovers are: another program may be at work on a younger one (the freedesktop
// trash has no lock to tell). All of it only while no move of this program is at work in that
// trash; otherwise everything stays.
void TidyTrash(const std::string& trash, const std::string& name, const std::string& pathLine) {
    const std::string files = Join(trash, "files");
    FolderLock lock(files);
    if (!lock.TryExclusive()) return;
    std::vector<std::string> names;
    if (ListFolder(files, names) != 0) return;
    const std::string prefix = PartialCopyPrefix();
    for (const auto& entry : names) {
        // An item put in the trash under such a name has its note, and is no leftover.
        if (!IsPrefixAndSuffix(entry, prefix) || IsLinkOrThere(Join(trash, "info/" + entry + ".trashinfo"))) continue;
        bool ignored = false;
        RemoveTree(Join(files, entry), ignored);
    }
    const std::string note = Join(trash, "info/" + name + ".trashinfo");
    struct stat st;
    if (!Lstat(note, st) || !S_ISREG(st.st_mode) || IsLinkOrThere(Join(files, name))) return;
    if (st.st_mtime <= std::time(nullptr) - kLeftoverAge || NoteHoldsLine(note, pathLine)) Sys().RemoveFile(note);
}

// --- the atomic writer's checks -------------------------------------------------------------------

// A device, pipe or socket (a link to /dev/null is a common way to discard settings): a save
// never replaces it, or it would replace the system's own device.
bool IsSpecialNode(const std::string& path) {
    struct stat st;
    return Lstat(path, st) && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode);
}

[[noreturn]] void FailNotAPlainFile(const std::string& path, const std::string& target) {
    throw NotAPlainFileException("a device, pipe or socket is in the file's place and is not replaced: " + path +
                                 (target != path ? " -> " + target : std::string()));
}

// The file that a path names in the end, after following links (also to a target that is not
// there yet).
std::string FollowLinks(const std::string& path) {
    std::string p = Absolute(path);
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (!Lstat(p, st) || !S_ISLNK(st.st_mode)) return p;
        std::string target(size_t(st.st_size) + 256, '\0');
        const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
        if (n < 0) Fail("cannot follow the link", p, errno);
        target.resize(size_t(n));
        if (target.size() > 0 && target[0] == '/') {
            p = Clean(target);
        } else {
            // ".." in the link goes up from where the link's folder really is (it may be a
            // link itself), as the system takes it when it reads through the link.
            const std::string real = RealPath(FolderOf(p));
            p = Clean(Join(real.empty() ? FolderOf(p) : real, target));
        }
    }
    Fail("cannot follow the link", path, ELOOP);
}

}  // namespace

// --- folder items -------------------------------------------------------------------------------

FolderItem::FolderItem(std::string path) : path_(Clean(path)) {}

std::string FolderItem::Name() const {
    if (path_ == "/") return "/";
    return NameOf(path_);
}

FolderItem FolderItem::Child(const std::string& name) const {
    if (path_.empty()) return FolderItem(name);
    return FolderItem(Join(path_, name));
}

std::optional<FolderItem> FolderItem::Parent() const {
    if (path_.empty()) return std::nullopt;
    const std::string absolute = Absolute(path_);
    if (absolute == "/") return std::nullopt;
    return FolderItem(FolderOf(absolute));
}

bool FolderItem::Exists() const { return IsLinkOrThere(path_); }

bool FolderItem::IsFolder() const {
    struct stat st;
    return Stat(path_, st) && S_ISDIR(st.st_mode);
}

bool FolderItem::IsRegularFile() const {
    struct stat st;
    return Stat(path_, st) && S_ISREG(st.st_mode);
}

bool FolderItem::IsReadable() const { return Sys().Access(path_, R_OK) == 0; }
bool FolderItem::IsWriteable() const { return Sys().Access(path_, W_OK) == 0; }

void FolderItem::CheckReadable() const {
    if (int e = Sys().Access(path_, R_OK)) Fail("cannot read", path_, e);
}

bool FolderItem::IsVolumeRoot() const {
    if (!IsFolder()) return false;
    const std::string real = RealPath(path_);
    if (real.empty()) return false;
    if (real == "/") return true;
    struct stat self, up;
    if (Stat(real, self) && Stat(FolderOf(real), up) && self.st_dev != up.st_dev) return true;
    // A bind mount keeps the device of its source: ask the mount table.
    const QString canonical = QFile::decodeName(QByteArray::fromStdString(real));
    QStorageInfo storage(canonical);
    return storage.isValid() && QDir::cleanPath(storage.rootPath()) == canonical;
}

int FolderItem::Count() const {
    if (!IsFolder()) return 0;
    std::vector<std::string> names;
    // A folder that cannot be listed is not taken for an empty one.
    if (int e = ListFolder(path_, names)) Fail("cannot list the folder", path_, e);
    return int(names.size());
}

void FolderItem::CreateFolder() const {
    if (path_.empty()) Fail("cannot create a folder without a name", path_);
    if (IsFolder()) return;
    if (Exists()) Fail("a file is in the folder's place", path_);
    if (int e = MakePath(Absolute(path_), 0777)) Fail("cannot create folder", path_, e);
}

bool FolderItem::TrashHoldsItsName() const {
    if (path_.empty()) return false;
    return IsLinkOrThere(Join(Join(ChooseTrash(Absolute(path_), false).path, "files"), Name()));
}

void FolderItem::MoveToTrash() const {
    // A program that is ending starts no more moves.
    if (trashCopiesStopped.load()) Fail("nothing more goes to the trash, the program is ending", path_, ECANCELED);
    const std::string source = Absolute(path_);
    struct stat item, folder;
    if (!Lstat(source, item)) Fail("nothing to move to the trash", path_, errno);
    if (!Stat(FolderOf(source), folder)) Fail("cannot move to the trash", path_, errno);
    if (S_ISDIR(item.st_mode) && item.st_dev != folder.st_dev) Fail("a mounted file system stays where it is", path_);

    const TrashPlace place = ChooseTrash(source, true);
    const std::string& trash = place.path;
    const std::string filesDir = Join(trash, "files");
    if (int e = MakePath(filesDir, 0700); e != 0 || (e = MakePath(Join(trash, "info"), 0700)) != 0)
        Fail("cannot create the trash", trash, e);
    const std::string name = NameOf(source);
    if (IsLinkOrThere(Join(filesDir, name))) Fail("the trash already holds an item of that name", path_);

    const std::string pathLine = "Path=" + PercentEncoded(NotedPath(source, place));
    TidyTrash(trash, name, pathLine);
    FolderLock moving(filesDir);
    if (int e = moving.Shared()) Fail("cannot move to the trash", path_, e);
    // The note comes first and claims the name, so that two moves of one name never share one;
    // an item only moves once its note is whole, and under the name its note claimed.
    TrashNote note;
    const std::string text = "[Trash Info]\n" + pathLine + "\nDeletionDate=" + LocalTimeNow() + "\n";
    if (int e = ClaimName(trash, name, text, note)) Fail("cannot write the trash note", path_, e);
    const std::string target = Join(filesDir, note.name);

    int e = Sys().Rename(source, target, true);
    if (e == 0) return;
    if (e != EXDEV) {
        Withdraw(note);
        Fail("cannot move to the trash", path_, e);
    }

    // Another file system: a whole copy first, under a temporary name until it is complete and
    // on disk, and only then the original goes.
    e = Sys().Access(FolderOf(source), W_OK | X_OK);
    if (e == 0 && S_ISDIR(item.st_mode)) e = WhyNotRemovable(source);
    if (e != 0) {
        Withdraw(note);
        Fail("cannot remove the original from where it is", path_, e);
    }
    std::string partial;
    e = EEXIST;
    // EEXIST: that temporary name is another copy's (or a leftover), and nothing was made.
    for (int attempt = 0; attempt < 100 && e == EEXIST; ++attempt) {
        partial = Join(filesDir, PartialCopyPrefix() + RandomSuffix());
        e = CopyTree(source, partial);
    }
    const bool made = e != EEXIST;
    if (e == 0) e = Sys().Rename(partial, target, true);
    if (e != 0) {
        bool ignored = false;
        if (made) RemoveTree(partial, ignored);
        Withdraw(note);
        Fail("cannot copy to the trash", path_, e);
    }
    SyncFolder(filesDir);
    bool removedAny = false;
    if ((e = RemoveTree(source, removedAny)) != 0) {
        if (!removedAny) {
            bool ignored = false;
            RemoveTree(target, ignored);
            Withdraw(note);
            Fail("cannot move to the trash", path_, e);
        }
        // Part of the original is gone: the whole copy in the trash is the only full one.
        Fail("copied to the trash, but part of it could not be removed where it was", path_, e);
    }
}

void StopTrashCopies() noexcept { trashCopiesStopped.store(true); }

void testing::ResumeTrashCopies() { trashCopiesStopped.store(false); }

void FolderItem::Remove() const {
    struct stat st;
    if (!Lstat(path_, st)) Fail("nothing to remove", path_, path_.empty() ? ENOENT : errno);
    const int e = S_ISDIR(st.st_mode) ? Sys().RemoveFolder(path_) : Sys().RemoveFile(path_);
    if (e != 0) Fail("cannot remove", path_, e);
}

namespace SpecialFolder {

namespace {
// An absolute path from the environment, byte for byte; "" when unset or relative.
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0]) return home;
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_dir;
    return "/";
}
}  // namespace

FolderItem ApplicationData() {
    std::string config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) config = Join(HomeFolder(), ".config");
    return FolderItem(config);
}

FolderItem Trash() {
    std::string data = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (data.empty()) data = Join(HomeFolder(), ".local/share");
    return FolderItem(Join(data, "Trash"));
}

FolderItem ApplicationFolder() {
    if (QCoreApplication::instance()) {
        char exe[4096];
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0) return FolderItem(FolderOf(std::string(exe, size_t(n))));
        return FolderItem(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    }
    return FolderItem(Absolute("."));
}

}  // namespace SpecialFolder

// --- text streams ---------------------------------------------------------------------------------

struct TextInputStream::Impl {
    std::string data;
    size_t pos = 0;
    bool cut = false;  // the file went on beyond the bytes read
};

TextInputStream::TextInputStream(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file, size_t maxBytes) {
    const std::string& path = file.Path();
    struct stat found;
    if (!Stat(path, found)) Fail("cannot open for reading", path, path.empty() ? ENOENT : errno);
    // Only a plain file: a pipe in its place would wait for a writer for ever.
    if (!S_ISREG(found.st_mode)) Fail("not a file that can be read", path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail("cannot open for reading", path, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail("not a file that can be read", path);
    }
    auto impl = std::make_unique<Impl>();
    // One byte more than the limit tells whether the file goes on.
    char buffer[1 << 14];
    for (;;) {
        const size_t left = maxBytes - impl->data.size();  // the loop stops once past the limit
        const size_t want = left >= sizeof buffer ? sizeof buffer : left + 1;
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            Fail("cannot read", path, e);
        }
        if (n == 0) break;
        impl->data.append(buffer, size_t(n));
        if (impl->data.size() > maxBytes) break;
    }
    ::close(fd);
    impl->cut = impl->data.size() > maxBytes;
    if (impl->cut) impl->data.resize(maxBytes);
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(impl)));
}

std::optional<std::string> TextInputStream::ReadLine() {
    Impl& d = *d_;
    if (d.pos >= d.data.size()) return std::nullopt;
    // Older files of other systems end their lines in CR alone, or in CR LF.
    const size_t end = d.data.find_first_of("\r\n", d.pos);
    if (end == std::string::npos) {
        const bool whole = !d.cut;  // the last line of the file, or one the limit cut
        std::string line = d.data.substr(d.pos);
        d.pos = d.data.size();
        if (!whole) return std::nullopt;
        return line;
    }
    std::string line = d.data.substr(d.pos, end - d.pos);
    d.pos = end + 1;
    if (d.data[end] == '\r' && d.pos < d.data.size() && d.data[d.pos] == '\n') ++d.pos;
    return line;
}

void TextInputStream::Close() {
    d_->data.clear();
    d_->pos = 0;
}

struct TextOutputStream::Impl {
    std::string target;     // the file replaced in the end (links followed)
    std::string temporary;  // "<target>.saving-XXXXXX", written first
    int fd = -1;
    int lockFd = -1;        // holds the temporary file's lock until the old file is replaced
    std::string buffer;
    bool closed = false;
};

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

TextOutputStream::~TextOutputStream() {
    if (d_->fd >= 0) Sys().Close(d_->fd);
    if (!d_->closed) Sys().RemoveFile(d_->temporary);
    if (d_->lockFd >= 0) ::close(d_->lockFd);
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
    if (file.Path().empty()) Fail("cannot create a file without a name", file.Path());
    auto impl = std::make_unique<Impl>();
    impl->target = FollowLinks(file.Path());
    const FolderItem target(impl->target);
    if (target.IsFolder()) Fail("a folder is in the file's place", file.Path());
    if (IsSpecialNode(impl->target)) FailNotAPlainFile(file.Path(), impl->target);
    // A file made read-only is not to be replaced, though its folder would allow it; one on a
    // read-only file system is told as such.
    if (target.Exists()) {
        if (int e = Sys().Access(impl->target, W_OK)) Fail("cannot write", file.Path(), e);
    }
    if (auto parent = target.Parent(); parent && !parent->IsFolder()) {
        try {
            parent->CreateFolder();
        } catch (const IOException& e) {
            throw IOException("cannot create the folder of " + file.Path() + ": " + e.what());
        }
    }
    int e = EEXIST;
    for (int attempt = 0; attempt < 100 && e == EEXIST; ++attempt) {
        impl->temporary = Join(FolderOf(impl->target), TemporaryPrefix(NameOf(impl->target)) + RandomSuffix());
        e = Sys().CreateNew(impl->temporary, 0666, &impl->fd);
    }
    if (e != 0) Fail("cannot create", file.Path(), e);
    // Tells another save's clean-up that this temporary file is still in use. The lock is held
    // on a descriptor of its own, which stays open until the old file has been replaced.
    impl->lockFd = ::open(impl->temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (impl->lockFd >= 0) ::flock(impl->lockFd, LOCK_EX | LOCK_NB);
    struct stat old;
    if (Stat(impl->target, old) && S_ISREG(old.st_mode)) ::fchmod(impl->fd, old.st_mode & 07777);
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(impl)));
}

void TextOutputStream::WriteLine(const std::string& line) {
    if (d_->closed) throw IOException("stream already closed: " + d_->target);
    d_->buffer += line;
    d_->buffer += '\n';
}

void TextOutputStream::Close() {
    Impl& d = *d_;
    if (d.closed) return;
    d.closed = true;
    int e = Sys().Write(d.fd, d.buffer.data(), d.buffer.size());
    if (e == 0) e = Sys().Sync(d.fd);
    const int closed = Sys().Close(d.fd);
    d.fd = -1;
    if (e == 0) e = closed;
    // A device may have taken the file's place since Create.
    const bool special = e == 0 && IsSpecialNode(d.target);
    if (e == 0 && !special) e = Sys().Rename(d.temporary, d.target, false);
    if (e != 0 || special) Sys().RemoveFile(d.temporary);
    if (d.lockFd >= 0) ::close(d.lockFd);
    d.lockFd = -1;
    if (special) FailNotAPlainFile(d.target, d.target);
    if (e != 0) Fail("cannot write", d.target, e);
    SyncFolder(FolderOf(d.target));
    RemoveLeftovers(d.target);
}

}  // namespace fw
