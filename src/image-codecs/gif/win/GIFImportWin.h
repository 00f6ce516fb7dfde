#pragma once
// Icons and enhanced metafiles as frames: drawn onto a true-colour bitmap, brought in through
// the image's colour reduction, and given the transparency they have.
#include "image-codecs/gif/GIFImage.h"

#include <windows.h>

namespace qx::gif {

// An icon or cursor handle, owned.
class TIcon {
 public:
  explicit TIcon(HICON handle) : handle_(handle) {}
  ~TIcon() {
    if (handle_) DestroyIcon(handle_);
  }
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;
  HICON Handle() const { return handle_; }

 private:
  HICON handle_;
};

// An enhanced metafile handle, owned; its size is its frame in pixels of the device it was
// recorded for.
class TMetafile {
 public:
  explicit TMetafile(HENHMETAFILE handle);
  ~TMetafile() {
    if (handle_) DeleteEnhMetaFile(handle_);
  }
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;
  HENHMETAFILE Handle() const { return handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HENHMETAFILE handle_;
  int width_ = 0, height_ = 0;
};

// The frame shows the icon; pixels its mask leaves out are transparent.
void AssignIcon(TGIFSubImage& frame, const TIcon& icon);
// The frame shows the metafile played at its size; pixels it does not paint are transparent.
void AssignMetafile(TGIFSubImage& frame, const TMetafile& metafile);
// Each adds a new frame to the image and gives its index.
int AddIcon(TGIFImage& image, const TIcon& icon);
int AddMetafile(TGIFImage& image, const TMetafile& metafile);

}  // namespace qx::gif
