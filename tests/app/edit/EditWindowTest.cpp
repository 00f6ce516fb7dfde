// The memo edit window in real windows over a stand-in main window: a memo shown, edited and
// committed at each commit point, the memo file on disk afterwards, the title edit, and what
// showing a memo must never do to the memo file and its backup.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Capture.h"
#include "EditWindowScene.h"
#include "Input.h"
#include "WindowFinder.h"
#include "app/core/ProgramIds.h"
#include "memo-store/MemoFile.h"
#include "ui/Application.h"

namespace edittest {
namespace {

namespace ids = qx::ids;
using testsupport::TextOf;

class EditWindow : public ::testing::Test {
 public:
  void SetUp() override { scene().Reset(); }
  static TScene& scene() { return Scene(); }
  app::TEditForm& edit() { return *scene().edit; }
  HWND editor() { return scene().Child(ids::idcEditor); }
  // The memo file as another program would read it now.
  std::vector<std::string> BodyOnDisk(int memo) {
    qx::TMemoFile disk(&scene().config);
    disk.LoadFromFile(scene().FilePath());
    return disk.Items[memo]->Lines;
  }
  std::string TitleOnDisk(int memo) {
    qx::TMemoFile disk(&scene().config);
    disk.LoadFromFile(scene().FilePath());
    return disk.Items[memo]->Title();
  }
  // Types text at the end of the memo's last line.
  void TypeAtEnd(const std::wstring& text) { edittest::TypeAtEnd(text); }
};

TEST_F(EditWindow, ShowsTheTitleDateAndTextOfTheMemoAndNothingWithoutOne) {
  edit().SetMemo(scene().Memo(0));
  EXPECT_EQ(TextOf(scene().Child(ids::idcTitleLabel)), "仕事: 最初のメモ");
  EXPECT_EQ(TextOf(scene().Child(ids::idcDateLabel)), "2004/09/12 23:15");
  EXPECT_EQ(scene().EditorText(), "一行目\r\nsecond line\r\n三行目\r\n");
  EXPECT_TRUE(IsWindowEnabled(editor()));
  EXPECT_FALSE(edit().EditorModified());
  // The caret is at the start and the view at the top.
  EXPECT_EQ(edit().EditorModel().Row(), 0);
  EXPECT_EQ(edit().EditorModel().Col(), 0);

  edit().SetMemo(nullptr);
  EXPECT_EQ(TextOf(scene().Child(ids::idcTitleLabel)), "");
  EXPECT_EQ(TextOf(scene().Child(ids::idcDateLabel)), "");
  EXPECT_EQ(scene().EditorText(), "");
  EXPECT_FALSE(IsWindowEnabled(editor()));
}

TEST_F(EditWindow, TypingMarksTheMemoAtOnceButItsTextChangesOnlyAtACommitPoint) {
  qx::TMemoItem* memo = scene().Memo(1);
  edit().SetMemo(memo);
  TypeAtEnd(L"gamma");
  EXPECT_EQ(scene().EditorText(), "alpha\r\nbetagamma\r\n");
  EXPECT_TRUE(memo->Modified());
  EXPECT_TRUE(scene().file->Modified);
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"alpha", "beta"}));

  // Showing the same memo again does not reload it.
  edit().SetMemo(memo);
  EXPECT_EQ(scene().EditorText(), "alpha\r\nbetagamma\r\n");

  // The editor loses the focus: the text goes into the memo (not yet to disk).
  scene().memoList.SetFocus();
  Settle();
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"alpha", "betagamma"}));
  EXPECT_EQ(BodyOnDisk(1), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(scene().host.saves, 0);
}

