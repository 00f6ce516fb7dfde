/*
 * Loads, fits and caches the images the link pop-up shows. Select is the one entry point: it tries
 * the current file, then the ring cache, then decoding through LoadPopupBitmap and
 * PreparePopupBitmap, and only on success replaces the current image, its original size and file
 * name and stores the result in the cache.
 */
#include "app/core/edit/PopupImage.h"

#include <exception>
#include <memory>
#include <utility>

#include "image-codecs/gif/GIFImage.h"
#include "image-codecs/imagefuncs/ImageFuncs.h"
#include "image-codecs/jpeg/JPEGImage.h"
#include "image-codecs/png/pngimage.h"
#include "rtl/Files.h"

namespace qx {

namespace {

std::unique_ptr<TGraphic> GraphicFor(TPopupImageKind kind) {
  switch (kind) {
    case TPopupImageKind::Jpeg:
      return std::make_unique<TJPEGImage>();
    case TPopupImageKind::Png:
      return std::make_unique<TPNGObject>();
    case TPopupImageKind::Gif:
      return std::make_unique<gif::TGIFImage>();
    default:
      // Bitmaps are loaded directly in LoadPopupBitmap, so only the three codec kinds get an
      // object here.
      return nullptr;
  }
}

}  // namespace

TBitmap LoadPopupBitmap(const std::string& FileName, TPopupImageKind Kind) {
  TBitmap bitmap;
  if (Kind == TPopupImageKind::Bitmap) {
    bitmap.LoadFromFile(FileName);
    return bitmap;
  }
  std::unique_ptr<TGraphic> graphic = GraphicFor(Kind);
  // No codec for the kind: the bitmap stays empty, which Select treats as nothing to show.
  if (!graphic) return bitmap;
  graphic->LoadFromFile(FileName);
  // A GIF gives its first frame at the size of its logical screen.
  bitmap.Assign(graphic.get());
  return bitmap;
}

TBitmap PreparePopupBitmap(const TBitmap& Loaded, const TPopupImageOptions& Options) {
  const TFittedSize size =
      FitPopupImage(Loaded.Width(), Loaded.Height(), Options.MaxWidth, Options.MaxHeight);
  TBitmap fitted;
  // Images within the limits are copied unchanged; the colour reduction below still applies to
  // them.
  if (!size.Scaled) {
    fitted = Loaded;
  } else if (Options.ResizeMethod == 1) {
    fitted = std::move(*ResampleBitmap(Loaded, size.Width, size.Height));
  } else {
    fitted = TBitmap(size.Width, size.Height);
    Loaded.Draw(fitted, TRect{0, 0, size.Width, size.Height});
  }
  switch (Options.ColorMethod) {
    case 1:
      fitted.SetPixelFormat(pf8bit);
      return fitted;
    case 2:
      return std::move(*ReduceColorsByJpeg(fitted));
    default:
      return fitted;
  }
}

TPopupImages::TPopupImages(int32_t CacheSetting, TFileExists FileExists)
    : fileExists_(FileExists ? std::move(FileExists)
                             : TFileExists([](const std::string& f) { return qx::FileExists(f); })),
      cache_(CacheSetting) {}

TPopupImages::TSelection TPopupImages::Select(const std::string& FileName,
                                              const TPopupImageOptions& Options) {
  // The current image is reused only when one exists; file names compare ignoring case.
  if (!current_.Empty() && SameImageFile(FileName, currentFile_)) return {true, {}};
  if (const auto* record = cache_.Find(FileName)) {
    current_ = *record->Image;
    origWidth_ = record->OrigWidth;
    origHeight_ = record->OrigHeight;
    currentFile_ = FileName;
    return {true, {}};
  }
  const TPopupImageKind kind = PopupLoadableKind(FileName, fileExists_);
  if (kind == TPopupImageKind::None) return {false, {}};
  TBitmap shown;
  int32_t width = 0, height = 0;
  try {
    // The count rises before decoding, so a file whose codec fails counts as decoded too.
    ++decoded_;
    const TBitmap loaded = LoadPopupBitmap(FileName, kind);
    // A GIF without frames has nothing to show.
    if (loaded.Empty()) return {false, {}};
    width = loaded.Width();
    height = loaded.Height();
    shown = PreparePopupBitmap(loaded, Options);
  } catch (const std::exception& e) {
    // Every mouse move over the link asks again: the error is told once for the file.
    return {false, errors_.FirstReport(FileName) ? std::string(e.what()) : std::string()};
  }
  // The state changes only here, after every step succeeded, so a failure leaves the previous
  // image and file name in place.
  current_ = std::move(shown);
  origWidth_ = width;
  origHeight_ = height;
  currentFile_ = FileName;
  cache_.Store(FileName, current_, width, height);
  return {true, {}};
}

}  // namespace qx
