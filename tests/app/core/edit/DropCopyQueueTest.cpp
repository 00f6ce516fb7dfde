/*
 * Tests for the drop-copy step, run against an in-memory file system and recorded dialogs.
 * CopyAndInsertLinksText returns the link text at once: it asks about destinations that clash,
 * refuses names with no code page 932 form, and queues each copy in a TDropCopyQueue. Tick makes
 * the queued copies later. A failing copy is retried until kMaxAttempts ticks have passed, and
 * then it is dropped with a message. Flush tries the pending copies once more when the window
 * closes. InsertLinksText links files in place without copying them, and the last test runs the
 * queue on the real disk.
 */
#include "app/core/edit/DropCopyQueue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "../../rtl/TestSupport.h"
#include "rtl/Files.h"

namespace qx {
namespace {

// A file system in memory: folders must exist for a copy to succeed, as on disk.
class FakeFiles : public IFileAccess {
 public:
  // files and dirs are the whole fake disk. A name in unreadable exists but cannot be copied from.
  std::set<std::string> files, dirs, unreadable;
  // A path with no entry reads as having no URL, or as its own long form.
  std::map<std::string, std::string> urls, longNames;
  std::vector<std::string> copies;  // "source>dest" of every successful copy

  bool FileExists(const std::string& f) override { return files.count(f) > 0; }
  bool DirectoryExists(const std::string& d) override { return dirs.count(d) > 0; }
  // Walks up through ExtractFileDir, inserting each folder. It stops at a name ending in ':' or at
  // a folder that is its own parent, and it always reports success.
  bool ForceDirectories(const std::string& d) override {
    for (std::string p = d; !p.empty() && p.back() != ':'; p = ExtractFileDir(p)) {
      dirs.insert(p);
      if (ExtractFileDir(p) == p) break;
    }
    return true;
  }
  bool CopyFile(const std::string& s, const std::string& d) override {
    // The copy fails when the source is missing or unreadable, or when the destination's folder is
    // absent. This lets the tests see whether the queue made the folders first.
    if (!files.count(s) || unreadable.count(s) || !dirs.count(ExtractFileDir(d))) return false;
    files.insert(d);
    copies.push_back(s + ">" + d);
    return true;
  }
  std::string ExpandLongPath(const std::string& p) override {
    auto it = longNames.find(p);
    return it == longNames.end() ? p : it->second;
  }
  std::string ReadInternetShortcutUrl(const std::string& f) override {
    auto it = urls.find(f);
    return it == urls.end() ? std::string() : it->second;
  }
};

// Records every question and error, and answers each question with answer.
class FakeDialogs : public IDropDialogs {
 public:
  std::vector<std::string> questions, errors;
  bool answer = true;
  bool Confirm(const std::string& q) override {
    questions.push_back(q);
    return answer;
  }
  void ShowError(const std::string& m) override { errors.push_back(m); }
};

// Marks every name as representable, so the code page 932 check that DroppedName makes is skipped.
std::vector<TDroppedName> Names(std::initializer_list<const char*> names) {
  std::vector<TDroppedName> v;
  for (const char* n : names) v.push_back({n, true});
  return v;
}

class DropTest : public ::testing::Test {
 protected:
  // Each test starts with no data folder, relative links turned on and a fixed clock. Date-named
  // files take their names from that clock.
  DropTest() {
    context.DataPath = "C:\\Data\\";
    context.RelativeLinkPath = true;
    context.MemoFileName = "C:\\Data\\memo.txt";
    context.Now = EncodeDateTime(2024, 5, 6, 7, 8, 9, 0);
    fs.files = {"C:\\in\\a.png", "C:\\other\\a.png", "C:\\in\\b.txt"};
    fs.dirs = {"C:\\in", "C:\\other", "C:\\in\\folder"};
  }
  std::string Copy(std::initializer_list<const char*> names, bool rename = false) {
    return CopyAndInsertLinksText(Names(names), rename, context, fs, queue, dialogs);
  }
  FakeFiles fs;
  FakeDialogs dialogs;
  // queue is declared after fs, so the file access it is built on exists before the queue does.
  TDropCopyQueue queue{fs};
  TDropContext context;
};

// The link text comes back before any copy is made. Only the first Tick copies both files, and by
// then the folder chain up to the data folder exists.
TEST_F(DropTest, LinksFirstThenTheCopyIntoItsOwnFolderWithParents) {
  // Neither the data folder nor "files" exists yet.
  EXPECT_EQ(Copy({"C:\\in\\a.png", "C:\\in\\b.txt"}),
            "file:///%DataPath%files\\a.png\r\nfile:///%DataPath%files\\b.txt\r\n");
  EXPECT_FALSE(fs.FileExists("C:\\Data\\files\\a.png"));
  EXPECT_TRUE(queue.Tick().empty());
  EXPECT_TRUE(queue.Empty());
  EXPECT_TRUE(fs.FileExists("C:\\Data\\files\\a.png"));
  EXPECT_TRUE(fs.FileExists("C:\\Data\\files\\b.txt"));
  EXPECT_TRUE(fs.DirectoryExists("C:\\Data"));
}

// Each entry fixes its destination when it is queued. Changing MemoFileName between drops
// therefore still sends each file to its own memo's subfolder.
TEST_F(DropTest, EachEntryGetsTheFolderOfItsOwnMemoFile) {
  // Drops from two memos of different files are pending together; the tick knows no memo.
  context.IndividualDirForLinkedFile = true;
  context.MemoFileName = "C:\\Data\\work.txt";
  Copy({"C:\\in\\a.png"});
  context.MemoFileName = "C:\\Data\\home.txt";
  Copy({"C:\\in\\b.txt"});
  EXPECT_TRUE(queue.Tick().empty());
  EXPECT_TRUE(fs.FileExists("C:\\Data\\files\\work\\a.png"));
  EXPECT_TRUE(fs.FileExists("C:\\Data\\files\\home\\b.txt"));
}

// An unreadable source stays queued through kMaxAttempts - 1 silent ticks. The next tick drops it
// and returns the one CopyFailedMessage naming both paths.
TEST_F(DropTest, AFailingCopyIsGivenUpWithAMessageNamingBothFiles) {
  fs.unreadable.insert("C:\\in\\a.png");
  Copy({"C:\\in\\a.png"});
  for (int i = 1; i < TDropCopyQueue::kMaxAttempts; ++i) {
    ASSERT_TRUE(queue.Tick().empty()) << i;
    ASSERT_FALSE(queue.Empty());
  }
  const std::vector<std::string> messages = queue.Tick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], CopyFailedMessage("C:\\in\\a.png", "C:\\Data\\files\\a.png"));
  EXPECT_NE(messages[0].find("C:\\in\\a.png"), std::string::npos);
  EXPECT_NE(messages[0].find("C:\\Data\\files\\a.png"), std::string::npos);
  EXPECT_TRUE(queue.Empty());
}

