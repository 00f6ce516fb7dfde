// The open and save dialogs' texts without a window: filter pairs and the answer of a
// multi-select dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/FileDialogText.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each case pairs a filter string with the description and pattern pairs FilterPairs must return.
// Parts are split at the bars and read two at a time, so a description with no pattern after it is
// dropped ("Orphan", "Only"). A trailing bar adds nothing. An empty pattern between two bars still
// makes a pair.
TEST(FileDialogText, FiltersAreReadInPairs) {
  struct Case {
    std::string filter;
    Pairs pairs;
  };
  const Case cases[] = {
      {"", {}},
      {"設定ファイル(*.ini)|*.ini|すべてのファイル(*.*)|*.*",
       {{"設定ファイル(*.ini)", "*.ini"}, {"すべてのファイル(*.*)", "*.*"}}},
      {"Text|*.txt;*.log", {{"Text", "*.txt;*.log"}}},
      {"Text|*.txt|Orphan", {{"Text", "*.txt"}}},  // a description without patterns
      {"Only", {}},
      {"Empty||All|*.*", {{"Empty", ""}, {"All", "*.*"}}},
      {"Trailing|*.txt|", {{"Trailing", "*.txt"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::FilterPairs(c.filter), c.pairs) << c.filter;
}

TEST(FileDialogText, TheDialogsFilterEndsEachPartAndTheList) {
  // The explicit length keeps the embedded nulls: each of the four parts ends with a null and the
  // list with one more, so 3 + 4 + 3 + 4 characters make 13.
  const std::u16string expected(u"A\0*.a\0B\0*.b\0\0", 13);
  EXPECT_EQ(ui::DialogFilter({{u"A", u"*.a"}, {u"B", u"*.b"}}), expected);
  // An empty list still gets the null that ends the list.
  EXPECT_EQ(ui::DialogFilter({}), std::u16string(1, u'\0'));
}

// The buffer holds either one full path, or a folder followed by names. A backslash is added only
// when the folder does not already end in one ("C:\" gives "C:\a.txt"). A buffer that stops
// without its final nulls is still read to its end.
TEST(FileDialogText, SelectedFilesAreJoinedToTheirFolder) {
  using Files = std::vector<std::u16string>;
  struct Case {
    std::u16string buffer;
    Files files;
  };
  const Case cases[] = {
      {std::u16string(u"C:\\data\\a.txt\0\0", 15), {u"C:\\data\\a.txt"}},
      {std::u16string(u"C:\\data\0a.txt\0b.txt\0\0", 21), {u"C:\\data\\a.txt", u"C:\\data\\b.txt"}},
      {std::u16string(u"C:\\\0a.txt\0b.txt\0\0", 17), {u"C:\\a.txt", u"C:\\b.txt"}},
      {std::u16string(u"\0", 1), {}},
      {u"", {}},
      {u"C:\\x\\no-end", {u"C:\\x\\no-end"}},
      {std::u16string(u"C:\\d\0a\0b", 8), {u"C:\\d\\a", u"C:\\d\\b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::SelectedFiles(c.buffer), c.files);
}

}  // namespace
