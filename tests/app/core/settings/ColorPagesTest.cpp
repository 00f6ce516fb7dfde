/*
 * Tests the logic behind the colour settings pages. It checks which of foreground, background and
 * style controls each general and editor colour row enables, and how the general rows' style boxes
 * fold onto one stored row per memo-list column. It also checks what the preview shows for a
 * selected row, what the default buttons return, and that exporting then importing an ini file
 * brings every colour back. Each test builds its own TConfig, either from LoadDefaults or with
 * colours numbered by their index, so a value in a preview names the row it was read from.
 */
#include "app/core/settings/ColorPages.h"

#include <gtest/gtest.h>

#include "../../rtl/TestSupport.h"
#include "DefaultConfig.h"
#include "rtl/Files.h"
#include "rtl/IniFiles.h"

namespace qx {
namespace {

TEST(ColorPages, GeneralEnablingTable) {
  using E = TGeneralColorEnabling;
  // The fields run foreground, background, styles, as rows 13 and 17 show: all enables every
  // control, and noBg enables foreground and styles without background.
  const E all{true, true, true}, noBg{true, false, true};
  // Rows 0 to 11 come in groups of three: the first row of each group enables its background, and
  // the two after it do not.
  const E expected[kColorCount] = {
      all,
      noBg,
      noBg,
      all,
      noBg,
      noBg,
      all,
      noBg,
      noBg,
      all,
      noBg,
      noBg,
      all,                   // 12 information panel
      {false, true, false},  // 13 active panel: background only
      noBg,                  // 14 panel label
      {true, true, false},
      {true, true, false},
      {true, true, false},  // file list: no styles
      all,
      all,
  };
  // Streaming r names the failing row, since one table covers every row.
  for (int32_t r = 0; r < kColorCount; ++r) EXPECT_EQ(GeneralColorEnabling(r), expected[r]) << r;
}

TEST(ColorPages, MemoListStylesAreOnePerColumn) {
  TConfig c;
  LoadDefaults(c);
  // The bold box of the odd-row title stores into row 0 ...
  GeneralStyleEntry(c, 3).Bold = false;
  EXPECT_FALSE(c.Colors[0].Bold);
  EXPECT_TRUE(c.Colors[3].Bold);
  // ... and every title row's preview shows it.
  for (int32_t r : {0, 3, 6, 9}) {
    // Labels[1] is the title label, so a style of 0 means the cleared bold reaches every title
    // row's preview.
    EXPECT_EQ(GeneralColorPreview(c, r).Labels[1].Style, 0) << r;
  }
  // Row 11, the third of the last group, stores its style into row 2; row 12, past the groups,
  // stores into itself.
  EXPECT_EQ(GeneralStyleRow(11), 2);
  EXPECT_EQ(GeneralStyleRow(12), 12);
}

TEST(ColorPages, GeneralPreview) {
  TConfig c;
  for (int32_t i = 0; i < kColorCount; ++i) {
    // Foreground is 100+i and background 200+i, so 108, for example, can only be row 8's
    // foreground.
    c.Colors[static_cast<size_t>(i)] = {100 + i, 200 + i, false, false, false};
  }
  c.Colors[14].Bold = true;
  // Row 7 lies in group 6 to 8: label 0 takes row 8's foreground (108), label 1 row 6's (106),
  // label 2 row 7's (107), and the background is row 6's (206).
  TGeneralPreview p = GeneralColorPreview(c, 7);  // selected rows 6, 7, 8
  EXPECT_EQ(p.Labels[0], (TPreviewLabel{"カテゴリ", 108, 0}));
  EXPECT_EQ(p.Labels[1], (TPreviewLabel{"メモのタイトル", 106, 0}));
  EXPECT_EQ(p.Labels[2], (TPreviewLabel{" - これはメモの概要です", 107, 0}));
  EXPECT_EQ(p.Background, 206);
  // Row 13 shows row 14's foreground with the bold set just above (114, fsBold) and row 12's
  // foreground (112), but its own background (213).
  p = GeneralColorPreview(c, 13);
  EXPECT_EQ(p.Labels[0], (TPreviewLabel{"件名:", 114, fsBold}));
  EXPECT_EQ(p.Labels[1], (TPreviewLabel{"メモのタイトル", 112, 0}));
  // A default TPreviewLabel here means row 13's preview has no third label.
  EXPECT_EQ(p.Labels[2], TPreviewLabel{});
  EXPECT_EQ(p.Background, 213);
  // Row 14 is previewed on row 12's background, 212, not its own.
  EXPECT_EQ(GeneralColorPreview(c, 14).Background, 212);
  p = GeneralColorPreview(c, 16);
  EXPECT_EQ(p.Labels[0], (TPreviewLabel{"メモ.txt", 116, 0}));
  EXPECT_EQ(p.Background, 216);
  p = GeneralColorPreview(c, 19);
  EXPECT_EQ(p.Labels[0].Text, "検索ワード");
  EXPECT_EQ(p.Background, 219);
}

TEST(ColorPages, DefaultButtonsGiveTheDefaultAsRgb) {
  EXPECT_EQ(DefaultGeneralColor(0, true), RGBToColor(250, 245, 240));
  EXPECT_EQ(DefaultGeneralColor(2, false), RGBToColor(0, 128, 0));
  EXPECT_FALSE(IsSystemColor(DefaultGeneralColor(12, true)));
  // Row 1's default background is clNone, which matches the table disabling row 1's background
  // control.
  EXPECT_EQ(DefaultGeneralColor(1, true), clNone);
}

TEST(ColorPages, EditorEnablingTable) {
  using E = TEditorColorEnabling;  // Foreground, Background, Styles, Transparent
  // The fields run as the comment above says: row 7 enables background only and row 4 foreground
  // only.
  const E expected[kEditorColorCount] = {
      {true, true, true, false}, {true, true, false, true},   {true, true, true, true},
      {true, true, true, true},  {true, false, false, false}, {true, true, false, false},
      {true, true, true, true},  {false, true, false, false}, {true, false, false, false},
      {true, true, true, true},  {true, true, true, true},    {true, true, true, true},
      {true, true, true, true},  {true, true, true, true},    {true, true, true, true},
      {true, true, true, true},  {true, true, true, true},    {true, true, true, true},
      {true, true, true, true},
  };
  for (int32_t r = 0; r < kEditorColorCount; ++r)
    EXPECT_EQ(EditorColorEnabling(r), expected[r]) << r;
  // Index 8 is the row whose preview shows the caret further down.
  EXPECT_EQ(std::string(kEditorColorTargets[8]), "キャレット");
  EXPECT_EQ(std::string(kEditorColorTargets[18]), "キーワード強調10");
}

TEST(ColorPages, EditorPreview) {
  TConfig c;
  for (int32_t i = 0; i < kEditorColorCount; ++i) {
    // Foreground 0x10+i and background 0x100+i, so 0x19 is row 9's foreground and 0x100 is row 0's
    // background.
    c.EditorColors[static_cast<size_t>(i)] = {0x10 + i, 0x100 + i, false, false, false, false};
  }
  c.EditorColors[9].Transparent = true;
  c.EditorColors[9].Bold = true;
  // Row 9 is transparent, so its preview keeps its own text colour and bold but draws on row 0's
  // background.
  TEditorPreview p = EditorColorPreview(c, 9);
  EXPECT_EQ(p.TextColor, 0x19);
  EXPECT_EQ(p.Background, 0x100);  // transparent: the normal background
  EXPECT_EQ(p.Style, fsBold);
  EXPECT_TRUE(p.TransparentChecked);
  EXPECT_FALSE(p.ShowCaret);
  EXPECT_FALSE(p.ShowHitBar);
  // Row 4 has no background control, and its preview shows row 0's background with Transparent
  // ticked even though its own flag is false.
  p = EditorColorPreview(c, 4);
  EXPECT_EQ(p.Background, 0x100);
  EXPECT_TRUE(p.TransparentChecked);
  // Row 7 has only a background: that 0x107 becomes the hit bar's colour, while text and
  // background come from row 0.
  p = EditorColorPreview(c, 7);
  EXPECT_TRUE(p.ShowHitBar);
  EXPECT_EQ(p.HitBarColor, 0x107);
  EXPECT_EQ(p.TextColor, 0x10);
  EXPECT_EQ(p.Background, 0x100);
  EXPECT_TRUE(p.TransparentChecked);
  c.EditorColors[0].BgColor = 0xFFFFFF;
  c.EditorColors[8].FwColor = 0x0000FF;
  // The expected caret colour 0xFFFF00 equals 0x0000FF xor 0xFFFFFF, the caret row's foreground
  // against row 0's background.
  p = EditorColorPreview(c, 8);
  EXPECT_TRUE(p.ShowCaret);
  EXPECT_EQ(p.CaretColor, 0xFFFF00);
  EXPECT_EQ(p.Background, 0xFFFFFF);
}

TEST(ColorPages, ExportThenImportRestoresEveryColour) {
  const test::TempDir dir;
  const std::string file = dir / "colors.ini";
  TConfig source;
  LoadDefaults(source);
  for (size_t i = 0; i < source.Colors.size(); ++i) {
    // The values differ per index, and the +1 keeps row 0's background apart from its foreground,
    // so a swapped or dropped key shows up.
    source.Colors[i].FwColor = static_cast<TColor>(0x010101 * i);
    source.Colors[i].BgColor = static_cast<TColor>(0x020202 * i + 1);
  }
  for (size_t i = 0; i < source.EditorColors.size(); ++i) {
    // The flags follow i%2, i%3, i%5 and odd i, so neighbouring rows differ in which flags they
    // hold.
    source.EditorColors[i] = {
        static_cast<TColor>(0x030303 * i), clNone, i % 2 == 0, i % 3 == 0, i % 5 == 0, i % 2 == 1};
  }
  ExportColors(source, file);
  TConfig target;
  LoadDefaults(target);
  // The target starts from defaults, so any value that equals the source must have come from the
  // file.
  ImportColors(target, file);
  // Editor colours are compared whole; general colours only by FwColor and BgColor.
  EXPECT_EQ(target.EditorColors, source.EditorColors);
  for (size_t i = 0; i < source.Colors.size(); ++i) {
    EXPECT_EQ(target.Colors[i].FwColor, source.Colors[i].FwColor) << i;
    EXPECT_EQ(target.Colors[i].BgColor, source.Colors[i].BgColor) << i;
  }
  // A file without colours gives the defaults.
  const std::string empty = dir / "empty.ini";
  WriteFileBytes(empty, "[Other]\r\nx=1\r\n");
  // The target still held the imported colours, so this checks that a file with no colours resets
  // them to the defaults rather than leaving them as they were.
  ImportColors(target, empty);
  EXPECT_EQ(target.Colors[0].BgColor, RGBToColor(250, 245, 240));
}

}  // namespace
}  // namespace qx
