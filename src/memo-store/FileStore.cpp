#include "FileStore.h"

#include "Files.h"

namespace {

class DiskFileStore final : public IFileStore {
 public:
  bool Exists(const std::string& name) override { return qx::FileExists(name); }
  std::string ReadAll(const std::string& name) override { return qx::ReadFileBytes(name); }
  void WriteAll(const std::string& name, std::string_view bytes) override {
    qx::WriteFileBytes(name, bytes);
  }
  bool Delete(const std::string& name) override { return qx::DeleteFile(name); }
  bool Rename(const std::string& from, const std::string& to) override {
    return qx::RenameFile(from, to);
  }
  bool Replace(const std::string& from, const std::string& to) override {
    return qx::ReplaceFile(from, to);
  }
};

}  // namespace

IFileStore& DefaultFileStore() {
  static DiskFileStore store;
  return store;
}
