/*
 * Holds the target lists of the two colour pages. For a row index into TConfig's Colors or
 * EditorColors, it works out which controls the row allows, which entry its style boxes edit and
 * what its preview draws, all from the stored entries. ExportColors and ImportColors pass every
 * colour through an INI file with SaveColors and LoadColors. General rows 0..11 come in groups of
 * three, and rows from 12 on each stand alone.
 */
#include "app/core/settings/ColorPages.h"

#include "rtl/IniFiles.h"

namespace qx {

const std::array<const char*, kColorCount> kGeneralColorTargets = {
    "メモ一覧: 偶数行 - タイトル",
    "メモ一覧: 偶数行 - 概要",
    "メモ一覧: 偶数行 - カテゴリ",
    "メモ一覧: 奇数行 - タイトル",
    "メモ一覧: 奇数行 - 概要",
    "メモ一覧: 奇数行 - カテゴリ",
    "メモ一覧: 選択行 - タイトル",
    "メモ一覧: 選択行 - 概要",
    "メモ一覧: 選択行 - カテゴリ",
    "メモ一覧: 選択行非アクティブ - タイトル",
    "メモ一覧: 選択行非アクティブ - 概要",
    "メモ一覧: 選択行非アクティブ - カテゴリ",
    "情報パネル",
    "情報パネルアクティブ",
    "情報パネルラベル",
    "ファイル一覧",
    "ファイル一覧: 選択",
    "ファイル一覧: 選択非アクティブ",
    "検索ボックス",
    "検索ボックスアクティブ",
};

// Built once at static initialisation from kEditorColorDefaults, so the page lists editor rows in
// that table's order and a list index is an EditorColors row.
const std::array<const char*, kEditorColorCount> kEditorColorTargets = [] {
  std::array<const char*, kEditorColorCount> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kEditorColorDefaults[i].DisplayName;
  return names;
}();

namespace {

constexpr int32_t kMemoListRows = 12;
// Rows of Colors: 12 to 14 are the info panel and 15 to 17 the file list; the rows after 17 fall
// to the last branch of GeneralColorPreview.
constexpr int32_t kInfo = 12, kInfoActive = 13, kInfoLabel = 14;
constexpr int32_t kFileList = 15, kFileListInactive = 17;

// at() throws std::out_of_range for a row outside the table instead of reading past it.
const TColorEntry& Row(const TConfig& c, int32_t r) {
  return c.Colors.at(static_cast<size_t>(r));
}
const TEditorColorEntry& ERow(const TConfig& c, int32_t r) {
  return c.EditorColors.at(static_cast<size_t>(r));
}

TPreviewLabel Label(const char* text, const TColorEntry& colour, const TColorEntry& style) {
  return {text, colour.FwColor, TConfig::ColorStyles(style)};
}

}  // namespace

TGeneralColorEnabling GeneralColorEnabling(int32_t r) {
  TGeneralColorEnabling e;
  if (r == kInfoActive) {
    e.Foreground = false;
    e.Styles = false;
  } else if (r >= kFileList && r <= kFileListInactive) {
    e.Styles = false;
  }
  // Background belongs to the first row of each memo-list group and to every row from 12 on except
  // 14. For example, r = 4 gives 4 % 3 = 1, so it has no background; r = 9 gives 0, so it has one.
  e.Background = (r < kMemoListRows && r % 3 == 0) || (r >= kInfo && r != kInfoLabel);
  return e;
}

int32_t GeneralStyleRow(int32_t r) {
  // For example, row 7 edits the style kept in row 1, the even-row entry of its column.
  return r < kMemoListRows ? r % 3 : r;
}

TColorEntry& GeneralStyleEntry(TConfig& c, int32_t r) {
  return c.Colors.at(static_cast<size_t>(GeneralStyleRow(r)));
}

TGeneralPreview GeneralColorPreview(const TConfig& c, int32_t r) {
  TGeneralPreview p;
  if (r < kMemoListRows) {
    // g is the group's first row (r = 8 gives g = 6); colours come from g to g + 2, styles always
    // from rows 0 to 2.
    const int32_t g = r / 3 * 3;
    p.Labels[0] = Label("カテゴリ", Row(c, g + 2), Row(c, 2));
    p.Labels[1] = Label("メモのタイトル", Row(c, g), Row(c, 0));
    p.Labels[2] = Label(" - これはメモの概要です", Row(c, g + 1), Row(c, 1));
    p.Background = Row(c, g).BgColor;
  } else if (r <= kInfoLabel) {
    p.Labels[0] = Label("件名:", Row(c, kInfoLabel), Row(c, kInfoLabel));
    p.Labels[1] = Label("メモのタイトル", Row(c, kInfo), Row(c, kInfo));
    // Both info labels always show; only the chosen row 13 swaps in its own background.
    p.Background = Row(c, r == kInfoActive ? kInfoActive : kInfo).BgColor;
  } else if (r <= kFileListInactive) {
    // File-list rows preview with no style, as their style boxes are disabled.
    p.Labels[0] = {"メモ.txt", Row(c, r).FwColor, 0};
    p.Background = Row(c, r).BgColor;
  } else {
    p.Labels[0] = Label("検索ワード", Row(c, r), Row(c, r));
    p.Background = Row(c, r).BgColor;
  }
  return p;
}

TColor DefaultGeneralColor(int32_t r, bool Background) {
  const TColorDefault& d = kColorDefaults.at(static_cast<size_t>(r));
  return ResolveColor(Background ? d.BgColor : d.FwColor);
}

TEditorColorEnabling EditorColorEnabling(int32_t r) {
  TEditorColorEnabling e;
  const bool keyword = r >= kFirstKeywordColorRow;
  // Keyword rows, from kFirstKeywordColorRow on, allow styles and transparency; of the fixed rows,
  // 4 and 8 have no background and 7 has no text colour.
  e.Styles = r == 0 || r == 2 || r == 3 || r == 6 || keyword;
  e.Transparent = r == 1 || r == 2 || r == 3 || r == 6 || keyword;
  e.Background = r != 4 && r != 8;
  e.Foreground = r != 7;
  return e;
}

const char* const kEditorPreviewText = "ABCabcあいう亜位宇";

TEditorPreview EditorColorPreview(const TConfig& c, int32_t r) {
  const TEditorColorEntry& e = ERow(c, r);
  const TEditorColorEntry& normal = ERow(c, 0);
  TEditorPreview p;
  p.TextColor = e.FwColor;
  p.Style = StylesOf(e.Bold, e.Italic, e.Underline);
  p.Background = e.Transparent ? normal.BgColor : e.BgColor;
  p.Bold = e.Bold;
  p.Italic = e.Italic;
  p.Underline = e.Underline;
  p.TransparentChecked = e.Transparent;
  switch (r) {
    case 4:  // marks: drawn over the text background
      p.Background = normal.BgColor;
      p.TransparentChecked = true;
      break;
    case 7:  // search hit: a bar under text in the normal colours
      p.TextColor = normal.FwColor;
      p.Background = normal.BgColor;
      p.Style = StylesOf(normal.Bold, normal.Italic, normal.Underline);
      p.ShowHitBar = true;
      p.HitBarColor = e.BgColor;
      p.TransparentChecked = true;
      break;
    case 8:  // caret: drawn by XOR over the text
      p.TextColor = normal.FwColor;
      p.Background = normal.BgColor;
      p.Style = StylesOf(normal.Bold, normal.Italic, normal.Underline);
      p.ShowCaret = true;
      // Both colours are resolved before the XOR, so the preview uses plain RGB values and not a
      // special colour value.
      p.CaretColor = ResolveColor(normal.BgColor) ^ ResolveColor(e.FwColor);
      break;
    default:
      break;
  }
  return p;
}

void ExportColors(const TConfig& Config, const std::string& FileName) {
  TMemIniFile ini(FileName);
  Config.SaveColors(ini);
  // SaveColors fills the in-memory file; only UpdateFile writes it out.
  ini.UpdateFile();
}

void ImportColors(TConfig& Config, const std::string& FileName) {
  TMemIniFile ini(FileName);
  Config.LoadColors(ini);
}

}  // namespace qx
