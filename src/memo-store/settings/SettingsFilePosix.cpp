/*
 * Portable whole-file read and replace. Reading takes the bytes exactly as stored. Replacing
 * writes the content to a sibling "<path>.new" file and then renames it over the target.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "SettingsFile.h"

namespace settings_local {

bool ReadWholeFile(const std::string& Path, std::string& Content) {
  Content.clear();
  std::ifstream in(Path, std::ios::binary);
  if (!in) return false;
  Content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching end of file sets eof and fail but not bad, so only a real read error gives false.
  return !in.bad();
}

bool ReplaceWholeFile(const std::string& Path, const std::string& Content) {
  std::string temp = Path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(Content.data(), static_cast<std::streamsize>(Content.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, Path, ec);
  // When the rename fails, the target is left as it was and the temporary file is removed.
  if (ec) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace settings_local
