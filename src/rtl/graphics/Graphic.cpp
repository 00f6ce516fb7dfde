/*
 * Gives graphics their shared behaviour: assignment that falls back to the source, clipboard
 * export by drawing onto a white bitmap, and file load and save through a whole-file memory
 * stream. The draw helpers walk the clipped canvas pixels of a rectangle and map each one to a
 * source pixel by integer scaling. A single process-wide registry maps upper-case extensions and
 * clipboard format numbers to factories, and each access holds its mutex. TPicture copies a
 * factory out under the lock, then creates and loads the graphic outside it, and replaces its own
 * graphic only after the load succeeds.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "rtl/graphics/Graphics.h"

namespace qx {

// The target first hands the work to the source's AssignTo; a null source throws.
void TGraphic::Assign(const TGraphic* source) {
  if (source != nullptr) {
    source->AssignTo(*this);
    return;
  }
  throw EInvalidGraphicOperation("グラフィックを割り当てられません");
}

// The default refuses, so Assign between two classes that both keep the defaults throws.
void TGraphic::AssignTo(TGraphic&) const {
  throw EInvalidGraphicOperation("グラフィックを割り当てられません");
}

void TGraphic::SaveToClipboardFormat(TBitmap& bitmap) const {
  TBitmap canvas(Width(), Height(), pf24bit);
  // Filling every byte with 0xFF, padding included, makes the canvas white wherever Draw leaves
  // it.
  std::fill(canvas.Bits(), canvas.Bits() + canvas.BitsSize(), 0xFF);
  Draw(canvas, {0, 0, Width(), Height()});
  bitmap = std::move(canvas);
}

void TGraphic::LoadFromClipboardFormat(const TBitmap& bitmap) {
  Assign(&bitmap);
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  // The whole file is read into memory before parsing.
  TMemoryStream stream(ReadWholeFile(fileName));
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
  // The stream is filled completely before the file is written, so a SaveToStream that throws
  // writes nothing.
  TMemoryStream stream;
  SaveToStream(stream);
  WriteWholeFile(fileName, stream.Bytes());
}

namespace draw {
namespace {

// Runs put(canvasPixel, sourceX, sourceY) for every canvas pixel of rect that lies on the canvas.
template <typename Put>
void ForEachTarget(TBitmap& canvas, const TRect& rect, const TBitmap& source, Put put) {
  TRect r = rect.Normalized();
  int64_t rw = r.Width(), rh = r.Height();
  // Empty input returns before the format check, so an empty canvas of any format does not throw.
  if (rw == 0 || rh == 0 || source.Empty() || canvas.Empty()) return;
  int bytes = canvas.PixelFormat() == pf32bit ? 4 : 3;
  if (canvas.PixelFormat() != pf24bit && canvas.PixelFormat() != pf32bit)
    throw EInvalidGraphicOperation("描画先は24ビットか32ビットのビットマップでなければなりません");
  // Clipped to the canvas; rect itself may extend past it on any side.
  int x0 = std::max<int32_t>(r.Left, 0), x1 = std::min<int32_t>(r.Right, canvas.Width());
  int y0 = std::max<int32_t>(r.Top, 0), y1 = std::min<int32_t>(r.Bottom, canvas.Height());
  std::vector<int> columns;
  for (int x = x0; x < x1; ++x)
    columns.push_back(static_cast<int>((int64_t{x} - r.Left) * source.Width() / rw));
  for (int y = y0; y < y1; ++y) {
    int sy = static_cast<int>((int64_t{y} - r.Top) * source.Height() / rh);
    uint8_t* row = canvas.ScanLine(y);
    for (int x = x0; x < x1; ++x) put(row + static_cast<size_t>(x) * bytes, columns[x - x0], sy);
  }
}

inline void Store(uint8_t* d, TColor c) {
  d[0] = ColorBlue(c);
  d[1] = ColorGreen(c);
  d[2] = ColorRed(c);
}

}  // namespace

void Copy(TBitmap& canvas, const TRect& rect, const TBitmap& source) {
  ForEachTarget(canvas, rect, source,
                [&](uint8_t* d, int sx, int sy) { Store(d, source.Pixel(sx, sy)); });
}

void CopyTransparent(TBitmap& canvas, const TRect& rect, const TBitmap& source, TColor key) {
  // Pixel returns only the low 24 bits, so only key's RGB part can ever match.
  key &= 0xFFFFFF;
  ForEachTarget(canvas, rect, source, [&](uint8_t* d, int sx, int sy) {
    TColor c = source.Pixel(sx, sy);
    if (c != key) Store(d, c);
  });
}

void Blend(TBitmap& canvas, const TRect& rect, const TBitmap& source,
           const std::function<uint8_t(int x, int y)>& alphaAt) {
  ForEachTarget(canvas, rect, source, [&](uint8_t* d, int sx, int sy) {
    unsigned a = alphaAt(sx, sy);
    // Fully transparent and fully opaque pixels skip the arithmetic.
    if (a == 0) return;
    TColor c = source.Pixel(sx, sy);
    if (a == 255) {
      Store(d, c);
      return;
    }
    unsigned s[3] = {ColorBlue(c), ColorGreen(c), ColorRed(c)};
    for (int i = 0; i < 3; ++i)
      d[i] = static_cast<uint8_t>((s[i] * a + 255 + (255 - a) * d[i]) >> 8);
  });
}

}  // namespace draw

namespace {

struct FileFormat {
  std::string description;
  TPicture::Factory factory;
};

// The BMP entry is built in, so bitmaps load with no registration.
struct Registry {
  std::mutex lock;
  // Upper-case extension without the dot. Bitmaps are the model's own format.
  std::map<std::string, FileFormat> files{
      {"BMP", {"Bitmaps", [] { return std::make_unique<TBitmap>(); }}}};
  std::map<uint32_t, TPicture::Factory> clipboard;
};

Registry& TheRegistry() {
  // Built on first use; the mutex in it guards both maps.
  static Registry registry;
  return registry;
}

// Strips one leading dot and upper-cases ASCII letters, so ".bmp", "bmp" and "BMP" give the same
// key.
std::string ExtensionKey(std::string extension) {
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

std::string ExtensionOf(const std::string& fileName) {
  // Only an ASCII dot after the last path delimiter counts; the search runs from the end and a
  // dot byte is never a CP932 trail byte.
  size_t dot = fileName.find_last_of('.');
  size_t slash = fileName.find_last_of("\\/:");
  // A delimiter after the last dot means the dot belongs to a folder name: "C:\\a.b\\c" gives "",
  // while "x.bmp" gives "bmp".
  if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return {};
  return fileName.substr(dot + 1);
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  Factory factory) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Registering an extension again replaces its description and factory.
  r.files[ExtensionKey(extension)] = {description, std::move(factory)};
}

void TPicture::UnregisterFileFormat(const std::string& extension) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.files.erase(ExtensionKey(extension));
}

void TPicture::RegisterClipboardFormat(uint32_t format, Factory factory) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.clipboard[format] = std::move(factory);
}

bool TPicture::SupportsClipboardFormat(uint32_t format) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.clipboard.count(format) != 0;
}

std::string TPicture::FileFormatDescription(const std::string& extension) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.files.find(ExtensionKey(extension));
  return it == r.files.end() ? std::string() : it->second.description;
}

TBitmap& TPicture::Bitmap() {
  // A null graphic or one of another class is replaced by an empty bitmap; an existing bitmap is
  // kept.
  if (!dynamic_cast<TBitmap*>(graphic_.get())) graphic_ = std::make_unique<TBitmap>();
  return static_cast<TBitmap&>(*graphic_);
}

void TPicture::LoadFromFile(const std::string& fileName) {
  Factory factory;
  std::string key = ExtensionKey(ExtensionOf(fileName));
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.files.find(key);
    // The factory is copied so it runs after the lock is released.
    if (it != r.files.end()) factory = it->second.factory;
  }
  // A name without an extension gives an empty key and the message "(.)".
  if (!factory) throw EInvalidGraphic("不明な画像ファイルの拡張子です (." + key + ")");
  std::unique_ptr<TGraphic> graphic = factory();
  graphic->LoadFromFile(fileName);
  // The held graphic changes only if the load did not throw.
  graphic_ = std::move(graphic);
}

void TPicture::SaveToFile(const std::string& fileName) const {
  // Does nothing when no graphic is held.
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::LoadFromClipboardData(uint32_t format, TStream& data) {
  Factory factory;
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.clipboard.find(format);
    if (it != r.clipboard.end()) factory = it->second;
  }
  if (!factory) throw EInvalidGraphic("サポートされていないクリップボード形式です");
  std::unique_ptr<TGraphic> graphic = factory();
  graphic->LoadFromStream(data);
  graphic_ = std::move(graphic);
}

}  // namespace qx
