/*
 * Tests reading, writing, sorting and moving memos of a TMemoFile, and the TMemoFileList that
 * holds files. A memo file is text: each memo is a header line of date, time and title, then body
 * lines that each start with a TAB, then a blank line. Reading turns a header that is not a real
 * date and time into a memo with a made-up date and reports all such headers in one log message.
 * Saving goes through a ".tmp" file and keeps the previous version as ".bak". FailingStore, passed
 * to TMemoFile as its IFileStore, makes chosen reads, writes, renames, replaces and deletes fail.
 * This checks that a failed save leaves the files and Modified flags as they were.
 */
#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "memo-store/MemoFile.h"
#include "memo-store/SharedFuncs.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"

using namespace qx;

namespace {

// The disk, except that writing a file whose name ends with failSuffix stops half-way.
class FailingStore : public IFileStore {
 public:
  // A write to a name with this ending writes half the bytes, then throws EFileError.
  std::string failSuffix;
  // failRenameTo, failReplaceTo and failDelete each hold an exact target name for which Rename,
  // Replace or Delete returns false.
  std::string failRenameTo;
  std::string failReplaceTo;
  std::string failDelete;
  // While set, every ReadAll throws EFileError before touching the disk.
  bool failReads = false;
  bool Exists(const std::string& n) override { return DefaultFileStore().Exists(n); }
  std::string ReadAll(const std::string& n) override {
    if (failReads) throw qx::EFileError("injected read failure");
    return DefaultFileStore().ReadAll(n);
  }
  void WriteAll(const std::string& n, std::string_view bytes) override {
    if (!failSuffix.empty() && n.size() >= failSuffix.size() &&
        n.compare(n.size() - failSuffix.size(), failSuffix.size(), failSuffix) == 0) {
      // Half the bytes are written before the throw, so a partial file is left for the save to
      // remove.
      DefaultFileStore().WriteAll(n, bytes.substr(0, bytes.size() / 2));
      throw qx::EFileError("injected write failure");
    }
    DefaultFileStore().WriteAll(n, bytes);
  }
  bool Delete(const std::string& n) override {
    return n != failDelete && DefaultFileStore().Delete(n);
  }
  // Only the first rename to failRenameTo fails, so that putting things back can work.
  bool Rename(const std::string& a, const std::string& b) override {
    if (!failRenameTo.empty() && b == failRenameTo) {
      failRenameTo.clear();
      return false;
    }
    return DefaultFileStore().Rename(a, b);
  }
  bool Replace(const std::string& a, const std::string& b) override {
    return b != failReplaceTo && DefaultFileStore().Replace(a, b);
  }
};

}  // namespace

// The file mixes CR LF, LF and lone CR breaks. Text before the first header is dropped, and a
// header may follow other text on its line. A line with no valid header becomes a memo titled by
// the whole line, with the previous memo's date.
TEST(MemoFileRead, HeadersBodiesAndBadDates) {
  TempFolder dir;
  const std::string name = dir.File("memo.txt");
  WriteBytes(name,
             "\tbody before any header\r\n"
             "2024/03/09 14:05 work: call back\r\n"
             "\tline one\r\n"
             "\t\tindented  \r\n"
             "\t\r\n"
             "\r\n"
             "x 2024/03/08 09:00 t\n"
             "2024/03/07 10:00\r"
             "\tafter bad header\r\n"
             "2024/13/01 00:00 month 13\r\n"
             "2024/02/03 04:05 \r\n"
             "\n\n");
  TConfig settings;
  settings.CategoryDelimiter = ":";
  MessageLog log;
  TMemoFile file(&settings, &log);
  // A tab and a memo made before loading show that LoadFromFile replaces the memos and empties
  // every tab.
  TFilter* tab = file.AddFilter("");
  file.NewMemo();
  tab->Dirty = true;
  tab->Update();
  file.LoadFromFile(name);
  EXPECT_EQ(tab->Count(), 0);  // every tab is emptied; only the all-memos tab is refilled
  EXPECT_EQ(Dump(file),
            "2024/03/09 14:05|work: call back|line one/\tindented  //\n"
            "2024/03/08 09:00|t|\n"
            "2024/03/08 09:00|2024/03/07 10:00|after bad header/\n"
            "2024/03/08 09:00|2024/13/01 00:00 month 13|\n"
            "2024/02/03 04:05||\n");
  EXPECT_EQ(file.Items[0]->CategoryText(), "work");
  // One message for the file: its first bad header named, the one after it counted.
  EXPECT_EQ(log.texts,
            std::vector<std::string>{
                name + " のファイル形式が不正です\r\n3番目のメモの日付が読み込めませんでした。"
                       "\r\n適当な日付をセットして読み込みます"
                       "\r\nほかに1件のメモの日付も読み込めず、同様に読み込みます"});
  // Loading leaves the file and every memo unmodified, even when dates had to be made up.
  EXPECT_FALSE(file.Modified);
  for (TMemoItem* m : file.Items.Raw()) EXPECT_FALSE(m->Modified());
  EXPECT_EQ(file.Filters[0]->Raw(), file.Items.Raw());
  EXPECT_EQ(file.FileName, name);
}

