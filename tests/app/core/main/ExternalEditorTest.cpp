#include <gtest/gtest.h>

#include "../../rtl/TestSupport.h"
#include "StandInHolders.h"
#include "app/core/main/ExternalEditor.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

TEST(ExternalEditor, CommandLineAndFolder) {
  EXPECT_EQ(AltEditorCommandLine("C:\\Tools\\ed.exe", "C:\\d\\temp\\temp.txt"),
            "C:\\Tools\\ed.exe \"C:\\d\\temp\\temp.txt\"");
  // The path stays as the user wrote it, quotes and all.
  EXPECT_EQ(AltEditorCommandLine("\"C:\\Program Files\\ed\\ed.exe\"", "C:\\メモ\\a b.txt"),
            "\"C:\\Program Files\\ed\\ed.exe\" \"C:\\メモ\\a b.txt\"");
  EXPECT_EQ(AltEditorShellParameters("C:\\d\\x.txt"), "\"C:\\d\\x.txt\"");
  EXPECT_EQ(AltTempFilePath("C:\\d\\"), "C:\\d\\temp\\temp.txt");

  // The folder the editor starts in: a quoted path must not give a folder that starts with a
  // quote, or the start fails.
  const std::pair<const char*, const char*> folders[] = {
      {"\"C:\\Program Files\\ed\\ed.exe\"", "C:\\Program Files\\ed\\"},
      {"\"C:\\Program Files\\ed\\ed.exe\" -n", "C:\\Program Files\\ed\\"},
      {"  \"C:\\x y\\e.exe\"  ", "C:\\x y\\"},
      {"\"C:\\unterminated\\e.exe", "C:\\unterminated\\"},
      {"C:\\Tools\\ed.exe", "C:\\Tools\\"},
      {"C:\\表\\ed.exe", "C:\\表\\"},
      {"notepad.exe", ""},
      {"\"notepad.exe\"", ""},
      {"", ""},
  };
  for (const auto& [path, folder] : folders) EXPECT_EQ(AltEditorFolder(path), folder) << path;
  // The shell opens the program itself, without the quotes.
  EXPECT_EQ(AltEditorProgram("\"C:\\Program Files\\ed\\ed.exe\""), "C:\\Program Files\\ed\\ed.exe");
  EXPECT_EQ(AltEditorProgram(" C:\\Tools\\ed.exe "), "C:\\Tools\\ed.exe");
}

// The result is noticed by the full-resolution time and the size: a save within the same coarse
// tick (the old two-second file age) still counts.
TEST(ExternalEditor, ChangedByTimeOrSize) {
  const TFileStamp out{true, 133500000000000000, 120};
  struct Case {
    TFileStamp now;
    bool changed;
  };
  const Case cases[] = {
      {out, false},
      {{true, 133500000000000001, 120}, true},  // one tick later
      {{true, 133500000000000000, 121}, true},  // same time, other size
      {{true, 133499999990000000, 120}, true},  // earlier (a restored copy)
      {{false, 0, 0}, false},                   // the exchange file is gone: nothing to read
  };
  for (const Case& c : cases) EXPECT_EQ(AltResultChanged(out, c.now), c.changed);
}

namespace {

struct Fixture {
  test::TempDir dir;
  std::string data = dir.Name();
  TConfig settings;
  TMemoFileList files;
  Fixture() {
    for (const char* n : {"a.txt", "b.txt", "trash_.txt"}) {
      auto f = std::make_unique<TMemoFile>(&settings);
      f->FileName = data + n;
      f->IsTrash = std::string(n) == "trash_.txt";
      files.Add(std::move(f));
    }
  }
  TMemoItem* Memo(int32_t file, std::vector<std::string> lines) {
    TMemoItem* m = files[file]->NewMemo();
    m->Lines = std::move(lines);
    m->ClearModified();
    files[file]->Modified = false;
    return m;
  }
};

}  // namespace

