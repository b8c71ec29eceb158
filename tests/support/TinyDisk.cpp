/*
 * Mounts a tmpfs on a folder for the lifetime of a TinyDisk. Fill and MakeReadOnly act on that
 * mount, and the destructor detaches it only when the constructor's mount succeeded.
 */
#include "tests/support/TinyDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

namespace testfiles {

TinyDisk::TinyDisk(const std::string& folder, const std::string& size) : folder_(folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    const std::string options = "size=" + size + ",mode=0777";
    // The folder is made first because mount needs an existing target; any failure only leaves
    // mounted_ false.
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool TinyDisk::MakeReadOnly() {
    return mounted_ && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

TinyDisk::~TinyDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void TinyDisk::Fill(const std::string& fileName) {
    const std::string path = folder_ + "/" + fileName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    static const char block[4096] = {};
    // Writes whole 4 KiB blocks until one is refused, normally for lack of space.
    while (::write(fd, block, sizeof block) > 0) {
    }
    // The last partial page too.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

}  // namespace testfiles