// With no earlier memo to copy from, a bad first header takes the current time. 2.0 / 1440 is two
// minutes of a day.
TEST(MemoFileRead, FirstBadHeaderTakesTheCurrentDate) {
  TempFolder dir;
  WriteBytes(dir.File("m.txt"), "just a title\r\n");
  MessageLog log;
  TMemoFile file(nullptr, &log);
  const TDateTime before = qx::Now();
  file.LoadFromFile(dir.File("m.txt"));
  ASSERT_EQ(file.Items.Count(), 1);
  EXPECT_EQ(file.Items[0]->Title(), "just a title");
  EXPECT_NEAR(file.Items[0]->Date, before, 2.0 / 1440);
  EXPECT_EQ(log.texts.size(), 1u);
}

namespace {
// The bytes of a memo file saved as UTF-16 (little-endian, with its byte-order mark).
std::string Utf16File(const std::string& cp932) {
  // After the FF FE mark, each UTF-16 code unit is written low byte first.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : Cp932ToUtf16(cp932)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}
}  // namespace

TEST(MemoFileRead, ManyBadHeadersGiveOneMessageThatCountsThem) {
  std::string utf16, noDates, later;
  for (int i = 1; i <= 40; ++i)
    utf16 += Format("2024/01/%.2d 10:00 メモ%d\r\n\t本文\r\n\r\n", i % 28 + 1, i);
  for (int i = 1; i <= 200; ++i) noDates += Format("日付のない行%d\r\n", i);
  // a and b are good headers, c is the first bad one and becomes memo 3, d is good, and e is one
  // more bad header. That gives five memos with first 3 and more 1.
  later = "2024/01/02 10:00 a\r\n2024/01/01 09:00 b\r\nc\r\n2024/01/01 08:00 d\r\ne\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    int memos, first, more;  // more: the bad headers after the first
    std::string firstTitle;
  };
  // In UTF-16 every line break leaves a NUL to either side: each memo of three lines reads as
  // six headers, and the NUL after the last break as one more.
  const Case cases[] = {
      {"utf16.txt", Utf16File(utf16), 241, 1, 240, Utf16File("2024/01/02 10:00 メモ1")},
      {"nodates.txt", noDates, 200, 1, 199, "日付のない行1"},
      {"later.txt", later, 5, 3, 1, "c"},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    const std::string name = dir.File(c.name);
    WriteBytes(name, c.bytes);
    MessageLog log;
    TMemoFile file(nullptr, &log);
    file.LoadFromFile(name);
    std::string expected = Format(
        "%s のファイル形式が不正です\r\n%d番目のメモの日付が読み込めませんでした。\r\n"
        "適当な日付をセットして読み込みます",
        name.c_str(), c.first);
    if (c.more) {
      expected += Format("\r\nほかに%d件のメモの日付も読み込めず、同様に読み込みます", c.more);
    }
    ASSERT_EQ(log.texts.size(), 1u) << c.name;
    EXPECT_EQ(log.texts[0], expected) << c.name;
    // What is read stays as without the message: a memo per header, the whole line its title.
    ASSERT_EQ(file.Items.Count(), c.memos) << c.name;
    EXPECT_EQ(file.Items[c.first - 1]->Title(), c.firstTitle) << c.name;
    EXPECT_FALSE(file.Modified) << c.name;
  }
}

