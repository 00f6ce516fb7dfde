// The font-name combo box without its window: the installed families as the system reports
// them, the filters by font type and properties, and the icon each name shows.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

using TFontNameFilters = uint16_t;
inline constexpr TFontNameFilters fnfDevice = 1 << 0;
inline constexpr TFontNameFilters fnfVector = 1 << 1;
inline constexpr TFontNameFilters fnfRaster = 1 << 2;
inline constexpr TFontNameFilters fnfTrueType = 1 << 3;
inline constexpr TFontNameFilters fnfPrinter = 1 << 4;
inline constexpr TFontNameFilters fnfSymbolFont = 1 << 5;
inline constexpr TFontNameFilters fnfJapanese = 1 << 6;
inline constexpr TFontNameFilters fnfFixedPitch = 1 << 7;
inline constexpr TFontNameFilters fnfLyingFont = 1 << 8;  // vertical faces, "@" before the name
inline constexpr TFontNameFilters kFontTypeFilters =
    fnfDevice | fnfVector | fnfRaster | fnfTrueType;
inline constexpr TFontNameFilters kAllFontFilters = 0x1FF;
inline constexpr TFontNameFilters kDefaultCollectFilters = kAllFontFilters & ~fnfLyingFont;

enum class TFontIconPriority { fipTrueType, fipPrinter };
enum class TFontIcon { None, TrueType, Device };

// The info value kept with each face: bits 0-15 the system's font type bits (1 raster,
// 2 device, 4 TrueType) with 0x400 for a fixed-pitch font and 0x200 for a vector font of
// type 0; bits 16-23 the character set.
inline constexpr uint32_t kFontTypeRaster = 1;
inline constexpr uint32_t kFontTypeDevice = 2;
inline constexpr uint32_t kFontTypeTrueType = 4;
inline constexpr uint32_t kFontInfoVector = 0x200;
inline constexpr uint32_t kFontInfoFixedPitch = 0x400;
inline constexpr uint8_t kSymbolCharset = 2;
inline constexpr uint8_t kShiftJisCharset = 128;

// variablePitch and vector are the text metric's pitch bits (TMPF_FIXED_PITCH set means a
// variable pitch, TMPF_VECTOR).
uint32_t FontInfo(uint32_t fontType, uint8_t charset, bool variablePitch, bool vector);

struct TFontFace {
  std::string Name;
  uint32_t Info = 0;
};

// The faces of every character set as the system reports them, each family once: the system
// need not report a family's character sets one after another, so a name is looked up among
// all the names so far (ignoring case as lists do), and the first report's info is kept.
class TFontList {
 public:
  // False (nothing added) for a name already there or an empty one.
  bool Add(std::string name, uint32_t info);
  // Ignoring case, as sorted string lists order.
  void Sort();
  const std::vector<TFontFace>& Faces() const { return faces_; }
  bool Empty() const { return faces_.empty(); }
  void Clear();

 private:
  std::vector<TFontFace> faces_;
  std::set<std::string> folded_;
};

// The filters a face answers to. fnfPrinter is never among them: the screen's faces are
// listed, not a printer's.
TFontNameFilters FilterFlags(const TFontFace& face);

// Whether a face is listed: a name of visible is always listed; else a name of invisible never;
// else a property the face has that collect lacks (printer, symbol, Japanese, fixed pitch,
// vertical) leaves it out, as does a font type collect lacks, or a filter of exclusive it
// lacks. Names compare ignoring case.
bool FontListed(const TFontFace& face, TFontNameFilters collect, TFontNameFilters exclusive,
                const std::vector<std::string>& visible, const std::vector<std::string>& invisible);

// The exclusive filters after setting value over old: at most one font type can be exclusive;
// a type that value adds to old is kept alone with the other filters of value.
TFontNameFilters NewExclusiveFilters(TFontNameFilters old, TFontNameFilters value);

// The icon drawn before a face's name.
TFontIcon FontIconOf(TFontNameFilters flags, TFontNameFilters collect, TFontIconPriority priority);

// A UTF-16 name that code page 932 can hold (converted there and back unchanged).
bool HasCp932Form(std::u16string_view name);

// Removes name from list (ignoring case) and answers whether it was there; the name lists of
// the combo box keep a name in one of them only.
bool RemoveName(std::vector<std::string>& list, std::string_view name);

}  // namespace qx
