// The edit window's links in real windows: the link under the mouse in the status bar and the
// pop-up, clicks opening the browser setting's program (a recorder built here) and a file link
// opening a file (a script that leaves a marker), the link commands, the insert-link dialog, and
// files dropped through a real OLE drag with the three actions of the drop menu.
#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditWindowScene.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "OleDrag.h"
#include "PopupMenus.h"
#include "PopupTestImages.h"
#include "ProgramFolder.h"
#include "app/core/ProgramIds.h"
#include "app/core/edit/DropCopyQueue.h"
#include "app/core/main/ExternalEditor.h"
#include "editor/win/hOledd.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"
#include "ui/Cursors.h"
#include "ui/WinText.h"

namespace edittest {
namespace {

namespace ids = qx::ids;
using qx::editor::MakeCom;
using qx::editor::TComPtr;
using testsupport::TFilesObject;

std::string ReadAll(const std::string& file) {
  std::ifstream in(std::filesystem::path(ui::ToWide(file)), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& file, const std::string& bytes) {
  std::ofstream(std::filesystem::path(ui::ToWide(file)), std::ios::binary) << bytes;
}

// What a link writes for a path: every blank as "%20".
std::string Blanks(const std::string& path) {
  return qx::StringReplace(path, " ", "%20", qx::rfReplaceAll);
}

std::string FullPath(const std::string& path) {
  wchar_t full[MAX_PATH * 2];
  const DWORD n = GetFullPathNameW(ui::ToWide(path).c_str(), MAX_PATH * 2, full, nullptr);
  return n ? ui::FromWide(std::wstring(full, n)) : path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The text of a status bar in its simple mode (this process's window): the control answers
// for its simple text as for its first part.
std::string SimpleStatusText(HWND bar) {
  wchar_t text[512] = {};
  SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return ui::FromWide(text);
}

bool Exists(const std::string& file) {
  return GetFileAttributesW(ui::ToWide(file).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether a process of the program file's name runs.
bool Running(const wchar_t* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return true;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
       more = Process32NextW(snapshot, &entry))
    found = lstrcmpiW(entry.szExeFile, name) == 0;
  CloseHandle(snapshot);
  return found;
}

class EditLinks : public ::testing::Test {
 public:
  void SetUp() override {
    scene().Reset();
    data = scene().folder.DataFolder();
    // The scene and its data folder live as long as the process: copies an earlier test (or an
    // earlier round of --gtest_repeat) left would make the drops ask about overwriting them.
    ASSERT_TRUE(testsupport::RemoveTree(data + "files"));
  }
  static TScene& scene() { return Scene(); }
  app::TEditForm& edit() { return *scene().edit; }
  HWND editor() { return scene().Child(ids::idcEditor); }
  qx::editor::TZvEditorModel& model() { return edit().EditorModel(); }

  void Show(std::vector<std::string> lines) {
    qx::TMemoItem* memo = scene().Memo(0);
    edit().SetMemo(nullptr);
    memo->Lines = std::move(lines);
    edit().SetMemo(memo);
    Settle();
  }
  // The middle of a character cell of the editor, in client coordinates.
  POINT Cell(int row, int col) {
    auto& m = model();
    return {m.LeftMargin() + (col - m.TopCol()) * m.ColWidth() + m.ColWidth() / 2,
            m.TopMargin() + (row - m.TopRow()) * m.RowHeight() + m.RowHeight() / 2};
  }
  POINT Screen(int row, int col) {
    POINT p = Cell(row, col);
    ClientToScreen(editor(), &p);
    return p;
  }
  void Hover(int row, int col) {
    testsupport::MoveMouse(editor(), Cell(row, col));
    Settle();
  }
  // Files dragged from another program onto a cell of the editor; the drop menu (when it
  // comes) is answered with key, and any key but Esc expects it. The editor's text afterwards.
  std::string Drop(const std::vector<std::wstring>& files, int row, int col, UINT key,
                   bool* menuSeen = nullptr) {
    const std::string before = scene().EditorText();
    TComPtr<TFilesObject> object = MakeCom<TFilesObject>(files);
    POINT from{10, 200};
    ClientToScreen(scene().leftPanel.Handle(), &from);
    testsupport::PopupMenuWatcher watcher(key, 3000);
    testsupport::DragIn(object.Get(), DROPEFFECT_COPY | DROPEFFECT_LINK, from, {Screen(row, col)});
    Settle();
    if (key != VK_ESCAPE) {
      EXPECT_TRUE(watcher.Seen()) << "the drop menu, to answer it";
    }
    if (menuSeen) *menuSeen = watcher.Seen();
    if (watcher.Seen()) lastMenu = testsupport::EnabledCaptions(watcher.Items());
    return scene().EditorText();
  }
  // A folder outside the data folder with the files named, each holding its own name.
  std::string Sources(const std::string& folder, const std::vector<std::string>& names) {
    const std::string dir = data + "..\\" + folder;
    CreateDirectoryW(ui::ToWide(dir).c_str(), nullptr);
    for (const std::string& n : names) WriteAll(dir + "\\" + n, folder + "/" + n);
    return FullPath(dir);
  }
  static std::wstring W(const std::string& s) { return ui::ToWide(s); }
  // The stand-in for the browser, named in the settings, with no log of an earlier test's starts.
  std::string Recorder() {
    const std::string recorder = data + "recorder.exe";
    EXPECT_TRUE(CopyFileW(QX_LINK_RECORDER, W(recorder).c_str(), FALSE)) << recorder;
    DeleteFileW(W(recorder + ".log").c_str());
    EXPECT_FALSE(Exists(recorder + ".log"));
    scene().config.WebBrowserPath = recorder;
    return recorder;
  }

  std::string data;
  std::vector<std::string> lastMenu;
};

TEST_F(EditLinks, TheLinkUnderTheMouseIsShownAndAFileLinkPopsItsImageUp) {
  std::vector<std::string> popups;
  edit().PopupFactory = [&](app::TEditForm&) { return std::make_unique<TRecordingPopup>(popups); };
  scene().config.PopupLink = true;
  Show({"see http://example.com/x here", "file:///C:/pics/a%20b.png", "", "to me@example.com"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";

  Hover(0, 8);
  EXPECT_EQ(edit().HoverUrl(), "http://example.com/x");
  ASSERT_FALSE(scene().host.statusTexts.empty());
  EXPECT_EQ(scene().host.statusTexts.back(), "http://example.com/x");
  EXPECT_TRUE(popups.empty()) << "a web link pops nothing up";

  Hover(1, 12);
  EXPECT_EQ(edit().HoverUrl(), "file:///C:/pics/a%20b.png");
  EXPECT_EQ(popups, (std::vector<std::string>{"mouse C:/pics/a b.png"}));

  // Leaving the links: no status text, the mouse-mode pop-up hides.
  Hover(2, 3);
  EXPECT_EQ(edit().HoverUrl(), "");
  EXPECT_EQ(scene().host.statusTexts.back(), "");
  EXPECT_EQ(popups.back(), "hide");

  // Straight from a link out of the editor: the link is left all the same.
  Hover(0, 8);
  ASSERT_EQ(edit().HoverUrl(), "http://example.com/x");
  EXPECT_EQ(ui::ScreenCursor(), ui::crHandPoint);
  testsupport::MoveMouse(scene().memoList.Handle(), {5, 5});
  EXPECT_TRUE(PumpUntil([&] { return edit().HoverUrl().empty(); }, 1000));
  EXPECT_EQ(ui::ScreenCursor(), ui::crDefault);
  EXPECT_EQ(scene().host.statusTexts.back(), "");

  // The URL copy takes web links only.
  Hover(0, 8);
  edit().RunEditorCommand(ids::cmdEdCopyUrl);
  EXPECT_EQ(ClipboardText(), "http://example.com/x");
  Hover(3, 8);
  EXPECT_EQ(edit().HoverUrl(), "me@example.com");
  SetClipboardText("before");
  edit().RunEditorCommand(ids::cmdEdCopyUrl);
  EXPECT_EQ(ClipboardText(), "before");

  // Floating, the window's own status bar shows the link.
  scene().Float();
  ASSERT_TRUE(testsupport::BringToFront(edit().Handle())) << "the edit window in front";
  const size_t toMain = scene().host.statusTexts.size();
  Hover(0, 8);
  EXPECT_EQ(edit().HoverUrl(), "http://example.com/x");
  EXPECT_EQ(SimpleStatusText(scene().Child(ids::idcEditStatusBar)), "http://example.com/x");
  Hover(2, 3);
  EXPECT_EQ(SimpleStatusText(scene().Child(ids::idcEditStatusBar)), "");
  EXPECT_EQ(scene().host.statusTexts.size(), toMain);

  // While text is selected a hovered file link pops nothing up.
  popups.clear();
  model().SelectAll();
  Hover(1, 12);
  EXPECT_EQ(edit().HoverUrl(), "file:///C:/pics/a%20b.png");
  EXPECT_TRUE(popups.empty() || popups.back() == "hide");
}

TEST_F(EditLinks, TheRealPopupShowsTheHoveredImageBesideThePointerAndHidesWhenItLeaves) {
  ASSERT_TRUE(popuptest::WriteImageFile(
      data + "pic.png", qx::TPopupImageKind::Png,
      popuptest::HalvesPicture(60, 40, popuptest::kRed, popuptest::kBlue)));
  scene().config.PopupLink = true;
  Show({"file:///%DataPath%pic.png", "", ""});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  Hover(0, 10);
  POINT pointer{};
  GetCursorPos(&pointer);
  HWND popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    popup = FindWindowW(L"TEditorPopup", nullptr);
    return popup && IsWindowVisible(popup);
  }));
  RECT r{};
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.right - r.left, 60);
  EXPECT_EQ(r.bottom - r.top, 40);
  EXPECT_EQ(r.left, pointer.x + 20) << "beside the pointer";
  EXPECT_EQ(r.top, pointer.y);
  // Leaving the link hides it.
  Hover(2, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(popup); }));
}

TEST_F(EditLinks, ARightClickOnAFileLinkShowsTheShellsMenuOfTheFile) {
  WriteAll(data + "note.txt", "n");
  Show({"file:///%DataPath%note.txt", "plain"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  const auto menuAt = [&](int row) {
    testsupport::PopupMenuWatcher watcher(VK_ESCAPE, 3000);
    testsupport::Click(editor(), Cell(row, 10), testsupport::MouseButton::Right);
    EXPECT_TRUE(PumpUntil([&] { return watcher.Seen(); }, 3000)) << "a menu for row " << row;
    Settle();
    std::vector<std::string> captions;
    for (const auto& item : watcher.Items()) captions.push_back(item.caption);
    return captions;
  };
  const std::string undo = "元に戻す(&U)";
  const auto isEditorMenu = [&](const std::vector<std::string>& captions) {
    return !captions.empty() && captions.front().starts_with(undo);
  };
  scene().config.FileContextMenu = true;
  std::vector<std::string> menu = menuAt(0);
  EXPECT_FALSE(menu.empty());
  EXPECT_FALSE(isEditorMenu(menu)) << ::testing::PrintToString(menu);
  // Elsewhere, and with the setting off, the editor's own.
  menu = menuAt(1);
  EXPECT_TRUE(isEditorMenu(menu)) << ::testing::PrintToString(menu);
  scene().config.FileContextMenu = false;
  EXPECT_TRUE(isEditorMenu(menuAt(0)));
}

TEST_F(EditLinks, ClicksOpenWebLinksInTheBrowserSettingsProgramAndFileLinksAsFiles) {
  const std::string recorder = Recorder();
  // A file link with a blank and the data folder's macro, to a script leaving a marker.
  const std::string marker = data + "marker.txt";
  WriteAll(data + "open me.bat", "@echo opened> \"" + marker + "\"\r\n");
  Show({"http://example.com/a?b=1", "file:///%DataPath%open%20me.bat", "plain text"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";

  ASSERT_TRUE(testsupport::Click(editor(), Cell(0, 6)));
  ASSERT_TRUE(
      PumpUntil([&] { return ReadAll(recorder + ".log").find('\n') != std::string::npos; }, 10000))
      << "the recorder's line";
  EXPECT_NE(ReadAll(recorder + ".log").find("\"http://example.com/a?b=1\""), std::string::npos)
      << ReadAll(recorder + ".log");

  ASSERT_TRUE(testsupport::Click(editor(), Cell(1, 12)));
  EXPECT_TRUE(PumpUntil([&] { return Exists(marker); }, 15000)) << "the script ran";

  // The open-link command at the caret opens the same file.
  DeleteFileW(W(marker).c_str());
  model().SetRowCol(1, 10);
  edit().RunEditorCommand(ids::cmdEdOpenLinkAtCaret);
  EXPECT_TRUE(PumpUntil([&] { return Exists(marker); }, 15000));
  // The scripts' consoles take the foreground while they last: the next test starts once they
  // have gone.
  EXPECT_TRUE(PumpUntil([] { return !Running(L"cmd.exe") && !Running(L"conhost.exe"); }, 15000))
      << "the scripts' consoles closed";
}

TEST_F(EditLinks, AClickOnALinkWhileTextIsSelectedOpensNothing) {
  const std::string recorder = Recorder();
  const std::string log = recorder + ".log";
  Show({"http://example.com/a?b=1", "plain text"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  model().SelectAll();
  Settle();
  ASSERT_GT(model().GetSelLength(), 0);
  // A press and a release on the link inside the selection: the release lets the selection go,
  // but the click came while text was selected.
  ASSERT_TRUE(testsupport::Click(editor(), Cell(0, 6)));
  Settle();
  ASSERT_EQ(model().GetSelLength(), 0) << "the click let the selection go";
  // The same click with nothing selected, a few columns on (so that the two never pair into a
  // double click), opens the link. Once it is handled and no recorder runs any more, the log
  // holds every start the two clicks made.
  ASSERT_TRUE(testsupport::Click(editor(), Cell(0, 12)));
  Settle();
  ASSERT_TRUE(PumpUntil([&] { return !Running(L"recorder.exe"); }, 15000))
      << "every recorder started has ended";
  const std::string starts = ReadAll(log);
  EXPECT_EQ(std::count(starts.begin(), starts.end(), '\n'), 1) << starts;
  EXPECT_TRUE(starts.ends_with(" \"http://example.com/a?b=1\"\n")) << starts;
}

TEST_F(EditLinks, TheInsertLinkDialogLinksTheChosenFilesAndRemembersTheirFolder) {
  const std::string dir = data + "pics";
  CreateDirectoryW(W(dir).c_str(), nullptr);
  WriteAll(dir + "\\a b.txt", "a");
  WriteAll(dir + "\\c.txt", "c");
  scene().config.RelativeLinkPath = true;
  scene().config.LastLinkDir = dir;
  Show({"first", "second"});
  model().SetRowCol(1, 0);
  std::string title;
  {
    testsupport::FileDialogAnswerer answer(GetCurrentProcessId(), "\"a b.txt\" \"c.txt\"");
    edit().RunEditorCommand(ids::cmdEdInsertLinkTo);
    title = answer.Title();
  }
  EXPECT_EQ(title, "リンクの挿入");
  const std::string text = scene().EditorText();
  // The dialog gives its names in its own order; each is one line before "second".
  EXPECT_NE(text.find("file:///%DataPath%pics\\a%20b.txt\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("file:///%DataPath%pics\\c.txt\r\n"), std::string::npos) << text;
  EXPECT_TRUE(text.starts_with("first\r\nfile:///")) << text;
  EXPECT_TRUE(text.ends_with(".txt\r\nsecond\r\n")) << text;
  EXPECT_TRUE(qx::AnsiSameText(scene().config.LastLinkDir, FullPath(dir)))
      << scene().config.LastLinkDir;
}

TEST_F(EditLinks, DroppedFilesAreLinkedWhereTheyAreOrCopiedIntoTheFilesFolder) {
  const std::string src = Sources("drop src", {"one.txt", "two two.txt"});
  const std::vector<std::wstring> both{W(src + "\\one.txt"), W(src + "\\two two.txt")};
  Show({"top", "bottom"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";

  // Links where the files are, at the row dropped on.
  std::string text = Drop(both, 1, 0, 'I');
  EXPECT_EQ(lastMenu, (std::vector<std::string>{"リンクを挿入(&I)", "コピーしてリンクを挿入(&C)",
                                                "コピーしてリンクを挿入：日付でリネーム(&R)"}));
  const std::string linkOne = "file:///" + Blanks(src) + "\\one.txt\r\n";
  const std::string linkTwo = "file:///" + Blanks(src) + "\\two%20two.txt\r\n";
  EXPECT_EQ(text, "top\r\n" + linkOne + linkTwo + "bottom\r\n");

  // Copies under their own names, in a folder of the memo file's name made with its parents.
  scene().config.IndividualDirForLinkedFile = true;
  Show({"top", "bottom"});
  text = Drop(both, 0, 0, 'C');
  const std::string files = data + "files\\memo\\";
  // Inside the data folder the links start from its macro.
  EXPECT_EQ(text,
            "file:///%DataPath%files\\memo\\one.txt\r\n"
            "file:///%DataPath%files\\memo\\two%20two.txt\r\ntop\r\nbottom\r\n");
  // The memo may go meanwhile: each copy still goes to its own place.
  edit().SetMemo(nullptr);
  EXPECT_TRUE(PumpUntil([&] { return edit().CopyQueue().Empty(); }, 3000));
  EXPECT_EQ(ReadAll(files + "one.txt"), "drop src/one.txt");
  EXPECT_EQ(ReadAll(files + "two two.txt"), "drop src/two two.txt");

  // Named by date: the files of one drop kept apart by their index.
  scene().config.IndividualDirForLinkedFile = false;
  Show({""});
  text = Drop(both, 0, 0, 'R');
  ASSERT_TRUE(PumpUntil([&] { return edit().CopyQueue().Empty(); }, 3000));
  std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 2u) << text;
  for (int i = 0; i < 2; ++i) {
    const std::string& link = lines[static_cast<size_t>(i)];
    const std::string suffix = i == 0 ? "-00.txt" : "-01.txt";
    EXPECT_TRUE(link.ends_with(suffix)) << link;
    const std::string name = link.substr(link.rfind('\\') + 1);
    EXPECT_EQ(name.size(), std::string("2004.09.12-23.15.00-00.txt").size()) << name;
    EXPECT_TRUE(Exists(data + "files\\" + name)) << name;
  }
}

TEST_F(EditLinks, ASingleInternetShortcutGoesInAsItsUrlWithoutTheMenu) {
  const std::string src = Sources("shortcuts", {});
  WriteAll(src + "\\site.url", "[InternetShortcut]\r\nURL=http://example.com/u v\r\n");
  Show({"x"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  bool menu = true;
  EXPECT_EQ(Drop({W(src + "\\site.url")}, 0, 0, VK_ESCAPE, &menu),
            "http://example.com/u%20v\r\nx\r\n");
  EXPECT_FALSE(menu);
}

// Below the text a dropped file goes where a click there puts the caret: on the empty row after
// the last line, not into that line at the drop's column (which split it and the link in it).
TEST_F(EditLinks, AFileDroppedBelowTheTextGoesAfterIt) {
  const std::string src = Sources("below", {});
  WriteAll(src + "\\site.url", "[InternetShortcut]\r\nURL=http://example.com/dropped\r\n");
  const std::string last = "see http://example.com/a/link/in/the/last/line";
  Show({"top", last});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  const int row = 5, col = 20;
  RECT client{};
  GetClientRect(editor(), &client);
  ASSERT_LT(Cell(row, col).y, client.bottom);
  ASSERT_TRUE(testsupport::Click(editor(), Cell(row, col)));
  ASSERT_TRUE(PumpUntil([&] { return model().Row() == 2; }, 2000));
  EXPECT_EQ(model().Col(), 0);
  EXPECT_EQ(Drop({W(src + "\\site.url")}, row, col, VK_ESCAPE),
            "top\r\n" + last + "\r\nhttp://example.com/dropped\r\n");
}

TEST_F(EditLinks, ACopyOverAnExistingOrPendingFileIsAskedAbout) {
  const std::string a = Sources("from a", {"same.txt"});
  const std::string b = Sources("from b", {"same.txt"});
  Show({"x"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  // Two files of one name in one drop: the second would replace the first's copy unasked.
  std::string text;
  std::vector<testsupport::MessageBoxInfo> boxes;
  {
    testsupport::MessageBoxAnswerer answerer(GetCurrentProcessId(), {IDNO});
    text = Drop({W(a + "\\same.txt"), W(b + "\\same.txt")}, 0, 0, 'C');
    ASSERT_TRUE(PumpUntil([&] { return edit().CopyQueue().Empty(); }, 3000)) << "the copy made";
    boxes = answerer.Answered();
  }
  const std::string dest = data + "files\\same.txt";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, qx::OverwriteQuestion(dest));
  EXPECT_EQ(text, "file:///%DataPath%files\\same.txt\r\nx\r\n");
  EXPECT_EQ(ReadAll(dest), "from a/same.txt");

  // The file exists now: asked again, Yes replaces it.
  {
    testsupport::MessageBoxAnswerer answerer(GetCurrentProcessId(), {IDYES});
    Drop({W(b + "\\same.txt")}, 0, 0, 'C');
    ASSERT_TRUE(PumpUntil([&] { return edit().CopyQueue().Empty(); }, 3000)) << "the copy made";
    EXPECT_EQ(answerer.Count(), 1u);
  }
  EXPECT_EQ(ReadAll(dest), "from b/same.txt");
}

TEST_F(EditLinks, DropsWithoutAMemoAndNamesWithoutACp932FormAreRefused) {
  const std::string src = Sources("odd names", {"plain.txt"});
  const std::wstring odd = W(src) + L"\\caf\u00e9.txt";
  CloseHandle(CreateFileW(odd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  // The test folders are removed through CP932 names, which cannot reach this file.
  struct TRemove {
    std::wstring file;
    ~TRemove() { DeleteFileW(file.c_str()); }
  } remove{odd};
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";

  // No memo: nothing is offered and nothing goes in, even where the drop reaches the editor
  // (disabled without a memo, it is passed over by the system's drag).
  edit().SetMemo(nullptr);
  EnableWindow(editor(), TRUE);
  Settle();
  bool menu = true;
  EXPECT_EQ(Drop({W(src + "\\plain.txt")}, 0, 0, VK_ESCAPE, &menu), "");
  EXPECT_FALSE(menu);
  EnableWindow(editor(), FALSE);

  // A name the memo cannot hold is told, the others are linked.
  Show({"x"});
  std::string text;
  std::vector<testsupport::MessageBoxInfo> boxes;
  {
    testsupport::MessageBoxAnswerer answerer;
    text = Drop({odd, W(src + "\\plain.txt")}, 0, 0, 'I');
    ASSERT_TRUE(PumpUntil([&] { return answerer.Count() > 0; }, 2000)) << "the box about the name";
    boxes = answerer.Answered();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("caf?.txt"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(text, "file:///" + Blanks(src) + "\\plain.txt\r\nx\r\n");
}

// A memo held for the external editor's result takes no dropped files: the drop says so, offers
// no menu, links nothing and copies nothing into the data folder.
TEST_F(EditLinks, AHeldMemoTakesNoDroppedFiles) {
  const std::string src = Sources("held drop", {"plain.txt"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  Show({"x"});
  scene().host.heldMemo = scene().Memo(0);
  edit().UpdateReadOnly();
  std::vector<testsupport::MessageBoxInfo> boxes;
  bool menu = true;
  std::string text;
  {
    testsupport::MessageBoxAnswerer answerer;
    text = Drop({W(src + "\\plain.txt")}, 0, 0, VK_ESCAPE, &menu);
    ASSERT_TRUE(PumpUntil([&] { return answerer.Count() > 0; }, 2000)) << "the box";
    boxes = answerer.Answered();
  }
  scene().host.heldMemo = nullptr;
  edit().UpdateReadOnly();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, qx::kMemoInAltEditorMessage);
  EXPECT_FALSE(menu);
  EXPECT_EQ(text, "x\r\n");
  EXPECT_FALSE(Exists(data + "files"));
}

TEST_F(EditLinks, CopiesStillPendingAreMadeWhenTheWindowGoesAndFailuresAreTold) {
  const std::string src = Sources("late", {"kept.txt", "gone.txt"});
  Show({"x"});
  ASSERT_TRUE(testsupport::BringToFront(scene().main.Handle())) << "the stand-in in front";
  // Both sources held open by another program: every copy fails and stays queued.
  std::vector<HANDLE> held;
  for (const char* name : {"kept.txt", "gone.txt"}) {
    held.push_back(CreateFileW(W(src + "\\" + name).c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
  }
  Drop({W(src + "\\kept.txt"), W(src + "\\gone.txt")}, 0, 0, 'C');
  // Each tried twice on the queue's timer.
  ASSERT_TRUE(PumpUntil(
      [&] {
        const std::vector<qx::TCopyEntry>& entries = edit().CopyQueue().Entries();
        return entries.size() != 2 ||
               std::all_of(entries.begin(), entries.end(),
                           [](const qx::TCopyEntry& e) { return e.Attempts >= 2; });
      },
      10000))
      << "each copy tried twice";
  EXPECT_EQ(edit().CopyQueue().Entries().size(), 2u) << "retried, not given up yet";
  EXPECT_FALSE(Exists(data + "files\\kept.txt"));
  // One is let go, the other deleted; then the window goes.
  for (HANDLE h : held) CloseHandle(h);
  DeleteFileW(W(src + "\\gone.txt").c_str());
  std::vector<testsupport::MessageBoxInfo> boxes;
  {
    testsupport::MessageBoxAnswerer answerer;
    scene().edit.reset();
    boxes = answerer.Answered();
  }
  EXPECT_EQ(ReadAll(data + "files\\kept.txt"), "late/kept.txt");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            qx::CopyFailedMessage(FullPath(src + "\\gone.txt"), data + "files\\gone.txt"));
}

}  // namespace
}  // namespace edittest