TEST(MemoFileRead, OnlyRealDatesAndTimesMakeAHeader) {
  // Each line follows a good header, so a rejected one takes that memo's date and keeps the
  // whole line as its title.
  struct Case {
    const char* line;
    const char* dump;  // what the second memo reads back as
  };
  // Accepted are a leap day, the largest four-digit year, and titles that begin with a blank or
  // hold another date. A header found later in the line also counts. Rejected are a day the month
  // lacks, year zero, hour 24, minute 60, a one-digit month and dashes.
  const Case cases[] = {
      {"2024/02/29 23:59 leap day", "2024/02/29 23:59|leap day"},
      {"9999/12/31 23:59 last", "9999/12/31 23:59|last"},
      {"2024/03/09 14:05  two blanks", "2024/03/09 14:05| two blanks"},
      {"2024/03/09 14:05 a 2024/03/10 10:00 b", "2024/03/09 14:05|a 2024/03/10 10:00 b"},
      {"2024/03/09 14:5 a 2024/03/10 10:00 b", "2024/03/10 10:00|b"},
      {"12024/03/10 10:00 b", "2024/03/10 10:00|b"},
      {"2023/02/29 10:00 x", "2000/01/01 00:00|2023/02/29 10:00 x"},
      {"2024/04/31 10:00 x", "2000/01/01 00:00|2024/04/31 10:00 x"},
      {"0000/01/01 10:00 x", "2000/01/01 00:00|0000/01/01 10:00 x"},
      {"2024/03/09 24:00 x", "2000/01/01 00:00|2024/03/09 24:00 x"},
      {"2024/03/09 23:60 x", "2000/01/01 00:00|2024/03/09 23:60 x"},
      {"2024/3/09 14:05 x", "2000/01/01 00:00|2024/3/09 14:05 x"},
      {"2024-03-09 14:05 x", "2000/01/01 00:00|2024-03-09 14:05 x"},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    WriteBytes(dir.File("m.txt"), std::string("2000/01/01 00:00 first\r\n") + c.line + "\r\n");
    MessageLog log;
    TMemoFile file(nullptr, &log);
    file.LoadFromFile(dir.File("m.txt"));
    ASSERT_EQ(file.Items.Count(), 2) << c.line;
    // A rejected line takes the first memo's date. A dump starting with that date marks a
    // rejection, which must also produce exactly one log message.
    const bool rejected = std::string_view(c.dump).starts_with("2000/");
    EXPECT_EQ(Dump(file), "2000/01/01 00:00|first|\n" + std::string(c.dump) + "|\n") << c.line;
    EXPECT_EQ(log.texts.size(), rejected ? 1u : 0u) << c.line;
  }
}

TEST(MemoFileRead, TitlesKeepTheirBytes) {
  // NEC and IBM duplicates, a lone lead byte, a trail byte 0x5C and an invalid pair: all come
  // back as they were written, and the header is found by its digits.
  const std::string title =
      std::string("\x87\x90\xED\x40\xFA\x55 \x95\x5C \x81\x20 ") + "\x85\x40\xFC";
  TempFolder dir;
  WriteBytes(dir.File("m.txt"), "2024/01/02 03:04 " + title + "\r\n");
  TMemoFile file(nullptr);
  file.LoadFromFile(dir.File("m.txt"));
  ASSERT_EQ(file.Items.Count(), 1);
  EXPECT_EQ(file.Items[0]->Title(), title);
  // Save writes back to the FileName that LoadFromFile set. The title bytes return unchanged,
  // followed by the blank line that ends each memo.
  file.Save();
  EXPECT_EQ(ReadBytes(dir.File("m.txt")), "2024/01/02 03:04 " + title + "\r\n\r\n");
}

TEST(MemoFileRead, EmptyFilesAndMissingFiles) {
  TempFolder dir;
  WriteBytes(dir.File("empty.txt"), "");
  WriteBytes(dir.File("blank.txt"), "\r\n\n\r\r\n");
  for (const char* n : {"empty.txt", "blank.txt"}) {
    TMemoFile file(nullptr);
    // The memo made before loading shows that even an empty file replaces the memo list.
    file.NewMemo();
    file.LoadFromFile(dir.File(n));
    EXPECT_EQ(file.Items.Count(), 0) << n;
    EXPECT_EQ(file.Filters[0]->Count(), 0) << n;
    EXPECT_FALSE(file.Modified);
  }
  TMemoFile file(nullptr);
  file.FileName = "kept";
  TMemoItem* m = file.NewMemo();
  // A missing file is ignored: FileName and the existing memos stay.
  file.LoadFromFile(dir.File("missing.txt"));
  EXPECT_EQ(file.FileName, "kept");
  EXPECT_EQ(file.Items.Raw(), std::vector<TMemoItem*>{m});
}

