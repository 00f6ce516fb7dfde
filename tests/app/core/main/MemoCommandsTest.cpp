#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../../rtl/TestSupport.h"
#include "StandInHolders.h"
#include "app/core/main/ExternalEditor.h"
#include "app/core/main/FileListRules.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/MemoFileSaver.h"
#include "app/core/main/MemoListRules.h"
#include "memo-store/FileStore.h"
#include "memo-store/MemoFile.h"
#include "memo-store/MemoMessages.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

namespace {

class Messages : public IMemoMessages {
 public:
  void ShowError(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

struct Files {
  TConfig settings;
  TMemoFileList list;
  explicit Files(std::initializer_list<const char*> names, const std::string& folder = "C:\\d\\") {
    settings.CategoryDelimiter = ":";
    for (const char* n : names) {
      auto f = std::make_unique<TMemoFile>(&settings);
      f->FileName = folder + n;
      f->IsTrash = std::string(n) == "trash_.txt";
      f->Modified = false;
      list.Add(std::move(f));
    }
  }
  TMemoItem* Memo(int32_t file, const char* title, double date = 45000) {
    TMemoItem* m = list[file]->NewMemo();
    m->SetTitle(title);
    m->Date = date;
    return m;
  }
  std::string Titles(int32_t file) {
    std::string r;
    for (TMemoItem* m : list[file]->Items.Raw()) r += m->Title() + ";";
    return r;
  }
};

}  // namespace

TEST(MemoCommands, NewMemoOnACategoryTab) {
  Files f({"a.txt", "trash_.txt"});
  TMemoFile& file = *f.list[0];
  f.Memo(0, "old");
  TFilter* tab = file.AddFilter("/c work /G2");
  f.settings.InsertCategoryOnCreateMemo = true;
  EXPECT_TRUE(NewMemoTakesCategory(f.settings, tab));
  EXPECT_FALSE(NewMemoTakesCategory(f.settings, file.Filters[0]));
  EXPECT_FALSE(NewMemoTakesCategory(f.settings, nullptr));
  TMemoItem* m = NewMemoAtTop(file, tab, ":");
  EXPECT_EQ(m->Title(), " work: ");
  EXPECT_EQ(file.Items[0], m);
  // Part of the random pick, which keeps it when the tab is recomputed.
  EXPECT_EQ(tab->IndexOf(m), 0);
  EXPECT_TRUE(tab->Dirty);
  tab->Update();
  EXPECT_EQ(tab->IndexOf(m), 0);
  f.settings.InsertCategoryOnCreateMemo = false;
  EXPECT_FALSE(NewMemoTakesCategory(f.settings, tab));
  TMemoItem* plain = NewMemoAtTop(file, nullptr, ":");
  EXPECT_EQ(plain->Title(), "新規メモ");
  EXPECT_TRUE(file.Modified);
}

// The memo out in the external editor goes to the trash neither by the delete command nor by
// dragging it or its tab there: the trash could be emptied under the editor.
TEST(MemoCommands, MemoOutInTheEditorStaysOutOfTheTrash) {
  Files f({"a.txt", "b.txt", "trash_.txt"});
  TMemoItem* out = f.Memo(0, "out");
  TMemoItem* other = f.Memo(0, "other");
  TAltEditorState alt;
  alt.MemoStarted(*out, {true, 1, 1}, kAltMethodProcess);
  std::string message;
  EXPECT_FALSE(MoveMemoToTrash(*f.list[0], *f.list[2], *out, alt, message));
  EXPECT_EQ(message, kMemoInAltEditorMessage);
  EXPECT_EQ(f.Titles(2), "");
  message.clear();
  EXPECT_FALSE(
      DropMemosOnFile(*f.list[0], *f.list[2], {other, out}, false, false, 0, alt, message));
  EXPECT_EQ(message, kMemoInAltEditorMessage);
  EXPECT_EQ(f.Titles(0), "out;other;");  // nothing half-moved
  EXPECT_EQ(f.Titles(2), "");
  // A copy into the trash, or a move elsewhere, is fine.
  EXPECT_TRUE(DropMemosOnFile(*f.list[0], *f.list[2], {out}, true, false, 0, alt, message));
  EXPECT_EQ(f.Titles(2), "out;");
  EXPECT_TRUE(DropMemosOnFile(*f.list[0], *f.list[1], {out}, false, false, 0, alt, message));
  EXPECT_EQ(out->Owner(), f.list[1]);
  EXPECT_TRUE(MoveMemoToTrash(*f.list[0], *f.list[2], *other, alt, message));
  EXPECT_EQ(other->Owner(), f.list[2]);
  EXPECT_EQ(f.Titles(2), "other;out;");
}

// A file out in the external editor is read again whole when the editor is done: no memo goes
// into it or out of it meanwhile (it would be lost, or come back twice), only copies leave it.
TEST(MemoCommands, NoMemoMovesIntoOrOutOfAFileThatIsOut) {
  Files f({"a.txt", "b.txt", "trash_.txt"});
  TMemoItem* a = f.Memo(0, "a");
  TMemoItem* b = f.Memo(1, "b");
  struct Case {
    const char* what;
    int32_t out;  // the file that is out
    int32_t source, target;
    bool copy, done;
  };
  const Case cases[] = {
      {"into it", 0, 1, 0, false, false},
      {"a copy into it", 0, 1, 0, true, false},
      {"out of it", 0, 0, 1, false, false},
      {"a copy out of it", 0, 0, 1, true, true},
      {"into the trash that is out", 2, 0, 2, false, false},
      {"between two others", 2, 0, 1, false, true},
  };
  for (const Case& c : cases) {
    TAltEditorState alt;
    alt.FileStarted(*f.list[c.out], {true, 1, 1}, kAltMethodShell);
    TMemoItem* memo = c.source == 0 ? a : b;
    std::string message;
    EXPECT_EQ(DropMemosOnFile(*f.list[c.source], *f.list[c.target], {memo}, c.copy, false, 0, alt,
                              message),
              c.done)
        << c.what;
    EXPECT_EQ(message, c.done ? "" : kMemoInAltEditorMessage) << c.what;
    if (!c.done) {
      EXPECT_EQ(memo->Owner(), f.list[c.source]) << c.what;
    }
    // Back as it was for the next case.
    if (c.done && !c.copy) f.list[c.target]->MoveMemoTo(*f.list[c.source], memo);
    if (c.done && c.copy) {
      for (TMemoItem* m : std::vector<TMemoItem*>(f.list[c.target]->Items.Raw()))
        if (m != a && m != b) f.list[c.target]->DeleteMemo(m);
    }
  }
  // A delete is a move into the trash: neither out of the file that is out nor into a trash
  // that is out.
  for (int32_t out : {0, 2}) {
    TAltEditorState alt;
    alt.FileStarted(*f.list[out], {true, 1, 1}, kAltMethodProcess);
    std::string message;
    EXPECT_FALSE(MoveMemoToTrash(*f.list[0], *f.list[2], *a, alt, message)) << out;
    EXPECT_EQ(message, kMemoInAltEditorMessage);
    EXPECT_EQ(a->Owner(), f.list[0]);
  }
}

TEST(MemoCommands, DropsCopyOrMoveToTheTopAndSort) {
  Files f({"a.txt", "b.txt", "trash_.txt"});
  TMemoItem* m1 = f.Memo(0, "one", 45001);
  TMemoItem* m2 = f.Memo(0, "two", 45003);
  f.Memo(1, "there", 45002);
  TAltEditorState alt;
  std::string message;
  // A tab of two memos moved onto b: b is sorted for display (newest first).
  ASSERT_TRUE(DropMemosOnFile(*f.list[0], *f.list[1], {m1, m2}, false, false, 0, alt, message));
  EXPECT_EQ(f.Titles(0), "");
  EXPECT_EQ(f.Titles(1), "two;there;one;");
  EXPECT_TRUE(f.list[0]->Modified);
  EXPECT_TRUE(f.list[1]->Modified);
  // Onto the trash: the memos only go to its top, unsorted; copies leave the memos in place.
  ASSERT_TRUE(DropMemosOnFile(*f.list[1], *f.list[2], {m1, m2}, true, false, 0, alt, message));
  EXPECT_EQ(f.Titles(2), "two;one;");
  EXPECT_EQ(f.Titles(1), "two;there;one;");
  EXPECT_FALSE(DropMemosOnFile(*f.list[1], *f.list[1], {m1}, false, false, 0, alt, message));
  EXPECT_TRUE(CanDropOnFile(2, 0));
  EXPECT_FALSE(CanDropOnFile(1, 1));
  EXPECT_FALSE(CanDropOnFile(-1, 1));
}

// Everything that holds a memo of the trash lets go of it before any is freed: the edit window
// that shows one shows none (its next commit would write into a freed memo), and going back in
// the history steps over their entries.
TEST(MemoCommands, EmptyTrashHasTheHoldersLetGoFirst) {
  Files f({"a.txt", "trash_.txt"});
  TMemoFile& trash = *f.list[1];
  TMemoItem* kept = f.Memo(0, "kept");
  TMemoItem* x = f.Memo(1, "x");
  f.Memo(1, "y");
  trash.AddFilter("x");
  trash.AddFilter("y");
  test::StandInHolders holders;
  holders.history.Push(f.list[0], 0, kept);
  holders.history.Push(&trash, 0, x);
  holders.history.Push(f.list[0], 0, nullptr);
  holders.edited = x;
  EmptyTrash(trash, holders);
  EXPECT_EQ(holders.toldTitles, (std::vector<std::string>{"x", "y"}));  // while alive
  EXPECT_EQ(holders.edited, nullptr);
  holders.Commit("typed after");
  EXPECT_EQ(holders.HistoryMemos(), (std::vector<uint32_t>{kept->Id(), 0}));
  EXPECT_EQ(trash.Items.Count(), 0);
  EXPECT_EQ(trash.Filters.Count(), 1);
  EXPECT_EQ(trash.Filters[0]->Count(), 0);
  EXPECT_TRUE(trash.Modified);

  // An edit window showing a memo that stays keeps it.
  f.Memo(1, "z");
  holders.edited = kept;
  EmptyTrash(trash, holders);
  EXPECT_EQ(holders.edited, kept);
}

namespace {

// The disk, except that files whose name holds failing cannot be read or written.
class FailingStore : public IFileStore {
 public:
  std::string failing;
  bool Fails(const std::string& n) const {
    return !failing.empty() && n.find(failing) != std::string::npos;
  }
  bool Exists(const std::string& n) override { return DefaultFileStore().Exists(n); }
  std::string ReadAll(const std::string& n) override {
    if (Fails(n)) throw EFileError("cannot read " + n);
    return DefaultFileStore().ReadAll(n);
  }
  void WriteAll(const std::string& n, std::string_view bytes) override {
    if (Fails(n)) throw EFileError("cannot write " + n);
    DefaultFileStore().WriteAll(n, bytes);
  }
  bool Delete(const std::string& n) override { return DefaultFileStore().Delete(n); }
  bool Rename(const std::string& a, const std::string& b) override {
    return DefaultFileStore().Rename(a, b);
  }
  bool Replace(const std::string& a, const std::string& b) override {
    return DefaultFileStore().Replace(a, b);
  }
};

}  // namespace

TEST(MemoCommands, OpenFilesStoredOrderFirstTrashLast) {
  test::TempDir data;
  WriteFileBytes(data / "A.txt", "2024/01/01 00:00 a old\r\n\r\n2024/02/01 00:00 a new\r\n\r\n");
  WriteFileBytes(data / "B.txt", "2024/01/01 00:00 b\r\n\r\n");
  WriteFileBytes(data / "locked.txt", "2024/01/01 00:00 precious\r\n\r\n");
  WriteFileBytes(data / "trash_.txt", "2024/01/01 00:00 thrown\r\n\r\n");
  TConfig settings;
  settings.FileOrder.Add("B.txt");
  settings.FileOrder.Add("gone.txt");
  Messages messages;
  FailingStore store;
  store.failing = "locked.txt";
  TMemoFileList files;
  OpenMemoFiles(files, data.Name(), settings, &messages, &store);
  ASSERT_EQ(files.Count(), 3);
  EXPECT_EQ(files[0]->GetName(), "B.txt");
  EXPECT_EQ(files[1]->GetName(), "A.txt");
  EXPECT_EQ(files[2]->GetName(), "trash_.txt");
  EXPECT_TRUE(files[2]->IsTrash);
  EXPECT_EQ(files[1]->Items[0]->Title(), "a new");  // sorted for display
  EXPECT_EQ(files[2]->Items[0]->Title(), "thrown");
  for (int32_t i = 0; i < files.Count(); ++i) EXPECT_FALSE(files[i]->Modified);
  // The unreadable file is reported and never joins the list, so no save can empty it.
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("locked.txt"), std::string::npos);
  EXPECT_TRUE(TMemoFileSaver().SaveModified(files, data.Name(), false, 0, TSaveCause::kAsked));
  EXPECT_EQ(ReadFileBytes(data / "locked.txt"), "2024/01/01 00:00 precious\r\n\r\n");