// Every commit point, with the memo file on disk when the modified files are saved.
TEST_F(EditWindow, EachCommitPointWritesTheTextIntoTheMemo) {
  struct Case {
    const char* name;
    std::function<void(EditWindow&)> commit;
    bool focusInMemoList;
    bool toldTheHost;
  };
  const Case cases[] = {
      {"deactivation", [](EditWindow& t) { t.edit().Deactivated(); }, false, false},
      {"Esc in the editor", [](EditWindow&) { PressKey(VK_ESCAPE); }, true, true},
      {"the main window's commit", [](EditWindow& t) { t.edit().SaveMemo(); }, false, false},
      {"Shift+Ctrl+Tab",
       [](EditWindow&) { PressKey(VK_TAB, testsupport::kCtrl | testsupport::kShift); }, true, true},
      // The editor still focused: the list reported another memo before the focus moved.
      {"another memo shown", [](EditWindow& t) { t.edit().SetMemo(t.scene().Memo(1)); }, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene().Reset();
    qx::TMemoItem* memo = scene().Memo(0);
    edit().SetMemo(memo);
    TypeAtEnd(L"追記");
    c.commit(*this);
    EXPECT_EQ(memo->Lines, (std::vector<std::string>{"一行目", "second line", "三行目追記"}));
    EXPECT_TRUE(scene().file->Modified || scene().host.saves > 0);
    scene().host.SaveModifiedFiles();
    EXPECT_EQ(BodyOnDisk(0), (std::vector<std::string>{"一行目", "second line", "三行目追記"}));
    if (c.focusInMemoList) {
      EXPECT_EQ(GetFocus(), scene().memoList.Handle());
    }
    EXPECT_EQ(scene().host.memoEdited, c.toldTheHost ? 1 : 0);
    EXPECT_EQ(scene().host.lastEdited, c.toldTheHost ? memo : nullptr);
  }
}

TEST_F(EditWindow, EscInTheEditorCommitsClearsTheChangeAndFocusesTheMemoList) {
  qx::TMemoItem* memo = scene().Memo(1);
  edit().SetMemo(memo);
  TypeAtEnd(L"x");
  PressKey(VK_ESCAPE);
  EXPECT_EQ(memo->Lines.back(), "betax");
  EXPECT_FALSE(edit().EditorModified());
  EXPECT_EQ(scene().host.memoEdited, 1);
  EXPECT_EQ(GetFocus(), scene().memoList.Handle());
  EXPECT_TRUE(IsWindowVisible(edit().Handle()));

  // Floating, Esc also hides the window.
  scene().config.EditorDocking = false;
  scene().Float();
  TypeAtEnd(L"y");
  PressKey(VK_ESCAPE);
  EXPECT_EQ(memo->Lines.back(), "betaxy");
  EXPECT_FALSE(IsWindowVisible(edit().Handle()));
  EXPECT_EQ(GetFocus(), scene().memoList.Handle());
  EXPECT_EQ(scene().host.memoEdited, 2);
}

// Loading a memo into the editor is no edit, and neither is wrapping it again: selecting memos
// back and forth, the wrap modes, a resize and losing the activation leave the memo file and its
// backup as they are.
TEST_F(EditWindow, SelectingMemosAndDeactivatingLeavesTheFileAndItsBackupAlone) {
  const std::string before = scene().ReadFile("memo.txt");
  const std::string backup = scene().ReadFile("memo.bak");
  ASSERT_NE(backup, "<missing>");
  ASSERT_NE(before, backup);
  scene().Memo(1)->Lines = {std::string(300, 'w') + " 長い行", "alpha"};
  for (uint8_t mode : {2, 1, 0}) {
    scene().config.WrapMode = mode;
    scene().config.WrapCount = 40;
    edit().ApplyWrapMode();
    for (int i : {0, 1, 2, 1}) {
      edit().SetMemo(scene().Memo(i));
      scene().FocusEditor();
      scene().memoList.SetFocus();
      Settle();
    }
    scene().main.SetWidth(scene().main.Width() - 100);
    Settle();
    scene().main.SetWidth(scene().main.Width() + 100);
    edit().ApplySettings();
    edit().ShowMemo(false);
    edit().Deactivated();
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(scene().Memo(i)->Modified()) << i;
  EXPECT_FALSE(scene().file->Modified);
  EXPECT_EQ(scene().ReadFile("memo.txt"), before);
  EXPECT_EQ(scene().ReadFile("memo.bak"), backup);
}

// A commit that finds the memo's own text writes nothing: an edit undone, a second commit.
TEST_F(EditWindow, ACommitOfTheMemosOwnTextLeavesTheFileAlone) {
  qx::TMemoItem* memo = scene().Memo(1);
  edit().SetMemo(memo);
  TypeAtEnd(L"z");
  edit().Deactivated();
  ASSERT_EQ(BodyOnDisk(1).back(), "betaz");
  const std::string saved = scene().ReadFile("memo.txt");
  const std::string backup = scene().ReadFile("memo.bak");
  ASSERT_NE(backup, saved);
  // The editor still counts as changed; committing again must not rewrite the file.
  scene().FocusEditor();
  scene().memoList.SetFocus();
  Settle();
  edit().Deactivated();
  EXPECT_FALSE(scene().file->Modified);
  EXPECT_EQ(scene().ReadFile("memo.txt"), saved);
  EXPECT_EQ(scene().ReadFile("memo.bak"), backup);
}

// The editor's "更新時のちらつきを抑える": once the memo list has the focus the editor paints
// double-buffered, until the editor or the title box takes the focus; without the setting it
// paints directly.
TEST_F(EditWindow, WithReduceFlickerTheEditorPaintsDoubleBufferedFromTheMemoList) {
  edit().SetMemo(scene().Memo(0));
  const qx::editor::TEditorZv& editor = edit().MemoEditor();
  for (bool editTitle : {false, true}) {
    SCOPED_TRACE(editTitle ? "the title box" : "the editor");
    scene().config.EditorReduceFlicker = false;
    edit().MemoListEntered();
    EXPECT_FALSE(editor.DoubleBuffered());
    scene().config.EditorReduceFlicker = true;
    edit().MemoListEntered();
    EXPECT_TRUE(editor.DoubleBuffered());
    edit().FocusEditor(editTitle);
    EXPECT_FALSE(editor.DoubleBuffered());
    edit().CancelTitleEdit();
  }
}

TEST_F(EditWindow, AppendedLinesGoToTheEndAsAnEdit) {
  qx::TMemoItem* memo = scene().Memo(1);
  edit().SetMemo(memo);
  edit().AppendLine("one\r\ntwo\r\n");
  EXPECT_EQ(scene().EditorText(), "alpha\r\nbeta\r\none\r\ntwo\r\n");
  EXPECT_TRUE(memo->Modified());
  edit().SaveMemo();
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"alpha", "beta", "one", "two"}));
  // Without a memo nothing happens.
  edit().SetMemo(nullptr);
  edit().AppendLine("three");
  EXPECT_EQ(scene().EditorText(), "");
}

