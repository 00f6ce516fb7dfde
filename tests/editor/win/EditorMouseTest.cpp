// The mouse, the clipboard and the pop-up menu of the editor control, through SendInput and the
// system's clipboard, as a user and other programs reach them.
#include <atomic>
#include <cstring>
#include <thread>

#include "EditorTestSupport.h"
#include "editor/EditorResources.h"
#include "editor/win/EditorPopupMenu.h"
#include "ui/Cursors.h"

using namespace edtest;
using qx::editor::TSelectionMode;

namespace {

std::pair<int32_t, int32_t> Sel(HWND ed) {
  int32_t s = -1, e = -1;
  SendMessageW(ed, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return {s, e};
}

// ---- the clipboard as another program sees it ----

// The clipboard holding one block of text, its terminating NUL included.
void PutClipboardBlock(UINT format, const void* data, size_t bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(h), data, bytes);
  GlobalUnlock(h);
  SetClipboardData(format, h);
  CloseClipboard();
}

void PutClipboard(const std::wstring& text) {
  PutClipboardBlock(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// Text of a program that writes code-page bytes only.
void PutAnsiClipboard(const std::string& bytes) {
  PutClipboardBlock(CF_TEXT, bytes.c_str(), bytes.size() + 1);
}

std::wstring ClipboardText() {
  if (!OpenClipboard(nullptr)) return L"<not open>";
  std::wstring text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

bool ClipboardHasBox() {
  std::wstring name(qx::editor::EditorBoxFormatName,
                    qx::editor::EditorBoxFormatName + strlen(qx::editor::EditorBoxFormatName));
  return IsClipboardFormatAvailable(RegisterClipboardFormatW(name.c_str()));
}

// Another program's window holding the clipboard open until the holder ends.
class ClipboardHolder {
 public:
  ClipboardHolder() {
    thread_ = std::thread([this] {
      HWND w = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               nullptr, nullptr);
      open_ = OpenClipboard(w) != FALSE;
      opened_ = true;
      while (!release_) Sleep(5);
      if (open_) CloseClipboard();
      DestroyWindow(w);
    });
    while (!opened_) Sleep(5);
  }
  ~ClipboardHolder() {
    release_ = true;
    thread_.join();
  }
  bool Open() const { return open_; }

 private:
  std::thread thread_;
  std::atomic<bool> opened_{false}, release_{false}, open_{false};
};

TEST(EditorClipboard, CutAndPasteChangeNothingWhileAnotherProgramHoldsTheClipboard) {
  EditorForm<> f;
  HWND ed = f.Ed();
  PutClipboard(L"keep");
  f.SetText("abcdef");
  SendMessageW(ed, EM_SETSEL, 1, 3);
  {
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Open());
    SendMessageW(ed, WM_CUT, 0, 0);
    EXPECT_EQ(f.Text(), "abcdef");
    testsupport::Key('X', testsupport::kCtrl);
    Pump();
    EXPECT_EQ(f.Text(), "abcdef");
    EXPECT_TRUE(f.Model().Selected());
    SendMessageW(ed, WM_PASTE, 0, 0);
    testsupport::Key('V', testsupport::kCtrl);
    testsupport::Key('B', testsupport::kCtrl);
    Pump();
    EXPECT_EQ(f.Text(), "abcdef");
    EXPECT_TRUE(f.Model().Selected());
  }
  EXPECT_EQ(ClipboardText(), L"keep");
  // Released: the same keys work, and the text went through the clipboard whole.
  testsupport::Key('X', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() == "adef"; })) << "the cut; the text is " << f.Text();
  EXPECT_EQ(ClipboardText(), L"bc");
  PutClipboard(L"日本ｶﾅ");
  testsupport::Key('V', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() != "adef"; }))
      << "the paste; the text is " << f.Text();
  EXPECT_EQ(f.Text(), "a日本ｶﾅdef");
  // A copy in plain text puts both forms of text and no box.
  SendMessageW(ed, EM_SETSEL, 1, 7);
  SendMessageW(ed, WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), L"日本ｶﾅ");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(ClipboardHasBox());
  // Another program's text as code-page bytes only comes in as the same characters.
  PutAnsiClipboard("表ｶﾅ");
  SendMessageW(ed, EM_SETSEL, 0, 0);
  SendMessageW(ed, WM_PASTE, 0, 0);
  EXPECT_EQ(f.Text(), "表ｶﾅa日本ｶﾅdef");
}