TEST(ExternalEditor, MemoReadBackWhenChanged) {
  Fixture f;
  TMemoItem* memo = f.Memo(0, {"one", "二"});
  TAltEditorState state;
  EXPECT_EQ(state.FinishMemo(f.files, f.data).What, TAltFinish::kNothing);
  const TFileStamp stamp = WriteAltTempFile(*memo, f.data);
  EXPECT_EQ(ReadFileBytes(AltTempFilePath(f.data)), "one\r\n二\r\n");
  state.MemoStarted(*memo, stamp, kAltMethodProcess);
  EXPECT_TRUE(state.MemoOut());
  EXPECT_TRUE(state.IsMemoOut(*memo));
  // Closed without saving: nothing read back, nothing out any more.
  TAltFinish r = state.FinishMemo(f.files, f.data);
  EXPECT_EQ(r.What, TAltFinish::kUnchanged);
  EXPECT_FALSE(state.AnyOut());
  EXPECT_FALSE(memo->Modified());

  state.MemoStarted(*memo, WriteAltTempFile(*memo, f.data), kAltMethodShell);
  WriteFileBytes(AltTempFilePath(f.data), "edited\r\nlines\nhere");
  // Meanwhile the memo was dragged to another file: its lines still come back to it.
  f.files[0]->MoveMemoTo(*f.files[1], memo);
  r = state.FinishMemo(f.files, f.data);
  EXPECT_EQ(r.What, TAltFinish::kChanged);
  EXPECT_EQ(r.Memo, memo);
  EXPECT_EQ(r.File, f.files[1]);
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"edited", "lines", "here"}));
  EXPECT_TRUE(memo->Modified());
  EXPECT_FALSE(state.IsMemoOut(*memo));
}

// A save that lands within the tick of the handed-out stamp changes only the size: still read.
TEST(ExternalEditor, SaveWithinTheSameTickReadBack) {
  Fixture f;
  TMemoItem* memo = f.Memo(0, {"before"});
  const TFileStamp written = WriteAltTempFile(*memo, f.data);
  WriteFileBytes(AltTempFilePath(f.data), "after, longer\r\n");
  const TFileStamp now = GetFileStamp(AltTempFilePath(f.data));
  TAltEditorState state;
  state.MemoStarted(*memo, {true, now.LastWrite, written.Size}, kAltMethodProcess);
  EXPECT_EQ(state.FinishMemo(f.files, f.data).What, TAltFinish::kChanged);
  EXPECT_EQ(memo->Lines, std::vector<std::string>{"after, longer"});
}

// The memo out in the editor was freed (the trash emptied, its file deleted): its result is
// not written anywhere, least of all into a memo made in its place.
TEST(ExternalEditor, GoneMemoDropsTheResult) {
  Fixture f;
  TMemoItem* memo = f.Memo(2, {"in the trash"});
  TAltEditorState state;
  state.MemoStarted(*memo, WriteAltTempFile(*memo, f.data), kAltMethodProcess);
  WriteFileBytes(AltTempFilePath(f.data), "edited meanwhile\r\n");
  f.files[2]->DeleteMemo(memo);
  std::vector<TMemoItem*> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(f.Memo(2, {"fresh"}));
  const TAltFinish r = state.FinishMemo(f.files, f.data);
  EXPECT_EQ(r.What, TAltFinish::kGone);
  EXPECT_EQ(r.Memo, nullptr);
  EXPECT_EQ(r.Message, kAltMemoGoneMessage + AltTempFilePath(f.data));
  for (TMemoItem* m : fresh) EXPECT_EQ(m->Lines, std::vector<std::string>{"fresh"});
  EXPECT_FALSE(state.AnyOut());
  EXPECT_EQ(ReadFileBytes(AltTempFilePath(f.data)), "edited meanwhile\r\n");  // still there
}

TEST(ExternalEditor, WholeFileReloadedAfterItsHoldersLetGo) {
  Fixture f;
  TMemoFile& file = *f.files[0];
  TMemoItem* old = f.Memo(0, {"old body"});
  old->SetTitle("old");
  TMemoItem* other = f.Memo(1, {"other body"});
  ASSERT_TRUE(file.Save());
  TAltEditorState state;
  test::StandInHolders holders;
  holders.history.Push(&file, 0, old);
  holders.history.Push(f.files[1], 0, other);
  holders.edited = old;
  state.FileStarted(file, GetFileStamp(file.FileName), kAltMethodProcess);
  EXPECT_TRUE(state.FileOut());
  EXPECT_EQ(state.FinishFile(f.files, holders).What, TAltFinish::kUnchanged);
  EXPECT_TRUE(holders.toldTitles.empty());
  EXPECT_EQ(holders.edited, old);
  EXPECT_EQ(file.Items[0], old);

  state.FileStarted(file, GetFileStamp(file.FileName), kAltMethodProcess);
  WriteFileBytes(file.FileName,
                 "2024/01/02 03:04 new one\r\n\tbody\r\n\r\n2024/01/01 00:00 new two\r\n\r\n");
  const TAltFinish r = state.FinishFile(f.files, holders);
  EXPECT_EQ(r.What, TAltFinish::kChanged);
  EXPECT_EQ(r.File, &file);
  // Told while the old memos still existed; the edit window shows none of them any more, and
  // going back in the history steps over them.
  EXPECT_EQ(holders.toldTitles, std::vector<std::string>{"old"});
  EXPECT_EQ(holders.edited, nullptr);
  holders.Commit("typed after");
  EXPECT_EQ(holders.HistoryMemos(), std::vector<uint32_t>{other->Id()});
  ASSERT_EQ(file.Items.Count(), 2);
  EXPECT_EQ(file.Items[0]->Title(), "new one");
  EXPECT_TRUE(file.Modified);
  EXPECT_FALSE(state.AnyOut());

  // The file left the list while out.
  state.FileStarted(*f.files[1], {true, 1, 1}, kAltMethodShell);
  f.files.Delete(1);
  const TAltFinish gone = state.FinishFile(f.files, holders);
  EXPECT_EQ(gone.What, TAltFinish::kGone);
  EXPECT_EQ(gone.Message, kAltFileGoneMessage);
}

