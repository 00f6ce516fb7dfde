// The link pop-up's rules without a window: which files it shows, the size an image is fitted
// to, where the window goes, when it hides, and its ring cache of fitted images.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "memo-store/ZvCommonFuncs.h"
#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

namespace qx {

enum class TPopupImageKind : uint8_t { None, Bitmap, Jpeg, Png, Gif };

// By extension, ignoring case: ".bmp", ".jpg", ".png", ".gif"; anything else (".jpeg" too) none.
TPopupImageKind PopupImageKind(std::string_view FileName);
// The kind of a file the pop-up may load: the extension is tested first, so hovering a link to
// any other file (a network path too) never touches the file system; then the file must exist.
TPopupImageKind PopupLoadableKind(const std::string& FileName,
                                  const std::function<bool(const std::string&)>& FileExists);

struct TFittedSize {
  int32_t Width = 0;
  int32_t Height = 0;
  bool Scaled = false;  // false: shown as loaded
  bool operator==(const TFittedSize&) const = default;
};

// An image of Width x Height fitted into MaxWidth x MaxHeight (0: no limit that way), keeping
// its ratio: the side that is too large by more takes the limit, the other is rounded to the
// nearest integer (halves to even). Each fitted side is at least 1, so a thin image never
// becomes an empty bitmap.
TFittedSize FitPopupImage(int32_t Width, int32_t Height, int32_t MaxWidth, int32_t MaxHeight);

// Round to nearest, halves to the even neighbour.
int64_t RoundHalfEven(long double Value);

// The cache size of a hand-edited settings file, bounded.
int32_t PopupCacheCapacity(int32_t Setting);

struct TPopupPoint {
  int32_t X = 0, Y = 0;
};

struct TPopupPlacementInput {
  bool MouseMode = true;
  TPopupPoint Cursor;       // mouse mode: placed 20 pixels right of it
  TPopupPoint MainTopLeft;  // auto mode: the main window's corner ...
  TPopupPoint AutoOffset;   // ... plus AutoPopupLeft, AutoPopupTop
  int32_t Width = 0, Height = 0;
  int32_t ScreenWidth = 0, ScreenHeight = 0;  // the primary screen
};
// The window's rectangle, moved (never shrunk) onto the primary screen.
QxRect PopupPlacement(const TPopupPlacementInput& In);

// Mouse mode: the pop-up stays while the pointer is within two row heights horizontally and
// one vertically of where it was shown.
bool PopupStays(TPopupPoint ShownAt, TPopupPoint Cursor, int32_t RowHeight);

// The AutoPopupLeft / AutoPopupTop a dragged auto-mode window leaves behind.
TPopupPoint AutoPopupOffset(TPopupPoint WindowTopLeft, TPopupPoint MainTopLeft);

// File names compare ignoring case.
bool SameImageFile(std::string_view A, std::string_view B);

// A ring of the last fitted images; the oldest is overwritten. Image is the window side's
// bitmap type (copied in and out).
template <class TImage>
class TPopupCache {
 public:
  static constexpr size_t kFileNameMax = 260;
  struct TRecord {
    std::string FileName;
    std::optional<TImage> Image;
    int32_t OrigWidth = 0;
    int32_t OrigHeight = 0;
  };

  explicit TPopupCache(int32_t CapacitySetting)
      : records_(static_cast<size_t>(PopupCacheCapacity(CapacitySetting))) {}

  int32_t Capacity() const { return static_cast<int32_t>(records_.size()); }

  // The first record holding FileName, or none.
  const TRecord* Find(std::string_view FileName) const {
    for (const TRecord& r : records_) {
      if (r.Image && SameImageFile(r.FileName, FileName)) return &r;
    }
    return nullptr;
  }

  void Store(std::string_view FileName, const TImage& Image, int32_t OrigWidth,
             int32_t OrigHeight) {
    if (records_.empty()) return;
    TRecord& r = records_[next_];
    r.FileName = std::string(FileName.substr(0, CharBoundaryBefore(FileName, kFileNameMax)));
    r.Image = Image;
    r.OrigWidth = OrigWidth;
    r.OrigHeight = OrigHeight;
    next_ = (next_ + 1) % records_.size();
  }

 private:
  std::vector<TRecord> records_;
  size_t next_ = 0;
};

// A file that the codec cannot decode is reported once, not at every mouse move over its link.
class TPopupErrorLog {
 public:
  // True the first time FileName is reported.
  bool FirstReport(std::string_view FileName);

 private:
  std::set<std::string> reported_;  // upper-cased names
};

}  // namespace qx
