// A file system of its own for tests: a tmpfs mounted on a folder, for a real full disk, a real
// read-only file system, or a second file system to move across.
#pragma once

#include <string>

namespace testfiles {

// A tmpfs of `size` (a few KiB unless told) mounted on a folder, unmounted again at the end.
// Mounting needs root and a system that allows it; Mounted() tells whether it worked.
class TinyDisk {
public:
    explicit TinyDisk(const std::string& folder, const std::string& size = "64k");
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Fills what is left of the disk with a file of that name.
    void Fill(const std::string& fileName = "filler");
    // Mounts it again read-only, keeping what it holds; false where that fails.
    bool MakeReadOnly();

private:
    std::string folder_;
    bool mounted_ = false;
};

}  // namespace testfiles
