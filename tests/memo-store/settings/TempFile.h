#pragma once
// A scratch folder per test, removed afterwards, and whole-file helpers.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    // <chrono> cannot be compiled with the CP932 execution character set, so no clock here.
    static const unsigned stamp = std::random_device{}();
    Path_ = std::filesystem::temp_directory_path() /
            ("qx-settings-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(Path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path_, ec);
  }
  // An ASCII file name inside the folder, as a byte path.
  std::string File(const std::string& Name) const { return (Path_ / Name).string(); }
  const std::filesystem::path& Path() const { return Path_; }

 private:
  std::filesystem::path Path_;
};

inline void WriteText(const std::string& Path, const std::string& Text) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << Text;
}

inline std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
