/*
 * Maps true-colour pixels to indices of a palette of at most 256 colours. A TColorLookup turns a
 * colour into an index and gives back that entry's colour. A TDitherEngine walks each row in
 * serpentine order and calls the lookup for each pixel. Its error-diffusion subclass also spreads
 * each pixel's difference onto later pixels through a ring of error rows. Fixed palettes are built
 * here, and an octree quantizer builds a palette from a bitmap's pixels. ReduceBitmapColors picks
 * a palette and lookup by method and a ditherer by mode, then fills an 8-bit bitmap row by row,
 * calling NextLine after each row.
 */
#include "image-codecs/gif/GIFColorReduction.h"

#include <algorithm>
#include <cstdlib>

namespace qx::gif {

// --- look-ups -----------------------------------------------------------------------------

TFastColorLookup::TFastColorLookup(const std::vector<TRGBQuad>& palette)
    : palette_(palette.begin(), palette.begin() + long(std::min<size_t>(palette.size(), 256))),
      cache_(32768, 0xFFFF) {
  Colors = int(palette_.size());
  for (size_t i = 0; i < palette_.size(); ++i) {
    const TRGBQuad& q = palette_[i];
    // The key packs the top 5 bits of blue, green and red into 15 bits, which is why the cache has
    // 32768 slots. The value 0xFFFF marks an empty slot. When two entries share a key, the first
    // one keeps the slot.
    uint16_t& slot = cache_[size_t((q.Blue >> 3) << 10 | (q.Green >> 3) << 5 | (q.Red >> 3))];
    if (slot == 0xFFFF) slot = uint16_t(i);
  }
}

int TFastColorLookup::Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                             uint8_t& outB) {
  // With an empty palette the index is 0 and the out-values are left untouched.
  if (palette_.empty()) return 0;
  uint16_t& slot = cache_[size_t((b >> 3) << 10 | (g >> 3) << 5 | (r >> 3))];
  if (slot == 0xFFFF) {
    // The bound starts above any possible distance (at most 3 * 255), so the first entry always
    // becomes a candidate. The strict < keeps the earliest entry on a tie.
    int best = 0, bound = 0x30000;
    for (size_t i = 0; i < palette_.size(); ++i) {
      const TRGBQuad& q = palette_[i];
      const int d = std::abs(q.Red - r) + std::abs(q.Green - g) + std::abs(q.Blue - b);
      if (d < bound) {
        bound = d;
        best = int(i);
      }
    }
    // The winner is stored for the whole 5-5-5 cell. Any later colour in the same cell gets this
    // entry without a fresh search.
    slot = uint16_t(best);
  }
  const TRGBQuad& q = palette_[slot];
  outR = q.Red;
  outG = q.Green;
  outB = q.Blue;
  return slot;
}

int TNetscapeColorLookup::Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                                 uint8_t& outB) {
  // Rounds each channel to one of the six cube levels 0, 51, ..., 255. For example, 128 gives
  // (131) / 51 = 2, which is level 102, and 255 gives 5, which is level 255. Red is the
  // slowest-moving digit of the index, matching NetscapePalette, where red is i / 36.
  const int sr = (r + 3) / 51, sg = (g + 3) / 51, sb = (b + 3) / 51;
  outR = uint8_t(sr * 51);
  outG = uint8_t(sg * 51);
  outB = uint8_t(sb * 51);
  return sr * 36 + sg * 6 + sb;
}

int TGrayScaleLookup::Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                             uint8_t& outB) {
  // The weights sum to 256, so white stays 255 and the result is itself the index into
  // GrayScalePalette.
  const uint8_t grey = uint8_t((77 * r + 150 * g + 29 * b) >> 8);
  outR = outG = outB = grey;
  return grey;
}

