#include "FileStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class DiskFileStore final : public IFileStore {
 public:
  bool Exists(const std::string& name) override {
    std::error_code ec;
    return fs::is_regular_file(fs::path(name), ec);
  }
  std::string ReadAll(const std::string& name) override {
    std::ifstream in(fs::path(name), std::ios::binary);
    if (!in) throw EMemoFileError("cannot open " + name);
    std::string bytes;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) throw EMemoFileError("cannot read " + name);
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw EMemoFileError("cannot read " + name);
    return bytes;
  }
  void WriteAll(const std::string& name, std::string_view bytes) override {
    std::ofstream out(fs::path(name), std::ios::binary | std::ios::trunc);
    if (!out) throw EMemoFileError("cannot create " + name);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw EMemoFileError("cannot write " + name);
  }
  bool Delete(const std::string& name) override {
    std::error_code ec;
    return fs::remove(fs::path(name), ec);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    std::error_code ec;
    if (fs::exists(fs::path(to), ec)) return false;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
  }
};

}  // namespace

IFileStore& DefaultFileStore() {
  static DiskFileStore store;
  return store;
}