TEST(MemoFileRead, UnreadableFileLeavesEverythingAsItWas) {
  TempFolder dir;
  WriteBytes(dir.File("m.txt"), "2024/01/02 03:04 t\r\n");
  FailingStore store;
  store.failReads = true;
  TMemoFile file(nullptr, nullptr, &store);
  file.FileName = "old.txt";
  TMemoItem* m = file.NewMemo();
  TFilter* tab = file.AddFilter("");
  // The read fails before anything changes. The name, memos, tab contents and the Modified flag
  // that NewMemo set all stay as they were.
  EXPECT_THROW(file.LoadFromFile(dir.File("m.txt")), qx::EFileError);
  EXPECT_EQ(file.FileName, "old.txt");
  EXPECT_EQ(file.Items.Raw(), std::vector<TMemoItem*>{m});
  EXPECT_EQ(tab->Raw(), std::vector<TMemoItem*>{m});
  EXPECT_TRUE(file.Modified);
}

TEST(MemoFileWrite, FormatAndBackup) {
  TempFolder dir;
  TMemoFile file(nullptr);
  file.FileName = dir.File("memo.txt");
  TMemoItem* a =
      AddMemo(file, "work: call back", At(2024, 3, 9, 14, 5, 59), {"one", "", "\ttab  "});
  TMemoItem* b = AddMemo(file, "", At(2024, 3, 8, 0, 0), {});
  // Seconds are dropped, so 14:05:59 is written as 14:05. Every body line gains a leading TAB,
  // even one that already starts with a TAB. An empty title leaves the header ending in a space.
  ASSERT_TRUE(file.Save());
  const std::string first =
      "2024/03/09 14:05 work: call back\r\n\tone\r\n\t\r\n\t\ttab  \r\n\r\n"
      "2024/03/08 00:00 \r\n\r\n";
  EXPECT_EQ(ReadBytes(file.FileName), first);
  EXPECT_FALSE(file.Modified);
  EXPECT_FALSE(a->Modified());
  // The first save of a file that was not on disk makes no backup.
  EXPECT_FALSE(DefaultFileStore().Exists(dir.File("memo.bak")));

  b->SetTitle("second");
  ASSERT_TRUE(file.Save());
  // The backup takes the file's name with its extension changed to .bak and holds the content from
  // before this save.
  EXPECT_EQ(ReadBytes(dir.File("memo.bak")), first);
  // Saving again with nothing changed still moves the previous content into the backup, so the two
  // files become equal.
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ReadBytes(dir.File("memo.bak")), ReadBytes(file.FileName));
  EXPECT_FALSE(DefaultFileStore().Exists(file.FileName + ".tmp"));

  TMemoFile empty(nullptr);
  empty.FileName = dir.File("empty.txt");
  // A file with no memos saves as zero bytes.
  ASSERT_TRUE(empty.Save());
  EXPECT_EQ(ReadBytes(empty.FileName), "");
}

TEST(MemoFileWrite, JapaneseFileNames) {
  TempFolder dir;
  // Names outside ASCII work for save, backup and load. GetName returns only the last part of the
  // path.
  ASSERT_TRUE(qx::ForceDirectories(dir.File("表示")));
  TMemoFile file(nullptr);
  file.FileName = dir.File("表示\\メモ帳.txt");
  AddMemo(file, "一", At(2024, 1, 1), {});
  ASSERT_TRUE(file.Save());
  ASSERT_TRUE(file.Save());
  EXPECT_TRUE(qx::FileExists(dir.File("表示\\メモ帳.bak")));
  TMemoFile back(nullptr);
  back.LoadFromFile(file.FileName);
  EXPECT_EQ(Dump(back), "2024/01/01 00:00|一|\n");
  EXPECT_EQ(back.GetName(), "メモ帳.txt");
}

TEST(MemoFileWrite, LineBreaksInsideTitlesAndLinesKeepTheFormat) {
  TempFolder dir;
  TMemoFile file(nullptr);
  file.FileName = dir.File("memo.txt");
  // In a title each CR and each LF becomes one space, so CR LF gives two. In a body line CR LF, CR
  // and LF each split the line: "e\r\n" gives "e" and an empty line, and the lines come back as
  // eight.
  AddMemo(file, "two\r\nlines\rhere\n", At(2024, 1, 1, 1, 1), {"a\r\nb\rc\nd", "e\r\n", "\n"});
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ReadBytes(file.FileName),
            "2024/01/01 01:01 two  lines here \r\n\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\r\n\t\r\n"
            "\t\r\n\t\r\n\r\n");
  TMemoFile back(nullptr);
  back.LoadFromFile(file.FileName);
  ASSERT_EQ(back.Items.Count(), 1);
  EXPECT_EQ(back.Items[0]->Lines, (std::vector<std::string>{"a", "b", "c", "d", "e", "", "", ""}));
}

