// What the editor takes from the window system, made once for the program: the box clipboard
// format, the two cursors in their slots (1958 the left margin's arrow, 1959 the copy-drag),
// the two image lists of the image bar and the caret's bitmap; and the clipboard as the editor
// model uses it, every step of which reports failure.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorResources.h"
#include "editor/EditorWindowPort.h"

namespace qx::editor {

class TEditorResources final : public IEditorResources {
 public:
  // Registers the format, fills the cursor slots and loads the image lists on first use.
  static TEditorResources& Instance();

  uint16_t BoxClipboardFormat() override { return boxFormat_; }
  void* Cursor(TCursor cursor) override;
  void* CaretBitmap(const TEditorCaret& caret, int width, int height) override;

  // Digits 0..9 (8 x 11) and the six image marks (11 x 11); nullptr when the program has
  // none of its pictures.
  HIMAGELIST MarkImages() const { return markImages_; }
  HIMAGELIST BarImages() const { return barImages_; }

 private:
  TEditorResources();
  uint16_t boxFormat_ = 0;
  HIMAGELIST markImages_ = nullptr, barImages_ = nullptr;
};

// A caret bitmap of the size whose pixels, inverted onto the background as the system shows a
// caret, give the caret colour there. The caller deletes it after DestroyCaret.
HBITMAP MakeCaretBitmap(COLORREF caret, COLORREF background, int width, int height);

// The system clipboard. A write replaces what was there only when all of it could be put: the
// text as CF_UNICODETEXT and CF_TEXT (CP932), and for a box also under the box format. A read
// prefers CF_UNICODETEXT, reads no further than the memory block reaches, and stops at the
// first NUL.
class TWinClipboard final : public IClipboard {
 public:
  explicit TWinClipboard(HWND owner) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }

  bool SetText(std::string_view text, bool box) override;
  std::optional<std::string> GetText() override;
  bool HasText() override;
  bool HasBoxText() override;

 private:
  HWND owner_;
};

// Text of a memory block holding UTF-16 (unicode: the clipboard's, converted by
// ui::FromClipboardWide) or CP932 bytes: at most the block's size, up to the first NUL; nullopt
// when the block cannot be locked.
std::optional<std::string> ReadTextBlock(HGLOBAL block, bool unicode);
// A movable block holding text and its terminating NUL, as UTF-16 (unicode) or CP932 bytes;
// nullptr when memory ran out.
HGLOBAL MakeTextBlock(std::string_view text, bool unicode);

}  // namespace qx::editor
