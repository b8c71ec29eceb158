// Files and folders by the system's path bytes, the program's special folders and text streams;
// the system's calls behind them and the path helpers that Trash.cpp shares (FileBasics.h).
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
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "framework/Core.h"
#include "framework/FileBasics.h"
#include "framework/FileSystem.h"

namespace fw {

using namespace detail;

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
FileIdentity IdentityOf(const struct stat& st) {
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), int64_t(st.st_mtim.tv_sec),
            int64_t(st.st_mtim.tv_nsec)};
}
}  // namespace

int FileSystem::Identify(const std::string& path, FileIdentity* identity) {
    struct stat st;
    if (!Stat(path, st)) return errno;
    *identity = IdentityOf(st);
    return 0;
}
int FileSystem::IdentifyOpen(int fd, FileIdentity* identity) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return errno;
    *identity = IdentityOf(st);
    return 0;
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

std::string Clean(const std::string& path) {
    if (path.empty()) return path;
    std::string p = std::filesystem::path(path).lexically_normal().native();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p.empty() ? "." : p;
}

}  // namespace

namespace detail {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    std::string text = what + ": " + path;
    if (error != 0) text += " (" + std::string(std::strerror(error)) + ")";
    throw IOException(text);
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

// The system answers an empty path itself, with ENOENT.
bool Lstat(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }
bool Stat(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }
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

void SyncFolder(const std::string& folder) {
    // Makes a rename durable; a file system that cannot do it loses nothing by that.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace detail

// --- the atomic writer's names ------------------------------------------------------------------

namespace {

// "<name>.saving-XXXXXX": a form no one gives a copy of their own by hand (a name such as
// "<name>.backup" is the player's, and stays).
constexpr const char* kTemporaryMark = ".saving-";
constexpr size_t kSuffixLength = 6;

}  // namespace

namespace detail {

std::string RandomSuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i) suffix += letters[pick(generator)];
    return suffix;
}

bool IsPrefixAndSuffix(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.end() - kSuffixLength, name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

}  // namespace detail

namespace {

std::string TemporaryPrefix(const std::string& fileName) { return fileName + kTemporaryMark; }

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

std::optional<FileIdentity> FolderItem::Identity() const {
    FileIdentity identity;
    const int e = Sys().Identify(path_, &identity);
    if (e == 0) return identity;
    if (e == ENOENT || e == ENOTDIR) return std::nullopt;
    Fail("cannot look at", path_, e);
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

void FolderItem::Remove() const {
    struct stat st;
    if (!Lstat(path_, st)) Fail("nothing to remove", path_, errno);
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
    std::string path;
    int fd = -1;
    std::string data;    // read from the file; what lies before `pos` is done with
    size_t pos = 0;
    size_t room = 0;     // bytes ReadLine may still take
    bool atEnd = false;  // nothing more to read from the file
    bool cut = false;    // ReadLine came to the limit with more of the file after it

    ~Impl() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        data.clear();
        pos = 0;
        atEnd = true;
    }
    // Appends up to `want` bytes of the file to `data`; at the end of the file sets `atEnd`.
    void ReadMore(size_t want) {
        if (pos > 0) {
            data.erase(0, pos);
            pos = 0;
        }
        const size_t had = data.size();
        data.resize(had + want);
        ssize_t n;
        while ((n = ::read(fd, data.data() + had, want)) < 0 && errno == EINTR) {
        }
        const int e = errno;
        data.resize(had + (n > 0 ? size_t(n) : 0));
        if (n < 0) Fail("cannot read", path, e);
        if (n == 0) atEnd = true;
    }
    // The first LF or CR in `data` from `from` on; npos when there is none. Older files of other
    // systems end their lines in CR alone, or in CR LF.
    size_t LineEnd(size_t from) const {
        const char* begin = data.data() + from;
        const size_t size = data.size() - from;
        const void* lf = std::memchr(begin, '\n', size);
        const size_t before = lf ? size_t(static_cast<const char*>(lf) - begin) : size;
        const void* cr = std::memchr(begin, '\r', before);
        const char* end = cr ? static_cast<const char*>(cr) : static_cast<const char*>(lf);
        return end ? from + size_t(end - begin) : std::string::npos;
    }
    // Moves on to where the file holds data: a hole of a sparse file reads as zero bytes, which
    // end no line, and reading them would fill the system's cache with them (seconds for a
    // gigabyte). Whether it passed over anything.
    bool PassHole() {
        const off_t here = ::lseek(fd, 0, SEEK_CUR);
        if (here < 0) return false;
        off_t next = ::lseek(fd, here, SEEK_DATA);
        if (next < 0 && errno == ENXIO) next = ::lseek(fd, 0, SEEK_END);  // holes up to the end
        return next > here;
    }
    // Whether the line from `pos` is known to end at `end` (npos: at the end of the file) as far
    // as it is read: a CR last in `data` may have its LF still to come.
    bool Settled(size_t end) const {
        if (end == std::string::npos) return atEnd;
        return data[end] == '\n' || end + 1 < data.size() || atEnd;
    }
    // The position after the line end at `end`, whose LF is taken after a CR when `limit`
    // allows it.
    size_t After(size_t end, size_t limit) const {
        const size_t next = end + 1;
        const bool lf = data[end] == '\r' && next < data.size() && data[next] == '\n' && next < limit;
        return lf ? next + 1 : next;
    }
};

namespace {
// Read at a time; also what SkipLine keeps in memory at most.
constexpr size_t kReadBlock = 1 << 16;
}  // namespace

TextInputStream::TextInputStream(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file, size_t maxBytes) {
    const std::string& path = file.Path();
    struct stat found;
    if (!Stat(path, found)) Fail("cannot open for reading", path, errno);
    // Only a plain file: a pipe in its place would wait for a writer for ever.
    if (!S_ISREG(found.st_mode)) Fail("not a file that can be read", path);
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->room = maxBytes;
    impl->fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (impl->fd < 0) Fail("cannot open for reading", path, errno);
    struct stat st;
    if (::fstat(impl->fd, &st) != 0 || !S_ISREG(st.st_mode)) Fail("not a file that can be read", path);
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(impl)));
}