// ---- the title ------------------------------------------------------------------------------

class TitleEdit : public EditWindow {
 protected:
  HWND box() { return scene().Child(ids::idcTitleBox); }
  void Begin(int memo = 0) {
    edit().SetMemo(scene().Memo(memo));
    scene().FocusEditor();
    scene().host.EditTitle();
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == box(); })) << "the focus in the title box";
  }
  void Replace(const std::wstring& text) {
    SendMessageW(box(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
};

TEST_F(TitleEdit, EnterCommitsEscCancelsAndLeavingTheBoxCommits) {
  struct Case {
    const char* name;
    std::function<void(TitleEdit&)> end;
    bool committed;
  };
  const Case cases[] = {
      {"Enter", [](TitleEdit&) { PressKey(VK_RETURN); }, true},
      {"Esc", [](TitleEdit&) { PressKey(VK_ESCAPE); }, false},
      {"focus to the memo list",
       [](TitleEdit& t) {
         t.scene().memoList.SetFocus();
         Settle();
       },
       true},
      {"deactivation", [](TitleEdit& t) { t.edit().Deactivated(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene().Reset();
    Begin();
    ASSERT_TRUE(edit().TitleEditing());
    EXPECT_FALSE(IsWindowVisible(scene().Child(ids::idcTitleLabel)));
    // The whole title is selected.
    DWORD start = 0, end = 0;
    SendMessageW(box(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(box())));
    TypeText(L"新しい題");
    c.end(*this);
    EXPECT_FALSE(edit().TitleEditing());
    EXPECT_TRUE(IsWindowVisible(scene().Child(ids::idcTitleLabel)));
    const std::string expected = c.committed ? "新しい題" : "仕事: 最初のメモ";
    EXPECT_EQ(scene().Memo(0)->Title(), expected);
    EXPECT_EQ(TextOf(scene().Child(ids::idcTitleLabel)), expected);
    EXPECT_EQ(scene().host.memoEdited, c.committed ? 1 : 0);
    scene().host.SaveModifiedFiles();
    EXPECT_EQ(TitleOnDisk(0), expected);
  }
}

TEST_F(TitleEdit, TheFocusReturnsToTheTargetAndEnterNeitherBeepsNorBreaksTheLine) {
  Begin();
  scene().edit->SetFocusReturnTargets(&scene().memoList, &scene().fileList);
  PressKey(VK_RETURN);
  EXPECT_EQ(GetFocus(), scene().memoList.Handle());
  Begin();
  scene().edit->SetFocusReturnTargets(&scene().memoList, &scene().fileList);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(GetFocus(), scene().fileList.Handle());
  // Each target is used once: the next edit without targets ends in the editor.
  Begin();
  scene().edit->SetFocusReturnTargets(nullptr, nullptr);
  PressKey(VK_RETURN);
  EXPECT_EQ(GetFocus(), editor());
  EXPECT_EQ(scene().Memo(0)->Title(), "仕事: 最初のメモ");
}

TEST_F(TitleEdit, ATitleWithLineBreaksIsStoredWithBlanks) {
  Begin();
  Replace(L"前半\r\n後半\r末尾");
  PressKey(VK_RETURN);
  EXPECT_EQ(scene().Memo(0)->Title(), "前半  後半 末尾");
  edit().Deactivated();
  EXPECT_EQ(TitleOnDisk(0), "前半  後半 末尾");
  EXPECT_EQ(BodyOnDisk(0), (std::vector<std::string>{"一行目", "second line", "三行目"}));
}

TEST_F(TitleEdit, AnUnchangedTitleLeavesTheMemoUnmodified) {
  Begin();
  PressKey(VK_RETURN);
  EXPECT_FALSE(scene().Memo(0)->Modified());
  EXPECT_FALSE(scene().file->Modified);
  EXPECT_EQ(scene().host.memoEdited, 0);
}

TEST_F(TitleEdit, TheEditingShortCutsBelongToTheBoxMeanwhile) {
  Begin();
  for (uint16_t id : {ids::cmdEdCopy, ids::cmdEdCut, ids::cmdEdPaste, ids::cmdEdUndo})
    EXPECT_EQ(scene().host.actions.FindById(id)->ShortCut(), 0) << id;
  // Ctrl+A selects in the box; Ctrl+C copies from it.
  SendMessageW(box(), EM_SETSEL, 0, 2);
  PressKey('C', testsupport::kCtrl);
  EXPECT_EQ(ClipboardText(), "仕事");
  PressKey(VK_ESCAPE);
  EXPECT_NE(scene().host.actions.FindById(ids::cmdEdCopy)->ShortCut(), 0);
}

TEST_F(TitleEdit, TheWrapButtonsShowTheirPicturesGreyedMeanwhile) {
  const struct {
    int id, image;
  } buttons[] = {
      {ids::idcNoWrapButton, 29}, {ids::idcWrapButton, 30}, {ids::idcWrapRightButton, 31}};
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  Begin();
  Settle();  // the idle update disables the wrap actions while the title is edited
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.id);
    HWND button = scene().Child(b.id);
    ASSERT_FALSE(IsWindowEnabled(button));
    const qx::TBitmap glyph = scene().host.images.Glyph(b.image);
    ASSERT_EQ(glyph.Width(), 16);
    // The button is as large as its glyph (which a down button shows a pixel lower and to the
    // right, inside its sunken edge): the picture's lines show in the shadow colour, its white
    // paper in no shadow (a grey square would be all shadow).
    const auto* speed = dynamic_cast<ui::TSpeedButton*>(ui::TWinControl::FromHandle(button));
    ASSERT_NE(speed, nullptr);
    const int shift = speed->Down() ? 1 : 0;
    const qx::TBitmap shot = testsupport::CaptureClient(button);
    int lines = 0, paper = 0;
    for (int y = 1; y + shift < 15; ++y)
      for (int x = 1; x + shift < 15; ++x) {
        const qx::TColor c = glyph.Pixel(x, y);
        if (glyph.Transparent() && c == glyph.TransparentColor()) continue;
        const bool grey = static_cast<COLORREF>(shot.Pixel(x + shift, y + shift)) == shadow;
        if (c == qx::RGBToColor(255, 255, 255)) {
          paper += grey;
        } else {
          lines += !grey;
        }
      }
    EXPECT_EQ(lines, 0) << "lines of the picture not shown in the shadow colour";
    EXPECT_EQ(paper, 0) << "paper shown in the shadow colour";
  }
  PressKey(VK_ESCAPE);
  Settle();
  for (const auto& b : buttons) EXPECT_TRUE(IsWindowEnabled(scene().Child(b.id))) << b.id;
}

TEST_F(TitleEdit, NoTitleEditWithoutAMemo) {
  edit().SetMemo(nullptr);
  edit().BeginTitleEdit(false);
  EXPECT_FALSE(edit().TitleEditing());
}

TEST_F(TitleEdit, AClickOnEitherTitleLabelStartsTheEditAndTheBoxGrowsWithTheTitle) {
  for (int label : {ids::idcTitleNameLabel, ids::idcTitleLabel}) {
    SCOPED_TRACE(label);
    edit().SetMemo(scene().Memo(0));
    scene().FocusEditor();
    ASSERT_TRUE(testsupport::Click(scene().Child(label), {4, 4}));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == box(); }));
    EXPECT_TRUE(edit().TitleEditing());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(edit().TitleEditing());
  }
  // Never narrower than 300 pixels; a long title widens the box so that it shows whole.
  Begin();
  auto width = [&] {
    RECT r{};
    GetWindowRect(box(), &r);
    return r.right - r.left;
  };
  EXPECT_EQ(width(), 300);
  Replace(std::wstring(60, L'長'));
  EXPECT_GT(width(), 300);
  PressKey(VK_ESCAPE);
}

