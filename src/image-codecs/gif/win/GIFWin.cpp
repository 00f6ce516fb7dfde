#include "GIFWin.h"

#include <cstring>

#include "GraphicsWin.h"

// windows.h renames this for its own function; here it is the picture registry's.
#undef RegisterClipboardFormat

namespace qx::gif {

UINT GIFClipboardFormat() {
  static const UINT format = RegisterClipboardFormatW(L"GIF Image");
  return format;
}

void RegisterGIFImage() {
  static const bool once = [] {
    auto make = [] { return std::unique_ptr<TGraphic>(std::make_unique<TGIFImage>()); };
    TPicture::RegisterFileFormat("GIF", "GIF Image", make);
    TPicture::RegisterClipboardFormat(GIFClipboardFormat(), make);
    return true;
  }();
  (void)once;
}

namespace {
struct ClipboardSession {
  explicit ClipboardSession(HWND owner) : open(OpenClipboard(owner) != FALSE) {}
  ~ClipboardSession() {
    if (open) CloseClipboard();
  }
  bool open;
};
}  // namespace

void CopyGIFToClipboard(HWND owner, const TGIFImage& image) {
  if (image.Empty()) return;
  if (!gdi::CopyGraphicToClipboard(owner, image)) throw GIFException("Failed to store GIF on clipboard");
  TMemoryStream file;
  image.SaveToStream(file);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, file.Bytes().size());
  if (!memory) throw GIFException("Failed to store GIF on clipboard");
  std::memcpy(GlobalLock(memory), file.Bytes().data(), file.Bytes().size());
  GlobalUnlock(memory);
  ClipboardSession session(owner);
  if (!session.open || !SetClipboardData(GIFClipboardFormat(), memory)) {
    GlobalFree(memory);
    throw GIFException("Failed to store GIF on clipboard");
  }
}

bool PasteGIFFromClipboard(HWND owner, TGIFImage& image) {
  {
    ClipboardSession session(owner);
    if (!session.open) return false;
    if (HANDLE memory = GetClipboardData(GIFClipboardFormat())) {
      const SIZE_T size = GlobalSize(memory);
      const void* bytes = GlobalLock(memory);
      if (!bytes) return false;
      TByteViewStream stream(static_cast<const uint8_t*>(bytes), size);
      try {
        image.LoadFromStream(stream);
      } catch (...) {
        GlobalUnlock(memory);
        throw;
      }
      GlobalUnlock(memory);
      return true;
    }
  }
  return gdi::PasteGraphicFromClipboard(owner, image);
}

}  // namespace qx::gif