TEST(EditorClipboard, ABoxGoesOutAndComesBackAsABlock) {
  EditorForm<> f;
  f.SetText("abcdef\r\nab\r\nabcdef\r\nxy");
  testsupport::Key(VK_HOME, testsupport::kCtrl);
  testsupport::Key(VK_RIGHT);
  // Ctrl+K: the box selection mode of the pop-up menu.
  testsupport::Key('K', testsupport::kCtrl);
  Pump();
  ASSERT_EQ(f.Model().SelectionMode(), TSelectionMode::Box);
  testsupport::Key(VK_DOWN, testsupport::kShift);
  testsupport::Key(VK_RIGHT, testsupport::kShift);
  testsupport::Key(VK_RIGHT, testsupport::kShift);
  testsupport::Key(VK_RIGHT, testsupport::kShift);
  testsupport::Key('C', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([] { return ClipboardHasBox(); })) << "a box on the clipboard";
  EXPECT_EQ(ClipboardText(), L"bcd\r\nb\r\n");
  // Pasted at column 4 of row 2: the rows below take the block's lines, filled with spaces.
  SendMessageW(f.Ed(), EM_SETSEL, 16, 16);
  SendMessageW(f.Ed(), WM_PASTE, 0, 0);
  EXPECT_EQ(f.Text(), "abcdef\r\nab\r\nabcdbcdef\r\nxy  b\r\n");
  EXPECT_EQ(f.Model().Store().UndoObj().UndoCount(), 1);
  // Ctrl+B pastes plain text as a block too.
  PutClipboard(L"1\r\n2");
  f.SetText("abc\r\ndef");
  SendMessageW(f.Ed(), EM_SETSEL, 1, 1);
  testsupport::Key('B', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() != "abc\r\ndef"; }))
      << "the box paste; the text is " << f.Text();
  EXPECT_EQ(f.Text(), "a1bc\r\nd2ef\r\n");
}

// ---- the mouse ----

TEST(EditorMouse, ClickDragShiftClickAndRows) {
  EditorForm<> f;
  HWND ed = f.Ed();
  f.SetText("abcdef\r\nghijkl\r\nmnopqr");
  testsupport::Click(ed, f.Cell(1, 2));
  ASSERT_TRUE(PumpUntil([&] { return f.Caret() == std::make_pair(1, 2); }))
      << "the caret at the click (1, 2); it is at (" << f.Caret().first << ", " << f.Caret().second
      << ")";
  EXPECT_FALSE(f.Model().Selected());
  // A drag selects from the press to the release, holding the capture meanwhile.
  MouseDown(ed, f.Cell(0, 1));
  MouseMove(ed, f.Cell(0, 3));
  EXPECT_EQ(GetCapture(), ed);
  MouseMove(ed, f.Cell(1, 4));
  MouseUp();
  EXPECT_EQ(Sel(ed), std::make_pair(1, 12));
  EXPECT_EQ(GetCapture(), nullptr);
  // Shift+click moves the selection's far end.
  testsupport::KeyDown(VK_SHIFT);
  testsupport::Click(ed, f.Cell(2, 2));
  testsupport::KeyUp(VK_SHIFT);
  ASSERT_TRUE(PumpUntil([&] { return Sel(ed).second == 18; }))
      << "the selection's end at the Shift+click";
  EXPECT_EQ(Sel(ed), std::make_pair(1, 18));
  // A click in the left bars selects the whole row, its line break too; a drag there more rows.
  testsupport::Click(ed, {4, f.CellCentre(1, 0).y});
  ASSERT_TRUE(PumpUntil([&] { return f.Model().Selected(); }))
      << "a row selected by the click in the left bars";
  EXPECT_EQ(Sel(ed), std::make_pair(8, 16));
  Drag(ed, {4, f.CellCentre(0, 0).y}, {4, f.CellCentre(1, 0).y});
  EXPECT_EQ(Sel(ed), std::make_pair(0, 16));
}

