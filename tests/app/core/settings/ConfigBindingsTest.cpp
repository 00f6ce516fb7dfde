/*
 * Tests the table that binds each settings-dialog control to a TConfig field and an ini key. Each
 * binding must read back what it writes and change only its own saved key. Writes are clamped or
 * refused outside their limits, up-down values are read into range, check boxes enable the
 * controls they govern, and restart marks appear in captions. Every dialog window must also get a
 * distinct control id. Saved flattens a config's saved ini into upper-cased "section/key" pairs,
 * and OtherValue picks a value of the binding's kind that differs from the current one; the first
 * test combines the two to compare a save made before a write with one made after it.
 */
#include "app/core/settings/ConfigBindings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DefaultConfig.h"
#include "app/core/ProgramIds.h"
#include "rtl/IniFiles.h"

namespace qx {
namespace {

// Every key of the settings file as Save writes it, "section/key" -> value.
std::map<std::string, std::string> Saved(TConfig& c) {
  TMemIniFile ini("");
  c.SaveTo(ini);
  std::map<std::string, std::string> keys;
  TStringList sections;
  ini.ReadSections(sections);
  for (int s = 0; s < sections.Count(); ++s) {
    TStringList values;
    ini.ReadSectionValues(sections[s], values);
    for (int i = 0; i < values.Count(); ++i) {
      // The keys are upper-cased so they match the own key built the same way below, whatever case
      // the section and key were written in.
      keys[UpperCase(sections[s] + "/" + values.Names(i))] = values.ValueFromIndex(i);
    }
  }
  return keys;
}

// A value of the binding's kind that differs from Current.
TBindingValue OtherValue(const TConfigBinding& b, const TBindingValue& current) {
  switch (b.Kind) {
    case TBindingKind::Check:
      return !std::get<bool>(current);
    case TBindingKind::Delimiter:
      // Toggling between "#" and "@" always gives a value different from the current one.
      return std::string(std::get<std::string>(current) == "#" ? "@" : "#");
    case TBindingKind::Text:
    case TBindingKind::FontName:
      return std::get<std::string>(current) + "x";
    case TBindingKind::UpDown: {
      const int32_t v = std::get<int32_t>(current);
      // The maximum, unless the value is already there, in which case the minimum; the two differ
      // only when Min and Max differ.
      return v == b.Max ? b.Min : b.Max;
    }
    case TBindingKind::Combo:
    case TBindingKind::Radio:
      // The next choice, wrapping around: with 3 choices, current 2 gives 0.
      return static_cast<int32_t>((std::get<int32_t>(current) + 1) % b.Choices.size());
    case TBindingKind::HotKey:
      // A fixed shortcut; if it were already the current one, the ASSERT_NE in the test would stop
      // there.
      return static_cast<int32_t>(TextToShortCut("Ctrl+Alt+Q"));
    case TBindingKind::Lines:
      return std::get<std::string>(current) + "new line\r\n";
  }
  // Reached only for a kind the switch does not list; returning the current value makes the
  // ASSERT_NE fail.
  return current;
}

TEST(ConfigBindings, EveryBindingReadsWhatItWroteAndSavesOnlyItsKey) {
  std::set<std::string> controls;
  for (const TConfigBinding& b : ConfigBindings()) {
    SCOPED_TRACE(b.Control);
    // insert returns false as its second member when the control name was seen before.
    EXPECT_TRUE(controls.insert(b.Control).second) << "bound twice";
    TConfig config;
    // A fresh default config for each binding, so one binding's write cannot show up as a change
    // under another.
    LoadDefaults(config);
    const auto before = Saved(config);
    const TBindingValue value = OtherValue(b, ReadBinding(b, config));
    ASSERT_NE(value, ReadBinding(b, config));
    ASSERT_TRUE(WriteBinding(b, config, value));
    EXPECT_EQ(ReadBinding(b, config), value);
    // Saving changes the binding's own key and nothing else.
    const auto after = Saved(config);
    const std::string own = UpperCase(std::string(b.Section) + "/" + b.Key);
    ASSERT_TRUE(after.count(own)) << own;
    std::set<std::string> changed;
    // A key counts as changed when it is new or holds a different value; the next loop adds keys
    // that vanished.
    for (const auto& [k, v] : after) {
      auto it = before.find(k);
      if (it == before.end() || it->second != v) changed.insert(k);
    }
    for (const auto& [k, v] : before) {
      if (!after.count(k)) changed.insert(k);
    }
    if (b.Kind == TBindingKind::Lines) {
      // The list is stored as its count and its numbered texts.
      EXPECT_TRUE(changed.count(own));
      // rfind with position 0 is a starts-with test: every changed key must lie in the TITLEHELPER
      // section.
      for (const std::string& k : changed) EXPECT_EQ(k.rfind("TITLEHELPER/", 0), 0u) << k;
    } else {
      EXPECT_EQ(changed, std::set<std::string>{own});
    }
  }
}

TEST(ConfigBindings, WritesStayWithinTheLimits) {
  TConfig c;
  LoadDefaults(c);
  const TConfigBinding& wrap = *FindBinding("edtWrapCount");
  // The wrap count is clamped to 20..100: 5 becomes 20 and 500 becomes 100, and both writes still
  // succeed.
  EXPECT_TRUE(WriteBinding(wrap, c, 5));
  EXPECT_EQ(c.WrapCount, 20);
  EXPECT_TRUE(WriteBinding(wrap, c, 500));
  EXPECT_EQ(c.WrapCount, 100);
  EXPECT_TRUE(WriteBinding(*FindBinding("edtEdPopupWidth"), c, 1001));
  EXPECT_EQ(c.PopupWidth, 1000);
  // A negative cache size is clamped to 0.
  EXPECT_TRUE(WriteBinding(*FindBinding("edtEdPopupMaxCache"), c, -3));
  EXPECT_EQ(c.PopupMaxCache, 0);
  // Block comments are cut to 15 bytes, never inside a character.
  const TConfigBinding& comment = *FindBinding("edtEdBlockComment2Right");
  // 18 ASCII bytes are cut to the first 15.
  EXPECT_TRUE(WriteBinding(comment, c, std::string("0123456789abcdefgh")));
  EXPECT_EQ(c.BlockCommenters[1].Right, "0123456789abcde");
  // Multi-byte text is cut only at a character boundary, keeping whole characters.
  EXPECT_TRUE(WriteBinding(comment, c, std::string("日本語日本語日本語")));
  EXPECT_EQ(c.BlockCommenters[1].Right, "日本語日本語日");
  // These writes return false: a combo value it refuses, a negative radio index, and an integer
  // sent to a check box, whose value must be a bool.
  EXPECT_FALSE(WriteBinding(*FindBinding("cbEdPopupColor"), c, 3));
  EXPECT_FALSE(WriteBinding(*FindBinding("rbAltEditorMethod"), c, -1));
  EXPECT_FALSE(WriteBinding(*FindBinding("chkShowSummary"), c, 1));  // wrong kind
}

// A hand-edited file can hold what no up-down offers: the value read is the nearest the dialog
// offers ([MemoList] LineHeight=100000 would make one memo row fill the list).
TEST(ConfigBindings, EveryUpDownsSettingIsReadIntoItsRange) {
  // The cases are int64_t so that Min-1 and Max+1 cannot overflow when a limit sits at the edge of
  // int32_t.
  for (const TConfigBinding& b : ConfigBindings()) {
    if (b.Kind != TBindingKind::UpDown) continue;
    SCOPED_TRACE(b.Control);
    const struct {
      int64_t stored;
      int32_t read;
    } cases[] = {
        {INT32_MIN, b.Min}, {int64_t{b.Min} - 1, b.Min}, {b.Min, b.Min},
        {b.Max, b.Max},     {int64_t{b.Max} + 1, b.Max}, {100000, b.Max},
        {INT32_MAX, b.Max},
    };
    for (const auto& c : cases) {
      TMemIniFile ini("");
      ini.SetText("[" + std::string(b.Section) + "]\r\n" + b.Key + "=" + std::to_string(c.stored) +
                  "\r\n");
      TConfig config;
      // The clamping happens in LoadFrom; ReadBinding then sees the stored field.
      config.LoadFrom(ini);
      EXPECT_EQ(ReadBinding(b, config), TBindingValue(c.read)) << c.stored;
    }
  }
}

TEST(ConfigBindings, TheCategoryDelimiterTakesOnlyASingleByteCharacter) {
  TConfig c;
  LoadDefaults(c);
  const TConfigBinding& d = *FindBinding("edtEdCategoryDelimiter");
  EXPECT_TRUE(WriteBinding(d, c, std::string("|")));
  EXPECT_EQ(c.CategoryDelimiter, "|");
  // A double-byte character would be stored as two bytes and disable categories.
  EXPECT_FALSE(WriteBinding(d, c, std::string("：")));
  EXPECT_FALSE(WriteBinding(d, c, std::string("ab")));
  EXPECT_FALSE(WriteBinding(d, c, std::string("\x81")));
  EXPECT_EQ(c.CategoryDelimiter, "|");
  EXPECT_TRUE(WriteBinding(d, c, std::string("ｱ")));  // half-width katakana is one byte
  // An empty delimiter is accepted and clears the setting.
  EXPECT_TRUE(WriteBinding(d, c, std::string()));
  EXPECT_EQ(c.CategoryDelimiter, "");
}

TEST(ConfigBindings, CheckBoxesEnableTheirControls) {
  TConfig c;
  LoadDefaults(c);
  c.UseTaskTray = false;
  c.ShowWindow = true;
  // Show window depends on the task tray box, and disabling it keeps its stored value.
  EXPECT_FALSE(BindingEnabled("chkShowWindow", c));
  EXPECT_TRUE(c.ShowWindow);  // disabled, its setting kept
  c.UseTaskTray = true;
  EXPECT_TRUE(BindingEnabled("chkShowWindow", c));
  c.PopupLink = false;
  // Without PopupLink the popup's size, colour and cache controls are disabled, but auto-popup
  // stays enabled.
  for (const char* name :
       {"edtEdPopupWidth", "udPopupHeight", "cbEdPopupColor", "edtEdPopupMaxCache"}) {
    EXPECT_FALSE(BindingEnabled(name, c)) << name;
  }
  EXPECT_TRUE(BindingEnabled("chkEdAutoPopup", c));
  c.UseTitleHelper = false;
  EXPECT_FALSE(BindingEnabled("memTitleHelpers", c));
  c.UseCategoryPriority = true;
  EXPECT_TRUE(BindingEnabled("edtPriorCategory", c));
}

TEST(ConfigBindings, HotKeyPairsAndChoices) {
  TConfig c;
  LoadDefaults(c);
  const TConfigBinding& open = *FindBinding("cbHkOpenTray");
  EXPECT_EQ(std::get<int32_t>(ReadBinding(open, c)), TextToShortCut("Ctrl+Alt+M"));
  // Writing 0 clears the hot key.
  EXPECT_TRUE(WriteBinding(open, c, 0));
  EXPECT_EQ(c.OpenTray, 0);
  const TConfigBinding& resize = *FindBinding("cbEdPopupResize");
  ASSERT_EQ(resize.Choices.size(), 2u);
  EXPECT_EQ(std::string(resize.Choices[1]), "クオリティ優先");
  const TConfigBinding& method = *FindBinding("rbAltEditorMethod");
  // A radio binding's choices are control names, whereas a combo's are the captions it shows.
  EXPECT_EQ(std::string(method.Choices[1]), "rbAltEditorMethodTimeStamp");
}

TEST(ConfigBindings, TheRestartMarkGoesBeforeTheCaptionsColonUnlessTheCaptionSaysItAlready) {
  const struct {
    const char* control;
    const char* shown;
  } cases[] = {
      {"edtMemoListFontSize", "フォントサイズ(&S) (*): "},
      {"MemoListFont", "フォント(&F) (*): "},
      {"edtEdPopupMaxCache", "画像のキャッシュ数(&C) (*): "},
      {"chkUseTaskTray", "タスクトレイに常駐する(&T) (*再起動後に有効)"},
      {"cbHkOpenTray", "トレイから出す(&T): "},  // registered again at OK
      {"edtMemoListLeftMargin", "左余白(&L): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_NE(FindBinding(c.control), nullptr);
    // Restart settings gain " (*)" before the trailing ": ", a caption that already names the
    // restart keeps its own text, and the others get no mark.
    EXPECT_EQ(BindingCaption(*FindBinding(c.control)), c.shown);
  }
  EXPECT_TRUE(PageNeedsRestartNote("メモリスト 一般"));
  EXPECT_TRUE(PageNeedsRestartNote("エディタ ポップアップ"));
  EXPECT_FALSE(PageNeedsRestartNote("全般")) << "the caption there says what its mark means";
  EXPECT_FALSE(PageNeedsRestartNote("キーボード その他"));
}

TEST(ConfigBindings, EveryWindowOfTheDialogHasItsOwnControlId) {
  std::vector<std::string> names;
  for (const TConfigBinding& b : ConfigBindings()) {
    for (const std::string& n : BindingWindows(b)) names.push_back(n);
  }
  // Dialog windows not bound to any setting share the same id space and are checked with the rest.
  for (const char* n : ConfigDialogControls()) names.emplace_back(n);
  std::set<int32_t> seen;
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    const int32_t id = ConfigControlId(n);
    EXPECT_TRUE(seen.insert(id).second) << "a second window with the id, or a name twice";
    // Below the dialog's command ids, so a control's notification is never taken for one.
    EXPECT_GE(id, ids::idcFirstConfigControl);
    // Ids stay between idcFirstConfigControl and cmdCfgOk.
    EXPECT_LT(id, ids::cmdCfgOk);
  }
  EXPECT_EQ(BindingWindows(*FindBinding("cbHkTrayMenu")),
            (std::vector<std::string>{"cbHkTrayMenu", "cbHkTrayMenuMod", "cbHkTrayMenuKey"}));
  EXPECT_EQ(BindingWindows(*FindBinding("edtWrapCount")),
            (std::vector<std::string>{"edtWrapCount", "udWrapCount"}));
  // The key combo's id is two past the binding's own, in the order BindingWindows lists its
  // windows.
  EXPECT_EQ(ConfigControlId("cbHkTrayMenuKey"), ConfigControlId("cbHkTrayMenu") + 2);
  // A name with no window gives 0.
  EXPECT_EQ(ConfigControlId("noSuchControl"), 0);
}

}  // namespace
}  // namespace qx
