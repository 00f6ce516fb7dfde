/*
 * Handles the font name list: packs enumeration facts into one info word, keeps faces unique by
 * case-insensitive name, and derives filter flags from the info word. It also decides whether a
 * face is listed under the collect and exclusive filters and the user's visible and invisible
 * lists, and which icon it gets.
 */
#include "app/core/components/FontNames.h"

#include <algorithm>

#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

// Matching ignores case via AnsiSameText.
bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& s) { return AnsiSameText(s, name); });
}

}  // namespace

// The charset goes in bits 16 to 23 and the low byte of fontType in bits 0 to 7. For example,
// fontType 4 with charset 128 gives 0x800004, plus the fixed-pitch bit when the face is not
// variable pitch.
uint32_t FontInfo(uint32_t fontType, uint8_t charset, bool variablePitch, bool vector) {
  uint32_t info = (static_cast<uint32_t>(charset) << 16) | (fontType & 0xFF);
  if (!variablePitch) info |= kFontInfoFixedPitch;
  if (vector && fontType == 0) info |= kFontInfoVector;
  return info;
}

// folded_ holds the upper-cased names, so a second spelling differing only in case is refused and
// the first one stays.
bool TFontList::Add(std::string name, uint32_t info) {
  if (name.empty() || !folded_.insert(AnsiUpperCase(name)).second) return false;
  faces_.push_back({std::move(name), info});
  return true;
}

// Being stable, the sort keeps names that compare equal in the order they were added.
void TFontList::Sort() {
  std::stable_sort(faces_.begin(), faces_.end(), [](const TFontFace& a, const TFontFace& b) {
    return AnsiCompareText(a.Name, b.Name) < 0;
  });
}

// Both containers must be cleared together, or Add would keep refusing names that are no longer
// present.
void TFontList::Clear() {
  faces_.clear();
  folded_.clear();
}

TFontNameFilters FilterFlags(const TFontFace& face) {
  const uint32_t info = face.Info;
  const uint8_t charset = static_cast<uint8_t>(info >> 16);
  TFontNameFilters f = 0;
  if (info & kFontTypeDevice) f |= fnfDevice;
  if (info & kFontInfoVector) f |= fnfVector;
  if (info & kFontTypeRaster) f |= fnfRaster;
  if (info & kFontTypeTrueType) f |= fnfTrueType;
  if (info & kFontInfoFixedPitch) f |= fnfFixedPitch;
  if (charset == kSymbolCharset) f |= fnfSymbolFont;
  if (charset == kShiftJisCharset) f |= fnfJapanese;
  if (!face.Name.empty() && face.Name[0] == '@') f |= fnfLyingFont;
  return f;
}

// The visible list wins over the invisible one. After that, any property flag missing from collect
// hides the face, at least one of its type flags must be in collect, and every exclusive bit must
// be present.
bool FontListed(const TFontFace& face, TFontNameFilters collect, TFontNameFilters exclusive,
                const std::vector<std::string>& visible,
                const std::vector<std::string>& invisible) {
  if (Contains(visible, face.Name)) return true;
  if (Contains(invisible, face.Name)) return false;
  const TFontNameFilters f = FilterFlags(face);
  constexpr TFontNameFilters kProperties =
      fnfPrinter | fnfSymbolFont | fnfJapanese | fnfFixedPitch | fnfLyingFont;
  if (f & kProperties & ~collect) return false;
  if (!(f & kFontTypeFilters & collect)) return false;
  return (f & exclusive) == exclusive;
}

// x & -x keeps only the lowest set bit. If the newly added types are bits 4 and 8, only 4 stays,
// and non-type bits pass through unchanged.
TFontNameFilters NewExclusiveFilters(TFontNameFilters old, TFontNameFilters value) {
  const TFontNameFilters added = value & kFontTypeFilters & ~old;
  if (!added) return value;
  // The lowest type that came new stays, the other types go.
  const TFontNameFilters kept = added & static_cast<TFontNameFilters>(-added);
  return static_cast<TFontNameFilters>((value & ~kFontTypeFilters) | kept);
}

// Each icon counts only when the face has the flag and collect includes it. priority decides which
// icon wins when both apply.
TFontIcon FontIconOf(TFontNameFilters flags, TFontNameFilters collect, TFontIconPriority priority) {
  const bool trueType = (flags & fnfTrueType) && (collect & fnfTrueType);
  const bool printer = (flags & fnfPrinter) && (collect & fnfPrinter);
  if (priority == TFontIconPriority::fipTrueType) {
    if (trueType) return TFontIcon::TrueType;
    if (printer) return TFontIcon::Device;
  } else {
    if (printer) return TFontIcon::Device;
    if (trueType) return TFontIcon::TrueType;
  }
  return TFontIcon::None;
}

// True when the name survives a round trip through CP932 without any change.
bool HasCp932Form(std::u16string_view name) {
  return Cp932ToUtf16(Utf16ToCp932(name)) == name;
}

// Removes every case-insensitive match, not just the first, and reports whether any was removed.
bool RemoveName(std::vector<std::string>& list, std::string_view name) {
  const auto end = std::remove_if(list.begin(), list.end(),
                                  [&](const std::string& s) { return AnsiSameText(s, name); });
  const bool removed = end != list.end();
  list.erase(end, list.end());
  return removed;
}

}  // namespace qx
