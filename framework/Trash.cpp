// The freedesktop trash: the trash of an item's file system, the note that claims the item's name
// there, a copy across file systems under a temporary name, the lock that keeps tidying away
// from moves at work, the tidying of what stopped moves left, and the stop of copies at the end.
#include "framework/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/Application.h"
#include "framework/FileBasics.h"
#include "framework/Testing.h"

namespace fw {

using namespace detail;

namespace {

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

// --- moves into the trash ------------------------------------------------------------------------

// A copy into a trash is made in its "files" folder under a temporary name and takes its name in
// the trash only when it is whole and on disk, so a stop during the copy never leaves a cut copy
// under the item's name. The temporary name carries the program's own name
// (".Plumdrop-partial-copy-XXXXXX"), so that only what this program left there is ever removed
// as a leftover, never an item of another program or of the user that merely looks alike.
std::string PartialCopyPrefix() {
    std::string program;
    for (char c : CurrentProgram().name) {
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

}  // namespace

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

}  // namespace fw
