/*
 * Checks that ApplyEditorSettings carries each configuration value into the editor part or look
 * field it belongs to, and that ApplyEditorDesignValues sets the fixed behaviour flags. Each row
 * of kRows edits a defaults-loaded TConfig, reapplies it to the same EditorParts, and reads one
 * observable value back as text. EditorParts builds the editor pieces the way the edit window owns
 * them and binds them into one TEditorSettingsTarget, so each apply writes straight into the parts
 * the rows observe. Other tests check that reapplying replaces brackets and keywords, and that
 * reapplying does not report a caret change.
 */
#include "app/core/edit/EditorSettingsMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DefaultConfig.h"
#include "rtl/IniFiles.h"

namespace qx {
namespace {

using editor::TEditorCaret;
using editor::TEditorLeftbar;
using editor::TEditorMargin;
using editor::TEditorMarks;
using editor::TEditorRuler;
using editor::TEditorShowNumberMode;
using editor::TEditorViewInfo;
using editor::TEditorWrapOption;
using editor::TFountain;
using editor::TFountainColor;
using editor::TZvFountain;

// The editor's parts, as the edit window's editor owns them.
struct EditorParts {
  TEditorCaret caret;
  TEditorMargin margin;
  TEditorMarks marks;
  TEditorRuler ruler;
  TEditorLeftbar leftbar;
  std::unique_ptr<TEditorViewInfo> view = TEditorViewInfo::Create();
  TEditorWrapOption wrap;
  std::unique_ptr<TZvFountain> fountain = TFountain::Create<TZvFountain>();
  // The target holds references to the members above, so it must stay declared after them: members
  // are built in declaration order, and view and fountain must already exist before they are
  // dereferenced here.
  TEditorSettingsTarget target{caret, margin, marks, ruler, leftbar, *view, wrap, *fountain};
  TEditorLook look;
};

// Joins foreground, background and style with slashes so that a single string comparison checks
// all three colour properties at once.
std::string ColorText(const TFountainColor& c) {
  return std::to_string(c.Color()) + "/" + std::to_string(c.BkColor()) + "/" +
         std::to_string(c.Style());
}
std::string Num(int64_t v) {
  return std::to_string(v);
}

// One setting case: name labels failures, set changes only the config, observe reads the applied
// value back as a string, and expected is that string after set.
struct Row {
  const char* name;
  std::function<void(TConfig&)> set;
  std::function<std::string(EditorParts&)> observe;
  std::string expected;
};

// Casts the row number to size_t to index EditorColors, so rows can be given as plain ints such as
// kFirstKeywordColorRow + 3.
TEditorColorEntry& E(TConfig& c, int row) {
  return c.EditorColors[static_cast<size_t>(row)];
}

// Colour entries are written as {foreground, background, bold, italic, underline, transparent}, as
// the expected styles show: {.., true, false, true, false} gives fsBold | fsUnderline.
const Row kRows[] = {
    {"font name", [](TConfig& c) { c.EditorFontName = "Courier"; },
     [](EditorParts& p) { return p.look.FontName; }, "Courier"},
    {"font size", [](TConfig& c) { c.EditorFontSize = 17; },
     [](EditorParts& p) { return Num(p.look.FontSize); }, "17"},
    {"line margin", [](TConfig& c) { c.EditorLineHeight = 7; },
     [](EditorParts& p) { return Num(p.margin.Line()); }, "7"},
    {"character margin", [](TConfig& c) { c.CharMargin = 3; },
     [](EditorParts& p) { return Num(p.margin.Character()); }, "3"},
    {"tab width", [](TConfig& c) { c.TabWidth = 4; },
     [](EditorParts& p) { return Num(p.caret.TabSpaceCount()); }, "4"},
    {"word break", [](TConfig& c) { c.WordBreak = true; },
     [](EditorParts& p) { return Num(p.wrap.WordBreak()); }, "1"},
    {"background", [](TConfig& c) { E(c, EditorColorRow::Normal).BgColor = 0x123456; },
     [](EditorParts& p) { return Num(p.look.Color); }, Num(0x123456)},
    {"text colour", [](TConfig& c) { E(c, EditorColorRow::Normal).FwColor = 0x654321; },
     [](EditorParts& p) { return Num(p.look.FontColor); }, Num(0x654321)},
    {"caret colour is background XOR caret",
     [](TConfig& c) {
       // Worked value: 0x0000FF XOR 0x00FF0F is 0x00FFF0, which is the caret colour expected
       // below.
       E(c, EditorColorRow::Normal).BgColor = 0x0000FF;
       E(c, EditorColorRow::Caret).FwColor = 0x00FF0F;
     },
     [](EditorParts& p) { return Num(p.caret.Color); }, Num(0x00FFF0)},
    {"selection",
     [](TConfig& c) {
       auto& e = E(c, EditorColorRow::Selected);
       e = {0x111111, 0x222222, true, false, true, false};
     },
     [](EditorParts& p) { return ColorText(p.view->Colors().Select()); },
     Num(0x111111) + "/" + Num(0x222222) + "/" + Num(fsBold | fsUnderline)},
    {"transparent selection shows the normal background",
     [](TConfig& c) {
       E(c, EditorColorRow::Normal).BgColor = 0x0A0B0C;
       // With the transparent flag set, the selection takes the Normal row's background 0x0A0B0C
       // instead of its own 0x222222; only italic is set, so the style is fsItalic.
       E(c, EditorColorRow::Selected) = {0x111111, 0x222222, false, true, false, true};
     },
     [](EditorParts& p) { return ColorText(p.view->Colors().Select()); },
     Num(0x111111) + "/" + Num(0x0A0B0C) + "/" + Num(fsItalic)},
    {"hit background", [](TConfig& c) { E(c, EditorColorRow::Hit).BgColor = 0x00AA00; },
     [](EditorParts& p) { return Num(p.view->Colors().Hit().BkColor()); }, Num(0x00AA00)},
    {"file link colours",
     [](TConfig& c) {
       E(c, EditorColorRow::LocalFile) = {0x010203, 0x040506, true, true, false, false};
     },
     [](EditorParts& p) { return ColorText(p.fountain->Colors().LocalFile()); },
     Num(0x010203) + "/" + Num(0x040506) + "/" + Num(fsBold | fsItalic)},
    {"web link colours",
     [](TConfig& c) {
       E(c, EditorColorRow::Link) = {0x070809, 0x0A0B0C, false, false, false, false};
     },
     [](EditorParts& p) { return ColorText(p.fountain->Colors().Url()); },
     Num(0x070809) + "/" + Num(0x0A0B0C) + "/0"},
    {"mail colours are the link row",
     [](TConfig& c) {
       E(c, EditorColorRow::Normal).BgColor = 0x313131;
       // Mail has no colour row of its own: it reads the Link row, and because that row is
       // transparent its background is the Normal one, 0x313131.
       E(c, EditorColorRow::Link) = {0x070809, 0x0A0B0C, false, false, false, true};
     },
     [](EditorParts& p) { return ColorText(p.fountain->Colors().Mail()); },
     Num(0x070809) + "/" + Num(0x313131) + "/0"},
    {"comment colours",
     [](TConfig& c) {
       E(c, EditorColorRow::Comment) = {0x0D0E0F, 0x101112, false, true, true, false};
     },
     [](EditorParts& p) { return ColorText(p.fountain->Colors().Comment()); },
     Num(0x0D0E0F) + "/" + Num(0x101112) + "/" + Num(fsItalic | fsUnderline)},
    {"web links off", [](TConfig& c) { c.ShowUrl = false; },
     [](EditorParts& p) { return Num(p.fountain->Url()); }, "0"},
    {"mail off", [](TConfig& c) { c.ShowMail = false; },
     [](EditorParts& p) { return Num(p.fountain->Mail()); }, "0"},
    {"file links off", [](TConfig& c) { c.ShowFile = false; },
     [](EditorParts& p) { return Num(p.fountain->LocalFile()); }, "0"},
    {"line comment", [](TConfig& c) { c.LineCommenter = "//"; },
     [](EditorParts& p) { return p.fountain->Commenter(); }, "//"},
    {"block comments with a left part become brackets",
     [](TConfig& c) {
       // A block commenter with an empty left part is skipped, so only the second pair becomes a
       // bracket; the observer prints the count followed by each left and right part joined.
       c.BlockCommenters[0] = {"", "ignored"};
       c.BlockCommenters[1] = {"/*", "*/"};
     },
     [](EditorParts& p) {
       std::string s = Num(p.fountain->Brackets().Count());
       for (int i = 0; i < p.fountain->Brackets().Count(); ++i) {
         s += " " + p.fountain->Brackets().BracketItems(i).LeftBracket() +
              p.fountain->Brackets().BracketItems(i).RightBracket();
       }
       return s;
     },
     "1 /**/"},
    {"two block comments",
     [](TConfig& c) {
       c.BlockCommenters[0] = {"{", "}"};
       c.BlockCommenters[1] = {"(*", "*)"};
     },
     [](EditorParts& p) { return Num(p.fountain->Brackets().Count()); }, "2"},
    {"strong keywords", [](TConfig& c) { c.StrongKeywords = true; },
     [](EditorParts& p) { return Num(p.look.StrongKeywords); }, "1"},
    {"keyword colour class 4 from its row",
     [](TConfig& c) {
       E(c, kFirstKeywordColorRow + 3) = {0xABCDEF, 0x0F0F0F, false, true, true, false};
     },
     [](EditorParts& p) {
       // Reads keyword colour class 4, the fourth row after kFirstKeywordColorRow; the flags are
       // printed in the order Transparent, Bold, Italic, Underline, StrikeOut, so italic and
       // underline give "00110".
       const TZvKeywordColor& k = p.look.KeywordColors[3];
       return Num(k.FwColor) + "/" + Num(k.BgColor) + "/" + Num(k.Transparent) + Num(k.Bold) +
              Num(k.Italic) + Num(k.Underline) + Num(k.StrikeOut);
     },
     Num(0xABCDEF) + "/" + Num(0x0F0F0F) + "/00110"},
    {"keywords copied",
     [](TConfig& c) {
       auto k = std::make_unique<TZvKeyword>();
       k->Word = "TODO";
       k->Color = 2;
       c.Keywords.Add(std::move(k));
     },
     [](EditorParts& p) {
       return p.look.Keywords.Count() ? p.look.Keywords[0].Word + Num(p.look.Keywords[0].Color)
                                      : std::string("none");
     },
     "TODO2"},
    {"mark colour on every mark", [](TConfig& c) { E(c, EditorColorRow::Mark).FwColor = 0x00C0C1; },
     [](EditorParts& p) {
       // One Mark row colours all eight marks: the five in TEditorMarks and the tab, space and
       // full-width space marks in the look.
       return Num(p.marks.EofMark.Color()) + Num(p.marks.RetMark.Color()) +
              Num(p.marks.WrapMark.Color()) + Num(p.marks.HideMark.Color()) +
              Num(p.marks.Underline.Color()) + Num(p.look.TabMark.Color) +
              Num(p.look.SpaceMark.Color) + Num(p.look.WideSpaceMark.Color);
     },
     [] {
       // The expected value is the mark colour repeated once for each of the eight observed marks.
       std::string s;
       for (int i = 0; i < 8; ++i) s += Num(0x00C0C1);
       return s;
     }()},
    {"end-of-text mark off", [](TConfig& c) { c.EofMark = false; },
     [](EditorParts& p) { return Num(p.marks.EofMark.Visible()); }, "0"},
    {"line-end mark off", [](TConfig& c) { c.RetMark = false; },
     [](EditorParts& p) { return Num(p.marks.RetMark.Visible()); }, "0"},
    {"caret-row underline on", [](TConfig& c) { c.Underline = true; },
     [](EditorParts& p) { return Num(p.marks.Underline.Visible()); }, "1"},
    {"space mark on", [](TConfig& c) { c.SpaceMark = true; },
     [](EditorParts& p) { return Num(p.look.SpaceMark.Visible); }, "1"},
    {"tab mark off", [](TConfig& c) { c.TabMark = false; },
     [](EditorParts& p) { return Num(p.look.TabMark.Visible); }, "0"},
    {"full-width space mark on", [](TConfig& c) { c.WideSpaceMark = true; },
     [](EditorParts& p) { return Num(p.look.WideSpaceMark.Visible); }, "1"},
    {"line numbers shown", [](TConfig& c) { c.ShowLeftbar = true; },
     [](EditorParts& p) { return Num(p.leftbar.Visible()); }, "1"},
    {"ruler shown", [](TConfig& c) { c.ShowRuler = true; },
     [](EditorParts& p) { return Num(p.ruler.Visible()); }, "1"},
    {"ruler and line-number colours",
     [](TConfig& c) {
       // The one Ruler row colours both the ruler and the left bar, so both show the same two
       // colours.
       E(c, EditorColorRow::Ruler) = {0x202122, 0x232425, false, false, false, false};
     },
     [](EditorParts& p) {
       return Num(p.leftbar.Color()) + "/" + Num(p.leftbar.BkColor()) + "/" + Num(p.ruler.Color()) +
              "/" + Num(p.ruler.BkColor());
     },
     Num(0x202122) + "/" + Num(0x232425) + "/" + Num(0x202122) + "/" + Num(0x232425)},
    {"information panel", [](TConfig& c) { c.Colors[ColorRow::Info].BgColor = 0x303132; },
     [](EditorParts& p) { return Num(p.look.TopPanelColor); }, Num(0x303132)},
    {"title and date labels",
     [](TConfig& c) {
       // General colour rows have five fields; here bold and italic give the title label the style
       // fsBold | fsItalic.
       c.Colors[ColorRow::Info] = {0x404142, 0, true, true, false};
     },
     [](EditorParts& p) {
       return Num(p.look.TitleLabel.Color) + "/" + Num(p.look.TitleLabel.Style);
     },
     Num(0x404142) + "/" + Num(fsBold | fsItalic)},
    {"name labels",
     [](TConfig& c) {
       c.Colors[ColorRow::InfoLabel] = {0x505152, 0, false, false, true};
     },
     [](EditorParts& p) { return Num(p.look.NameLabel.Color) + "/" + Num(p.look.NameLabel.Style); },
     Num(0x505152) + "/" + Num(fsUnderline)},
};

TEST(EditorSettingsMap, EverySettingReachesItsPlace) {
  // Each row starts over with a fresh config and fresh parts, so one row's changes never reach the
  // next.
  for (const Row& row : kRows) {
    TConfig config;
    LoadDefaults(config);
    EditorParts parts;
    ApplyEditorSettings(config, parts.target, parts.look);
    // The row must change what it observes, or it would prove nothing.
    ASSERT_NE(row.observe(parts), row.expected) << row.name;
    // Applying a second time to the same parts also shows that reapplying overwrites what the
    // first apply left.
    row.set(config);
    ApplyEditorSettings(config, parts.target, parts.look);
    EXPECT_EQ(row.observe(parts), row.expected) << row.name;
  }
}

// Applying twice with one bracket pair and one keyword must still leave one of each: a second
// apply replaces the lists and does not append to them.
TEST(EditorSettingsMap, ApplyingAgainReplacesBracketsAndKeywords) {
  TConfig config;
  LoadDefaults(config);
  config.BlockCommenters[0] = {"/*", "*/"};
  config.Keywords.Add(std::make_unique<TZvKeyword>());
  EditorParts parts;
  ApplyEditorSettings(config, parts.target, parts.look);
  ApplyEditorSettings(config, parts.target, parts.look);
  EXPECT_EQ(parts.fountain->Brackets().Count(), 1);
  EXPECT_EQ(parts.look.Keywords.Count(), 1);
}

TEST(EditorSettingsMap, ApplyingTwiceDoesNotReportACaretChange) {
  // A reported caret change empties the editor's undo lists: applying the settings after the
  // settings dialog must not do that unless the tab width changed.
  TConfig config;
  LoadDefaults(config);
  EditorParts parts;
  ApplyEditorSettings(config, parts.target, parts.look);
  int reports = 0;
  // The hook is set only after the first apply, so only the reapply with a changed caret colour is
  // counted.
  parts.caret.OnChange = [&](editor::TObject*) { ++reports; };
  E(config, EditorColorRow::Caret).FwColor = 0x00FF00;
  ApplyEditorSettings(config, parts.target, parts.look);
  EXPECT_EQ(reports, 0);
}

// TopPanelColor takes the InfoActive background when the editor has focus and the Info background
// otherwise; no defaults are loaded, because only these two rows are read.
TEST(EditorSettingsMap, TopPanelFollowsTheFocus) {
  TConfig config;
  config.Colors[ColorRow::Info].BgColor = 1;
  config.Colors[ColorRow::InfoActive].BgColor = 2;
  EXPECT_EQ(TopPanelColor(config, false), 1);
  EXPECT_EQ(TopPanelColor(config, true), 2);
}

// The design values need no config: they are set straight on the target's caret, left bar and wrap
// option.
TEST(EditorSettingsMap, DesignValues) {
  EditorParts parts;
  ApplyEditorDesignValues(parts.target);
  EXPECT_TRUE(parts.caret.AutoIndent);
  EXPECT_TRUE(parts.caret.BackSpaceUnIndent);
  EXPECT_FALSE(parts.caret.FreeCaret);
  EXPECT_TRUE(parts.caret.KeepCaret);
  EXPECT_TRUE(parts.caret.NextLine);
  EXPECT_TRUE(parts.caret.RowSelect);
  EXPECT_TRUE(parts.caret.SelMove);
  EXPECT_EQ(parts.leftbar.ShowNumberMode(), TEditorShowNumberMode::nmLine);
  EXPECT_EQ(parts.leftbar.Column(), 3);
  EXPECT_FALSE(parts.leftbar.ZeroBase());
  EXPECT_TRUE(parts.wrap.FollowRetMark());
  EXPECT_TRUE(parts.wrap.FollowPunctuation());
  EXPECT_TRUE(parts.wrap.Leading());
  EXPECT_EQ(parts.wrap.LeadStr(), "（［｛「『([{｢");
  EXPECT_EQ(parts.wrap.PunctuationStr(), "、。，．,.｡､");
  EXPECT_EQ(parts.wrap.WrapByte(), 80);
}

}  // namespace
}  // namespace qx