// The pointer resting on either title label shows how to rename, wherever the window is.
TEST_F(TitleEdit, EitherTitleLabelShowsHowToRenameUnderThePointerDockedOrFloating) {
  edit().SetMemo(scene().Memo(0));
  auto shownHint = [] {
    std::string shown;
    EXPECT_TRUE(PumpUntil(
        [&] {
          shown = testsupport::ShownHintText(GetCurrentProcessId());
          return !shown.empty();
        },
        5000))
        << "a hint shown";
    return shown;
  };
  for (bool floating : {false, true}) {
    if (floating) scene().Float();
    scene().FocusEditor();
    for (int label : {ids::idcTitleNameLabel, ids::idcTitleLabel}) {
      SCOPED_TRACE(std::to_string(label) + (floating ? " floating" : " docked"));
      ASSERT_TRUE(testsupport::MoveMouse(scene().Child(label), {4, 4}));
      EXPECT_EQ(shownHint(), "クリックしてリネーム(F2)");
      // Away from the label the hint goes.
      ASSERT_TRUE(testsupport::MoveMouse(scene().memoList.Handle(), {4, 4}));
      EXPECT_TRUE(
          PumpUntil([] { return testsupport::ShownHintText(GetCurrentProcessId()).empty(); }));
    }
  }
}

