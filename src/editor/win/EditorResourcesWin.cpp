/*
 * Gets the editor's window-system resources once per program, through a function-local static, and
 * implements the editor's clipboard on the Win32 clipboard API. The constructor registers the box
 * format, puts the two cursors into their slots and fills the image lists. The clipboard writes
 * text blocks made by MakeTextBlock and reads them through ReadTextBlock. Each operation opens the
 * clipboard with ClipboardScope, which closes it on every return path.
 */
#include "editor/win/EditorResourcesWin.h"

#include <cstring>

#include "editor/EditorDrop.h"
#include "ui/Clipboard.h"
#include "ui/Cursors.h"
#include "ui/WinText.h"

namespace qx::editor {

namespace {

// Widens each byte to one wchar_t, which gives the right name only for ASCII.
std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::strlen(ascii));
}

template <size_t N>
HIMAGELIST LoadImages(const std::array<const char*, N>& names, int width, int height,
                      COLORREF mask) {
  HMODULE module = GetModuleHandleW(nullptr);
  // Room for N images is reserved up front, with no growth step.
  HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, static_cast<int>(N), 0);
  if (!list) return nullptr;
  for (const char* name : names) {
    auto* bitmap =
        static_cast<HBITMAP>(LoadImageW(module, Wide(name).c_str(), IMAGE_BITMAP, 0, 0, 0));
    // A missing picture leaves its place empty; the later ones keep their indexes.
    if (!bitmap || ImageList_AddMasked(list, bitmap, mask) < 0) {
      HBITMAP blank = CreateBitmap(width, height, 1, 32, nullptr);
      ImageList_AddMasked(list, blank, mask);
      DeleteObject(blank);
    }
    if (bitmap) DeleteObject(bitmap);
  }
  return list;
}

// Holds the clipboard open for one operation.
class ClipboardScope {
 public:
  explicit ClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~ClipboardScope() {
    if (open_) CloseClipboard();
  }
  ClipboardScope(const ClipboardScope&) = delete;
  ClipboardScope& operator=(const ClipboardScope&) = delete;
  bool Open() const { return open_; }

 private:
  bool open_;
};

}  // namespace

TEditorResources& TEditorResources::Instance() {
  // Constructed on the first call, which HandleCreated makes, and kept until the program ends.
  static TEditorResources resources;
  return resources;
}

TEditorResources::TEditorResources() {
  boxFormat_ = static_cast<uint16_t>(RegisterClipboardFormatW(Wide(EditorBoxFormatName).c_str()));
  HMODULE module = GetModuleHandleW(nullptr);
  if (HCURSOR c = LoadCursorW(module, Wide(RightArrowCursorName).c_str()))
    ui::SetCursorSlot(crRightArrow, c);
  if (HCURSOR c = LoadCursorW(module, Wide(DragSelCopyCursorName).c_str()))
    ui::SetCursorSlot(crDragSelCopy, c);
  markImages_ = LoadImages(EditorMarkBitmapNames, EditorMarkImageWidth, EditorMarkImageHeight,
                           RGB(255, 0, 0));
  barImages_ =
      LoadImages(EditorBarBitmapNames, EditorBarImageSize, EditorBarImageSize, RGB(255, 255, 255));
}

void* TEditorResources::Cursor(TCursor cursor) {
  return ui::CursorHandle(cursor);
}

void* TEditorResources::CaretBitmap(const TEditorCaret& caret, int width, int height) {
  // Passes black as the background, so the fill is the caret colour itself; the mask drops the
  // value's top byte.
  return MakeCaretBitmap(static_cast<COLORREF>(caret.Color) & 0xFFFFFF, RGB(0, 0, 0), width,
                         height);
}

