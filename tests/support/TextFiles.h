// Plain files for setting up and checking tests: whole files written and read back byte for
// byte, the names in a folder, and the age of a file.
#pragma once

#include <string>
#include <vector>

namespace testfiles {

// Writes `content` to `path`, replacing what was there and creating the folders on the way.
void WriteFile(const std::string& path, const std::string& content);
// The whole file; "" when it cannot be read.
std::string ReadFile(const std::string& path);
// The names in a folder, sorted; none when there is no folder.
std::vector<std::string> Names(const std::string& folder);
// Sets a file's modification time `seconds` into the past, as a leftover of an earlier run has.
void Age(const std::string& path, int seconds = 3600);

}  // namespace testfiles
