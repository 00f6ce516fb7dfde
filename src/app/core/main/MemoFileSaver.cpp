/*
 * Every save runs inside a scope that sets saving_, so an automatic save that arrives while
 * another save runs (for example while its failure box is up) writes nothing and returns true.
 * SaveTelling decides from the cause and a per-target flag whether the save reports its failure:
 * filesTold_ holds one flag per file id, settingsTold_ holds the flag for the settings.
 * SaveModified and SaveSettings go through SaveIntoDataFolder, which makes the data folder before
 * writing; Save does not take that step.
 */
#include "app/core/main/MemoFileSaver.h"

#include "app/core/main/DataPath.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

namespace qx {

namespace {

// Marks a save under way for as long as it runs, also one inside another's failure box.
class TSavingScope {
 public:
  // Keeps the earlier value so that a nested scope, on leaving, restores true rather than false.
  explicit TSavingScope(bool& saving) : saving_(saving), was_(saving) { saving_ = true; }
  ~TSavingScope() { saving_ = was_; }
  TSavingScope(const TSavingScope&) = delete;
  TSavingScope& operator=(const TSavingScope&) = delete;

 private:
  bool& saving_;
  bool was_;
};

}  // namespace

bool TMemoFileSaver::SaveTelling(bool& told, TSaveCause cause,
                                 const std::function<bool(bool)>& save) {
  // Reports when the user asked, or when nothing has been reported yet. Trace: an automatic
  // failure with told false reports and sets told true; the next automatic failure stays silent;
  // any success sets told back to false.
  const bool saved = save(cause == TSaveCause::kAsked || !told);
  told = !saved;
  return saved;
}

bool TMemoFileSaver::SaveFile(TMemoFile& file, TSaveCause cause) {
  // operator[] creates a false entry the first time a file id is seen, so a new file's first
  // failure is reported.
  return SaveTelling(filesTold_[file.Id()], cause,
                     [&](bool reportFailure) { return file.Save(reportFailure); });
}

bool TMemoFileSaver::Save(TMemoFile& file) {
  TSavingScope scope(saving_);
  return SaveFile(file, TSaveCause::kAsked);
}

bool TMemoFileSaver::SaveIntoDataFolder(const std::string& dataPath, TSaveCause cause,
                                        const std::function<bool()>& save) {
  if (cause == TSaveCause::kAutomatic && saving_) return true;
  TSavingScope scope(saving_);
  EnsureDataFolder(dataPath);
  return save();
}

bool TMemoFileSaver::SaveModified(TMemoFileList& files, const std::string& dataPath,
                                  bool usePriority, int32_t sortMode, TSaveCause cause) {
  return SaveIntoDataFolder(dataPath, cause, [&] {
    bool all = true;
    for (int32_t i = 0; i < files.Count(); ++i) {
      TMemoFile& file = *files[i];
      if (!file.Modified) continue;
      // The file is sorted with Sort(false, 0) before writing and back to the display sort
      // afterwards, so the written order does not depend on what the list shows.
      file.Sort(false, 0);
      // A failure does not stop the loop: the remaining modified files are still written.
      if (!SaveFile(file, cause)) all = false;
      file.Sort(usePriority, sortMode);
    }
    return all;
  });
}

bool TMemoFileSaver::SaveSettings(TConfig& settings, const std::string& dataPath,
                                  TSaveCause cause) {
  return SaveIntoDataFolder(dataPath, cause, [&] {
    return SaveTelling(settingsTold_, cause,
                       [&](bool reportFailure) { return settings.Save(reportFailure); });
  });
}

}  // namespace qx
