#pragma once
// The memo file list's items and the reordering of files by dragging.
#include <cstdint>
#include <string>

namespace qx {

class TMemoFile;
class TMemoFileList;

inline constexpr const char* kTrashCaption = "ごみ箱";

// "ごみ箱" for the trash; else the name without folder, with its extension only when showExt.
std::string FileListCaption(const TMemoFile& file, bool showExt);

// A dragged file may be dropped on another file; neither the trash (always last) nor a drop on
// it moves.
bool CanDropFile(int32_t source, int32_t target, int32_t count);
// The drop arrow sits at the target's top edge when the file moves up, else at its bottom edge.
bool DropArrowAtTop(int32_t source, int32_t target);
// Moves the file; false (nothing moved) when the drop is refused.
bool DropFile(TMemoFileList& files, int32_t source, int32_t target);

}  // namespace qx