// What the editor's result will replace may not change until it is back, whichever method
// started the editor: the memo that is out, and every memo of the file that is out (not one
// dragged out of it before). No memo moves into or out of the file that is out, and the memo
// that is out does not go to the trash. Only a watched editor of a memo keeps the program from
// closing (a held hand-over too: see the command line's tests).
TEST(ExternalEditor, WhatIsOutMayNotChangeUntilItIsBack) {
  Fixture f;
  TMemoItem* a1 = f.Memo(0, {"a1"});
  TMemoItem* a2 = f.Memo(0, {"a2"});
  TMemoItem* b1 = f.Memo(1, {"b1"});
  TMemoFile& a = *f.files[0];
  TMemoFile& b = *f.files[1];
  TMemoFile& trash = *f.files[2];
  struct Case {
    const char* what;
    bool file;
    int32_t method;
    bool a1, a2, b1, fileA, fileB, a1ToB, a1ToTrash, b1ToA, program;
  };
  const Case cases[] = {
      {"memo, process", false, kAltMethodProcess, false, true, true, true, true, true, false, true,
       true},
      {"memo, shell", false, kAltMethodShell, false, true, true, true, true, true, false, true,
       false},
      {"file, process", true, kAltMethodProcess, false, false, true, false, true, false, false,
       false, false},
      {"file, shell", true, kAltMethodShell, false, false, true, false, true, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    TAltEditorState state;
    EXPECT_TRUE(state.MayChangeMemo(*a1) && state.MayChangeFile(a) &&
                state.MayMoveMemo(*a1, trash) && !state.HoldsProgram())
        << c.what;
    if (c.file)
      state.FileStarted(a, {true, 1, 1}, c.method);
    else
      state.MemoStarted(*a1, {true, 1, 1}, c.method);
    EXPECT_EQ(state.MayChangeMemo(*a1), c.a1) << c.what;
    EXPECT_EQ(state.MayChangeMemo(*a2), c.a2) << c.what;
    EXPECT_EQ(state.MayChangeMemo(*b1), c.b1) << c.what;
    EXPECT_EQ(state.MayChangeFile(a), c.fileA) << c.what;
    EXPECT_EQ(state.MayChangeFile(b), c.fileB) << c.what;
    EXPECT_EQ(state.MayMoveMemo(*a1, b), c.a1ToB) << c.what;
    EXPECT_EQ(state.MayMoveMemo(*a1, trash), c.a1ToTrash) << c.what;
    EXPECT_EQ(state.MayMoveMemo(*b1, a), c.b1ToA) << c.what;
    EXPECT_EQ(state.HoldsProgram(), c.program) << c.what;
    // A memo goes with its file: one that left the file before it went out is free.
    if (c.file) {
      a.MoveMemoTo(b, a2);
      EXPECT_TRUE(state.MayChangeMemo(*a2)) << c.what;
      b.MoveMemoTo(a, a2);
    }
    // Once read back, everything may change again.
    test::StandInHolders holders;
    if (c.file)
      state.FinishFile(f.files, holders);
    else
      state.FinishMemo(f.files, f.data);
    EXPECT_TRUE(state.MayChangeMemo(*a1) && state.MayChangeFile(a) &&
                state.MayMoveMemo(*a1, trash) && !state.HoldsProgram())
        << c.what;
  }
}