TEST(MemoFileWrite, FailedWriteLeavesTheFilesAndTheModifiedFlags) {
  TempFolder dir;
  const std::string name = dir.File("memo.txt");
  WriteBytes(name, "2024/01/01 00:00 current\r\n\r\n");
  WriteBytes(dir.File("memo.bak"), "2023/01/01 00:00 previous\r\n\r\n");
  FailingStore store;
  MessageLog log;
  TMemoFile file(nullptr, &log, &store);
  file.LoadFromFile(name);
  file.Items[0]->Lines.push_back("edited");
  file.Items[0]->SetModified(true);
  store.failSuffix = ".tmp";
  // The write stops half-way. The current file and the backup stay as before, the partial .tmp is
  // removed, both Modified flags stay set, and one message names the file.
  EXPECT_FALSE(file.Save());
  EXPECT_EQ(ReadBytes(name), "2024/01/01 00:00 current\r\n\r\n");
  EXPECT_EQ(ReadBytes(dir.File("memo.bak")), "2023/01/01 00:00 previous\r\n\r\n");
  EXPECT_FALSE(DefaultFileStore().Exists(name + ".tmp"));
  EXPECT_TRUE(file.Modified);
  EXPECT_TRUE(file.Items[0]->Modified());
  EXPECT_EQ(log.texts, std::vector<std::string>{"ファイルの保存に失敗しました。\r\n" + name});

  // Written whole, but the new file cannot be moved into place.
  store.failSuffix.clear();
  store.failRenameTo = name;
  EXPECT_FALSE(file.Save());
  EXPECT_EQ(ReadBytes(name), "2024/01/01 00:00 current\r\n\r\n");
  EXPECT_EQ(ReadBytes(dir.File("memo.bak")), "2023/01/01 00:00 previous\r\n\r\n");
  EXPECT_FALSE(DefaultFileStore().Exists(name + ".tmp"));
  // The save undoes its backup steps, so no ".bak.old" is left behind.
  EXPECT_FALSE(DefaultFileStore().Exists(dir.File("memo.bak.old")));
  EXPECT_TRUE(file.Modified);

  // The next save tries again and succeeds.
  EXPECT_TRUE(file.Save());
  EXPECT_EQ(ReadBytes(name), "2024/01/01 00:00 current\r\n\tedited\r\n\r\n");
  EXPECT_EQ(ReadBytes(dir.File("memo.bak")), "2024/01/01 00:00 current\r\n\r\n");
  EXPECT_FALSE(file.Modified);
}