int TMonochromeLookup::Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                              uint8_t& outB) {
  // The threshold is 127 * 256 + 1, so a grey of 128 (32768) turns white and a grey of 127 (32512)
  // turns black. Index 0 and index 1 match MonochromePalette.
  const bool white = 77 * r + 150 * g + 29 * b >= 32513;
  outR = outG = outB = white ? 255 : 0;
  return white ? 1 : 0;
}

// --- ditherers ----------------------------------------------------------------------------

int TDitherEngine::Dither(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                          uint8_t& outB) {
  const int index = lookup_.Lookup(r, g, b, outR, outG, outB);
  column_ += direction_;
  return index;
}

void TDitherEngine::NextLine() {
  direction_ = -direction_;
  // Each row reverses direction. A row walked leftwards starts at the last column, so the caller
  // must read pixels from Column() stepping by Direction().
  column_ = direction_ < 0 ? width_ - 1 : 0;
}

TErrorDiffusionDitherer::TErrorDiffusionDitherer(int width, TColorLookup& lookup,
                                                 std::vector<TKernelWeight> kernel, int divisor)
    : TDitherEngine(width, lookup), kernel_(std::move(kernel)), divisor_(divisor) {
  rows_ = 1;
  // Each kernel needs as many error rows as its deepest row plus one. Floyd-Steinberg needs 2
  // rows, and Stevenson-Arce needs 4.
  for (const TKernelWeight& k : kernel_) rows_ = std::max(rows_, k.row + 1);
  // Each error row is 6 columns wider than the image, so kernel offsets up to 3 columns past
  // either edge land in the margin.
  errors_.assign(size_t(rows_), std::vector<std::array<int, 3>>(size_t(width) + 6, {0, 0, 0}));
}

int TErrorDiffusionDitherer::Dither(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                                    uint8_t& outB) {
  const size_t at = size_t(column_ + 3);
  const uint8_t in[3] = {r, g, b};
  int wanted[3];
  for (int c = 0; c < 3; ++c)
    wanted[c] = std::clamp(in[c] + (errors_[0][at][size_t(c)] + divisor_ / 2) / divisor_, 0, 255);
  const int index =
      lookup_.Lookup(uint8_t(wanted[0]), uint8_t(wanted[1]), uint8_t(wanted[2]), outR, outG, outB);
  const int e[3] = {wanted[0] - outR, wanted[1] - outG, wanted[2] - outB};
  if (e[0] || e[1] || e[2])
    for (const TKernelWeight& k : kernel_) {
      // Multiplying the column offset by the direction mirrors the kernel on rows walked
      // leftwards, so error always goes ahead of the walk.
      const int col = column_ + 3 + k.column * direction_;
      // Offsets past the margin are dropped.
      if (col < 0 || col >= width_ + 6) continue;
      auto& cell = errors_[size_t(k.row)][size_t(col)];
      for (int c = 0; c < 3; ++c) cell[size_t(c)] += e[c] * k.weight;
    }
  column_ += direction_;
  return index;
}

void TErrorDiffusionDitherer::NextLine() {
  // Row 1 becomes row 0 for the next line. The old row 0 moves to the back and is cleared, so it
  // can collect the new deepest row.
  std::rotate(errors_.begin(), errors_.begin() + 1, errors_.end());
  std::fill(errors_.back().begin(), errors_.back().end(), std::array<int, 3>{0, 0, 0});
  TDitherEngine::NextLine();
}

