// The two colour pages of the settings dialog without their windows: the targets, what each
// target lets the user change, what the preview shows, where the style boxes store, and the
// export and import of every colour.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "memo-store/settings/Cfg.h"

namespace qx {

extern const std::array<const char*, kColorCount> kGeneralColorTargets;
extern const std::array<const char*, kEditorColorCount> kEditorColorTargets;

struct TGeneralColorEnabling {
  bool Foreground = true;  // the text colour button and its default button
  bool Background = true;  // the background button and its default button
  bool Styles = true;      // bold, italic, underline
  bool operator==(const TGeneralColorEnabling&) const = default;
};
TGeneralColorEnabling GeneralColorEnabling(int32_t Row);

// The memo list keeps one style per column, taken from the even-row rows: the style boxes of
// rows 0..11 show and store the style of row mod 3.
int32_t GeneralStyleRow(int32_t Row);
TColorEntry& GeneralStyleEntry(TConfig& Config, int32_t Row);

struct TPreviewLabel {
  std::string Text;
  TColor Color = clNone;
  TFontStyles Style = 0;
  bool operator==(const TPreviewLabel&) const = default;
};
struct TGeneralPreview {
  std::array<TPreviewLabel, 3> Labels;  // laid out in a row
  TColor Background = clNone;
};
TGeneralPreview GeneralColorPreview(const TConfig& Config, int32_t Row);

// The "デフォルト" buttons: the row's default colour as RGB now.
TColor DefaultGeneralColor(int32_t Row, bool Background);

struct TEditorColorEnabling {
  bool Foreground = true;
  bool Background = true;
  bool Styles = true;
  bool Transparent = true;
  bool operator==(const TEditorColorEnabling&) const = default;
};
TEditorColorEnabling EditorColorEnabling(int32_t Row);

extern const char* const kEditorPreviewText;  // "ABCabcあいう亜位宇"

struct TEditorPreview {
  TColor TextColor = 0;
  TColor Background = 0;
  TFontStyles Style = 0;
  bool Bold = false, Italic = false, Underline = false;
  bool TransparentChecked = false;  // what the transparent box shows
  bool ShowCaret = false;           // the caret row: a 2-pixel caret in the XOR colour
  TColor CaretColor = 0;
  bool ShowHitBar = false;  // the search-hit row: a bar under the text
  TColor HitBarColor = 0;
};
TEditorPreview EditorColorPreview(const TConfig& Config, int32_t Row);

// Every colour of both tables into an INI file (written whole) and back; values missing from
// the file take their defaults. Export throws EFileError when the file cannot be written.
void ExportColors(const TConfig& Config, const std::string& FileName);
void ImportColors(TConfig& Config, const std::string& FileName);

}  // namespace qx
