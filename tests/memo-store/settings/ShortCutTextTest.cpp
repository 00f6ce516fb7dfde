#include <gtest/gtest.h>

#include "DefaultTables.h"
#include "ShortCutText.h"

using namespace settings_local;

namespace {

struct Case {
  const char* Text;
  TShortCut Value;
};

// Texts as ShortCutToText writes them, so each must convert both ways.
const Case kCanonical[] = {
    {"BkSp", 0x08},           {"Tab", 0x09},           {"Enter", 0x0D},          {"Esc", 0x1B},
    {"Space", 0x20},          {"PgUp", 0x21},          {"PgDn", 0x22},           {"End", 0x23},
    {"Home", 0x24},           {"Left", 0x25},          {"Up", 0x26},             {"Right", 0x27},
    {"Down", 0x28},           {"Ins", 0x2D},           {"Del", 0x2E},            {"0", 0x30},
    {"9", 0x39},              {"A", 0x41},             {"Z", 0x5A},              {"F1", 0x70},
    {"F12", 0x7B},            {"F24", 0x87},           {"Ctrl+1", 0x4031},       {"Alt+Z", 0x805A},
    {"Shift+F5", 0x2074},     {"Ctrl+F4", 0x4073},     {"Shift+Ctrl+Tab", 0x6009}, {"Ctrl+Alt+M", 0xC04D},
    {"Shift+Ctrl+Alt+Del", 0xE02E}, {"Alt+Left", 0x8025},
};

}  // namespace

TEST(ShortCutText, CanonicalTextsConvertBothWays) {
  for (const Case& c : kCanonical) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.Value);
    EXPECT_EQ(ShortCutToText(c.Value), c.Text);
  }
}

TEST(ShortCutText, ReadingIgnoresModifierOrderAndCase) {
  const Case cases[] = {
      {"Ctrl+Shift+C", scShift | scCtrl | 'C'},
      {"alt+ctrl+shift+c", scShift | scCtrl | scAlt | 'C'},
      {"CTRL+pgdn", scCtrl | 0x22},
      {"ctrl+f10", scCtrl | 0x79},
      {"Delete", 0x2E},
      {"Ctrl+a", scCtrl | 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.Value);
  }
}

TEST(ShortCutText, UnknownTextsGiveNoShortCut) {
  for (const char* text : {"", "Ctrl+", "Ctrl", "Shift+Ctrl+", "F0", "F25", "F01", "Ctrl+AB", "Hyper+A", "Ctrl+Ctrl",
                           "Ctrl+A|Ctrl+B", " Ctrl+A", "Ctrl +A", "\x82\xA0"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TextToShortCut(text), 0);
  }
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(scCtrl), "");          // modifiers without a key
  EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), "");   // a key without a name
}

TEST(ShortCutText, EveryStoredDefaultConverts) {
  for (const THotKeyDefault& d : kHotKeyDefaults) {
    SCOPED_TRACE(d.ActionName);
    TShortCut value = TextToShortCut(d.ShortCut);
    if (*d.ShortCut == 0) {
      EXPECT_EQ(value, 0);
      continue;
    }
    ASSERT_NE(value, 0);
    // Written back, only the modifier order may differ from the stored text.
    EXPECT_EQ(TextToShortCut(ShortCutToText(value)), value);
  }
  EXPECT_EQ(ShortCutToText(TextToShortCut("Ctrl+Shift+C")), "Shift+Ctrl+C");
  EXPECT_EQ(ShortCutToText(TextToShortCut("Shift+Ctrl+Y")), "Shift+Ctrl+Y");
}
