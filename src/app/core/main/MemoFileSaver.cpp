#include "app/core/main/MemoFileSaver.h"

#include "app/core/main/DataPath.h"
#include "memo-store/MemoFile.h"

namespace qx {

namespace {

// Marks a save under way for as long as it runs, also one inside another's failure box.
class TSavingScope {
 public:
  explicit TSavingScope(bool& saving) : saving_(saving), was_(saving) { saving_ = true; }
  ~TSavingScope() { saving_ = was_; }
  TSavingScope(const TSavingScope&) = delete;
  TSavingScope& operator=(const TSavingScope&) = delete;

 private:
  bool& saving_;
  bool was_;
};

}  // namespace

bool TMemoFileSaver::SaveFile(TMemoFile& file, TSaveCause cause) {
  const bool told = reported_.count(file.Id()) != 0;
  if (file.Save(cause == TSaveCause::kAsked || !told)) {
    reported_.erase(file.Id());
    return true;
  }
  reported_.insert(file.Id());
  return false;
}

bool TMemoFileSaver::Save(TMemoFile& file) {
  TSavingScope scope(saving_);
  return SaveFile(file, TSaveCause::kAsked);
}

bool TMemoFileSaver::SaveModified(TMemoFileList& files, const std::string& dataPath,
                                  bool usePriority, int32_t sortMode, TSaveCause cause) {
  if (cause == TSaveCause::kAutomatic && saving_) return true;
  TSavingScope scope(saving_);
  EnsureDataFolder(dataPath);
  bool all = true;
  for (int32_t i = 0; i < files.Count(); ++i) {
    TMemoFile& file = *files[i];
    if (!file.Modified) continue;
    file.Sort(false, 0);
    if (!SaveFile(file, cause)) all = false;
    file.Sort(usePriority, sortMode);
  }
  return all;
}

}  // namespace qx