// After one tick both entries are still pending, so a source that has vanished is retried like a
// locked one. Flush then copies a.png and returns b.txt's failure message, which leaves the queue
// empty.
TEST_F(DropTest, TheWindowClosingMakesThePendingCopiesOnceMore) {
  fs.unreadable.insert("C:\\in\\a.png");
  Copy({"C:\\in\\a.png", "C:\\in\\b.txt"});
  fs.files.erase("C:\\in\\b.txt");  // gone before the first tick
  EXPECT_TRUE(queue.Tick().empty());
  EXPECT_EQ(queue.Entries().size(), 2u);
  fs.unreadable.clear();  // the lock is released before the program ends
  const std::vector<std::string> messages = queue.Flush();
  EXPECT_TRUE(fs.FileExists("C:\\Data\\files\\a.png"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], CopyFailedMessage("C:\\in\\b.txt", "C:\\Data\\files\\b.txt"));
  EXPECT_TRUE(queue.Empty());
}

// The second a.png targets the destination of the first, which exists only in the queue, and the
// question is still asked. The No keeps that drop out of both the text and the queue.
TEST_F(DropTest, APendingDestinationIsAskedAbout) {
  // The same name from two folders, both queued before either copy exists.
  dialogs.answer = false;
  EXPECT_EQ(Copy({"C:\\in\\a.png", "C:\\other\\a.png"}), "file:///%DataPath%files\\a.png\r\n");
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0], "C:\\Data\\files\\a.png は既に存在します。\r\n上書きしますか？");
  ASSERT_EQ(queue.Entries().size(), 1u);
  EXPECT_EQ(queue.Entries()[0].Source, "C:\\in\\a.png");
}

