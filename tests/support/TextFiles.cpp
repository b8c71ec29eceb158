#include "tests/support/TextFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testfiles {

void WriteFile(const std::string& path, const std::string& content) {
    std::error_code ignored;  // a folder that cannot be made shows in the write
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testfiles
