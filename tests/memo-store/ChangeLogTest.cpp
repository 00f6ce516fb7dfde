/*
 * Tests exporting a memo file to ChangeLog text and importing it back. Export writes one date
 * header per day with CRLF line ends, each title after "\t* " and body lines indented by a tab.
 * Import turns the entries under a date line into memos dated that day. Input that fails must
 * leave the file, its tabs and its Modified flag unchanged.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "memo-store/ChangeLog.h"
#include "memo-store/MemoFile.h"
#include "memo-store/SharedFuncs.h"

using namespace qx;

TEST(ChangeLogExport, SectionsPerDay) {
  TempFolder dir;
  TMemoFile file(nullptr);
  // The header holds the placeholders $(NAME) and $(MAIL) as literal text; an empty file exports
  // to an empty file.
  AddMemo(file, "first", At(2024, 3, 9, 18, 0), {"its body"});
  AddMemo(file, "second", At(2024, 3, 9, 7, 0), {});
  // The body lines "" and "\tx" become "\t" and "\t\tx": every body line gets one tab, empty ones
  // included.
  AddMemo(file, "third", At(2024, 3, 8, 23, 59), {"", "\tx"});
  ExportToChangeLog(file, dir.File("ChangeLog"));
  EXPECT_EQ(ReadBytes(dir.File("ChangeLog")),
            "2024-03-09 $(NAME) <$(MAIL)>\r\n"
            "\r\n\t* first\r\n\tits body\r\n"
            "\r\n\t* second\r\n"
            "\r\n2024-03-08 $(NAME) <$(MAIL)>\r\n"
            "\r\n\t* third\r\n\t\r\n\t\tx\r\n");

  TMemoFile empty(nullptr);
  ExportToChangeLog(empty, dir.File("empty"));
  EXPECT_EQ(ReadBytes(dir.File("empty")), "");
}

TEST(ChangeLogExport, TheFirstDayOfTheCalendarIsADayLikeAnyOther) {
  TMemoFile file(nullptr);
  // The day named in the test and the day before it must each get a normal header, with no special
  // case between them.
  AddMemo(file, "epoch", At(1899, 12, 30, 12, 0), {});
  AddMemo(file, "before", At(1899, 12, 29, 12, 0), {});
  EXPECT_EQ(FormatChangeLog(file.Items.Raw()),
            "1899-12-30 $(NAME) <$(MAIL)>\r\n\r\n\t* epoch\r\n"
            "\r\n1899-12-29 $(NAME) <$(MAIL)>\r\n\r\n\t* before\r\n");
}

TEST(ChangeLogRoundTrip, ExportThenImportGivesTheSameMemos) {
  TempFolder dir;
  TConfig settings;
  settings.CategoryDelimiter = ":";
  TMemoFile file(&settings);
  // Titles with the category delimiter, non-ASCII text and backslashes, body lines that look like
  // date headers, and days before 1899 must all survive the round trip.
  AddMemo(file, "work, home: 予定 表", At(2024, 3, 9, 18, 5), {"body", "", "  blanks  ", "\tTAB"});
  AddMemo(file, "no body", At(2024, 3, 9, 7, 0), {});
  AddMemo(file, "榎本|x", At(2023, 12, 31, 23, 59), {"ｶﾅ\\", "2024-01-01 not a date line"});
  AddMemo(file, "epoch day", At(1899, 12, 30, 9, 0), {"a"});
  AddMemo(file, "older", At(1850, 6, 1, 0, 0), {"b"});
  ExportToChangeLog(file, dir.File("ChangeLog"));

  TMemoFile back(&settings);
  back.ImportChangeLog(dir.File("ChangeLog"));
  // Import keeps only the day, so the originals' times are cut to midnight before the dumps are
  // compared.
  for (TMemoItem* m : file.Items.Raw()) m->Date = DateOf(m->Date);
  EXPECT_EQ(Dump(back), Dump(file));
  EXPECT_EQ(back.Items[0]->CategoryText(), "work home");
  // Importing leaves the file unmodified, and the first filter lists exactly the imported items.
  EXPECT_FALSE(back.Modified);
  EXPECT_EQ(back.Filters[0]->Raw(), back.Items.Raw());
}

TEST(ChangeLogImport, EntryShapes) {
  TempFolder dir;
  // As the expected dump shows: stars and blanks before a title are dropped, and a tab line after
  // a blank line starts an entry even without a star. A "\t*" line right after a title is body,
  // and a date line inside an entry dates only the later entries. LF and CRLF both end lines, and
  // a line that is neither a date nor tab-indented ends the import.
  WriteBytes(dir.File("log"),
             "2024-03-09 someone\n"
             "\n"
             "\t***   starred\n"
             "\tbody\n"
             "\n"
             "\ttitle only\n"
             "\t* joined\n"
             "2024-03-01 later date, same entry\n"
             "\t\n"
             "\n"
             "\t* next\r\n"
             "\r\n"
             "\n"
             "no date here\n"
             "\t* never read\n");
  TMemoFile file(nullptr);
  // A memo, a file name and an extra tab exist beforehand. Import replaces the memo, keeps the
  // name and leaves the extra tab empty.
  file.NewMemo();
  file.FileName = "kept.txt";
  TFilter* tab = file.AddFilter("");
  file.ImportChangeLog(dir.File("log"));
  EXPECT_EQ(tab->Count(), 0);
  EXPECT_EQ(file.Filters[0]->Raw(), file.Items.Raw());
  EXPECT_EQ(Dump(file),
            "2024/03/09 00:00|starred|body/\n"
            "2024/03/09 00:00|title only|* joined//\n"
            "2024/03/01 00:00|next|\n");
  EXPECT_EQ(file.FileName, "kept.txt");
  EXPECT_FALSE(file.Modified);
}

TEST(ChangeLogImport, TitleSkipsStarsAndPatternWhiteSpaceOnly) {
  // Only space, tab and form feed after the stars are skipped. The full-width blank and the
  // vertical tab stay in the title, and a line of stars alone gives an empty title.
  const struct {
    const char* line;
    const char* title;
  } cases[] = {
      {"\t* \t\f title", "title"},
      {"\t*\x81\x40title", "\x81\x40title"},  // a full-width blank stays
      {"\t*\vtitle", "\vtitle"},
      {"\t**", ""},
  };
  for (const auto& c : cases) {
    const auto memos = ParseChangeLog(std::string("2024-03-09\n") + c.line + "\n", nullptr);
    ASSERT_EQ(memos.size(), 1u) << c.line;
    EXPECT_EQ(memos[0]->Title(), c.title) << c.line;
  }
}

// A memo stays modified when the text ends inside its entry (body without a closing blank line) or
// when a line without a date cuts the import short; an entry closed by a blank line does not.
TEST(ChangeLogImport, TheLastEntryLeftOpenStaysModified) {
  const struct {
    const char* text;
    std::vector<bool> modified;
  } cases[] = {
      {"2024-03-09\n\n\t* a\n\tbody\n\n\t* b\n\tbody", {false, true}},
      {"2024-03-09\n\n\t* a\n\n\t* b\n\n", {false, false}},
      {"2024-03-09\n\n\t* a\nno date\n\n\t* b\n", {true}},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    WriteBytes(dir.File("log"), c.text);
    TMemoFile file(nullptr);
    file.ImportChangeLog(dir.File("log"));
    std::vector<bool> modified;
    for (const TMemoItem* m : file.Items.Raw()) modified.push_back(m->Modified());
    EXPECT_EQ(modified, c.modified) << c.text;
    // The file itself never ends up modified, whatever its memos show.
    EXPECT_FALSE(file.Modified) << c.text;
  }
}

TEST(ChangeLogImport, EntriesWithoutADateChangeNothing) {
  TempFolder dir;
  WriteBytes(dir.File("no-date"), "\t* orphan\n");
  // Month 13 is no valid date, so this header is refused just like a missing one.
  WriteBytes(dir.File("bad-date"), "2024-13-01 x\n\n\t* entry\n");
  for (const char* n : {"no-date", "bad-date"}) {
    TMemoFile file(nullptr);
    TMemoItem* m = file.NewMemo();
    TFilter* tab = file.AddFilter("");
    file.Modified = false;
    // Import throws EConvertError and must leave the memos, the tab's contents and the Modified
    // flag as they were.
    EXPECT_THROW(file.ImportChangeLog(dir.File(n)), qx::EConvertError) << n;
    EXPECT_EQ(file.Items.Raw(), std::vector<TMemoItem*>{m});
    EXPECT_EQ(tab->Raw(), std::vector<TMemoItem*>{m});
    EXPECT_FALSE(file.Modified);
  }
  TMemoFile file(nullptr);
  TMemoItem* m = file.NewMemo();
  // A missing file throws nothing and leaves the existing memo in place.
  file.ImportChangeLog(dir.File("missing"));
  EXPECT_EQ(file.Items.Raw(), std::vector<TMemoItem*>{m});
}