// With the default Yes, the one copy made comes from the later source, so the agreed drop replaces
// the earlier entry.
TEST_F(DropTest, AnAgreedOverwriteOfAPendingCopyKeepsTheLaterFile) {
  Copy({"C:\\in\\a.png", "C:\\other\\a.png"});
  EXPECT_EQ(dialogs.questions.size(), 1u);
  queue.Tick();
  EXPECT_EQ(fs.copies, std::vector<std::string>{"C:\\other\\a.png>C:\\Data\\files\\a.png"});
}

// With rename, names are built from context.Now plus a two-digit counter, 00 and 01 within one
// drop. A later drop in the same second clashes with a pending name, and declining it gives empty
// text.
TEST_F(DropTest, TwoDateNamedDropsInOneSecondAreAskedAbout) {
  dialogs.answer = false;
  EXPECT_EQ(Copy({"C:\\in\\a.png", "C:\\in\\b.txt"}, true),
            "file:///%DataPath%files\\2024.05.06-07.08.09-00.png\r\n"
            "file:///%DataPath%files\\2024.05.06-07.08.09-01.txt\r\n");
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(Copy({"C:\\other\\a.png"}, true), "");
  EXPECT_EQ(dialogs.questions.size(), 1u);
}

// A destination already on disk is asked about too. The No leaves b.txt out of the text and the
// queue, while a.png goes through.
TEST_F(DropTest, AnExistingDestinationDeclinedIsLeftOut) {
  fs.files.insert("C:\\Data\\files\\b.txt");
  dialogs.answer = false;
  EXPECT_EQ(Copy({"C:\\in\\a.png", "C:\\in\\b.txt"}), "file:///%DataPath%files\\a.png\r\n");
  EXPECT_EQ(queue.Entries().size(), 1u);
}

// DroppedName converts a UTF-16 path and marks whether it has a code page 932 form. An
// unrepresentable name gets one error and no link or copy, while the rest of the drop goes on.
TEST_F(DropTest, NamesWithoutACp932FormAreRefusedWithAMessage) {
  const TDroppedName bad = DroppedName(u"C:\\in\\caf\u00e9.png");
  EXPECT_FALSE(bad.Representable);
  const TDroppedName emoji = DroppedName(u"C:\\in\\\U0001F600.png");
  EXPECT_FALSE(emoji.Representable);
  const TDroppedName good = DroppedName(u"C:\\in\\日本.png");
  EXPECT_TRUE(good.Representable);
  EXPECT_EQ(good.Name, "C:\\in\\日本.png");
  fs.files.insert(good.Name);
  const std::string text = CopyAndInsertLinksText({bad, good}, false, context, fs, queue, dialogs);
  EXPECT_EQ(text, "file:///%DataPath%files\\日本.png\r\n");
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], UnrepresentableNameMessage(bad.Name));
  EXPECT_EQ(queue.Entries().size(), 1u);
  // Linking in place refuses them too.
  dialogs.errors.clear();
  EXPECT_EQ(InsertLinksText({emoji}, context, true, fs, dialogs), "");
  EXPECT_EQ(dialogs.errors.size(), 1u);
}

