#pragma once
// The two colour tables of the settings: main window (memo list, information panel, file list,
// search box) and editor (text kinds, marks, the ten keyword classes).
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "rtl/graphics/Color.h"

namespace qx {

// The window system's colour indexes that the defaults name.
namespace SysColor {
enum : int {
  InactiveCaption = 3,
  Window = 5,
  WindowText = 8,
  InactiveBorder = 11,
  Highlight = 13,
  HighlightText = 14,
  BtnFace = 15,
  BtnShadow = 16,
  BtnText = 18,
  InfoBk = 24,
};
}  // namespace SysColor

// Font style bits, as the drawing code combines them.
using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

struct TColorEntry {
  TColor FwColor = 0;
  TColor BgColor = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool operator==(const TColorEntry&) const = default;
};

struct TEditorColorEntry {
  TColor FwColor = 0;
  TColor BgColor = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Transparent = false;
  bool operator==(const TEditorColorEntry&) const = default;
};

constexpr int kColorCount = 20;
constexpr int kEditorColorCount = 19;
// Keyword classes 0 .. 9 are the editor colour rows from here on.
constexpr int kFirstKeywordColorRow = 9;

using TColorTable = std::array<TColorEntry, kColorCount>;
using TEditorColorTable = std::array<TEditorColorEntry, kEditorColorCount>;

struct TColorDefault {
  const char* KeyName;
  TColor FwColor;
  TColor BgColor;
  bool Bold;
  bool StylesWritten;  // only these rows store their style keys
};

struct TEditorColorDefault {
  const char* KeyName;
  const char* DisplayName;
  TColor FwColor;
  TColor BgColor;
  bool Bold;
  bool Underline;
  bool Transparent;
};

extern const std::array<TColorDefault, kColorCount> kColorDefaults;
extern const std::array<TEditorColorDefault, kEditorColorCount> kEditorColorDefaults;

// Turns a system colour into the RGB it has now; other values pass unchanged. The Windows build
// asks the window system; elsewhere the standard scheme's values stand in. Tests may replace it.
using TSystemColorResolver = std::function<TColor(int Index)>;
TColor ResolveColor(TColor C);
void SetSystemColorResolver(TSystemColorResolver Resolver);
// The resolver that is used when none was set.
TColor DefaultSystemColor(int Index);

TFontStyles StylesOf(bool Bold, bool Italic, bool Underline);

}  // namespace qx