// Another memo shown while the title box is open (the user chose it in a list, which reports the
// choice before the box loses the focus): the typed title goes to its own memo, and only to it.
// A cancel first (a second start's hand-over, a plug-in) leaves it to neither.
TEST_F(TitleEdit, AnotherMemoShownMeanwhileTakesTheTitleToItsOwnMemo) {
  Begin(0);
  Replace(L"別の件名");
  edit().SetMemo(scene().Memo(1));
  EXPECT_FALSE(edit().TitleEditing());
  EXPECT_TRUE(IsWindowVisible(scene().Child(ids::idcTitleLabel)));
  EXPECT_EQ(TextOf(scene().Child(ids::idcTitleLabel)), scene().Memo(1)->Title());
  EXPECT_EQ(scene().Memo(0)->Title(), "別の件名");
  EXPECT_EQ(scene().host.lastEdited, scene().Memo(0));
  // Losing the activation commits no title to the memo shown now.
  edit().Deactivated();
  EXPECT_EQ(scene().Memo(1)->Title(), "二番目");
  EXPECT_EQ(TitleOnDisk(0), "別の件名");

  Begin(1);
  Replace(L"渡された件名");
  edit().CancelTitleEdit();
  edit().SetMemo(scene().Memo(2));
  EXPECT_EQ(scene().Memo(1)->Title(), "二番目");
  EXPECT_EQ(scene().Memo(2)->Title(), "三番目");
  // The memo going away meanwhile ends the edit without a title: the main window is not left
  // busy.
  Begin(1);
  Replace(L"消える件名");
  edit().DropMemo();
  EXPECT_FALSE(edit().TitleEditing());
  EXPECT_EQ(scene().Memo(1)->Title(), "二番目");
}