// When copying, a folder gives no link, and an internet shortcut gives its URL without being
// queued, so only a.png is queued.
TEST_F(DropTest, FoldersAndInternetShortcuts) {
  fs.files.insert("C:\\in\\site.url");
  fs.urls["C:\\in\\site.url"] = "http://example.com/";
  // Copying skips the folder and gives the shortcut's URL without copying it.
  EXPECT_EQ(Copy({"C:\\in\\folder", "C:\\in\\site.url", "C:\\in\\a.png"}),
            "http://example.com/\r\nfile:///%DataPath%files\\a.png\r\n");
  EXPECT_EQ(queue.Entries().size(), 1u);
  // Linking in place links the folder.
  EXPECT_EQ(
      InsertLinksText(Names({"C:\\in\\folder", "C:\\in\\site.url"}), context, true, fs, dialogs),
      "file:///C:\\in\\folder\r\nhttp://example.com/\r\n");
  // A drop of one shortcut inserts directly whatever the case of its extension. A plain file among
  // the names, or alone, does not.
  EXPECT_TRUE(DropInsertsDirectly(Names({"C:\\in\\site.URL"})));
  EXPECT_FALSE(DropInsertsDirectly(Names({"C:\\in\\site.url", "C:\\in\\a.png"})));
  EXPECT_FALSE(DropInsertsDirectly(Names({"C:\\in\\a.png"})));
}

// The boolean argument decides whether short paths are expanded. True gives the long name, with
// its space written as %20. False keeps the path as given.
TEST_F(DropTest, LongNamesForDropsButNotForChosenFiles) {
  fs.longNames["C:\\in\\LONGNA~1.PNG"] = "C:\\in\\long name.png";
  EXPECT_EQ(InsertLinksText(Names({"C:\\in\\LONGNA~1.PNG"}), context, true, fs, dialogs),
            "file:///C:\\in\\long%20name.png\r\n");
  EXPECT_EQ(InsertLinksText(Names({"C:\\in\\LONGNA~1.PNG"}), context, false, fs, dialogs),
            "file:///C:\\in\\LONGNA~1.PNG\r\n");
}

// Dropping the copy itself still asks, because its destination exists. Nothing is queued when the
// source is the destination.
TEST_F(DropTest, AFileDroppedOntoItsOwnCopyNeedsNoCopy) {
  fs.files.insert("C:\\Data\\files\\a.png");
  fs.dirs.insert("C:\\Data\\files");
  EXPECT_EQ(Copy({"C:\\Data\\files\\a.png"}), "file:///%DataPath%files\\a.png\r\n");
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_TRUE(queue.Empty());
}

// With IndividualDirForLinkedFile set, the memo file's base name becomes a folder under files. An
// empty extension adds nothing to the name.
TEST(LinkedFileDestination, PerMemoFileFolder) {
  TDropContext c;
  c.DataPath = "D:\\d\\";
  c.MemoFileName = "D:\\d\\日記.txt";
  EXPECT_EQ(LinkedFileDestination(c, "x", ".png"), "D:\\d\\files\\x.png");
  c.IndividualDirForLinkedFile = true;
  EXPECT_EQ(LinkedFileDestination(c, "x", ".png"), "D:\\d\\files\\日記\\x.png");
  EXPECT_EQ(LinkedFileDestination(c, "noext", ""), "D:\\d\\files\\日記\\noext");
}

// Uses the real TLocalFileAccess in a temporary folder. One Tick must create data, files and memo
// below the root before it copies, and reading the file back checks the content.
TEST(DropCopyQueueOnDisk, CopiesIntoANewNestedFolder) {
  const test::TempDir root;
  const std::string src = root / "a.txt";
  std::ofstream(src) << "content";
  TLocalFileAccess files;
  TDropCopyQueue queue(files);
  const std::string dest = root / ("data" + std::string(1, PathDelim) + "files" + PathDelim +
                                   "memo" + PathDelim + "a.txt");
  queue.Add(src, dest);
  EXPECT_TRUE(queue.Tick().empty());
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(ReadFileBytes(dest), "content");
}

}  // namespace
}  // namespace qx
