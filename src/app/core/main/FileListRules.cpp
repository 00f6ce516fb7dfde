/*
 * Builds the file list's captions and checks and performs drag reordering of that list, where the
 * last item (count - 1) never takes part in a drop. DropFile checks CanDropFile first, so a
 * refused drop leaves the list untouched.
 */
#include "app/core/main/FileListRules.h"

#include "memo-store/MemoFile.h"
#include "rtl/Files.h"

namespace qx {

std::string FileListCaption(const TMemoFile& file, bool showExt) {
  if (file.IsTrash) return kTrashCaption;
  const std::string name = file.GetName();
  return showExt ? name : ChangeFileExt(name, "");
}

bool CanDropFile(int32_t source, int32_t target, int32_t count) {
  // With count 5, indexes 0 to 3 qualify; index 4 is refused as either source or target.
  return source >= 0 && target >= 0 && source != target && source < count - 1 && target < count - 1;
}

bool DropArrowAtTop(int32_t source, int32_t target) {
  return target < source;
}

bool DropFile(TMemoFileList& files, int32_t source, int32_t target) {
  if (!CanDropFile(source, target, files.Count())) return false;
  files.Move(source, target);
  return true;
}

}  // namespace qx
