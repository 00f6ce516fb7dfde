/*
 * Converts GIF files into RefGif value descriptions, and back, through giflib, and describes this
 * code's TGIFImage the same way, so tests can compare whole files as plain data. ReferenceDecode
 * reads bytes through the in-memory reader with DGifSlurp, and ReferenceEncode builds a
 * GifFileType and writes it with EGifSpew into a vector. Describe maps a loaded image onto the
 * same fields, padding tables the way files store them. RandomGif produces random descriptions
 * with power-of-two tables, frames inside the screen and assorted extensions, and Summary lists
 * which parts of two descriptions differ.
 */
#include "GiflibReference.h"

#include "GiflibMemoryIo.h"

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace qx::gif::test {
namespace {

// The colours are flattened to RGB triples; a null map gives an empty vector, which these
// descriptions use to mean no table.
std::vector<uint8_t> MapBytes(const ColorMapObject* map) {
  std::vector<uint8_t> v;
  if (!map) return v;
  for (int i = 0; i < map->ColorCount; ++i) {
    v.push_back(map->Colors[i].Red);
    v.push_back(map->Colors[i].Green);
    v.push_back(map->Colors[i].Blue);
  }
  return v;
}

// An empty vector gives nullptr, so no table is written; otherwise there is one colour per three
// bytes.
ColorMapObject* MakeMap(const std::vector<uint8_t>& rgb) {
  if (rgb.empty()) return nullptr;
  const int n = int(rgb.size() / 3);
  std::vector<GifColorType> colors(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    colors[size_t(i)] = {rgb[size_t(3 * i)], rgb[size_t(3 * i + 1)], rgb[size_t(3 * i + 2)]};
  return GifMakeMapObject(n, colors.data());
}

// Each giflib block becomes its own entry, so continuation blocks stay separate from the block
// that opens them.
std::vector<RefExtension> Extensions(const ExtensionBlock* blocks, int count) {
  std::vector<RefExtension> v;
  for (int i = 0; i < count; ++i)
    v.push_back({blocks[i].Function,
                 std::vector<uint8_t>(blocks[i].Bytes, blocks[i].Bytes + blocks[i].ByteCount)});
  return v;
}

// Blocks are appended in order; the const_cast only fits giflib's non-const data parameter.
void AddExtensions(const std::vector<RefExtension>& exts, int* count, ExtensionBlock** blocks) {
  for (const RefExtension& e : exts)
    GifAddExtensionBlock(count, blocks, e.function, unsigned(e.bytes.size()),
                         const_cast<unsigned char*>(e.bytes.data()));
}

// Only the first line carries the given function code, and later lines are continuation blocks.
// For example, {"a", "b"} gives a comment block "a" followed by a continuation block "b".
void AddTextBlocks(std::vector<RefExtension>& out, int function,
                   const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    out.push_back({function, std::vector<uint8_t>(line.begin(), line.end())});
    function = CONTINUE_EXT_FUNC_CODE;
  }
}

// Rebuilds the block sequence giflib records for each extension type. A graphic control becomes
// four bytes: the packed fields, the delay low byte and then high byte, and the transparent index.
std::vector<RefExtension> DescribeExtensions(const TGIFExtensionList& list) {
  std::vector<RefExtension> out;
  for (int i = 0; i < list.Count(); ++i) {
    const TGIFExtension* e = list[i];
    if (auto* g = dynamic_cast<const TGIFGraphicControlExtension*>(e)) {
      out.push_back({GRAPHICS_EXT_FUNC_CODE,
                     {g->PackedFields(), uint8_t(g->Delay()), uint8_t(g->Delay() >> 8),
                      g->TransparentColorIndex()}});
    } else if (auto* c = dynamic_cast<const TGIFCommentExtension*>(e)) {
      AddTextBlocks(out, COMMENT_EXT_FUNC_CODE, c->Text);
    } else if (auto* t = dynamic_cast<const TGIFTextExtension*>(e)) {
      // The first byte of Block is dropped, and each text line follows as a continuation block.
      out.push_back(
          {PLAINTEXT_EXT_FUNC_CODE, std::vector<uint8_t>(t->Block.begin() + 1, t->Block.end())});
      for (const std::string& line : t->Text)
        out.push_back({CONTINUE_EXT_FUNC_CODE, std::vector<uint8_t>(line.begin(), line.end())});
    } else if (auto* a = dynamic_cast<const TGIFApplicationExtension*>(e)) {
      out.push_back(
          {APPLICATION_EXT_FUNC_CODE, std::vector<uint8_t>(a->Ident.begin(), a->Ident.end())});
      // The loop count is sub-block 1 in little-endian order; the buffer size appears as sub-block
      // 2 only when it is nonzero.
      if (auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(a)) {
        out.push_back(
            {CONTINUE_EXT_FUNC_CODE, {1, uint8_t(loop->LoopCount), uint8_t(loop->LoopCount >> 8)}});
        if (loop->BufferSize)
          out.push_back({CONTINUE_EXT_FUNC_CODE,
                         {2, uint8_t(loop->BufferSize), uint8_t(loop->BufferSize >> 8),
                          uint8_t(loop->BufferSize >> 16), uint8_t(loop->BufferSize >> 24)}});
      } else if (auto* u = dynamic_cast<const TGIFUnknownAppExtension*>(a)) {
        // An unknown application extension passes each of its stored blocks through unchanged.
        for (const TGIFBlock& b : u->Blocks) out.push_back({CONTINUE_EXT_FUNC_CODE, b.Data});
      }
    }
  }
  return out;
}

}  // namespace

bool ReferenceDecode(const std::vector<uint8_t>& bytes, RefGif& out, int* error) {
  GiflibMemoryReader r{&bytes};
  int err = 0;
  GifFileType* gif = DGifOpen(&r, GiflibReadFromMemory, &err);
  // When the file cannot be opened there is no handle to close, so the open error goes straight
  // out.
  if (!gif) {
    if (error) *error = err;
    return false;
  }
  const bool ok = DGifSlurp(gif) == GIF_OK;
  if (ok) {
    // out is reset only on success, so a failed decode leaves the caller's value untouched.
    out = RefGif{};
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.background = gif->SBackGroundColor;
    out.aspect = gif->AspectByte;
    out.globalMap = MapBytes(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& s = gif->SavedImages[i];
      RefFrame f;
      f.left = s.ImageDesc.Left;
      f.top = s.ImageDesc.Top;
      f.width = s.ImageDesc.Width;
      f.height = s.ImageDesc.Height;
      f.interlace = s.ImageDesc.Interlace;
      f.localMap = MapBytes(s.ImageDesc.ColorMap);
      f.pixels.assign(s.RasterBits, s.RasterBits + size_t(f.width) * size_t(f.height));
      f.extensions = Extensions(s.ExtensionBlocks, s.ExtensionBlockCount);
      out.frames.push_back(std::move(f));
    }
    // Extension blocks that follow the last image are kept as trailing.
    out.trailing = Extensions(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  } else if (error) {
    *error = gif->Error;
  }
  // The handle is closed on both the success and failure paths.
  DGifCloseFile(gif, &err);
  return ok;
}

std::vector<uint8_t> ReferenceEncode(const RefGif& g) {
  std::vector<uint8_t> out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, GiflibWriteToMemory, &err);
  gif->SWidth = g.width;
  gif->SHeight = g.height;
  // The colour resolution is always written as 8, whatever the tables hold.
  gif->SColorResolution = 8;
  gif->SBackGroundColor = g.background;
  gif->AspectByte = GifByteType(g.aspect);
  gif->SColorMap = MakeMap(g.globalMap);
  for (const RefFrame& f : g.frames) {
    SavedImage* s = GifMakeSavedImage(gif, nullptr);
    s->ImageDesc.Left = f.left;
    s->ImageDesc.Top = f.top;
    s->ImageDesc.Width = f.width;
    s->ImageDesc.Height = f.height;
    s->ImageDesc.Interlace = f.interlace;
    s->ImageDesc.ColorMap = MakeMap(f.localMap);
    // The pixels are allocated with malloc because giflib's GifFreeSavedImages releases RasterBits
    // with free.
    s->RasterBits = static_cast<GifByteType*>(malloc(f.pixels.size()));
    // Rows top to bottom: the reference puts interlaced rows into pass order itself.
    std::memcpy(s->RasterBits, f.pixels.data(), f.pixels.size());
    AddExtensions(f.extensions, &s->ExtensionBlockCount, &s->ExtensionBlocks);
  }
  AddExtensions(g.trailing, &gif->ExtensionBlockCount, &gif->ExtensionBlocks);
  // Closing the file after writing leaves the frames, the global table and the trailing
  // extensions to the caller.
  GifFileType parts{};
  // The pointers are copied before EGifSpew because EGifSpew closes and frees gif. The blank parts
  // value carries only the frames, so GifFreeSavedImages can release them.
  parts.SavedImages = gif->SavedImages;
  parts.ImageCount = gif->ImageCount;
  ColorMapObject* global = gif->SColorMap;
  int trailingCount = gif->ExtensionBlockCount;
  ExtensionBlock* trailing = gif->ExtensionBlocks;
  EGifSpew(gif);
  GifFreeSavedImages(&parts);
  GifFreeMapObject(global);
  GifFreeExtensions(&trailingCount, &trailing);
  return out;
}

RefGif Describe(const TGIFImage& image) {
  RefGif g;
  g.width = image.Width();
  g.height = image.Height();
  g.background = image.Header().BackgroundColorIndex;
  g.aspect = image.Header().AspectRatio;
  // Tables are padded with black to 1 << max(1, bits) entries. A 3-colour table reports 2 bits and
  // so yields 4 entries (12 bytes); an empty table yields an empty vector.
  auto mapBytes = [](const TGIFColorMap& m) {
    std::vector<uint8_t> v;
    if (m.Count() == 0) return v;
    for (int i = 0; i < (1 << std::max(1, m.BitsPerPixel())); ++i) {
      const TGIFColor c = i < m.Count() ? m.Data()[i] : TGIFColor{0, 0, 0};
      v.insert(v.end(), {c.Red, c.Green, c.Blue});
    }
    return v;
  };
  g.globalMap = mapBytes(image.Header().ColorMap());
  for (int i = 0; i < image.Images().Count(); ++i) {
    const TGIFSubImage* s = image.Images()[i];
    // A frame with no pixels contributes its extensions to the trailing list rather than a frame.
    if (s->Empty()) {
      auto ext = DescribeExtensions(s->Extensions());
      g.trailing.insert(g.trailing.end(), ext.begin(), ext.end());
      continue;
    }
    RefFrame f;
    f.left = s->Left();
    f.top = s->Top();
    f.width = s->Width();
    f.height = s->Height();
    f.interlace = s->Interlaced();
    f.localMap = mapBytes(s->ColorMap());
    f.pixels.assign(s->Data(), s->Data() + s->DataSize());
    f.extensions = DescribeExtensions(s->Extensions());
    g.frames.push_back(std::move(f));
  }
  return g;
}

RefGif RandomGif(std::mt19937& rng, int bits) {
  static const int widths[] = {1, 2, 3, 7, 8, 9, 31, 64, 65, 127, 255, 256, 257, 511, 700};
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto table = [&](int b) {
    std::vector<uint8_t> m(size_t(3) << b);
    for (auto& c : m) c = uint8_t(rng());
    return m;
  };
  RefGif g;
  // The widths include values near 8, 64, 256 and 512, plus 700.
  g.width = widths[pick(15)];
  g.height = 1 + pick(60);
  // A global table is present three times out of four, and the background index only varies when
  // there is one.
  const bool global = pick(4) != 0;
  if (global) g.globalMap = table(bits);
  g.background = global ? pick(1 << bits) : 0;
  // One time in three a file gets 2 to 5 frames; otherwise it gets one.
  const int frames = pick(3) == 0 ? 2 + pick(4) : 1;
  for (int i = 0; i < frames; ++i) {
    RefFrame f;
    // The first frame always covers the screen; later frames are smaller and placed at a random
    // offset that keeps them inside it.
    f.width = i == 0 ? g.width : 1 + pick(g.width);
    f.height = i == 0 ? g.height : 1 + pick(g.height);
    f.left = pick(g.width - f.width + 1);
    f.top = pick(g.height - f.height + 1);
    f.interlace = pick(2);
    // With a global table, the frame uses the global bit count half the time and otherwise draws 1
    // to bits. A local table is written only when there is no global table or the counts differ.
    const int fbits = global && pick(2) ? bits : 1 + pick(bits);
    if (!global || fbits != bits) f.localMap = table(fbits);
    const int colors = 1 << fbits;
    // Multi-frame files give frame 0 a NETSCAPE loop extension with a loop count of 0 to 3. The
    // comma operator keeps both push_back calls under the if.
    if (frames > 1 && i == 0)
      f.extensions.push_back(
          {APPLICATION_EXT_FUNC_CODE, {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'}}),
          f.extensions.push_back({CONTINUE_EXT_FUNC_CODE, {1, uint8_t(pick(4)), 0}});
    if (pick(2)) {
      const bool transparent = pick(2);
      const int delay = pick(500);
      // The packed byte puts a disposal of 0 to 3 in bits 2 to 4 and the transparent flag in bit
      // 0. The delay of 0 to 499 follows in little-endian order, then a transparent index below
      // the frame's colour count.
      f.extensions.push_back({GRAPHICS_EXT_FUNC_CODE,
                              {uint8_t((pick(4) << 2) | (transparent ? 1 : 0)), uint8_t(delay),
                               uint8_t(delay >> 8), uint8_t(transparent ? pick(colors) : 0)}});
    }
    if (pick(5) == 0) {
      std::string text(size_t(1 + pick(300)), 'c');
      for (auto& ch : text) ch = char('a' + pick(26));
      // The comment is split into 255-byte blocks; 300 letters give a 255-letter comment block and
      // a 45-letter continuation block.
      for (size_t at = 0; at < text.size(); at += 255) {
        const std::string part = text.substr(at, 255);
        f.extensions.push_back({at == 0 ? COMMENT_EXT_FUNC_CODE : CONTINUE_EXT_FUNC_CODE,
                                std::vector<uint8_t>(part.begin(), part.end())});
      }
    }
    // Noise fills the code table quickly; runs exercise long strings and clears.
    f.pixels.resize(size_t(f.width) * size_t(f.height));
    const int style = pick(3);
    for (size_t p = 0; p < f.pixels.size();) {
      const uint8_t c = uint8_t(pick(colors));
      // Style 0 gives single-pixel noise, style 1 runs of up to 12 pixels and style 2 runs of up
      // to 2000.
      size_t n = style == 0 ? 1 : style == 1 ? 1 + size_t(pick(12)) : 1 + size_t(pick(2000));
      for (; n && p < f.pixels.size(); --n) f.pixels[p++] = c;
    }
    g.frames.push_back(std::move(f));
  }
  // One file in six ends with a trailing comment.
  if (pick(6) == 0) g.trailing.push_back({COMMENT_EXT_FUNC_CODE, {'e', 'n', 'd'}});
  return g;
}

std::string Summary(const RefGif& a, const RefGif& b) {
  std::ostringstream s;
  s << "screen " << a.width << "x" << a.height << " / " << b.width << "x" << b.height << ", frames "
    << a.frames.size() << " / " << b.frames.size() << ", global " << a.globalMap.size() << " / "
    << b.globalMap.size() << ", trailing " << a.trailing.size() << " / " << b.trailing.size();
  // Per-frame flags are printed only for frames both descriptions have; each flag names a field
  // whose values differ.
  for (size_t i = 0; i < std::min(a.frames.size(), b.frames.size()); ++i) {
    const RefFrame &x = a.frames[i], &y = b.frames[i];
    s << "\n frame " << i << ": " << x.width << "x" << x.height << (x.interlace ? " il" : "")
      << (x.pixels == y.pixels ? "" : " PIXELS") << (x.localMap == y.localMap ? "" : " LOCAL")
      << (x.extensions == y.extensions ? "" : " EXT")
      << (x.left == y.left && x.top == y.top ? "" : " POS");
  }
  return s.str();
}

}  // namespace qx::gif::test

// The reference keeps a copy of the last image's colour table past closing a written file,
// a leak of its own that the leak checker should not pin on these tests.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgif.so";
}
