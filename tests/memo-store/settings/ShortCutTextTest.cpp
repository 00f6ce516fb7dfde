/*
 * Tests the conversion between shortcut texts and TShortCut values. A value holds the virtual key
 * code in its low byte and the modifiers as high bits: Shift 0x2000, Ctrl 0x4000 and Alt 0x8000.
 * For example, "Shift+Ctrl+Alt+Del" is 0x2000|0x4000|0x8000|0x2E = 0xE02E. Writing always puts the
 * modifiers in the order Shift, Ctrl, Alt. Reading accepts them in any order and case, but it
 * rejects any text that is not exactly modifiers followed by one known key. The last test ties
 * every stored hot-key default in kHotKeyDefaults to the value it must read as.
 */
#include <gtest/gtest.h>

#include "memo-store/settings/DefaultTables.h"
#include "rtl/ShortCut.h"

using namespace qx;

namespace {

struct Case {
  const char* Text;
  TShortCut Value;
};

// Texts as ShortCutToText writes them, so each must convert both ways: the key names the stored
// defaults use and the other usual ones.
const Case kCanonical[] = {
    {"BkSp", 0x08},
    {"Tab", 0x09},
    {"Enter", 0x0D},
    {"Esc", 0x1B},
    {"Space", 0x20},
    {"PgUp", 0x21},
    {"PgDn", 0x22},
    {"End", 0x23},
    {"Home", 0x24},
    {"Left", 0x25},
    {"Up", 0x26},
    {"Right", 0x27},
    {"Down", 0x28},
    {"Ins", 0x2D},
    {"Del", 0x2E},
    {"0", 0x30},
    {"9", 0x39},
    {"A", 0x41},
    {"Z", 0x5A},
    {"F1", 0x70},
    {"F12", 0x7B},
    {"F24", 0x87},
    {"Ctrl+1", 0x4031},
    {"Alt+Z", 0x805A},
    {"Shift+F5", 0x2074},
    {"Ctrl+F4", 0x4073},
    {"Shift+Ctrl+Tab", 0x6009},
    {"Ctrl+Alt+M", 0xC04D},
    {"Shift+Ctrl+Alt+Del", 0xE02E},
    {"Alt+Left", 0x8025},
};

}  // namespace

// Each canonical text must read as its value and be written back as the very same text.
TEST(ShortCutText, CanonicalTextsConvertBothWays) {
  for (const Case& c : kCanonical) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.Value);
    EXPECT_EQ(ShortCutToText(c.Value), c.Text);
  }
}

// Key names ignore case too: "pgdn" reads as PgDn, "f10" as F10 and "a" as 'A'.
TEST(ShortCutText, ReadingIgnoresModifierOrderAndCase) {
  const Case cases[] = {
      {"Ctrl+Shift+C", scShift | scCtrl | 'C'},
      {"alt+ctrl+shift+c", scShift | scCtrl | scAlt | 'C'},
      {"CTRL+pgdn", scCtrl | 0x22},
      {"ctrl+f10", scCtrl | 0x79},
      {"Ctrl+a", scCtrl | 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.Value);
  }
}

// Rejected texts include a trailing '+', a modifier with no key, F0, F25 and F01, a two-letter
// key, an unknown or repeated modifier, two shortcuts joined by '|', blanks before or inside the
// text, and a double-byte character.
TEST(ShortCutText, UnknownTextsGiveNoShortCut) {
  for (const char* text :
       {"", "Ctrl+", "Ctrl", "Shift+Ctrl+", "F0", "F25", "F01", "Ctrl+AB", "Hyper+A", "Ctrl+Ctrl",
        "Ctrl+A|Ctrl+B", " Ctrl+A", "Ctrl +A", "\x82\xA0"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TextToShortCut(text), 0);
  }
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(scCtrl), "");         // modifiers without a key
  EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), "");  // a key without a name
}

