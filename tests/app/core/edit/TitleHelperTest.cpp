/*
 * Tests the title helper that cycles a memo title's category prefix through a list of entries.
 * TitleCategoryPrefix finds the prefix, which runs to the last delimiter and the blanks after it,
 * and TTitleHelper::Cycle swaps that prefix for the next or previous entry. The title's own prefix
 * is kept as a temporary entry 0 of the shown list and never reaches the settings. The flattening
 * of line breaks and the height of the entry box are checked too.
 */
#include "app/core/edit/TitleHelper.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

struct PrefixCase {
  const char* title;
  const char* delimiter;
  const char* prefix;
};

// The title is scanned by characters, so a double-byte character whose second byte equals the
// delimiter is never split; no delimiter in the title, or an empty or multi-byte delimiter, gives
// an empty prefix.
TEST(TitleCategoryPrefix, LastDelimiterByCharactersThenBlanks) {
  const PrefixCase cases[] = {
      {"cat1:cat2: text", ":", "cat1:cat2: "},
      {"cat1:cat2:text", ":", "cat1:cat2:"},
      {"cat:   text", ":", "cat:   "},
      {": text", ":", ": "},
      {"no delimiter", ":", ""},
      {"", ":", ""},
      {"a:b", "", ""},
      // "ポ" is 0x83 0x7C and "ァ" 0x83 0x40: their second bytes are "|" and "@", which are no
      // delimiter characters there.
      {"仕事|ポスト", "|", "仕事|"},
      {"日記@ ァ入門", "@", "日記@ "},
      {"ポスト", "|", ""},
      // A double-byte delimiter disables categories, as in the memo parse.
      {"仕事：メモ", "：", ""},
      {"a:b", "::", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TitleCategoryPrefix(c.title, c.delimiter), c.prefix) << c.title;
  }
}

TEST(TitleFromEdit, LineBreaksBecomeBlanks) {
  // CRLF becomes two blanks and a lone CR or LF one, so the title's length is unchanged: "a\r\nb"
  // gives "a  b".
  EXPECT_EQ(TitleFromEdit("a\r\nb\rc\nd"), "a  b c d");
  EXPECT_EQ(TitleFromEdit("plain title"), "plain title");
}

// The height is one row more than the entries, capped at the editor's height: (3 + 1) x 12 = 48,
// while (30 + 1) x 12 = 372 is capped to 200.
TEST(TitleHelperBoxHeight, OneMoreRowThanEntriesUpToTheEditor) {
  EXPECT_EQ(TitleHelperBoxHeight(3, 12, 200), 48);
  EXPECT_EQ(TitleHelperBoxHeight(30, 12, 200), 200);
}

class TitleHelperTest : public ::testing::Test {
 protected:
  // Three entries, each a category with its delimiter and a blank.
  void SetUp() override {
    settings.Add("Work: ");
    settings.Add("Home: ");
    settings.Add("Idea: ");
    helper.SetEntries(settings);
  }
  // Cycles with ":" as the delimiter, checks that a step was made and returns the new title.
  std::string Cycle(int delta, const std::string& text) {
    TTitleHelper::TStep step;
    EXPECT_TRUE(helper.Cycle(delta, text, ":", step));
    return step.Text;
  }
  TStringList settings;
  TTitleHelper helper;
};

// The first step opens the list with the title's prefix "a:b: " as entry 0 and moves to entry 1;
// stepping past the last entry wraps to 0 and gives the original prefix back.
TEST_F(TitleHelperTest, DownReplacesTheCategoriesByTheFirstEntry) {
  std::string t = Cycle(+1, "a:b: my memo");
  EXPECT_EQ(t, "Work: my memo");
  EXPECT_EQ(helper.ItemIndex(), 1);
  t = Cycle(+1, t);
  EXPECT_EQ(t, "Home: my memo");
  t = Cycle(+1, t);
  EXPECT_EQ(t, "Idea: my memo");
  // On to the title's own prefix, entry 0.
  t = Cycle(+1, t);
  EXPECT_EQ(t, "a:b: my memo");
  EXPECT_EQ(helper.ItemIndex(), 0);
}

TEST_F(TitleHelperTest, UpFromTheOwnPrefixWrapsToTheLastEntry) {
  // Up from entry 0 wraps round to the last entry, index 3.
  EXPECT_EQ(Cycle(-1, "a: x"), "Idea: x");
  EXPECT_EQ(helper.ItemIndex(), 3);
}

TEST_F(TitleHelperTest, ATitleWithoutDelimiterGetsTheEntryBeforeIt) {
  std::string t = Cycle(+1, "plain");
  EXPECT_EQ(t, "Work: plain");
  // 6 is the length of "Work: ", the part the next step replaces; stepping back returns to entry
  // 0, here an empty prefix, which leaves the bare title.
  EXPECT_EQ(helper.PrefixLength(), 6);
  EXPECT_EQ(Cycle(-1, t), "plain");
}

TEST_F(TitleHelperTest, TheOwnPrefixIsOnlyInTheShownListNeverInTheSettings) {
  TTitleHelper::TStep step;
  ASSERT_TRUE(helper.Cycle(+1, "old: title", ":", step));
  EXPECT_TRUE(step.Opened);
  EXPECT_TRUE(helper.Shown());
  ASSERT_EQ(helper.Entries().size(), 4u);
  EXPECT_EQ(helper.Entries()[0], "old: ");
  // The settings could be saved now (a logoff during the title edit): they hold no trace.
  EXPECT_EQ(settings.Count(), 3);
  EXPECT_EQ(settings[0], "Work: ");
  helper.Hide();
  EXPECT_FALSE(helper.Shown());
  EXPECT_EQ(helper.Entries().size(), 3u);
  EXPECT_EQ(helper.Entries()[0], "Work: ");
  // Hiding twice removes nothing more.
  helper.Hide();
  EXPECT_EQ(helper.Entries().size(), 3u);
}

// With no entries Cycle makes no step and the list is not shown.
TEST_F(TitleHelperTest, NothingToCycleWithoutEntries) {
  TStringList none;
  helper.SetEntries(none);
  TTitleHelper::TStep step;
  EXPECT_FALSE(helper.Cycle(+1, "a: b", ":", step));
  EXPECT_FALSE(helper.Shown());
}

TEST_F(TitleHelperTest, AKanjiWhoseSecondByteIsTheDelimiterStaysWhole) {
  TStringList entries;
  entries.Add("新|");
  helper.SetEntries(entries);
  TTitleHelper::TStep step;
  // The prefix ends after the whole first "|", not inside "ポ", so the entry replaces exactly
  // "仕事|".
  ASSERT_TRUE(helper.Cycle(+1, "仕事|ポスト", "|", step));
  EXPECT_EQ(step.Text, "新|ポスト");
}

}  // namespace
}  // namespace qx