std::optional<std::string> TextInputStream::ReadLine() {
    Impl& d = *d_;
    if (d.cut) return std::nullopt;
    // Reads until the line's end is known, or until one byte past the limit tells that the file
    // goes on beyond it.
    size_t end = d.LineEnd(d.pos);
    while (!d.Settled(end) && d.data.size() - d.pos <= d.room) {
        // What is searched already is not searched again; ReadMore moves what is left to the front.
        const size_t searched = (end != std::string::npos ? end : d.data.size()) - d.pos;
        d.ReadMore(std::min(kReadBlock - 1, d.room - (d.data.size() - d.pos)) + 1);
        end = d.LineEnd(searched);
    }
    const size_t left = d.data.size() - d.pos;
    if (end != std::string::npos && end - d.pos < d.room) {
        std::string line = d.data.substr(d.pos, end - d.pos);
        const size_t next = d.After(end, d.pos + d.room);
        d.room -= next - d.pos;
        d.pos = next;
        return line;
    }
    // The last line of the file, without a line end.
    if (end == std::string::npos && d.atEnd && left > 0 && left <= d.room) {
        std::string line = d.data.substr(d.pos);
        d.room -= left;
        d.pos = d.data.size();
        return line;
    }
    d.cut = left > 0 || !d.atEnd;
    return std::nullopt;
}

bool TextInputStream::SkipLine() {
    Impl& d = *d_;
    if (d.cut) return false;
    bool any = false;
    for (;;) {
        const size_t end = d.LineEnd(d.pos);
        if (end != std::string::npos && d.Settled(end)) {
            d.pos = d.After(end, std::string::npos);
            return true;
        }
        any = any || d.pos < d.data.size();
        if (d.atEnd) {
            d.pos = d.data.size();
            return any;
        }
        // Only a CR at the very end stays, for an LF that may follow it.
        d.pos = end != std::string::npos ? end : d.data.size();
        if (end == std::string::npos && d.PassHole()) any = true;
        d.ReadMore(kReadBlock);
    }
}

bool TextInputStream::StoppedAtLimit() const { return d_->cut; }

FileIdentity TextInputStream::Identity() const {
    FileIdentity identity;
    if (int e = Sys().IdentifyOpen(d_->fd, &identity)) Fail("cannot look at", d_->path, e);
    return identity;
}

void TextInputStream::Close() { d_->Close(); }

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
