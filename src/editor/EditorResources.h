// What only the window layer can supply: the clipboard format of box selections, the two
// editor cursors and the two mark image lists loaded from the program's resources, and the
// caret's bitmap. The editor control implements this once at start-up; the model only names
// what it needs.
#pragma once

#include <array>
#include <cstdint>

#include "editor/EditorOptions.h"

namespace qx::editor {

inline constexpr char EditorBoxFormatName[] = "TEditor Box Type";
inline constexpr char RightArrowCursorName[] = "RightArrow";
inline constexpr char DragSelCopyCursorName[] = "DragSelCopy";

// Ten row-mark digits (8 x 11 pixels, red is transparent) and six image marks (11 x 11,
// white is transparent), in image-list order.
inline constexpr std::array<const char*, 10> EditorMarkBitmapNames = {
    "DD00", "DD01", "DD02", "DD03", "DD04", "DD05", "DD06", "DD07", "DD08", "DD09"};
inline constexpr std::array<const char*, 6> EditorBarBitmapNames = {"DM00", "DM01", "DM02",
                                                                    "DM03", "DM04", "DM05"};
inline constexpr int EditorMarkImageWidth = 8, EditorMarkImageHeight = 11, EditorBarImageSize = 11;
inline constexpr TColor EditorMarkMaskColor = clRed, EditorBarMaskColor = clWhite;

class IEditorResources {
 public:
  virtual ~IEditorResources() = default;
  // The registered id of EditorBoxFormatName.
  virtual uint16_t BoxClipboardFormat() = 0;
  // A cursor by its number (crRightArrow, crDragSelCopy or a system one); missing ones give the
  // default cursor.
  virtual void* Cursor(TCursor cursor) = 0;
  // A caret bitmap of this size filled with the caret's colour.
  virtual void* CaretBitmap(const TEditorCaret& caret, int width, int height) = 0;
};

}  // namespace qx::editor