TEST(MemoFileWrite, AFirstSaveRemovesAnOldBackup) {
  TempFolder dir;
  const std::string name = dir.File("memo.txt");
  const std::string bak = dir.File("memo.bak");
  const std::string stale = "2020/01/01 00:00 another file once named so\r\n\r\n";
  FailingStore store;
  MessageLog log;
  TMemoFile file(nullptr, &log, &store);
  file.FileName = name;
  file.NewMemo()->SetTitle("new");

  // The new file cannot be moved into place: nothing on disk changes.
  WriteBytes(bak, stale);
  // Replace onto the file's name is the step made to fail while the file is not yet on disk.
  store.failReplaceTo = name;
  EXPECT_FALSE(file.Save());
  EXPECT_FALSE(DefaultFileStore().Exists(name));
  EXPECT_EQ(ReadBytes(bak), stale);
  EXPECT_FALSE(DefaultFileStore().Exists(name + ".tmp"));
  EXPECT_TRUE(file.Modified);

  // A backup that cannot be deleted does not undo the save.
  store.failReplaceTo.clear();
  store.failDelete = bak;
  EXPECT_TRUE(file.Save());
  EXPECT_NE(ReadBytes(name).find(" new\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(bak), stale);

  // Otherwise the stale backup goes with the first save.
  store.failDelete.clear();
  ASSERT_TRUE(DefaultFileStore().Delete(name));
  EXPECT_TRUE(file.Save());
  EXPECT_NE(ReadBytes(name).find(" new\r\n"), std::string::npos);
  EXPECT_FALSE(DefaultFileStore().Exists(bak));
  // Only the save that failed logged a message; a backup that could not be deleted is not
  // reported.
  EXPECT_EQ(log.texts.size(), 1u);

  // And the next save keeps the previous version as usual.
  file.Items[0]->SetTitle("newer");
  EXPECT_TRUE(file.Save());
  EXPECT_NE(ReadBytes(bak).find(" new\r\n"), std::string::npos);
}

TEST(MemoFileWrite, SaveIntoAMissingFolderFails) {
  TempFolder dir;
  MessageLog log;
  TMemoFile file(nullptr, &log);
  // The folder is not created. The save fails, logs once and leaves Modified set.
  file.FileName = dir.File("no-such-folder/memo.txt");
  file.NewMemo();
  EXPECT_FALSE(file.Save());
  EXPECT_TRUE(file.Modified);
  EXPECT_EQ(log.texts.size(), 1u);
}

TEST(MemoFileWrite, AFileNamedBakIsNotLost) {
  TempFolder dir;
  TMemoFile file(nullptr);
  // The backup name formed from a .bak file name is the file itself. The second save must still
  // leave the new title in the file.
  file.FileName = dir.File("memo.bak");
  file.NewMemo()->SetTitle("one");
  ASSERT_TRUE(file.Save());
  file.Items[0]->SetTitle("two");
  ASSERT_TRUE(file.Save());
  EXPECT_NE(ReadBytes(file.FileName).find(" two\r\n"), std::string::npos);
}

namespace {

// Random memo files of titles with categories and Japanese text, bodies with TABs, blanks,
// empty lines, trail bytes 0x5C and 0x7C and invalid bytes.
std::string RandomText(std::mt19937& rng, size_t maxLen) {
  // Pieces include a full header with its trailing space, so titles and body lines may hold text
  // that looks like a header.
  static const char* const pieces[] = {"a",        "Z",
                                       " ",        "  ",
                                       "\t",       ":",
                                       ",",        "|",
                                       "\\",       "表",
                                       "榎",       "ソ",
                                       "能",       "日本語",
                                       "ｶﾀｶﾅ",     "\x81",
                                       "\x80",     "\xFD",
                                       "\xFF",     "\x7F",
                                       "\x01",     "2024/01/01 00:00 ",
                                       "\"",       "-",
                                       "*",        "①",
                                       "\x87\x90", "\xED\x40",
                                       "\xFA\x55", "~",
                                       "\x81\x20"};
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<size_t> len(0, maxLen);
  std::string s;
  // A drawn length of 0 gives an empty string, so empty titles and lines occur.
  for (size_t n = len(rng); n > 0; --n) s += pieces[piece(rng)];
  return s;
}

}  // namespace

// Each round saves random memos, reads them back, saves under another name and compares the bytes.
// No read may log a bad header.
TEST(MemoFileRoundTrip, RandomFilesWriteReadWriteByteIdentical) {
  TempFolder dir;
  TConfig settings;
  settings.CategoryDelimiter = ":";
  std::mt19937 rng(20261212);
  for (int round = 0; round < 60; ++round) {
    TMemoFile file(&settings);
    file.FileName = dir.File("a.txt");
    // There are up to 39 memos a round. Days stop at 28, so every date exists, and the seconds are
    // ones the file drops.
    const int count = static_cast<int>(rng() % 40);
    for (int i = 0; i < count; ++i) {
      TMemoItem* m = file.NewMemo();
      m->SetTitle(RandomText(rng, 8));
      m->Date = At(1900 + static_cast<int>(rng() % 200), 1 + static_cast<int>(rng() % 12),
                   1 + static_cast<int>(rng() % 28), static_cast<int>(rng() % 24),
                   static_cast<int>(rng() % 60), static_cast<int>(rng() % 60));
      for (int l = static_cast<int>(rng() % 6); l > 0; --l) m->Lines.push_back(RandomText(rng, 10));
    }
    ASSERT_TRUE(file.Save());
    const std::string first = ReadBytes(file.FileName);

    MessageLog log;
    TMemoFile back(&settings, &log);
    back.LoadFromFile(file.FileName);
    EXPECT_TRUE(log.texts.empty());
    back.FileName = dir.File("b.txt");
    ASSERT_TRUE(back.Save());
    ASSERT_EQ(ReadBytes(back.FileName), first) << "round " << round;

    TMemoFile again(&settings);
    again.LoadFromFile(back.FileName);
    ASSERT_EQ(Dump(again), Dump(back));
    for (int32_t i = 0; i < back.Items.Count(); ++i) {
      // Dates and categories are compared as well, beyond what Dump shows.
      EXPECT_EQ(again.Items[i]->Date, back.Items[i]->Date);
      EXPECT_EQ(again.Items[i]->Categories(), back.Items[i]->Categories());
    }
    // Without line breaks inside, the memos come back as they were, to the minute.
    ASSERT_EQ(Dump(back), Dump(file));
  }
}

TEST(MemoFileSort, ModesPriorityAndStability) {
  TConfig settings;
  settings.CategoryDelimiter = ":";
  settings.PriorCategory = "top";
  TMemoFile file(&settings);
  const struct {
    const char* title;
    TDateTime date;
  } memos[] = {
      {"b", At(2024, 1, 2)}, {"top: z", At(2024, 1, 1)}, {"_x", At(2024, 1, 3)},
      {"A", At(2024, 1, 2)}, {"a2", At(2024, 1, 2)},
  };
  for (const auto& m : memos) {
    TMemoItem* item = file.NewMemo();
    item->SetTitle(m.title);
    item->Date = m.date;
  }
  const std::vector<TMemoItem*> original = file.Items.Raw();
  auto titles = [&] {
    std::string r;
    for (TMemoItem* m : file.Items.Raw()) r += m->Title() + ";";
    return r;
  };
  // Mode 0 sorts newest first and 1 oldest first. Mode 2 sorts by title ascending and 3 by title
  // descending. Equal keys keep their order. With prior set, memos of PriorCategory come first,
  // and the rest follow in the mode's order.
  const struct {
    bool prior;
    int mode;
    const char* order;
  } cases[] = {
      {false, 0, "_x;b;A;a2;top: z;"},
      {false, 1, "top: z;b;A;a2;_x;"},  // equal dates keep their order
      {false, 2, "A;a2;b;top: z;_x;"},  // "_" after every letter; a prefix first
      {false, 3, "_x;top: z;b;a2;A;"},
      {true, 1, "top: z;b;A;a2;_x;"},
      {true, 0, "top: z;_x;b;A;a2;"},
      {true, 3, "top: z;_x;b;a2;A;"},
      {false, 7, "_x;b;A;a2;top: z;"},  // unknown modes sort as newest first
      {false, -1, "_x;b;A;a2;top: z;"},
  };
  for (const auto& c : cases) {
    // Start from the same order each time, so stability is visible.
    file.Items.Raw() = original;
    file.Sort(c.prior, c.mode);
    EXPECT_EQ(titles(), c.order) << c.prior << " " << c.mode;
  }
}

TEST(MemoFileMemos, CopyMoveAndDelete) {
  TMemoFile a(nullptr), b(nullptr);
  TMemoItem* m1 = a.NewMemo();
  m1->SetTitle("one");
  m1->Lines = {"x"};
  TMemoItem* m2 = a.NewMemo();
  a.Modified = b.Modified = false;
  m2->ClearModified();

  // The copy is a new memo owned by the target. Only the target becomes modified.
  a.CopyMemoTo(b, *m1);
  ASSERT_EQ(b.Items.Count(), 1);
  EXPECT_EQ(b.Items[0]->Title(), "one");
  EXPECT_EQ(b.Items[0]->Lines, m1->Lines);
  EXPECT_EQ(b.Items[0]->Owner(), &b);
  EXPECT_TRUE(b.Modified);
  EXPECT_FALSE(a.Modified);

  b.Modified = false;
  // The memo moves to the top of the target and changes owner. It keeps its own Modified flag, and
  // both files become modified.
  a.MoveMemoTo(b, m2);
  EXPECT_EQ(a.Items.Raw(), std::vector<TMemoItem*>{m1});
  EXPECT_EQ(b.Items[0], m2);
  EXPECT_EQ(m2->Owner(), &b);
  EXPECT_FALSE(m2->Modified());
  EXPECT_TRUE(a.Modified && b.Modified);

  // Within one file the memo goes to the top.
  TMemoItem* m3 = b.NewMemo();
  b.Modified = false;
  b.MoveMemoTo(b, m3);
  EXPECT_EQ(b.Items[0], m3);
  EXPECT_EQ(b.Items.Count(), 3);
  EXPECT_TRUE(b.Modified);
  b.DeleteMemo(m3);

  // A memo that is not in the file stays where it is.
  a.Modified = b.Modified = false;
  a.MoveMemoTo(b, m2);
  EXPECT_EQ(b.Items.Count(), 2);
  EXPECT_FALSE(a.Modified || b.Modified);

  TFilter* tab = b.AddFilter("");
  // DeleteMemo also takes the memo out of the file's tabs.
  b.DeleteMemo(m2);
  EXPECT_EQ(b.Items.Count(), 1);
  EXPECT_EQ(tab->IndexOf(m2), -1);
  // Items(i) checks the index and throws EListError when it is out of range.
  EXPECT_THROW(b.Items.Items(5), qx::EListError);
}

TEST(MemoFileMisc, RenameAndFileList) {
  TempFolder dir;
  TMemoFile file(nullptr);
  file.FileName = dir.File("never-written.txt");
  // Before the file is written, Rename only changes FileName. Once the file is on disk, a name
  // already taken is refused and FileName stays; any other name moves the file.
  file.Rename(dir.File("other.txt"));
  EXPECT_EQ(file.FileName, dir.File("other.txt"));
  ASSERT_TRUE(file.Save());
  WriteBytes(dir.File("taken.txt"), "x");
  file.Rename(dir.File("taken.txt"));
  EXPECT_EQ(file.FileName, dir.File("other.txt"));
  file.Rename(dir.File("third.txt"));
  EXPECT_EQ(file.FileName, dir.File("third.txt"));
  EXPECT_TRUE(DefaultFileStore().Exists(dir.File("third.txt")));

  TMemoFileList list;
  for (const char* n : {"C:\\data\\Memo.txt", "C:\\data\\表.txt", "trash.txt"}) {
    auto f = std::make_unique<TMemoFile>(nullptr);
    f->FileName = n;
    list.Add(std::move(f));
  }
  // IndexOfName compares only the file part of each name and ignores case, so a folder name
  // matches nothing.
  EXPECT_EQ(list.IndexOfName("memo.TXT"), 0);
  EXPECT_EQ(list.IndexOfName("表.txt"), 1);
  EXPECT_EQ(list.IndexOfName("TRASH.txt"), 2);
  EXPECT_EQ(list.IndexOfName("data"), -1);
  EXPECT_EQ(list[1]->GetName(), "表.txt");
}

// The main window reorders files and tabs, inserts new files at the top and takes a file out
// before the recycle bin has it; holders of memos and files keep ids that are never reused.
TEST(MemoFileList, MoveInsertExtractAndIds) {
  TMemoFileList list;
  auto make = [](const char* name) {
    auto f = std::make_unique<TMemoFile>(nullptr);
    f->FileName = name;
    return f;
  };
  for (const char* n : {"a.txt", "b.txt", "c.txt", "trash_.txt"}) list.Add(make(n));
  auto names = [&] {
    std::string r;
    for (int32_t i = 0; i < list.Count(); ++i) r += list[i]->GetName().substr(0, 1);
    return r;
  };
  // Move(from, to) takes the item out and puts it at index to, so moving 0 to 2 turns abct into
  // bcat.
  list.Move(0, 2);
  EXPECT_EQ(names(), "bcat");
  list.Move(2, 0);
  EXPECT_EQ(names(), "abct");
  list.Insert(0, make("n.txt"));
  // Inserting at Count() - 1 puts m just before t.
  list.Insert(list.Count() - 1, make("m.txt"));
  EXPECT_EQ(names(), "nabcmt");
  TMemoFile* b = list[2];
  EXPECT_EQ(list.IndexOf(b), 2);
  // Extract removes the file from the list and hands it back as a unique_ptr.
  std::unique_ptr<TMemoFile> out = list.Extract(2);
  EXPECT_EQ(out.get(), b);
  EXPECT_EQ(list.IndexOf(b), -1);
  EXPECT_EQ(names(), "nacmt");
  // Move, Insert and Extract check their indexes and throw EListError.
  EXPECT_THROW(list.Move(0, 5), EListError);
  EXPECT_THROW(list.Insert(7, make("x.txt")), EListError);
  EXPECT_THROW(list.Extract(-1), EListError);

  TMemoFile& file = *list[0];
  for (const char* text : {"x", "y", "z"}) file.AddFilter(text);
  // A new file starts with its all-memos tab at 0, so x, y and z sit at 1 to 3, and Move(3, 1)
  // gives z, x, y.
  file.Filters.Move(3, 1);
  EXPECT_EQ(file.Filters[1]->FilterText, "z");
  EXPECT_EQ(file.Filters[3]->FilterText, "y");
  EXPECT_THROW(file.Filters.Move(1, 4), EListError);

  // Ids are distinct across memos and files, and a memo made where a freed one lived gets a
  // new number even when it reuses the address.
  TMemoItem* m = file.NewMemo();
  const uint32_t firstId = m->Id();
  EXPECT_NE(firstId, 0u);
  EXPECT_NE(firstId, file.Id());
  EXPECT_NE(list[1]->Id(), file.Id());
  file.DeleteMemo(m);
  for (int i = 0; i < 8; ++i) {
    TMemoItem* again = file.NewMemo();
    EXPECT_NE(again->Id(), firstId);
    file.DeleteMemo(again);
  }
}
