/*
 * Helpers for setting up and checking test files; they keep no state, so tests may call them in
 * any order.
 */
#include "tests/support/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testfiles {

void WriteFile(const std::string& path, const std::string& content) {
    std::error_code ignored;  // a folder that cannot be made shows in the write
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The temporary stream opens, truncates, writes and closes within this statement, so the file
    // is complete when the call returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // directory_iterator yields names in no set order, so they are sorted to compare equal across
    // runs.
    std::sort(names.begin(), names.end());
    return names;
}

void Age(const std::string& path, int seconds) {
    const timespec when[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    // Flag 0 follows a symbolic link; both access and modification times are set to the same
    // moment.
    utimensat(AT_FDCWD, path.c_str(), when, 0);
}

}  // namespace testfiles