// Closing the floating window only hides it; a title edit under way is cancelled.
TEST_F(TitleEdit, ClosingTheFloatingWindowCancelsTheTitleEdit) {
  scene().Float();
  Begin();
  ASSERT_TRUE(edit().TitleEditing());
  Replace(L"新しい件名");
  SendMessageW(edit().Handle(), WM_CLOSE, 0, 0);
  Settle();
  EXPECT_TRUE(IsWindow(edit().Handle()));
  EXPECT_FALSE(IsWindowVisible(edit().Handle()));
  EXPECT_FALSE(edit().TitleEditing());
  EXPECT_EQ(scene().Memo(0)->Title(), "仕事: 最初のメモ");
  EXPECT_FALSE(scene().Memo(0)->Modified());
}

// The title helper cycles the category prefix with Up and Down; the settings' list stays as it
// is whatever happens meanwhile (a settings save during the edit writes no transient entry).
TEST_F(TitleEdit, TheHelperCyclesTheCategoriesAndLeavesTheSettingsAlone) {
  scene().config.UseTitleHelper = true;
  scene().config.CategoryDelimiter = ":";
  scene().config.TitleHelper.Clear();
  scene().config.TitleHelper.Add("Work: ");
  scene().config.TitleHelper.Add("Home: ");
  edit().ApplySettings();
  Begin();
  HWND list = scene().Child(ids::idcTitleHelperBox);
  auto text = [&] { return TextOf(box()); };

  PressKey(VK_DOWN);
  EXPECT_EQ(text(), "Work: 最初のメモ");
  ASSERT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  // Saved now, the settings hold only their own entries.
  scene().config.FileName = scene().folder.DataFolder() + "Quirnel.ini";
  ASSERT_TRUE(scene().config.Save());
  const std::string ini = scene().ReadFile("Quirnel.ini");
  EXPECT_NE(ini.find("Work: "), std::string::npos);
  EXPECT_EQ(ini.find("仕事: "), std::string::npos);
  EXPECT_EQ(scene().config.TitleHelper.Count(), 2);

  PressKey(VK_DOWN);
  EXPECT_EQ(text(), "Home: 最初のメモ");
  PressKey(VK_DOWN);
  EXPECT_EQ(text(), "仕事: 最初のメモ");  // the title's own prefix, entry 0
  PressKey(VK_UP);
  EXPECT_EQ(text(), "Home: 最初のメモ");  // Up from entry 0 wraps to the last
  // Any other key closes the list.
  PressKey(VK_END);
  EXPECT_FALSE(IsWindowVisible(list));
  PressKey(VK_RETURN);
  EXPECT_EQ(scene().Memo(0)->Title(), "Home: 最初のメモ");
  EXPECT_EQ(scene().config.TitleHelper.Count(), 2);
  EXPECT_EQ(scene().config.TitleHelper[0], "Work: ");
}