// Every default of the hot-key table, with the text as it is stored and the shortcut it means;
// the actions not listed here have none.
TEST(ShortCutText, EveryStoredDefaultConvertsBothWays) {
  struct Default {
    const char* Action;
    const char* Text;
    TShortCut Value;
  } defaults[] = {
      {"actNewMemo", "Ctrl+N", scCtrl | 'N'},
      {"actDeleteMemo", "Del", 0x2E},
      {"actFilterSetFocus", "Ctrl+S", scCtrl | 'S'},
      {"actDeleteTab", "Ctrl+F4", scCtrl | 0x73},
      {"actEditAlt", "Ctrl+E", scCtrl | 'E'},
      {"actNextTab", "Ctrl+Tab", scCtrl | 0x09},
      {"actPrevTab", "Shift+Ctrl+Tab", scShift | scCtrl | 0x09},
      {"actLockTab", "Alt+Z", scAlt | 'Z'},
      {"actEditTitle", "F2", 0x71},
      {"actNoWrap", "Ctrl+1", scCtrl | '1'},
      {"actWrap", "Ctrl+2", scCtrl | '2'},
      {"actWrapRight", "Ctrl+3", scCtrl | '3'},
      {"actEdDoubleLine", "Shift+Ctrl+Y", scShift | scCtrl | 'Y'},
      {"actEdDeleteLine", "Ctrl+D", scCtrl | 'D'},
      {"actEdDeleteToStartOfLine", "Ctrl+K", scCtrl | 'K'},
      {"actEdDeleteToEndOfLine", "Ctrl+L", scCtrl | 'L'},
      {"actEdInsertDate", "F5", 0x74},
      {"actEdInsertDateTime", "Shift+F5", scShift | 0x74},
      {"actEdUndo", "Ctrl+Z", scCtrl | 'Z'},
      {"actEdRedo", "Ctrl+Y", scCtrl | 'Y'},
      {"actEdSelectAll", "Ctrl+A", scCtrl | 'A'},
      {"actEdCopy", "Ctrl+C", scCtrl | 'C'},
      {"actEdCopyQuoted", "Ctrl+Shift+C", scShift | scCtrl | 'C'},
      {"actEdPaste", "Ctrl+V", scCtrl | 'V'},
      {"actEdPasteQuoted", "Ctrl+Shift+V", scShift | scCtrl | 'V'},
      {"actEdCut", "Ctrl+X", scCtrl | 'X'},
      {"actEdOpenLinkAtCaret", "F11", 0x7A},
      {"actEdFind", "Ctrl+F", scCtrl | 'F'},
      {"actEdFindNext", "F3", 0x72},
      {"actEdFindPrev", "Shift+F3", scShift | 0x72},
      {"actEdCancelFindMark", "Alt+F3", scAlt | 0x72},
      {"actEdNextCtrl", "Ctrl+Tab", scCtrl | 0x09},
      {"actEdPrevCtrl", "Shift+Ctrl+Tab", scShift | scCtrl | 0x09},
      {"actFocusFileList", "Ctrl+F1", scCtrl | 0x70},
      {"actFocusMemoList", "Ctrl+F2", scCtrl | 0x71},
      {"actFocusEditor", "Ctrl+F3", scCtrl | 0x72},
      {"actOpenHelpFile", "F1", 0x70},
      {"actSelectPrevMemo", "Alt+Left", scAlt | 0x25},
      {"actSelectNextMemo", "Alt+Right", scAlt | 0x27},
  };
  // Counts the table rows that match a listed action. The list has 39 entries, so if the table's
  // action names are unique, a listed action that is missing from the table makes the count fall
  // short.
  int withShortCut = 0;
  for (const THotKeyDefault& d : kHotKeyDefaults) {
    SCOPED_TRACE(d.ActionName);
    const Default* expected = nullptr;
    // A plain linear search in which the last matching entry wins.
    for (const Default& e : defaults)
      if (std::string_view(e.Action) == d.ActionName) expected = &e;
    // Any action not in the list must have an empty text.
    if (expected == nullptr) {
      EXPECT_STREQ(d.ShortCut, "");
      continue;
    }
    ++withShortCut;
    EXPECT_STREQ(d.ShortCut, expected->Text);
    EXPECT_EQ(TextToShortCut(d.ShortCut), expected->Value);
    // Written back, only the modifier order may differ from the stored text.
    EXPECT_EQ(TextToShortCut(ShortCutToText(expected->Value)), expected->Value);
  }
  EXPECT_EQ(withShortCut, 39);
  // A stored text with the modifiers in another order reads correctly but is written back as
  // "Shift+Ctrl+C"; a text already in canonical order comes back unchanged.
  EXPECT_EQ(ShortCutToText(TextToShortCut("Ctrl+Shift+C")), "Shift+Ctrl+C");
  EXPECT_EQ(ShortCutToText(TextToShortCut("Shift+Ctrl+Y")), "Shift+Ctrl+Y");
}
