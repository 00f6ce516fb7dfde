/*
 * DiskFileStore passes each IFileStore call to the rtl file function of the same purpose, and
 * DefaultFileStore hands out one shared instance.
 */
#include "memo-store/FileStore.h"

#include "rtl/Files.h"

namespace qx {

namespace {

class DiskFileStore final : public IFileStore {
 public:
  bool Exists(const std::string& name) override { return FileExists(name); }
  std::string ReadAll(const std::string& name) override { return ReadFileBytes(name); }
  void WriteAll(const std::string& name, std::string_view bytes) override {
    WriteFileBytes(name, bytes);
  }
  bool Delete(const std::string& name) override { return DeleteFile(name); }
  bool Rename(const std::string& from, const std::string& to) override {
    return RenameFile(from, to);
  }
  bool Replace(const std::string& from, const std::string& to) override {
    return ReplaceFile(from, to);
  }
};

}  // namespace

IFileStore& DefaultFileStore() {
  // The function-local static is built once, on the first call, and every caller shares it.
  static DiskFileStore store;
  return store;
}

}  // namespace qx