std::unique_ptr<TDitherEngine> CreateDitherer(int mode, int width, TColorLookup& lookup) {
  auto make = [&](std::vector<TKernelWeight> k, int divisor) {
    return std::make_unique<TErrorDiffusionDitherer>(width, lookup, std::move(k), divisor);
  };
  switch (mode) {
    case 0:
      return std::make_unique<TDitherEngine>(width, lookup);
    case 1:  // Floyd-Steinberg
      // Each divisor below equals the sum of its kernel's weights, so all of a pixel's error is
      // spread. For example, 7 + 3 + 5 + 1 = 16.
      return make({{0, 1, 7}, {1, -1, 3}, {1, 0, 5}, {1, 1, 1}}, 16);
    case 2:  // Stucki
      return make({{0, 1, 8},
                   {0, 2, 4},
                   {1, -2, 2},
                   {1, -1, 4},
                   {1, 0, 8},
                   {1, 1, 4},
                   {1, 2, 2},
                   {2, -2, 1},
                   {2, -1, 2},
                   {2, 0, 4},
                   {2, 1, 2},
                   {2, 2, 1}},
                  42);
    case 3:  // Sierra
      return make({{0, 1, 5},
                   {0, 2, 3},
                   {1, -2, 2},
                   {1, -1, 4},
                   {1, 0, 5},
                   {1, 1, 4},
                   {1, 2, 2},
                   {2, -1, 2},
                   {2, 0, 3},
                   {2, 1, 2}},
                  32);
    case 4:  // Jarvis, Judice and Ninke
      return make({{0, 1, 7},
                   {0, 2, 5},
                   {1, -2, 3},
                   {1, -1, 5},
                   {1, 0, 7},
                   {1, 1, 5},
                   {1, 2, 3},
                   {2, -2, 1},
                   {2, -1, 3},
                   {2, 0, 5},
                   {2, 1, 3},
                   {2, 2, 1}},
                  48);
    case 5:  // Stevenson and Arce
      // This kernel reaches 3 columns and 3 rows ahead, which is the full width of the error
      // margin.
      return make({{0, 2, 32},
                   {1, -3, 12},
                   {1, -1, 26},
                   {1, 1, 30},
                   {1, 3, 16},
                   {2, -2, 12},
                   {2, 0, 26},
                   {2, 2, 12},
                   {3, -3, 5},
                   {3, -1, 12},
                   {3, 1, 12},
                   {3, 3, 5}},
                  200);
    case 6:  // Burkes
      return make({{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}},
                  32);
    default:
      return nullptr;
  }
}

// --- palettes -----------------------------------------------------------------------------

std::vector<TRGBQuad> NetscapePalette() {
  std::vector<TRGBQuad> p;
  for (int i = 0; i < 216; ++i)
    p.push_back(TRGBQuad{uint8_t(i % 6 * 51), uint8_t(i / 6 % 6 * 51), uint8_t(i / 36 * 51), 0});
  return p;
}

std::vector<TRGBQuad> GrayScalePalette() {
  std::vector<TRGBQuad> p;
  for (int i = 0; i < 256; ++i) p.push_back(TRGBQuad{uint8_t(i), uint8_t(i), uint8_t(i), 0});
  return p;
}

std::vector<TRGBQuad> MonochromePalette() {
  return {TRGBQuad{0, 0, 0, 0}, TRGBQuad{255, 255, 255, 0}};
}

std::vector<TRGBQuad> Gray4Palette() {
  std::vector<TRGBQuad> p;
  for (int v : {0, 128, 192, 255}) p.push_back(TRGBQuad{uint8_t(v), uint8_t(v), uint8_t(v), 0});
  return p;
}

