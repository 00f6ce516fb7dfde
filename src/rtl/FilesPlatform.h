// What the two builds' file bridges provide; Files.cpp builds the rest on top.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qx::files {

// Names of the entries of Folder (no "." or ".."): folders when WantFolders, files otherwise.
// Empty when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& Folder, bool WantFolders);
// A unique number for temporary names in this process and moment.
std::string UniqueSuffix();

}  // namespace qx::files