TEST(EditorMouse, TheCursorFollowsTheAreaUnderTheMouse) {
  EditorForm<> f;
  f.SetText("abcdef");
  // Over the left bars the program's own right arrow, over the text the I-beam.
  MouseMove(f.Ed(), {4, f.CellCentre(0, 0).y});
  MouseMove(f.Ed(), {5, f.CellCentre(0, 0).y});
  HCURSOR arrow = LoadCursorW(GetModuleHandleW(nullptr), L"RightArrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(GetCursor(), ui::CursorHandle(qx::editor::crRightArrow));
  EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  MouseMove(f.Ed(), f.CellCentre(0, 3));
  MouseMove(f.Ed(), f.CellCentre(0, 4));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
}

TEST(EditorMouse, DraggingTheSelectionMovesItAndCtrlCopiesIt) {
  EditorForm<> f;
  HWND ed = f.Ed();
  f.SetText("abcdefgh");
  SendMessageW(ed, EM_SETSEL, 1, 3);
  // The capture is held from the press on the selection to the release.
  MouseDown(ed, f.CellCentre(0, 1));
  EXPECT_EQ(GetCapture(), ed);
  MouseMove(ed, f.CellCentre(0, 4));
  EXPECT_EQ(GetCapture(), ed);
  MouseMove(ed, f.Cell(0, 6));
  SendMessageW(ed, WM_CHAR, 'x', 1);  // no typing into a drag
  MouseUp();
  EXPECT_EQ(f.Text(), "adefbcgh");
  EXPECT_EQ(GetCapture(), nullptr);
  // With Ctrl held at the release the text is copied.
  SendMessageW(ed, EM_SETSEL, 0, 2);
  MouseDown(ed, f.CellCentre(0, 0));
  MouseMove(ed, f.CellCentre(0, 3));
  MouseMove(ed, f.Cell(0, 8));
  testsupport::KeyDown(VK_CONTROL);
  Pump();
  MouseUp();
  testsupport::KeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(f.Text(), "adefbcghad");
  // Released outside the window: the drag ends without a drop and keys work again. (The press
  // is elsewhere than the last one, so it is no double click.)
  SendMessageW(ed, EM_SETSEL, 1, 3);
  MouseDown(ed, f.CellCentre(0, 2));
  EXPECT_EQ(f.Model().DragState(), qx::editor::TDragState::Pending);
  MouseMove(ed, f.CellCentre(0, 3));
  MouseMove(f.form.Handle(), {2, 2});
  MouseUp();
  EXPECT_EQ(f.Text(), "adefbcghad");
  EXPECT_FALSE(f.Model().Selected());
  EXPECT_FALSE(f.Model().ButtonHeld());
  SendMessageW(ed, WM_CHAR, 'z', 1);
  EXPECT_NE(f.Text().find('z'), std::string::npos);
  // So does a release on the window's border, outside its client area (pressed elsewhere again).
  const std::string before = f.Text();
  RECT client{};
  GetClientRect(ed, &client);
  RECT outer{};
  GetWindowRect(ed, &outer);
  ASSERT_GT(outer.right - outer.left, client.right + 1) << "the editor has a border";
  SendMessageW(ed, EM_SETSEL, 1, 3);
  MouseDown(ed, f.CellCentre(0, 1));
  MouseMove(ed, f.CellCentre(0, 4));
  MouseMove(ed, {client.right + 1, f.CellCentre(0, 0).y});
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(ed, &at);
  ASSERT_GE(at.x, client.right);
  ASSERT_LT(at.x, client.right + (outer.right - outer.left - client.right) / 2);
  MouseUp();
  EXPECT_EQ(f.Text(), before);
  EXPECT_FALSE(f.Model().Selected());
  // Escape during a drag cancels it.
  f.SetText("abcdefgh");
  SendMessageW(ed, EM_SETSEL, 1, 3);
  MouseDown(ed, f.CellCentre(0, 1));
  MouseMove(ed, f.CellCentre(0, 5));
  testsupport::Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(f.Model().DragState(), qx::editor::TDragState::None);
  MouseUp();
  EXPECT_EQ(f.Text(), "abcdefgh");
}

// ---- the pop-up menu ----

struct MenuItemInfo {
  std::wstring text;
  bool enabled, checked;
};

std::vector<MenuItemInfo> Items(HMENU menu) {
  std::vector<MenuItemInfo> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
    mii.dwTypeData = text;
    mii.cch = 127;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii);
    items.push_back({(mii.fType & MFT_SEPARATOR) ? L"-" : text, !(mii.fState & MFS_DISABLED),
                     (mii.fState & MFS_CHECKED) != 0});
  }
  return items;
}

