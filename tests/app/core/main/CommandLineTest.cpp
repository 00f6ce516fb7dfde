#include <gtest/gtest.h>

#include <cstring>

#include "FakeParamTarget.h"
#include "StandInHolders.h"
#include "app/core/main/CommandLine.h"
#include "app/core/main/ExternalEditor.h"
#include "app/core/main/HandOver.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

namespace {
using Params = std::vector<std::string>;
}

TEST(CommandLine, SplitAsTheProgramAlwaysDid) {
  struct Case {
    const char* line;
    Params params;
  };
  const Case cases[] = {
      {"Quirnel.exe -m * title", {"Quirnel.exe", "-m", "*", "title"}},
      {"\"C:\\Program Files\\Q\\Quirnel.exe\" -a \"two words\"",
       {"C:\\Program Files\\Q\\Quirnel.exe", "-a", "two words"}},
      {"q  \t -sinbox:work  ", {"q", "-sinbox:work"}},
      {"q a\"b c\"d", {"q", "ab cd"}},
      // A backslash is a plain character, also before a quote.
      {"q \"C:\\x y\\\" next", {"q", "C:\\x y\\", "next"}},
      {"q \"\" x", {"q", "", "x"}},
      {"q \"open", {"q", "open"}},
      {"q 表\\ メモ", {"q", "表\\", "メモ"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.params) << c.line;
  EXPECT_EQ(CommandLineParams("q -a x"), (Params{"-a", "x"}));
  EXPECT_EQ(CommandLineParams("q"), Params{});
}

TEST(CommandLine, Interpreted) {
  using C = TParamCommand;
  struct Case {
    Params params;
    C::Kind what;
    C::Target file;
    const char* fileName;
    const char* search;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {{"-sinbox:work"}, C::kSelectFile, C::kNamedFile, "inbox.txt", "work", "", ""},
      {{"-sinbox"}, C::kSelectFile, C::kNamedFile, "inbox.txt", "", "", ""},
      {{"-sinbox.doc:a b:c"}, C::kSelectFile, C::kNamedFile, "inbox.txt", "a b:c", "", ""},
      {{"-s予定表:会議 /c"}, C::kSelectFile, C::kNamedFile, "予定表.txt", "会議 /c", "", ""},
      {{"-s:x"}, C::kSelectFile, C::kNamedFile, ".txt", "x", "", ""},
      {{"-s"}, C::kNone, C::kNamedFile, "", "", "", ""},
      {{"-S inbox"}, C::kNone, C::kNamedFile, "", "", "", ""},
      {{"-m", "*", "title", "body", "ignored"},
       C::kAddMemo,
       C::kFirstFile,
       "",
       "",
       "title",
       "body"},
      {{"-M", "**", "title"}, C::kAddMemo, C::kSelectedFile, "", "", "title", ""},
      {{"-m", "inbox", "t"}, C::kAddMemo, C::kNamedFile, "inbox.txt", "", "t", ""},
      {{"-m", "***", "t"}, C::kAddMemo, C::kNamedFile, "***.txt", "", "t", ""},
      {{"-m", "*"}, C::kNone, C::kNamedFile, "", "", "", ""},
      {{"-a", "one", "two"}, C::kAppendText, C::kNamedFile, "", "", "", "one\r\ntwo\r\n"},
      {{"-A"}, C::kAppendText, C::kNamedFile, "", "", "", ""},
      {{"x", "-a", "y"}, C::kNone, C::kNamedFile, "", "", "", ""},
      {{}, C::kNone, C::kNamedFile, "", "", "", ""},
  };
  for (const Case& c : cases) {
    const C got = InterpretParams(c.params);
    const std::string where = c.params.empty() ? "(none)" : c.params[0];
    EXPECT_EQ(got.What, c.what) << where;
    EXPECT_EQ(got.File, c.file) << where;
    EXPECT_EQ(got.FileName, c.fileName) << where;
    EXPECT_EQ(got.Search, c.search) << where;
    EXPECT_EQ(got.Title, c.title) << where;
    EXPECT_EQ(got.Text, c.text) << where;
  }
}

// Without a colon the name ends at byte 259 and the search starts after byte 260; a shorter or
// longer parameter is read only within its own length.
TEST(CommandLine, LongSelectParameterSlicedWithinItsLength) {
  for (size_t length : {3u, 100u, 258u, 259u, 260u, 261u, 262u, 400u, 5000u}) {
    std::string param = "-s";
    while (param.size() < length) param += static_cast<char>('a' + param.size() % 26);
    const TParamCommand c = InterpretParams({param});
    ASSERT_EQ(c.What, TParamCommand::kSelectFile) << length;
    EXPECT_EQ(c.FileName, param.substr(2, 257) + ".txt") << length;
    EXPECT_EQ(c.Search, length > 260 ? param.substr(260) : "") << length;
  }
}

TEST(CommandLine, AddMemoTargets) {
  TConfig settings;
  settings.CategoryDelimiter = ":";
  TMemoFileList files;
  for (const char* n : {"C:\\d\\inbox.txt", "C:\\d\\work.txt", "C:\\d\\trash_.txt"}) {
    auto f = std::make_unique<TMemoFile>(&settings);
    f->FileName = n;
    f->IsTrash = std::strstr(n, "trash_") != nullptr;
    files.Add(std::move(f));
  }
  auto target = [&](Params p, int32_t selected) {
    return AddMemoTargetIndex(InterpretParams(p), files, selected);
  };
  EXPECT_EQ(target({"-m", "*", "t"}, -1), 0);
  EXPECT_EQ(target({"-m", "**", "t"}, 1), 1);
  EXPECT_EQ(target({"-m", "**", "t"}, -1), -1);
  EXPECT_EQ(target({"-m", "WORK", "t"}, -1), 1);
  EXPECT_EQ(target({"-m", "work.doc", "t"}, -1), 1);
  EXPECT_EQ(target({"-m", "none", "t"}, -1), -1);
  EXPECT_TRUE(CanAddMemoFromParams(files));

  TMemoItem* m = AddMemoFromParams(*files[1], "job: call", "line 1\r\nline 2");
  EXPECT_EQ(files[1]->Items[0], m);
  EXPECT_EQ(m->Caption(), "call");
  EXPECT_EQ(m->CategoryText(), "job");
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_TRUE(m->Modified());
  EXPECT_TRUE(files[1]->Modified);

  TMemoFileList onlyTrash;
  onlyTrash.Add(std::make_unique<TMemoFile>(&settings))->IsTrash = true;
  EXPECT_FALSE(CanAddMemoFromParams(onlyTrash));
  EXPECT_EQ(AddMemoTargetIndex(InterpretParams({"-m", "*", "t"}), onlyTrash, 0), -1);
}

TEST(HandOver, Framing) {
  // Three parameters of 2, 8 and 1 characters: 17 characters, 18 bytes with the NUL.
  const std::string data = HandOverData({"-m", "inbox.tx", "t"});
  EXPECT_EQ(data, std::string("-m$|$inbox.tx$|$t\0", 18));
  EXPECT_EQ(HandOverData({"-a"}), std::string("-a\0", 3));
  EXPECT_EQ(HandOverData({}), "");
  EXPECT_EQ(HandOverData({""}), std::string("\0", 1));

  struct Case {
    Params params;
  };
  const Case cases[] = {
      {{"-m", "C:\\メモ\\予定表.txt", "タイトル", "本文 \"引用\""}},
      {{"-a", "表\\", "\\\\server\\x"}},
      {{"-sinbox:work"}},
      {{"", "", ""}},
  };
  for (const Case& c : cases) {
    const std::string sent = HandOverData(c.params);
    const auto text =
        ReadHandOverText(ids::kHandOverDataTag, sent.data(), static_cast<uint32_t>(sent.size()));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(SplitHandOverText(*text), c.params);
  }
  // A parameter holding the separator itself is split there.
  EXPECT_EQ(SplitHandOverText("-a$|$x$|$y$|$|$"), (Params{"-a", "x", "y", "|$"}));
  EXPECT_EQ(SplitHandOverText(""), Params{""});
}

// The receiver reads no more than cbData bytes: a sender that leaves out the NUL makes it stop
// at the end of the data instead of reading on.
TEST(HandOver, ReceivedWithinCbData) {
  const char noNul[] = {'-', 'a', '$', '|', '$', 'x'};
  auto heap = std::make_unique<char[]>(sizeof noNul);  // exactly the bytes, for the sanitizer
  std::memcpy(heap.get(), noNul, sizeof noNul);
  EXPECT_EQ(ReadHandOverText(ids::kHandOverDataTag, heap.get(), sizeof noNul), "-a$|$x");
  EXPECT_EQ(ReadHandOverText(ids::kHandOverDataTag, heap.get(), 2), "-a");
  const char early[] = "-a\0junk";
  EXPECT_EQ(ReadHandOverText(ids::kHandOverDataTag, early, sizeof early), "-a");
  EXPECT_EQ(ReadHandOverText(ids::kHandOverDataTag, early, 0), std::nullopt);
  EXPECT_EQ(ReadHandOverText(ids::kHandOverDataTag, nullptr, 5), std::nullopt);
  EXPECT_EQ(ReadHandOverText(16161, early, sizeof early), std::nullopt);
  EXPECT_EQ(ReadHandOverText(ids::kHandOverDataTag, early, 1), "-");
}

TEST(CommandLine, RunOnTheMainWindow) {
  struct Case {
    Params params;
    int32_t selected;
    bool memo;
    const char* log;
  };
  const Case cases[] = {
      // The file and its tab; the window is not shown.
      {{"-sinbox:b a"}, -1, false, "file 0;tab 2;"},
      {{"-sINBOX"}, 1, false, "file 0;tab -1;"},
      // The selected file is not selected again: its change handling would swallow the next
      // real change.
      {{"-sinbox:a b"}, 0, false, "tab 2;"},
      {{"-snone:x"}, 1, false, "tab -1;"},  // no such file: only the tab of the selected one
      {{"-snone:x"}, -1, false, ""},
      {{"-m", "*", "title", "body"}, 1, false, "file 0;tab 0;added title;show;"},
      {{"-m", "**", "t"}, 1, false, "tab 0;added t;show;"},
      {{"-m", "**", "t"}, -1, false, "show;"},  // no file selected: nothing added, but shown
      {{"-m", "none", "t"}, 0, false, "show;"},
      {{"-a", "one", "two"}, 0, true, "append one\r\ntwo\r\n;"},
      {{"-a", "one"}, 0, false, ""},
      {{"--help"}, 0, true, ""},
  };
  for (const Case& c : cases) {
    FakeParamTarget t({"inbox.txt", "work.txt", "trash_.txt"});
    t.files[0]->AddFilter("x");
    t.files[0]->AddFilter("a b");
    t.file = c.selected;
    t.tab = c.selected >= 0 ? 1 : 0;
    if (c.memo) t.memo = t.files[0]->NewMemo();
    TAltEditorState nothingOut;
    RunParams(c.params, t, nothingOut);
    EXPECT_EQ(t.log, c.log) << c.params[0] << " " << (c.params.size() > 1 ? c.params[1] : "");
  }
  FakeParamTarget t({"inbox.txt", "trash_.txt"});
  t.file = 1;
  TAltEditorState nothingOut;
  RunParams({"-m", "*", "job: call", "line 1\nline 2"}, t, nothingOut);
  TMemoItem* added = t.files[0]->Items[0];
  EXPECT_EQ(added->CategoryText(), "job");
  EXPECT_EQ(added->Lines, (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_TRUE(t.files[0]->Filters[0]->Dirty);
  // Only the trash open: "-m" does nothing at all, not even show the window.
  FakeParamTarget onlyTrash({"trash_.txt"});
  onlyTrash.file = 0;
  RunParams({"-m", "*", "t"}, onlyTrash, nothingOut);
  EXPECT_EQ(onlyTrash.log, "");
  EXPECT_EQ(onlyTrash.files[0]->Items.Count(), 0);
}

// "-a" text lands in a memo that is not in the editor as the editor would take it.
TEST(CommandLine, AppendedTextEndsTheBodyAsTheEditorTakesIt) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"one\r\ntwo\r\n", {"body", "one", "two"}},
      {"", {"body", ""}},  // "-a" alone adds an empty line
      {"x\n", {"body", "x"}},
      {"x\r\n\r\n", {"body", "x", ""}},
  };
  for (const auto& [text, lines] : cases) {
    FakeParamTarget t({"inbox.txt", "trash_.txt"});
    TMemoItem* memo = t.files[0]->NewMemo();
    memo->Lines = {"body"};
    memo->ClearModified();
    t.files[0]->Modified = false;
    AppendMemoText(*memo, text);
    EXPECT_EQ(memo->Lines, lines) << text;
    EXPECT_TRUE(memo->Modified() && t.files[0]->Modified) << text;
  }
}

namespace {

TMemoItem* NewMemo(TMemoFile& file, const char* title, std::vector<std::string> lines = {}) {
  TMemoItem* memo = file.NewMemo();
  memo->SetTitle(title);
  memo->Date = 45000.5;
  memo->Lines = std::move(lines);
  return memo;
}

}  // namespace

// A hand-over aimed at the memo that is out in the external editor is taken and held (the start
// that sent it has delivered it), and runs once the editor's text is back, after it. What aims
// elsewhere runs at once.
TEST(CommandLine, HandOversIntoTheMemoOutWaitUntilItIsBack) {
  FakeParamTarget t({"inbox.txt", "work.txt", "trash_.txt"});
  TMemoItem* out = NewMemo(*t.files[0], "out", {"edited"});
  TMemoItem* free = NewMemo(*t.files[0], "free");
  t.file = 0;
  t.memo = out;
  TAltEditorState alt;
  alt.MemoStarted(*out, {true, 1, 1}, kAltMethodProcess);
  RunParams({"-a", "one"}, t, alt);
  EXPECT_EQ(t.log, "");
  EXPECT_TRUE(alt.HasHeld());
  // The memo's file is not out: a new memo goes in at once; so does text for another memo.
  RunParams({"-m", "*", "new"}, t, alt);
  t.memo = free;
  RunParams({"-a", "two"}, t, alt);
  EXPECT_EQ(t.log, "added new;show;append two\r\n;");
  // Nothing runs while the memo is out, and the program waits for the editor.
  t.log.clear();
  RunHeldParams(t, alt);
  EXPECT_EQ(t.log, "");
  EXPECT_TRUE(alt.HoldsProgram());
  // Back (here unchanged): the held text goes to the memo it was aimed at, not the selected one.
  alt.FinishMemo(t.files, "/nowhere/");
  RunHeldParams(t, alt);
  EXPECT_EQ(t.log, "changed out;");
  EXPECT_EQ(out->Lines, (std::vector<std::string>{"edited", "one"}));
  EXPECT_FALSE(alt.HasHeld() || alt.HoldsProgram());
  t.log.clear();
  RunHeldParams(t, alt);
  EXPECT_EQ(t.log, "");
}

// A whole file out: "-m" into it and "-a" into its memos are held; after the file was read again
// (its memos are new objects) the text finds its memo by title and date, else the memo being
// edited then. A watched editor keeps the program open while anything is held.
TEST(CommandLine, HandOversIntoTheFileOutLandAfterItIsReadAgain) {
  for (const bool sameMemo : {true, false}) {
    FakeParamTarget t({"inbox.txt", "work.txt", "trash_.txt"});
    TMemoFile& inbox = *t.files[0];
    TMemoItem* aimed = NewMemo(inbox, "aimed");
    t.file = 0;
    t.memo = aimed;
    TAltEditorState alt;
    alt.FileStarted(inbox, {true, 1, 1}, kAltMethodProcess);
    EXPECT_FALSE(alt.HoldsProgram());
    RunParams({"-m", "*", "held"}, t, alt);
    RunParams({"-a", "text"}, t, alt);
    RunParams({"-m", "work", "at once"}, t, alt);
    EXPECT_EQ(t.log, "show;file 1;added at once;show;");
    EXPECT_EQ(inbox.Items.Count(), 1);
    EXPECT_TRUE(alt.HoldsProgram());

    // The editor's file read again: new memo objects, one like the memo aimed at or not.
    test::StandInHolders holders;
    alt.FinishFile(t.files, holders);
    inbox.DeleteMemo(aimed);
    TMemoItem* reread = NewMemo(inbox, sameMemo ? "aimed" : "renamed by the editor");
    TMemoItem* editing = NewMemo(*t.files[1], "editing");
    t.memo = editing;
    t.log.clear();
    RunHeldParams(t, alt);
    TMemoItem* target = sameMemo ? reread : editing;
    EXPECT_EQ(t.log, std::string("file 0;added held;changed ") + target->Title() + ";");
    EXPECT_EQ(inbox.Items[0]->Title(), "held");
    EXPECT_EQ(target->Lines, std::vector<std::string>{"text"}) << sameMemo;
    EXPECT_FALSE(alt.HoldsProgram());
  }
}