  // An empty folder: only a new trash, which is written at the next save.
  test::TempDir empty;
  TMemoFileList none;
  OpenMemoFiles(none, empty.Name(), settings, &messages);
  ASSERT_EQ(none.Count(), 1);
  EXPECT_TRUE(none[0]->IsTrash);
}

TEST(MemoCommands, SaveModifiedFilesInNaturalOrderAndReportFailures) {
  test::TempDir data;
  TConfig settings;
  settings.CategoryDelimiter = ":";
  settings.PriorCategory = "top";
  FailingStore store;
  TMemoFileList files;
  for (const char* n : {"a.txt", "b.txt"}) {
    auto f = std::make_unique<TMemoFile>(&settings, nullptr, &store);
    f->FileName = data / n;
    files.Add(std::move(f));
  }
  TMemoItem* older = files[0]->NewMemo();
  older->SetTitle("top: older");
  older->Date = 45000;
  TMemoItem* newer = files[0]->NewMemo();
  newer->SetTitle("newer");
  newer->Date = 45001;
  files[0]->Sort(true, 1);  // shown oldest first, priority first
  files[1]->Modified = false;
  store.failing = "b.txt";
  TMemoFileSaver saver;
  EXPECT_TRUE(saver.SaveModified(files, data.Name(), true, 1, TSaveCause::kAsked));
  EXPECT_EQ(ReadFileBytes(data / "a.txt"),
            "2023/03/16 00:00 newer\r\n\r\n2023/03/15 00:00 top: older\r\n\r\n");
  EXPECT_EQ(files[0]->Items[0], older);  // back in display order
  EXPECT_FALSE(files[0]->Modified);
  EXPECT_FALSE(FileExists(data / "b.txt"));  // not modified, not written
  files[1]->Modified = true;
  EXPECT_FALSE(saver.SaveModified(files, data.Name(), true, 1, TSaveCause::kAsked));
  EXPECT_TRUE(files[1]->Modified);
  // The data folder is made when missing, also with a doubled backslash.
  TMemoFileList fresh;
  auto f = std::make_unique<TMemoFile>(&settings);
  const std::string folder = data / "new\\\\";
  f->FileName = folder + "x.txt";
  fresh.Add(std::move(f));
  EXPECT_TRUE(saver.SaveModified(fresh, folder, false, 0, TSaveCause::kAsked));
  EXPECT_TRUE(FileExists(data / "new/x.txt"));
}

// Two memo files on a failing store, saved by one saver; the failures it tells are collected,
// and what runs meanwhile (while a box would be up) runs inside the telling.
struct SavedFiles {
  struct Told : IMemoMessages {
    std::vector<std::string> texts;
    std::function<void()> meanwhile;
    void ShowError(const std::string& text) override {
      texts.push_back(text);
      if (const std::function<void()> run = std::exchange(meanwhile, nullptr)) run();
    }
  };
  test::TempDir data;
  TConfig settings;
  Told messages;
  FailingStore store;
  TMemoFileList files;
  TMemoFileSaver saver;
  SavedFiles() {
    for (const char* n : {"a.txt", "b.txt"}) {
      auto f = std::make_unique<TMemoFile>(&settings, &messages, &store);
      f->FileName = data / n;
      f->NewMemo()->SetTitle(n);
      files.Add(std::move(f));
    }
  }
  bool SaveModified(TSaveCause cause) {
    return saver.SaveModified(files, data.Name(), false, 0, cause);
  }
  // Every file modified again, as a new edit would, then saved.
  bool Save(TSaveCause cause) {
    for (int32_t i = 0; i < files.Count(); ++i) files[i]->Modified = true;
    return SaveModified(cause);
  }
};

TEST(MemoFileSaver, AnAutomaticSaveTellsAFileFailureOnceUntilASaveOfItWorks) {
  SavedFiles f;
  TMemoFile& a = *f.files[0];
  const auto automatic = [&] { return f.Save(TSaveCause::kAutomatic); };
  const auto asked = [&] { return f.Save(TSaveCause::kAsked); };
  const auto askedForA = [&] {
    a.Modified = true;
    return f.saver.Save(a);
  };
  const struct {
    const char* what;
    const char* failing;
    std::function<bool()> save;
    bool saved;
    std::vector<std::string> told;  // the files of the failures told, one each
  } steps[] = {
      {"the first failure is told", "a.txt", automatic, false, {"a.txt"}},
      {"the same failure again, in silence", "a.txt", automatic, false, {}},
      {"a save the user asks for tells it again", "a.txt", asked, false, {"a.txt"}},
      {"so does one of the file alone", "a.txt", askedForA, false, {"a.txt"}},
      {"an automatic one after that stays silent", "a.txt", automatic, false, {}},
      {"b fails too: only b is told", ".txt", automatic, false, {"b.txt"}},
      {"both again, in silence", ".txt", automatic, false, {}},
      {"both written", "", automatic, true, {}},
      {"a failure after the save is told again", "a.txt", automatic, false, {"a.txt"}},
      {"a written alone", "", askedForA, true, {}},
      {"and told again after that save", "a.txt", automatic, false, {"a.txt"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    f.store.failing = step.failing;
    f.messages.texts.clear();
    EXPECT_EQ(step.save(), step.saved);
    ASSERT_EQ(f.messages.texts.size(), step.told.size());
    for (size_t i = 0; i < step.told.size(); ++i) {
      EXPECT_EQ(f.messages.texts[i].find("ファイルの保存に失敗しました。\r\n"), 0u);
      EXPECT_NE(f.messages.texts[i].find(step.told[i]), std::string::npos) << f.messages.texts[i];
    }
    // A file that failed keeps its edits for the next save.
    EXPECT_EQ(a.Modified, !step.saved);
  }
  // The failures never touched what the last good save wrote.
  EXPECT_NE(ReadFileBytes(f.data / "a.txt").find(" a.txt\r\n"), std::string::npos);
}

// A failure box runs a loop of its own: what happens meanwhile (the timer, the activation that
// its closing moves) must not start another automatic save, which would tell the same failure
// again in a box over this one. A save the user asks for meanwhile still runs.
TEST(MemoFileSaver, NoAutomaticSaveStartsWhileAFailureIsBeingTold) {
  SavedFiles f;
  f.store.failing = "a.txt";
  bool nestedAutomatic = false, nestedAsked = true;
  f.messages.meanwhile = [&] {
    nestedAutomatic = f.SaveModified(TSaveCause::kAutomatic);
    EXPECT_EQ(f.messages.texts.size(), 1u);
    EXPECT_TRUE(f.files[1]->Modified) << "b is not written by a save that did not start";
    EXPECT_FALSE(FileExists(f.data / "b.txt"));
    nestedAsked = f.SaveModified(TSaveCause::kAsked);
    EXPECT_EQ(f.messages.texts.size(), 2u);
    EXPECT_FALSE(f.files[1]->Modified);
  };
  EXPECT_FALSE(f.SaveModified(TSaveCause::kAutomatic));
  EXPECT_TRUE(nestedAutomatic) << "nothing failed: nothing was tried";
  EXPECT_FALSE(nestedAsked);
  EXPECT_EQ(f.messages.texts.size(), 2u);
  EXPECT_TRUE(FileExists(f.data / "b.txt"));
  // Once the box is gone, automatic saves run again (and stay silent about a).
  EXPECT_FALSE(f.Save(TSaveCause::kAutomatic));
  EXPECT_EQ(f.messages.texts.size(), 2u);
  EXPECT_FALSE(f.files[1]->Modified);
}

// The settings file's failures are told by the same rule as a memo file's, and apart from them: a
// memo file's failure told does not silence the settings', nor the other way round. The settings
// fail while their file name points into a folder that is not there.
TEST(MemoFileSaver, AnAutomaticSaveTellsTheSettingsFailureOnceUntilASaveOfThemWorks) {
  SavedFiles f;
  const std::string ini = f.data / "Quirnel.ini";
  f.settings.OnSaveError = [&](const std::string& m) { f.messages.ShowError(m); };
  const auto everything = [&](TSaveCause cause) {
    const bool files = f.Save(cause);
    return f.saver.SaveSettings(f.settings, f.data.Name(), cause) && files;
  };
  const struct {
    const char* what;
    const char* failing;  // the memo files that fail
    bool writable;        // the settings
    TSaveCause cause;
    std::vector<std::string> told;  // a file's name or the settings' message, one each
  } steps[] = {
      {"the settings' first failure is told",
       "",
       false,
       TSaveCause::kAutomatic,
       {kSettingsSaveFailedMessage}},
      {"the same failure again, in silence", "", false, TSaveCause::kAutomatic, {}},
      {"a memo file's first failure is still told",
       "a.txt",
       false,
       TSaveCause::kAutomatic,
       {"a.txt"}},
      {"a save the user asks for tells both again",
       "a.txt",
       false,
       TSaveCause::kAsked,
       {"a.txt", kSettingsSaveFailedMessage}},
      {"an automatic one after that stays silent", "a.txt", false, TSaveCause::kAutomatic, {}},
      {"the settings written, a still silent", "a.txt", true, TSaveCause::kAutomatic, {}},
      {"a failure after that save is told again",
       "a.txt",
       false,
       TSaveCause::kAutomatic,
       {kSettingsSaveFailedMessage}},
      {"written at the user's word", "", true, TSaveCause::kAsked, {}},
      {"and told again after that save",
       "",
       false,
       TSaveCause::kAutomatic,
       {kSettingsSaveFailedMessage}},
  };
  int32_t step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const std::string before = FileExists(ini) ? ReadFileBytes(ini) : "";
    f.store.failing = s.failing;
    f.settings.FileName = s.writable ? ini : f.data / "missing\\Quirnel.ini";
    f.settings.MainLeft = ++step;
    f.messages.texts.clear();
    EXPECT_EQ(everything(s.cause), s.writable && !*s.failing);
    ASSERT_EQ(f.messages.texts.size(), s.told.size());
    for (size_t i = 0; i < s.told.size(); ++i)
      EXPECT_NE(f.messages.texts[i].find(s.told[i]), std::string::npos) << f.messages.texts[i];
    if (s.writable)
      EXPECT_NE(ReadFileBytes(ini).find("MainLeft=" + std::to_string(step) + "\r\n"),
                std::string::npos);
    else
      EXPECT_EQ(FileExists(ini) ? ReadFileBytes(ini) : "", before);
  }
}

// While a failure is being told, an automatic save of the settings does not start, nor one of the
// memo files while the settings' failure is: either would tell its own failure in a box over the
// one that is up. A save the user asks for meanwhile still runs.
TEST(MemoFileSaver, NoAutomaticSaveOfTheSettingsStartsWhileAFailureIsBeingTold) {
  SavedFiles f;
  const std::string ini = f.data / "Quirnel.ini";
  f.settings.FileName = ini;
  f.settings.OnSaveError = [&](const std::string& m) { f.messages.ShowError(m); };
  const auto settings = [&](TSaveCause cause) {
    return f.saver.SaveSettings(f.settings, f.data.Name(), cause);
  };

  // A memo file's failure up: the settings wait for the user's word.
  f.store.failing = "a.txt";
  f.messages.meanwhile = [&] {
    EXPECT_TRUE(settings(TSaveCause::kAutomatic)) << "nothing failed: nothing was tried";
    EXPECT_FALSE(FileExists(ini));
    EXPECT_TRUE(settings(TSaveCause::kAsked));
    EXPECT_TRUE(FileExists(ini));
  };
  EXPECT_FALSE(f.SaveModified(TSaveCause::kAutomatic));
  EXPECT_EQ(f.messages.texts.size(), 1u);

  // The settings' failure up: the memo files wait.
  f.store.failing = "";
  f.settings.FileName = f.data / "missing\\Quirnel.ini";
  f.messages.meanwhile = [&] {
    EXPECT_TRUE(f.Save(TSaveCause::kAutomatic));
    EXPECT_TRUE(f.files[0]->Modified && f.files[1]->Modified) << "not written";
  };
  EXPECT_FALSE(settings(TSaveCause::kAutomatic));
  EXPECT_EQ(f.messages.texts.size(), 2u);
  EXPECT_TRUE(f.Save(TSaveCause::kAutomatic));
  EXPECT_FALSE(f.files[0]->Modified || f.files[1]->Modified);
}

TEST(FileListRules, CaptionsAndReordering) {
  Files f({"予定.txt", "b.txt", "trash_.txt"});
  EXPECT_EQ(FileListCaption(*f.list[0], true), "予定.txt");
  EXPECT_EQ(FileListCaption(*f.list[0], false), "予定");
  EXPECT_EQ(FileListCaption(*f.list[2], true), "ごみ箱");
  const int32_t cases[][3] = {{0, 1, 1}, {1, 0, 1}, {0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CanDropFile(c[0], c[1], 3), c[2] != 0);
  EXPECT_TRUE(DropArrowAtTop(1, 0));
  EXPECT_FALSE(DropArrowAtTop(0, 1));
  EXPECT_FALSE(DropFile(f.list, 0, 2));
  EXPECT_TRUE(DropFile(f.list, 0, 1));
  EXPECT_EQ(FileListCaption(*f.list[1], false), "予定");
}

TEST(MemoListRules, SortModesAndStatusBar) {
  // The date header three times from title order: 0, 1, 0.
  int32_t mode = 2;
  std::vector<int32_t> modes;
  for (int i = 0; i < 3; ++i) modes.push_back(mode = NextSortMode(1, mode));
  EXPECT_EQ(modes, (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(NextSortMode(0, 0), 2);
  EXPECT_EQ(NextSortMode(0, 2), 3);
  EXPECT_EQ(NextSortMode(0, 3), 2);
  EXPECT_EQ(ItemCountText(3, 12), "アイテム数: 3/12");
  EXPECT_EQ(StatusPanel0Width(600, 100), 470);
  EXPECT_EQ(StatusPanel0Width(100, 100), 0);
  EXPECT_EQ(TitleColumnWidth(500, 75, 17), 403);
}

// A file leaves the list only once the recycle bin has it: a failed or cancelled move keeps it,
// with its unsaved memos. A file that goes is let go of by its holders before it is freed.
TEST(MemoCommands, DeleteFileOnlyWhenRecycled) {
  test::TempDir data;
  Files f({"a.txt", "unsaved.txt", "trash_.txt"}, data.Name());
  TMemoFileList& files = f.list;
  WriteFileBytes(data / "a.txt", "");
  WriteFileBytes(data / "trash_.txt", "");
  TMemoItem* doomed = f.Memo(0, "not saved yet");
  TMemoItem* elsewhere = f.Memo(1, "elsewhere");
  test::StandInHolders holders;
  holders.history.Push(files[1], 0, elsewhere);
  holders.history.Push(files[0], 0, doomed);
  holders.history.Push(files[0], 0, nullptr);
  holders.edited = doomed;
  std::vector<std::string> asked;
  auto refuse = [&](const std::string& path) {
    asked.push_back(path);
    return false;
  };
  EXPECT_FALSE(DeleteMemoFile(files, 0, refuse, holders));
  EXPECT_EQ(asked, std::vector<std::string>{data / "a.txt"});
  EXPECT_EQ(files.Count(), 3);
  EXPECT_EQ(files[0]->Items.Count(), 1);
  EXPECT_EQ(holders.edited, doomed);
  EXPECT_EQ(holders.history.Count(), 3);
  // Not on disk, or the trash: nothing to delete, nobody asked.
  auto accept = [&](const std::string& path) {
    asked.push_back(path);
    return true;
  };
  EXPECT_FALSE(DeleteMemoFile(files, 1, accept, holders));
  EXPECT_FALSE(DeleteMemoFile(files, 2, accept, holders));
  EXPECT_EQ(asked.size(), 1u);
  TMemoFile* a = files[0];
  EXPECT_TRUE(DeleteMemoFile(files, 0, accept, holders));
  EXPECT_EQ(files.Count(), 2);
  EXPECT_EQ(files.IndexOf(a), -1);
  EXPECT_EQ(holders.toldTitles, std::vector<std::string>{"not saved yet"});
  EXPECT_EQ(holders.toldFile, "a.txt");
  EXPECT_EQ(holders.edited, nullptr);
  holders.Commit("typed after");
  EXPECT_EQ(holders.HistoryMemos(), std::vector<uint32_t>{elsewhere->Id()}) << "the file's entries";
}

TEST(MemoCommands, RenameFile) {
  test::TempDir data;
  Files f({"old.txt", "taken.txt", "trash_.txt"}, data.Name());
  TMemoFileList& files = f.list;
  for (const char* n : {"old.txt", "taken.txt", "trash_.txt"}) WriteFileBytes(data / n, n);
  ForceDirectories(data / "files/old");
  WriteFileBytes(data / "files/old/pic.png", "png");
  WriteFileBytes(data / "Quirnel.ini", "[General]\r\n");

  // Names that cannot be file names are refused and change nothing on disk.
  for (const char* typed : {"", "   ", "a/b", "x:y", "a\\b", "q?", "<p>", "\"q\"", "a|b", "*"}) {
    EXPECT_EQ(RenameMemoFile(files, 0, typed, data.Name()).What, TFileRename::kRefused) << typed;
    EXPECT_EQ(files[0]->FileName, data / "old.txt");
  }
  EXPECT_TRUE(FileExists(data / "old.txt"));
  EXPECT_TRUE(DirectoryExists(data / "files/old"));
  EXPECT_EQ(RenameMemoFile(files, 2, "bin", data.Name()).What, TFileRename::kRefused);
  // The same name again: no rename, and the folder of linked files stays where it is.
  EXPECT_EQ(RenameMemoFile(files, 0, "old", data.Name()).What, TFileRename::kUnchanged);
  EXPECT_TRUE(DirectoryExists(data / "files/old"));

  TFileRename r = RenameMemoFile(files, 0, "予定.TXT", data.Name());
  EXPECT_EQ(r.What, TFileRename::kRenamed);
  EXPECT_FALSE(r.FolderMoveFailed);
  EXPECT_EQ(files[0]->FileName, data / "予定.txt");
  EXPECT_EQ(ReadFileBytes(data / "予定.txt"), "old.txt");
  EXPECT_EQ(ReadFileBytes(data / "files/予定/pic.png"), "png");
  // Taken by an open file, or by any file on disk: numbered.
  r = RenameMemoFile(files, 0, "taken", data.Name());
  EXPECT_EQ(files[0]->FileName, data / "taken(2).txt");
  r = RenameMemoFile(files, 0, "Quirnel", data.Name());
  EXPECT_EQ(files[0]->FileName, data / "Quirnel.txt");
  EXPECT_EQ(ReadFileBytes(data / "Quirnel.ini"), "[General]\r\n");
  // The folder's new name is taken: the memo file's rename stands, the warning is due.
  ForceDirectories(data / "files/Quirnel");
  ForceDirectories(data / "files/other");
  WriteFileBytes(data / "files/other/x", "x");
  r = RenameMemoFile(files, 0, "other", data.Name());
  EXPECT_EQ(r.What, TFileRename::kRenamed);
  EXPECT_TRUE(r.FolderMoveFailed);
  EXPECT_EQ(files[0]->FileName, data / "other.txt");
}
