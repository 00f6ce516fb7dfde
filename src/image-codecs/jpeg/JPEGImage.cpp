/*
 * Defines the JPEG graphic: it registers itself with the picture registry, keeps both the file's
 * bytes and their decoded bitmap, refuses resizing, and copies only from other JPEG images and to
 * bitmaps.
 */
#include "image-codecs/jpeg/JPEGImage.h"

namespace qx {

namespace {
// Registers the class with the picture before main, whenever the class is linked in.
struct Registrar {
  Registrar() { RegisterJPEGImage(); }
} registrar;
}  // namespace

void RegisterJPEGImage() {
  static bool done = false;
  // The flag lets the static registrar and the program's own call coexist: only the first call
  // registers.
  if (done) return;
  done = true;
  TPicture::RegisterFileFormat("JPG", "JPEG Image File",
                               [] { return std::make_unique<TJPEGImage>(); });
}

static void CannotResize() {
  throw EInvalidGraphicOperation("JPEG 画像の大きさは変更できません");
}

void TJPEGImage::SetWidth(int) {
  CannotResize();
}

void TJPEGImage::SetHeight(int) {
  CannotResize();
}

void TJPEGImage::LoadFromStream(TStream& stream) {
  const int64_t left = stream.Size() - stream.Position();
  std::vector<uint8_t> data(static_cast<size_t>(left > 0 ? left : 0));
  stream.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
  // Decoded before any member changes, so a failing decode leaves data and bitmap as they were.
  TBitmap bitmap = DecodeJpeg(data.data(), data.size());
  data_ = std::move(data);
  bitmap_ = std::move(bitmap);
}

void TJPEGImage::SaveToStream(TStream& stream) const {
  stream.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size()));
}

void TJPEGImage::Draw(TBitmap& canvas, const TRect& rect) const {
  bitmap_.Draw(canvas, rect);
}

void TJPEGImage::Assign(const TGraphic* source) {
  if (auto jpeg = dynamic_cast<const TJPEGImage*>(source)) {
    if (jpeg != this) {
      data_ = jpeg->data_;
      bitmap_ = jpeg->bitmap_;
    }
    return;
  }
  // A null source empties the image.
  if (source == nullptr) {
    data_.clear();
    bitmap_ = TBitmap();
    return;
  }
  TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TGraphic& dest) const {
  if (auto bitmap = dynamic_cast<TBitmap*>(&dest)) {
    *bitmap = bitmap_;
    return;
  }
  TGraphic::AssignTo(dest);
}

}  // namespace qx