HBITMAP MakeCaretBitmap(COLORREF caret, COLORREF background, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  // The screen DC is only needed to make the bitmap and the memory DC compatible, so it is
  // released at once.
  ReleaseDC(nullptr, screen);
  if (bitmap && dc) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The system inverts the background with the bitmap: background XOR bitmap is the caret.
    const COLORREF fill = (caret ^ background) & 0xFFFFFF;
    HBRUSH brush = CreateSolidBrush(fill);
    RECT r{0, 0, width, height};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
  }
  if (dc) DeleteDC(dc);
  return bitmap;
}

// ---- the clipboard ----

HGLOBAL MakeTextBlock(std::string_view text, bool unicode) {
  const std::wstring wide = unicode ? ui::ToWide(text) : std::wstring();
  // Example: 3 UTF-16 units need (3+1)*2 = 8 bytes. In the byte case only the text's bytes are
  // copied, so GMEM_ZEROINIT supplies the terminator.
  const size_t bytes = unicode ? (wide.size() + 1) * sizeof(wchar_t) : text.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  if (unicode) {
    std::memcpy(p, wide.c_str(), bytes);
  } else {
    std::memcpy(p, text.data(), text.size());
  }
  GlobalUnlock(block);
  return block;
}

std::optional<std::string> ReadTextBlock(HGLOBAL block, bool unicode) {
  if (!block) return std::nullopt;
  const size_t size = GlobalSize(block);
  const void* p = GlobalLock(block);
  if (!p) return std::nullopt;
  std::string text;
  if (unicode) {
    // The view spans the whole block, which can be larger than the text, so the search for L'\0'
    // bounds it.
    std::wstring_view w(static_cast<const wchar_t*>(p), size / sizeof(wchar_t));
    text = ui::FromClipboardWide(w.substr(0, w.find(L'\0')));
  } else {
    text = DroppedText(std::string_view(static_cast<const char*>(p), size));
  }
  GlobalUnlock(block);
  return text;
}

bool TWinClipboard::SetText(std::string_view text, bool box) {
  // Every block is made before the clipboard is emptied: a failure leaves what was there.
  struct Block {
    UINT format;
    HGLOBAL handle;
  } blocks[] = {{CF_UNICODETEXT, MakeTextBlock(text, true)},
                {CF_TEXT, MakeTextBlock(text, false)},
                {TEditorResources::Instance().BoxClipboardFormat(),
                 box ? MakeTextBlock(text, false) : nullptr}};
  auto freeAll = [&blocks] {
    for (Block& b : blocks)
      if (b.handle) GlobalFree(b.handle);
  };
  if (!blocks[0].handle || !blocks[1].handle || (box && !blocks[2].handle)) {
    freeAll();
    return false;
  }
  ClipboardScope scope(owner_);
  if (!scope.Open() || !EmptyClipboard()) {
    freeAll();
    return false;
  }
  bool ok = true;
  for (Block& b : blocks) {
    // The box slot is null when box is false and is skipped.
    if (!b.handle) continue;
    // The clipboard owns a block once it took it.
    if (SetClipboardData(b.format, b.handle)) {
      b.handle = nullptr;
    } else {
      ok = false;
    }
  }
  // Frees only the blocks the clipboard refused, since the ones it took were set to null above.
  freeAll();
  return ok;
}

std::optional<std::string> TWinClipboard::GetText() {
  const bool unicode = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
  // No text format at all gives an empty string, not a failure; nullopt is kept for a clipboard
  // that cannot be opened.
  if (!unicode && !IsClipboardFormatAvailable(CF_TEXT)) return std::string();
  ClipboardScope scope(owner_);
  if (!scope.Open()) return std::nullopt;
  return ReadTextBlock(GetClipboardData(unicode ? CF_UNICODETEXT : CF_TEXT), unicode);
}

bool TWinClipboard::HasText() {
  return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

bool TWinClipboard::HasBoxText() {
  return IsClipboardFormatAvailable(TEditorResources::Instance().BoxClipboardFormat()) != FALSE;
}

}  // namespace qx::editor