TEST_F(TitleEdit, TheHelperFindsTheDelimiterByCharacters) {
  // "ポ" is 0x83 0x7C: its second byte is "|", which is no delimiter there.
  scene().config.UseTitleHelper = true;
  scene().config.CategoryDelimiter = "|";
  scene().config.TitleHelper.Clear();
  scene().config.TitleHelper.Add("新|");
  edit().ApplySettings();
  scene().Memo(2)->SetTitle("仕事|ポスト");
  Begin(2);
  PressKey(VK_DOWN);
  EXPECT_EQ(TextOf(box()), "新|ポスト");
  PressKey(VK_ESCAPE);
  // A title without delimiter gets the entry before it.
  scene().Memo(2)->SetTitle("ポスト");
  edit().ShowMemo(true);
  Begin(2);
  PressKey(VK_DOWN);
  EXPECT_EQ(TextOf(box()), "新|ポスト");
  PressKey(VK_ESCAPE);
}

TEST_F(TitleEdit, WithoutTheHelperUpAndDownStayInTheBox) {
  scene().config.UseTitleHelper = false;
  edit().ApplySettings();
  Begin();
  PressKey(VK_DOWN);
  EXPECT_FALSE(IsWindowVisible(scene().Child(ids::idcTitleHelperBox)));
  EXPECT_EQ(TextOf(box()), "仕事: 最初のメモ");
  PressKey(VK_ESCAPE);
}

// ---- showing a memo while messages run --------------------------------------------------------

class AutoPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene().Reset();
    Scene().config.AutoPopup = true;
    // The program has one edit window, whose commands have the program's ids: this test's own
    // takes the scene's place.
    Scene().edit.reset();
    form = std::make_unique<app::TEditForm>(Scene().host, Scene().config);
    form->PopupFactory = [this](app::TEditForm&) { return std::make_unique<TRecordingPopup>(log); };
    form->Float(&Scene().main, {700, 60, 1000, 300});
    withLink = Scene().Memo(0);
    withLink->Lines = {"見て", "file:///C:/pictures/a.png"};
    plain = Scene().Memo(1);
  }
  void TearDown() override { form.reset(); }
  std::unique_ptr<app::TEditForm> form;
  std::vector<std::string> log;
  qx::TMemoItem* withLink = nullptr;
  qx::TMemoItem* plain = nullptr;
};

TEST_F(AutoPopup, AMemoWithAFileLinkPopsItsImageUp) {
  form->SetMemo(withLink);
  EXPECT_EQ(log, (std::vector<std::string>{"auto C:/pictures/a.png"}));
  form->SetMemo(plain);
  EXPECT_EQ(log.back(), "hide");
}

TEST_F(AutoPopup, AnotherMemoShownMeanwhileTakesThePopupsPlace) {
  // The first memo's pop-up waits for pending messages; one of them shows the second memo.
  ui::TApplication::Instance().Post([this] { form->SetMemo(plain); });
  form->SetMemo(withLink);
  EXPECT_EQ(form->Memo(), plain);
  for (const std::string& entry : log) EXPECT_EQ(entry.find("auto"), std::string::npos) << entry;
}

TEST_F(AutoPopup, TheWindowHiddenOrFreedMeanwhileShowsNothing) {
  ui::TApplication::Instance().Post([this] { form->Hide(); });
  form->SetMemo(withLink);
  EXPECT_TRUE(log.empty() || log.back() != "auto C:/pictures/a.png");

  form->SetMemo(nullptr);
  form->Show();
  log.clear();
  ui::TApplication::Instance().Post([this] { form.reset(); });
  form->SetMemo(withLink);
  EXPECT_EQ(form, nullptr);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace edittest
