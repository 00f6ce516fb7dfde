#pragma once
// Whole-file access for the settings file: CP932 path in, bytes out; writing replaces the file
// only once the new content is completely on disk, so a failed write leaves the old file whole.
#include <string>

namespace settings_local {

// False when the file is missing or unreadable (Content is then empty).
bool ReadWholeFile(const std::string& Path, std::string& Content);
// False when the new content could not be written; the previous file is then untouched.
bool ReplaceWholeFile(const std::string& Path, const std::string& Content);

}  // namespace settings_local
