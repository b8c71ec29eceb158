// The system calls through which the file layer changes files, asks whether it may, and tells one
// file from another. The layer's own code decides what to do when one fails; a test may put a
// double in their place to make any of them fail the way a full disk, an undeletable file, a
// read-only file system or a failing disk would, also where the test runs as root.
#pragma once

#include <cstddef>
#include <string>

namespace fw {

struct FileIdentity;

// Each operation returns 0, or the errno value of its failure. Paths are the system's bytes.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Creates a file that is not there yet (never opens an existing one) for writing.
    virtual int CreateNew(const std::string& path, unsigned mode, int* fd);
    // Writes all `size` bytes, or fails.
    virtual int Write(int fd, const char* data, size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    // With noReplace, fails with EEXIST rather than replace an item at `to`.
    virtual int Rename(const std::string& from, const std::string& to, bool noReplace);
    virtual int RemoveFile(const std::string& path);    // a file or a link
    virtual int RemoveFolder(const std::string& path);  // an empty folder
    virtual int MakeFolder(const std::string& path, unsigned mode);
    virtual int MakeLink(const std::string& target, const std::string& path);
    // Whether this user may read, write or search the item (R_OK, W_OK, X_OK, as access() takes
    // them); 0, or the reason, such as EACCES or EROFS.
    virtual int Access(const std::string& path, int mode);
    // The identity (Files.h) of the item a path names after following links, ENOENT or ENOTDIR
    // when nothing is there; and that of an open file.
    virtual int Identify(const std::string& path, FileIdentity* identity);
    virtual int IdentifyOpen(int fd, FileIdentity* identity);
};

// The operations in use: the system's own unless a test replaced them.
FileSystem& CurrentFileSystem();

namespace testing {
// Puts `fileSystem` in place of the system's calls; nullptr restores them. Not for the program.
void SetFileSystem(FileSystem* fileSystem);
}  // namespace testing

}  // namespace fw