TEST(EditorPopupMenu, ItemsShortcutsAndStates) {
  EditorForm<> f;
  f.SetText("abc\r\ndef");
  auto* menu = f.editor.EditorPopupMenu();
  ASSERT_NE(menu, nullptr);
  menu->UpdateItems();
  menu->Items().Refresh();
  const std::vector<MenuItemInfo> items = Items(menu->Handle());
  const std::vector<std::wstring> texts = {L"マーク設定",
                                           L"マークジャンプ",
                                           L"-",
                                           L"元に戻す(&U)\tCtrl+Z",
                                           L"やり直し(&R)\tCtrl+A",
                                           L"-",
                                           L"切り取り(&T)\tCtrl+X",
                                           L"コピー(&C)\tCtrl+C",
                                           L"貼り付け(&P)\tCtrl+V",
                                           L"Box貼り付け(&B)\tCtrl+B",
                                           L"削除(&D)",
                                           L"-",
                                           L"すべて選択(&A)",
                                           L"-",
                                           L"Box選択モード(&K)\tCtrl+K"};
  ASSERT_EQ(items.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(items[i].text, texts[i]) << i;
  HMENU marks = GetSubMenu(menu->Handle(), 0);
  const std::vector<MenuItemInfo> digits = Items(marks);
  ASSERT_EQ(digits.size(), 10u);
  EXPECT_EQ(digits[3].text, L"3\tShift+Ctrl+3");
  EXPECT_EQ(Items(GetSubMenu(menu->Handle(), 1))[7].text, L"7\tCtrl+7");

  // States of a read-only editor with a selection: copy, select all and the marks only.
  PutClipboard(L"text");
  SendMessageW(f.Ed(), EM_SETSEL, 0, 2);
  SendMessageW(f.Ed(), WM_CHAR, 'x', 1);
  SendMessageW(f.Ed(), EM_SETSEL, 0, 2);
  SendMessageW(f.Ed(), EM_SETREADONLY, TRUE, 0);
  menu->UpdateItems();
  menu->Items().Refresh();
  std::vector<MenuItemInfo> ro = Items(menu->Handle());
  EXPECT_TRUE(ro[0].enabled);
  EXPECT_FALSE(ro[3].enabled);   // undo
  EXPECT_FALSE(ro[6].enabled);   // cut
  EXPECT_TRUE(ro[7].enabled);    // copy
  EXPECT_FALSE(ro[8].enabled);   // paste
  EXPECT_FALSE(ro[9].enabled);   // box paste
  EXPECT_FALSE(ro[10].enabled);  // delete
  EXPECT_TRUE(ro[12].enabled);   // select all
  EXPECT_TRUE(ro[14].enabled);   // box mode
  SendMessageW(f.Ed(), EM_SETREADONLY, FALSE, 0);
  menu->UpdateItems();
  menu->Items().Refresh();
  std::vector<MenuItemInfo> rw = Items(menu->Handle());
  for (int i : {3, 6, 7, 8, 9, 10, 12}) EXPECT_TRUE(rw[static_cast<size_t>(i)].enabled) << i;
  EXPECT_FALSE(rw[4].enabled);  // nothing to redo

  // The mark shortcuts: Shift+Ctrl+3 sets mark 3 on the caret's row and checks its items.
  SendMessageW(f.Ed(), EM_SETSEL, 6, 6);
  testsupport::Key('3', testsupport::kCtrl | testsupport::kShift);
  ASSERT_TRUE(PumpUntil([&] { return f.Model().Store().GetRowMarks(1) != 0; }))
      << "mark 3 on the row";
  EXPECT_EQ(f.Model().Store().GetRowMarks(1), 1 << 3);
  menu->UpdateItems();
  menu->Items().Refresh();
  EXPECT_TRUE(Items(GetSubMenu(menu->Handle(), 0))[3].checked);
  EXPECT_TRUE(Items(GetSubMenu(menu->Handle(), 1))[3].checked);
  EXPECT_FALSE(Items(GetSubMenu(menu->Handle(), 1))[4].checked);
  SendMessageW(f.Ed(), EM_SETSEL, 0, 0);
  testsupport::Key('3', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return f.Caret().first == 1; }))
      << "the jump to mark 3 on row 1; the caret is on row " << f.Caret().first;
  // Ctrl+Z undoes and Ctrl+A redoes.
  testsupport::Key('Z', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() == "abc\r\ndef"; }))
      << "the undo; the text is " << f.Text();
  testsupport::Key('A', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() == "xc\r\ndef"; }))
      << "the redo; the text is " << f.Text();
}

std::vector<MenuItemInfo> shownMenu;

// While the menu is up: read it, then choose "すべて選択" by its access key.
void CALLBACK ReadMenuAndChoose(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND menuWindow = FindWindowW(L"#32768", nullptr);
  if (HMENU m = menuWindow ? reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0))
                           : nullptr)
    shownMenu = Items(m);
  testsupport::Key('A');
}

TEST(EditorPopupMenu, ARightClickShowsItAndAnItemRuns) {
  EditorForm<> f;
  f.SetText("abc\r\ndef");
  shownMenu.clear();
  SetTimer(nullptr, 0, 100, &ReadMenuAndChoose);
  testsupport::Click(f.Ed(), f.CellCentre(0, 1), testsupport::MouseButton::Right);
  ASSERT_TRUE(PumpUntil([&] { return f.Model().Selected(); }, 3000))
      << "the word selected by the right click";
  EXPECT_EQ(Sel(f.Ed()), std::make_pair(0, 8));
  ASSERT_EQ(shownMenu.size(), 15u);
  EXPECT_EQ(shownMenu[12].text, L"すべて選択(&A)");
}

}  // namespace