std::vector<TRGBQuad> DefaultSystemPalette() {
  static const uint8_t rgb[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  std::vector<TRGBQuad> p;
  // The table is written as red, green, blue, and each entry is stored reversed into blue-first
  // order.
  for (const auto& c : rgb) p.push_back(TRGBQuad{c[2], c[1], c[0], 0});
  return p;
}

std::vector<TRGBQuad> HalftonePalette() {
  std::vector<TRGBQuad> p = DefaultSystemPalette();
  const std::vector<TRGBQuad> cube = NetscapePalette();
  // The cube goes between the first 10 and the last 10 system colours, giving 236 entries.
  p.insert(p.begin() + 10, cube.begin(), cube.end());
  return p;
}

// --- octree -------------------------------------------------------------------------------

namespace {

struct TOctreeNode {
  bool Leaf = false;
  uint64_t Hits = 0, RedTotal = 0, GreenTotal = 0, BlueTotal = 0;
  // Links interior nodes of the same depth, so that Reduce can find nodes to fold at the deepest
  // level first.
  TOctreeNode* NextReducible = nullptr;
  std::array<std::unique_ptr<TOctreeNode>, 8> Child;
};

class TColorQuantizer {
 public:
  TColorQuantizer(int colorLimit, int depthBits)
      : colorLimit_(std::max(1, colorLimit)), depthBits_(std::clamp(depthBits, 1, 8)) {}

  void Add(uint8_t r, uint8_t g, uint8_t b) {
    // Each colour is added before reducing, so for a moment the tree may hold one leaf more than
    // the limit.
    AddAt(root_, r, g, b, 0);
    // Stops when nothing is left to fold, whatever the limit says.
    while (leaves_ > colorLimit_ && Reduce()) {
    }
  }

  std::vector<TRGBQuad> Table() const {
    std::vector<TRGBQuad> out;
    Walk(root_.get(), out);
    return out;
  }

 private:
  void AddAt(std::unique_ptr<TOctreeNode>& node, uint8_t r, uint8_t g, uint8_t b, int level) {
    if (!node) {
      node = std::make_unique<TOctreeNode>();
      // Only nodes at depth depthBits are created as leaves. Every interior node, the root
      // included, is pushed onto its level's list.
      if (level == depthBits_) {
        node->Leaf = true;
        ++leaves_;
      } else {
        node->NextReducible = reducible_[size_t(level)];
        reducible_[size_t(level)] = node.get();
      }
    }
    if (node->Leaf) {
      ++node->Hits;
      node->RedTotal += r;
      node->GreenTotal += g;
      node->BlueTotal += b;
      return;
    }
    const int mask = 0x80 >> level, shift = 7 - level;
    // Takes bit 7 - level of red, green and blue as the child index. At level 0, r = 200, g = 100
    // and b = 130 give 4 | 0 | 1 = 5.
    const int index =
        ((r & mask) >> shift) << 2 | ((g & mask) >> shift) << 1 | ((b & mask) >> shift);
    AddAt(node->Child[size_t(index)], r, g, b, level + 1);
  }

  bool Reduce() {
    int level = depthBits_ - 1;
    while (level > 0 && !reducible_[size_t(level)]) --level;
    TOctreeNode* node = reducible_[size_t(level)];
    if (!node) return false;
    reducible_[size_t(level)] = node->NextReducible;
    int children = 0;
    for (auto& c : node->Child)
      if (c) {
        node->Hits += c->Hits;
        node->RedTotal += c->RedTotal;
        node->GreenTotal += c->GreenTotal;
        node->BlueTotal += c->BlueTotal;
        c.reset();
        ++children;
      }
    node->Leaf = true;
    // Folding k children into one leaf removes k - 1 leaves. Three children bring the count down
    // by 2.
    leaves_ -= children - 1;
    return true;
  }

  static void Walk(const TOctreeNode* node, std::vector<TRGBQuad>& out) {
    if (!node) return;
    if (node->Leaf) {
      // A leaf with no hits is emitted as black, so the division below never divides by zero.
      if (node->Hits == 0) {
        out.push_back(TRGBQuad{0, 0, 0, 0});
      } else {
        out.push_back(TRGBQuad{uint8_t(node->BlueTotal / node->Hits),
                               uint8_t(node->GreenTotal / node->Hits),
                               uint8_t(node->RedTotal / node->Hits), 0});
      }
      return;
    }
    // Leaves come out depth first in child-index order, so the palette follows the tree layout,
    // not the frequency of use.
    for (const auto& c : node->Child) Walk(c.get(), out);
  }

  std::unique_ptr<TOctreeNode> root_;
  int leaves_ = 0;
  std::array<TOctreeNode*, 9> reducible_{};
  int colorLimit_, depthBits_;
};

}  // namespace

std::vector<TRGBQuad> CreateOctreePalette(const TBitmap& bitmap, int count, int colorBits,
                                          bool reserveSystemColors) {
  // When system colours are reserved, count is not used and 236 slots are left for the image.
  const int limit = reserveSystemColors ? 236 : std::clamp(count, 1, 256);
  TColorQuantizer quantizer(limit, colorBits);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.Pixel(x, y);
      quantizer.Add(ColorRed(c), ColorGreen(c), ColorBlue(c));
    }
  std::vector<TRGBQuad> table = quantizer.Table();
  // Pads the table with black up to the limit, so the result always has limit entries, or 256 with
  // the system colours added.
  table.resize(size_t(limit), TRGBQuad{0, 0, 0, 0});
  if (!reserveSystemColors) return table;
  std::vector<TRGBQuad> p = DefaultSystemPalette();
  p.insert(p.begin() + 10, table.begin(), table.end());
  return p;
}

