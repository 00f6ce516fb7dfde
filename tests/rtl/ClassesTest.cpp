/*
 * Tests TStringList: splitting text at CR, LF and CRLF, writing CRLF after every line, loading and
 * saving files, EListError for indexes out of range, case-insensitive searching and stable
 * sorting, sorted lists with the three duplicate rules, name=value lines, comma text, and Assign.
 * Lines from TestSupport.h turns a list into a vector so whole lists can be compared.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "rtl/Classes.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {
namespace {

using test::Lines;

TEST(StringList, SplitsTextAtEveryKindOfLineBreak) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A final break adds no empty line. CRLF is one break, LF followed by CR is two, CR CR LF gives
  // one empty line, and a NUL byte stays inside its line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetText(c.text);
    EXPECT_EQ(Lines(l), c.lines) << c.text;
  }
}

// An empty list gives empty text; otherwise every line, the last and empty ones included, ends
// with CRLF.
TEST(StringList, TextEndsEveryLineWithCrLf) {
  TStringList l;
  EXPECT_EQ(l.Text(), "");
  l.SetText("a\nb");
  EXPECT_EQ(l.Text(), "a\r\nb\r\n");
  l.Add("");
  EXPECT_EQ(l.Text(), "a\r\nb\r\n\r\n");
}

// Files with CRLF, LF or CR breaks, and one with mixed breaks and no final break, all give the
// same four lines.
TEST(StringList, LoadsFilesWithAnyLineBreaks) {
  for (const char* name : {"crlf.txt", "lf.txt", "cr.txt"}) {
    TStringList l;
    l.LoadFromFile(test::DataFile(name));
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"one", "two", "", "four"})) << name;
  }
  TStringList l;
  l.LoadFromFile(test::DataFile("mixed-no-final-break.txt"));
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"one", "two", "", "four"}));
  EXPECT_THROW(l.LoadFromFile(test::DataFile("missing.txt")), EFileError);
}

// An empty list writes a file of zero bytes, and a missing folder throws EFileError.
TEST(StringList, SavesWithCrLfAfterEveryLine) {
  test::TempDir dir;
  TStringList l;
  l.SetText("予定表\nlast");
  l.SaveToFile(dir / "予定表.txt");
  EXPECT_EQ(ReadFileBytes(dir / "予定表.txt"), "予定表\r\nlast\r\n");
  TStringList empty;
  empty.SaveToFile(dir / "empty.txt");
  EXPECT_EQ(FileSize(dir / "empty.txt"), 0);
  EXPECT_THROW(l.SaveToFile(dir / "no-such-folder/x.txt"), EFileError);
}

// Trace: [b], then [a,b], then Insert at Count gives [a,b,c]; Delete(1) gives [a,c], Put gives
// [A,c], Exchange gives [c,A], and Move(0,1) gives [A,c]. Reads accept 0..Count-1 and Insert
// accepts 0..Count, so Insert(3) on two lines throws.
TEST(StringList, EditsAndRejectsBadIndexes) {
  TStringList l;
  EXPECT_EQ(l.Add("b"), 0);
  l.Insert(0, "a");
  l.Insert(2, "c");
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"a", "b", "c"}));
  l.Delete(1);
  l.Put(0, "A");
  l.Exchange(0, 1);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"c", "A"}));
  l.Move(0, 1);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"A", "c"}));
  for (int bad : {-1, 2}) {
    EXPECT_THROW(l.Strings(bad), EListError);
    EXPECT_THROW(l.Delete(bad), EListError);
    EXPECT_THROW(l.Objects(bad), EListError);
  }
  EXPECT_THROW(l.Insert(3, "x"), EListError);
  try {
    l.Delete(5);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "リストのインデックスが範囲を超えています");
  }
}

// IndexOf ignores case but not width: "ｂｅｔａ" finds the full-width "ＢＥＴＡ" at 2, not "beta" at 0.
TEST(StringList, FindsAndSortsIgnoringCase) {
  TStringList l;
  l.SetText("beta\nAlpha\nＢＥＴＡ\nalpha\n_x\nａｌｐｈａ");
  EXPECT_EQ(l.IndexOf("ALPHA"), 1);
  EXPECT_EQ(l.IndexOf("ｂｅｔａ"), 2);
  EXPECT_EQ(l.IndexOf("gamma"), -1);
  // Stable: equal lines keep their order. Punctuation comes first; width counts only between
  // otherwise equal lines.
  l.Sort();
  EXPECT_EQ(Lines(l),
            (std::vector<std::string>{"_x", "Alpha", "alpha", "ａｌｐｈａ", "beta", "ＢＥＴＡ"}));
  // After the sort, lowercase "alpha" is at index 2.
  l.SetCaseSensitive(true);
  EXPECT_EQ(l.IndexOf("ALPHA"), -1);
  EXPECT_EQ(l.IndexOf("alpha"), 2);
}

// In a sorted list AddObject returns the place where the line was put. "B" equals "b" when case is
// ignored, so under the default rule nothing is added and the index of "b" is returned. Find fails
// and gives 1, the place where "aa" would go. The object of "b" ends at index 2, which shows that
// the accepted "A" went in before "b".
TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates) {
  int objects[3];
  TStringList l;
  l.SetSorted(true);
  EXPECT_EQ(l.AddObject("b", &objects[0]), 0);
  EXPECT_EQ(l.AddObject("a", &objects[1]), 0);
  EXPECT_EQ(l.AddObject("B", &objects[2]), 1);  // dupIgnore: the existing line's index
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Objects(1), &objects[0]);
  int index = -1;
  EXPECT_FALSE(l.Find("aa", index));
  EXPECT_EQ(index, 1);
  EXPECT_THROW(l.Insert(0, "x"), EListError);
  l.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(l.Add("A"), EListError);
  l.SetDuplicates(TDuplicates::dupAccept);
  l.Add("A");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.IndexOf("a"), 0);
  EXPECT_EQ(l.IndexOfObject(&objects[0]), 2);
}

// A name is the text before the first '=', and a line with no '=' has an empty name. The value
// keeps blanks and any later '='. SetValue rewrites the whole line with the caller's spelling of
// the name, appends the line when the name is missing (index 4 after four lines), and removes it
// when the value is empty.
TEST(StringList, NameValueLines) {
  TStringList l;
  l.SetText("Key=v1\nnoequals\nother= spaced =x\n=anon");
  EXPECT_EQ(l.Names(0), "Key");
  EXPECT_EQ(l.Names(1), "");
  EXPECT_EQ(l.ValueFromIndex(2), " spaced =x");
  EXPECT_EQ(l.Values("KEY"), "v1");
  EXPECT_EQ(l.Values("noequals"), "");
  EXPECT_EQ(l.IndexOfName("OTHER"), 2);
  EXPECT_EQ(l.IndexOfName("noequals"), -1);
  l.SetValue("key", "v2");
  EXPECT_EQ(l[0], "key=v2");
  l.SetValue("new", "n");
  EXPECT_EQ(l[4], "new=n");
  l.SetValue("Key", "");
  EXPECT_EQ(l.IndexOfName("key"), -1);
}

// Items that have blanks, quotes or commas, or are empty, are quoted, and inner quotes are
// doubled. When reading, unquoted blanks and commas both split items, and a trailing comma gives a
// final empty item.
TEST(StringList, CommaTextRoundTrips) {
  TStringList l;
  l.SetText("plain\nwith space\nq\"uote\n\na,b");
  EXPECT_EQ(l.CommaText(), "plain,\"with space\",\"q\"\"uote\",\"\",\"a,b\"");
  TStringList back;
  back.SetCommaText(l.CommaText());
  EXPECT_EQ(Lines(back), Lines(l));
  back.SetCommaText("a b, c,");
  EXPECT_EQ(Lines(back), (std::vector<std::string>{"a", "b", "c", ""}));
}

// Assign replaces the old lines and copies the object pointers and case sensitivity. AddStrings on
// the list itself doubles its one line to two.
TEST(StringList, AssignCopiesLinesObjectsAndOptions) {
  int o = 0;
  TStringList a;
  a.SetCaseSensitive(true);
  a.AddObject("x", &o);
  TStringList b;
  b.Add("old");
  b.Assign(a);
  EXPECT_EQ(Lines(b), Lines(a));
  EXPECT_EQ(b.Objects(0), &o);
  EXPECT_TRUE(b.CaseSensitive());
  b.AddStrings(b);
  EXPECT_EQ(b.Count(), 2);
}

}  // namespace
}  // namespace qx
