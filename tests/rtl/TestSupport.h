// Helpers shared by the run-time layer tests.
#pragma once
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "rtl/Classes.h"

#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx::test {

// A fresh folder for one test, removed with everything in it afterwards; its name is CP932.
class TempDir {
 public:
  TempDir() {
    static std::atomic<unsigned> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("qx-rtl-" +
             std::to_string(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this))) +
             "-" + std::to_string(counter++) + "-" + std::to_string(Seed()));
    std::filesystem::create_directories(path_);
    name_ = IncludeTrailingPathDelimiter(Utf16ToCp932(path_.u16string()));
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder with a trailing delimiter, CP932.
  const std::string& Name() const { return name_; }
  std::string operator/(const std::string& child) const { return name_ + child; }

 private:
  static unsigned Seed() {
    static const unsigned seed = static_cast<unsigned>(std::random_device{}());
    return seed;
  }
  std::filesystem::path path_;
  std::string name_;
};

// The repository's test data folder, CP932.
inline std::string DataFile(const std::string& name) {
  return Utf8ToCp932(QX_TEST_SOURCE_DIR) + "/tests/rtl/data/" + name;
}

// The lines of a list, for comparing with one expression.
inline std::vector<std::string> Lines(const TStringList& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
  return v;
}

}  // namespace qx::test