std::unique_ptr<TBitmap> ReduceBitmapColors(const TBitmap& bitmap, int method, int ditherMode,
                                            int reductionBits,
                                            const std::vector<TRGBQuad>* customPalette) {
  auto result = std::make_unique<TBitmap>();
  if (method == 0) {
    result->Assign(&bitmap);
    result->SetPixelFormat(pf24bit);
    return result;
  }
  std::vector<TRGBQuad> palette;
  switch (method) {
    case 1:
      palette = DefaultSystemPalette();
      break;
    case 2:
      palette = HalftonePalette();
      break;
    case 3:
      palette = Gray4Palette();
      break;
    case 4:
      palette = MonochromePalette();
      break;
    case 5:
      palette = GrayScalePalette();
      break;
    case 6:
      palette = NetscapePalette();
      break;
    case 7:
      // Uses 2^reductionBits colours with bits clamped to 1..8. For example, reductionBits 4 gives
      // 16 colours.
      palette = CreateOctreePalette(bitmap, 1 << std::clamp(reductionBits, 1, 8), 8, false);
      break;
    case 8:
      palette = CreateOctreePalette(bitmap, 256, 8, true);
      break;
    case 9:
      // Without a custom palette, the palette stays empty. The lookup then reports 0 colours and
      // an empty bitmap is returned.
      if (customPalette) palette = *customPalette;
      break;
    default:
      return result;
  }
  if (palette.size() > 256) palette.resize(256);
  std::unique_ptr<TColorLookup> lookup;
  // Methods 4 to 6 compute the index directly, and it matches their palette's order. Every other
  // method searches the palette.
  if (method == 4)
    lookup = std::make_unique<TMonochromeLookup>();
  else if (method == 5)
    lookup = std::make_unique<TGrayScaleLookup>();
  else if (method == 6)
    lookup = std::make_unique<TNetscapeColorLookup>();
  else
    lookup = std::make_unique<TFastColorLookup>(palette);
  if (lookup->Colors == 0) return result;
  const int w = bitmap.Width(), h = bitmap.Height();
  std::unique_ptr<TDitherEngine> ditherer = CreateDitherer(ditherMode, w, *lookup);
  // A zero-sized bitmap or an unknown dither mode gives an empty result, not an allocated one.
  if (!ditherer || w == 0 || h == 0) return result;
  result->Allocate(w, h, pf8bit);
  result->SetPalette(palette);
  uint8_t r, g, b;
  for (int y = 0; y < h; ++y) {
    uint8_t* out = result->ScanLine(y);
    // Starts each row where the ditherer's column is and steps the same way it does. This keeps
    // every pixel paired with the error cells the ditherer is working on.
    for (int n = 0, x = ditherer->Column(); n < w; ++n, x += ditherer->Direction()) {
      const TColor c = bitmap.Pixel(x, y);
      out[x] = uint8_t(ditherer->Dither(ColorRed(c), ColorGreen(c), ColorBlue(c), r, g, b));
    }
    ditherer->NextLine();
  }
  return result;
}

}  // namespace qx::gif
