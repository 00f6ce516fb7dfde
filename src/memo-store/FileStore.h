#pragma once
// The few file operations memo files use, behind one interface so that a failing disk can be
// simulated; the default store works on the real file system.
#include <string>
#include <string_view>

namespace qx {

class IFileStore {
 public:
  virtual ~IFileStore() = default;
  virtual bool Exists(const std::string& name) = 0;
  // Both throw EFileError.
  virtual std::string ReadAll(const std::string& name) = 0;
  virtual void WriteAll(const std::string& name, std::string_view bytes) = 0;
  virtual bool Delete(const std::string& name) = 0;
  // Fails rather than overwrite an existing file.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Moves from over to in one step; to may exist.
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
};

IFileStore& DefaultFileStore();

}  // namespace qx
