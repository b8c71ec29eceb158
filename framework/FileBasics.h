// What Files.cpp and Trash.cpp share, private to this folder: paths as the system's bytes, what
// a path names, listing and making folders, random temporary names, the exception that reports a
// failure, and the program as Init was given it. Defined in Files.cpp, the program in
// Application.cpp. Free of Qt, so that Trash.cpp is; Files.cpp asks Qt only for the program's
// folder and where a volume starts.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "framework/FileSystem.h"

namespace fw {
struct Program;
}

namespace fw::detail {

// The program as Init was given it: the trash marks the copies it makes with its name.
const Program& CurrentProgram();

// The calls that change files: the system's own unless a test replaced them.
inline FileSystem& Sys() { return CurrentFileSystem(); }

// Throws IOException "<what>: <path>", with the system's reason for `error` when it is not 0.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error = 0);

// The path from "/", against the working folder, without "." and ".." parts or a trailing "/".
std::string Absolute(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);
// The folder that holds the item ("/" for an item at the top).
std::string FolderOf(const std::string& absolutePath);
// The last part of the path.
std::string NameOf(const std::string& path);

// Whether anything is at `path`, its facts in `st`: Lstat of a link itself, Stat of what it
// leads to. When not, errno tells why (ENOENT for an empty path).
bool Lstat(const std::string& path, struct stat& st);
bool Stat(const std::string& path, struct stat& st);
// Whether anything is at `path`, a link that leads nowhere included.
bool IsLinkOrThere(const std::string& path);
// The path with every link resolved; "" when it leads nowhere.
std::string RealPath(const std::string& path);

// Names in a folder, sorted (so that a partial failure is the same every time).
int ListFolder(const std::string& folder, std::vector<std::string>& names);
// Creates the folder and its missing parents; 0 or errno.
int MakePath(const std::string& path, unsigned mode);
// Makes the folder's entries durable, as far as its file system can.
void SyncFolder(const std::string& folder);

// A temporary file or trash note younger than this may be one that another run has only just
// made and not yet locked or filled; it is left for a later run.
inline constexpr std::time_t kLeftoverAge = 60;

// Random letters and digits that make a temporary name unlikely to be taken.
std::string RandomSuffix();
// `prefix` and then exactly a suffix of RandomSuffix's form.
bool IsPrefixAndSuffix(const std::string& name, const std::string& prefix);

}  // namespace fw::detail
