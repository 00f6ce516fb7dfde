/*
 * Tests the editor's row lists. Each row packs several small fields (attributes, bracket index,
 * spare bytes, marks) beside its text and data. The tests cover moving rows, index checks,
 * capacity growth, change events and splitting text into rows.
 */
#include <gtest/gtest.h>

#include "editor/heStringList.h"

using namespace qx;
using namespace qx::editor;

TEST(RowAttributeList, NewRowDefaultsAndFieldsDoNotOverlap) {
  TRowAttributeStringList l;
  l.Add("x");
  EXPECT_EQ(l.GetRowAttribute(0), 0);
  // A new row's bracket index is -2, not 0.
  EXPECT_EQ(l.GetBracketIndex(0), -2);
  EXPECT_EQ(l.GetRowMarks(0), 0);
  EXPECT_EQ(l.GetDataStr(0), "");
  l.SetRowAttribute(0, 2);
  l.SetPrevRowAttribute(0, 1);
  l.SetBracketIndex(0, 13);
  l.SetRowByte1(0, 0xAB);
  l.SetRowByte2(0, 0xCD);
  l.SetRowByte3(0, 0xEF);
  l.SetRowByte4(0, 0x12);
  l.SetRowByte5(0, 0x34);
  l.SetRowMarks(0, 0xFFFF);
  EXPECT_EQ(l.GetRowAttribute(0), 2);
  EXPECT_EQ(l.GetPrevRowAttribute(0), 1);
  EXPECT_EQ(l.GetBracketIndex(0), 13);
  EXPECT_EQ(l.GetRowByte1(0), 0xAB);
  EXPECT_EQ(l.GetRowByte2(0), 0xCD);
  EXPECT_EQ(l.GetRowByte3(0), 0xEF);
  EXPECT_EQ(l.GetRowByte4(0), 0x12);
  EXPECT_EQ(l.GetRowByte5(0), 0x34);
  EXPECT_EQ(l.GetRowMarks(0), 0xFFFF);
  l.SetBracketIndex(0, -2);
  // The bracket index sits in bits 4 to 7 of Flags1, where -2 is held as zero.
  EXPECT_EQ((l.GetFlags1(0) >> 4) & 15, 0u);
  // Out-of-range values are masked to their field instead of spilling into the next one.
  l.SetRowAttribute(0, 7);
  // The row attribute is two bits wide, so 7 reads back as 7 & 3 = 3.
  EXPECT_EQ(l.GetRowAttribute(0), 3);
  EXPECT_EQ(l.GetPrevRowAttribute(0), 1);
}

TEST(RowAttributeList, ExchangeMovesEveryField) {
  TRowAttributeStringList l;
  l.Add("a");
  l.Add("b");
  l.SetRowMarks(0, 5);
  l.PutDataStr(0, "s");
  l.PutData(0, 9);
  l.SetRowAttribute(0, 1);
  // Exchange moves text, marks, data string, data and attribute together.
  l.Exchange(0, 1);
  EXPECT_EQ(l[1], "a");
  EXPECT_EQ(l.GetRowMarks(1), 5);
  EXPECT_EQ(l.GetDataStr(1), "s");
  EXPECT_EQ(l.GetData(1), 9);
  EXPECT_EQ(l.GetRowAttribute(1), 1);
  EXPECT_EQ(l.GetRowMarks(0), 0);
}

TEST(RowAttributeList, IndexErrorsChangeNothing) {
  TRowAttributeStringList l;
  l.Add("a");
  // Insert at Count appends; beyond Count or below zero it throws.
  EXPECT_NO_THROW(l.Insert(1, "b"));
  EXPECT_THROW(l.Insert(3, "c"), EStringListError);
  EXPECT_THROW(l.Insert(-1, "c"), EStringListError);
  EXPECT_THROW(l.Get(2), EStringListError);
  EXPECT_THROW(l.Delete(2), EStringListError);
  EXPECT_THROW(l.Exchange(0, 5), EStringListError);
  EXPECT_THROW(l.SetRowMarks(2, 1), EStringListError);
  EXPECT_THROW(l.SetCapacity(1), EStringListError);
  // None of the failed calls changed the list.
  EXPECT_EQ(l.Count(), 2);
  try {
    l.Get(9);
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "リストのインデックスが範囲を超えています");
  }
}

TEST(RowAttributeList, CapacityGrowsInSteps) {
  TheStringList l;
  std::vector<int> seen;
  for (int i = 0; i < 80; ++i) {
    l.Add("");
    if (seen.empty() || seen.back() != l.Capacity()) seen.push_back(l.Capacity());
  }
  // Capacity grows by 4 up to 12, then by 16 up to 76, then by a quarter: 76 + 19 = 95.
  EXPECT_EQ(seen, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95}));
}

TEST(RowAttributeList, EventsFireOnTextChangesOnlyAndNotWhileUpdating) {
  TheStringList l;
  std::string log;
  l.OnChanging = [&](TObject*) { log += "<"; };
  l.OnChange = [&](TObject*) { log += ">"; };
  l.Clear();  // empty list: nothing
  // Add and Put each fire OnChanging then OnChange; PutDataStr changes no text and fires neither.
  l.Add("a");
  l.Put(0, "b");
  l.PutDataStr(0, "silent");
  EXPECT_EQ(log, "<><>");
  log.clear();
  l.BeginUpdate();
  l.Add("c");
  l.Delete(0);
  l.EndUpdate();
  // The Add and Delete inside the update yield a single pair.
  EXPECT_EQ(log, "<>");
}

TEST(RowAttributeList, TextToStringsReplacesTheContent) {
  TheStringList l;
  l.Add("old");
  TextToStrings("a\n\nb\r\n", l);
  // A line break at the end adds no empty row: a, empty, b.
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l[1], "");
  TextToStrings("", l);
  EXPECT_EQ(l.Count(), 0);
  TStringList plain;
  // A lone CR splits lines, and the NUL stays inside its string.
  TextToStrings(std::string("a\0b\rc", 5), plain);
  ASSERT_EQ(plain.Count(), 2);
  EXPECT_EQ(plain[0], std::string("a\0b", 3));
}
