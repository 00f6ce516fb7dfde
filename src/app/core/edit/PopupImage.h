// The link pop-up's images without a window: a file decoded by its extension (BMP, JPEG, PNG,
// the first frame of a GIF), fitted to the configured size, its colours reduced as configured,
// and kept in the ring cache; the image the pop-up shows now and the file it came from.
//
// What the pop-up relies on:
// - The file showing now is neither reloaded nor looked up again: it is only placed anew.
// - A file of another type, or one that does not exist, hides the pop-up without a word; the
//   extension is tested before the file system is touched.
// - A file the codec cannot decode hides the pop-up and leaves the image and the file it came
//   from as they were; its error is given once per file name, so hovering the link again (every
//   mouse move over it) does not repeat it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/core/edit/PopupFitting.h"
#include "rtl/graphics/Graphics.h"

namespace qx {

struct TPopupImageOptions {
  int32_t MaxWidth = 0;  // 0: no limit that way
  int32_t MaxHeight = 0;
  int32_t ResizeMethod = 0;  // 1 area averaging; anything else the fast stretch
  int32_t ColorMethod = 0;   // 0 as it is, 1 an 8-bit pixel format, 2 256 colours through JPEG
};

// The file decoded into a bitmap by the class its kind names. Raises the codec's errors.
TBitmap LoadPopupBitmap(const std::string& FileName, TPopupImageKind Kind);
// The bitmap as the pop-up shows it: fitted to the limits (FitPopupImage), then its colours.
TBitmap PreparePopupBitmap(const TBitmap& Loaded, const TPopupImageOptions& Options);

class TPopupImages {
 public:
  using TFileExists = std::function<bool(const std::string&)>;
  // The cache's size is the setting as it is when the pop-up is made, bounded.
  explicit TPopupImages(int32_t CacheSetting, TFileExists FileExists = nullptr);

  struct TSelection {
    bool Show = false;
    std::string Error;  // a decoding error to tell the user (the first time for this file)
  };
  // Makes FileName's image the current one when it can be shown.
  TSelection Select(const std::string& FileName, const TPopupImageOptions& Options);

  const TBitmap& Current() const { return current_; }
  const std::string& CurrentFile() const { return currentFile_; }
  int32_t OrigWidth() const { return origWidth_; }
  int32_t OrigHeight() const { return origHeight_; }
  int32_t CacheCapacity() const { return cache_.Capacity(); }
  // Files decoded so far (cache hits and the current file do not count).
  int32_t Decoded() const { return decoded_; }

 private:
  TFileExists fileExists_;
  TPopupCache<TBitmap> cache_;
  TPopupErrorLog errors_;
  TBitmap current_;
  std::string currentFile_;
  int32_t origWidth_ = 0, origHeight_ = 0;
  int32_t decoded_ = 0;
};

}  // namespace qx
