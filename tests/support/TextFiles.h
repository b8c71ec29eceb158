// Whole files written and read back byte for byte, for setting up and checking tests.
#pragma once

#include <string>

namespace testfiles {

// Writes `content` to `path`, replacing what was there and creating the folders on the way.
void WriteFile(const std::string& path, const std::string& content);
// The whole file; "" when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace testfiles
