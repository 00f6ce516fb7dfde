// The harness that every window test stands on, checked against real windows of this process:
// control texts read through a buffer in the control's process, keys and clicks with their key
// state, boxes answered, pixels captured, program folders made and removed.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "Capture.h"
#include "ExceptionLog.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "Pump.h"
#include "RemoteBuffer.h"
#include "WindowFinder.h"
#include "rtl/Files.h"
#include "ui/Application.h"
#include "ui/WinText.h"

namespace {

using namespace testsupport;

// A plain window that records what reaches it and paints its client area in one colour.
struct Recorder {
  std::vector<std::pair<UINT, WPARAM>> keys;  // WM_KEYDOWN with Ctrl state, WM_CHAR
  // Set only at a WM_KEYDOWN for 'A', from GetKeyState as the handler runs, so it shows whether
  // Ctrl was down in the thread's key state when the key was processed, not when it was sent.
  bool ctrlDownAtA = false;
  // Each WM_CHAR appends its UTF-16 unit, so typed text builds up in order and is never cleared.
  std::wstring chars;
  // Client coordinates of each WM_LBUTTONDOWN, in the order they arrive.
  std::vector<POINT> leftClicks;
  // Counts WM_LBUTTONDBLCLK, which windows of this class only get because the class is registered
  // with CS_DBLCLKS.
  int doubleClicks = 0;
  // The pixel test compares captured pixels with this fill, so changing it means changing those
  // expected colours.
  COLORREF fill = RGB(200, 30, 40);
  bool holdCapture = false;  // takes the mouse capture at a press and never lets it go
  bool busy = false;         // posts itself kBusy for each kBusy it handles
};

// A private message in the WM_APP range, so it does not collide with system messages; it keeps the
// queue from emptying.
constexpr UINT kBusy = WM_APP + 1;

// Shared by every window of the class. The Recorder comes from GWLP_USERDATA, which stays zero
// until SetWindowLongPtrW runs after creation, so each case checks r for null to get through
// messages sent during CreateWindowExW.
LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* r = reinterpret_cast<Recorder*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_KEYDOWN:
      // GetKeyState reads the key state as of the message being processed; a negative value means
      // the high bit is set, that is, Ctrl is down.
      if (r && wParam == 'A') r->ctrlDownAtA = GetKeyState(VK_CONTROL) < 0;
      return 0;
    case WM_CHAR:
      if (r) r->chars += static_cast<wchar_t>(wParam);
      return 0;
    case WM_LBUTTONDOWN:
      if (r) r->leftClicks.push_back(POINT{LOWORD(lParam), HIWORD(lParam)});
      // No WM_LBUTTONUP handler releases the capture, so with holdCapture the window keeps it
      // after the button goes up; the drag test needs this.
      if (r && r->holdCapture) SetCapture(hwnd);
      return 0;
    case kBusy:
      // Reposting from the handler keeps one kBusy in the queue for as long as busy is set.
      // Clearing busy lets the last one be handled with nothing after it.
      if (r && r->busy) PostMessageW(hwnd, kBusy, 0, 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (r) ++r->doubleClicks;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // With no Recorder it paints black. The brush is made for each paint and deleted again, so
      // repeated WM_PAINTs do not pile up brushes.
      HBRUSH brush = CreateSolidBrush(r ? r->fill : RGB(0, 0, 0));
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// A window of a thread of its own, as another program's, that records into recorder.
class OtherThreadWindow {
 public:
  // The window is created by the new thread, so only that thread's loop dispatches its messages,
  // as for a window of another program.
  explicit OtherThreadWindow(Recorder& recorder)
      : thread_([this, &recorder] {
          // Uses the class that SupportTest::SetUp registers, so an object of this kind can only
          // be built in a SupportTest after SetUp.
          HWND w = CreateWindowExW(0, L"QxSupportTestWindow", L"別",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 120, 300, 200, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
          // The recorder is attached before window_ is published, so the test only sees the window
          // once its recorder is in place.
          SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&recorder));
          window_ = w;
          MSG msg;
          // IsWindow is checked after each dispatch. WM_CLOSE reaches DefWindowProcW, which
          // destroys the window, and no WM_QUIT is posted, so the loop ends on this check rather
          // than on GetMessageW.
          while (IsWindow(w) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
          }
        }) {
    // Blocks the constructor until the thread has stored the handle, so Window() is usable once
    // construction returns.
    EXPECT_TRUE(WaitUntil([&] { return window_ != nullptr; })) << "the other thread's window";
  }
  ~OtherThreadWindow() { Close(); }
  OtherThreadWindow(const OtherThreadWindow&) = delete;
  OtherThreadWindow& operator=(const OtherThreadWindow&) = delete;
  HWND Window() const { return window_; }
  // Closing twice is harmless: after the join, joinable is false, so the destructor does nothing
  // after an explicit Close.
  void Close() {
    if (!thread_.joinable()) return;
    // Posting lets the window's own thread close it, and join then waits for that thread's loop to
    // end.
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }

 private:
  // Atomic because the window's thread stores it while the constructing thread polls it.
  std::atomic<HWND> window_{nullptr};
  // Declared after window_, so window_ is initialised before the thread that writes it starts.
  std::thread thread_;
};

class SupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration happens once per process. If the first attempt fails, registered stays false
    // and the next test tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSW wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = &RecorderProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
      wc.lpszClassName = L"QxSupportTestWindow";
      registered = RegisterClassW(&wc) != 0;
    }
    window_ = CreateWindowExW(0, L"QxSupportTestWindow", L"支援", WS_OVERLAPPEDWINDOW, 50, 50, 400,
                              300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    // Attached after creation, so messages sent during CreateWindowExW see no recorder. recorder_
    // lives in the fixture as long as the window does.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&recorder_));
    ShowWindow(window_, SW_SHOW);
    // Paints at once, so the window shows its fill before a test clicks it or captures it.
    UpdateWindow(window_);
  }
  // Destroying the parent also destroys the children made by Child.
  void TearDown() override { DestroyWindow(window_); }

  // The id goes in the HMENU parameter, which for a WS_CHILD window is the child's control id.
  HWND Child(const wchar_t* cls, DWORD style, int id, int x, int y, int w, int h) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  }

  Recorder recorder_;
  HWND window_ = nullptr;
};

TEST_F(SupportTest, ControlTextsAreReadThroughABufferInTheControlsProcess) {
  HWND list = Child(WC_LISTVIEWW, LVS_REPORT, 101, 0, 0, 300, 150);
  HWND tabs = Child(WC_TABCONTROLW, 0, 102, 0, 150, 300, 40);
  // A status bar places and sizes itself along the parent's bottom edge, so the zero rectangle
  // given here is not used.
  HWND status = Child(STATUSCLASSNAMEW, 0, 103, 0, 0, 0, 0);
  ASSERT_TRUE(list && tabs && status);
  EXPECT_EQ(FindChild(window_, 102), tabs);
  EXPECT_EQ(FindChildByClass(window_, STATUSCLASSNAMEW), status);

  std::wstring caption = L"タイトル";
  // Fields in LVCOLUMNW order: mask, fmt, cx, pszText. The same struct inserts both columns, at
  // indexes 0 and 1.
  LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, 150, caption.data(), 0, 0, 0, 0, 0, 0, 0};
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
  // Only the first two texts become rows; the third goes into a sub-item.
  std::vector<std::wstring> texts{L"メモ一", L"second", L"2024/01/02 10:00"};
  for (int i = 0; i < 2; ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = texts[i].data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  // LVM_SETITEMTEXTW takes the row from wParam (0 here), and iSubItem picks column 1, so this sets
  // the first row's second column.
  LVITEMW sub{};
  sub.iSubItem = 1;
  sub.pszText = texts[2].data();
  SendMessageW(list, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub));

  EXPECT_EQ(ListViewItemCount(list), 2);
  EXPECT_EQ(ListViewItemText(list, 0), "メモ一");
  EXPECT_EQ(ListViewItemText(list, 1), "second");
  EXPECT_EQ(ListViewItemText(list, 0, 1), "2024/01/02 10:00");
  // Row 5 is past the count of 2, so its text reads empty.
  EXPECT_EQ(ListViewItemText(list, 5), "");
  RECT r0{}, r1{};
  ASSERT_TRUE(ListViewItemRect(list, 0, r0));
  ASSERT_TRUE(ListViewItemRect(list, 1, r1));
  // Report view stacks rows downward, so row 1 starts below row 0.
  EXPECT_GT(r1.top, r0.top);
  // Row 9 does not exist, so reading its rectangle fails.
  EXPECT_FALSE(ListViewItemRect(list, 9, r1));

  std::vector<std::wstring> tabTexts{L"すべて", L"検索 語"};
  for (int i = 0; i < 2; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = tabTexts[i].data();
    SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(TabCount(tabs), 2);
  EXPECT_EQ(TabText(tabs, 0), "すべて");
  EXPECT_EQ(TabText(tabs, 1), "検索 語");
  RECT t0{}, t1{};
  ASSERT_TRUE(TabRect(tabs, 0, t0));
  ASSERT_TRUE(TabRect(tabs, 1, t1));
  // The two pixels allow adjoining tabs to overlap slightly at their edges.
  EXPECT_GE(t1.left, t0.right - 2);

  // Part 0 ends at 120 pixels, and -1 makes part 1 reach the right edge.
  int widths[2] = {120, -1};
  SendMessageW(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(widths));
  SendMessageW(status, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(L"アイテム数: 3/10"));
  EXPECT_EQ(StatusBarText(status, 1), "アイテム数: 3/10");
  // Part 0 was never given text, so it reads empty.
  EXPECT_EQ(StatusBarText(status, 0), "");

  SetWindowTextW(window_, L"表示");
  EXPECT_EQ(TextOf(window_), "表示");
}

TEST_F(SupportTest, KeysCarryTheirModifierStateAndClicksLandOnThePoint) {
  ASSERT_TRUE(BringToFront(window_));
  SetFocus(window_);
  // Passes only if Ctrl is down in the key state when WM_KEYDOWN for 'A' is handled.
  ASSERT_TRUE(Key('A', kCtrl, window_));
  ASSERT_TRUE(WaitUntil([&] { return recorder_.ctrlDownAtA; }, 2000))
      << "Ctrl was not down when the handler read the key state";
  // The second character is outside ASCII, so non-ASCII text must also arrive as WM_CHAR.
  ASSERT_TRUE(TypeText(L"aあ", window_));
  ASSERT_TRUE(WaitUntil([&] { return recorder_.chars.find(L"aあ") != std::wstring::npos; }, 2000));

  // Client coordinates of window_; the recorder must get them back unchanged.
  ASSERT_TRUE(Click(window_, POINT{30, 40}));
  ASSERT_TRUE(WaitUntil([&] { return !recorder_.leftClicks.empty(); }, 2000));
  EXPECT_EQ(recorder_.leftClicks[0].x, 30);
  EXPECT_EQ(recorder_.leftClicks[0].y, 40);
  ASSERT_TRUE(DoubleClick(window_, POINT{60, 70}));
  // A point different from the single click; the count must be exactly one.
  EXPECT_TRUE(WaitUntil([&] { return recorder_.doubleClicks == 1; }, 2000));
}

TEST_F(SupportTest, InputTakenReturnsOnceTheThreadOfTheWindowHandledTheInputAndWhatItPosted) {
  Recorder recorder;
  // The window has its own thread, so its input is handled apart from the test thread.
  OtherThreadWindow thread(recorder);
  const HWND other = thread.Window();
  ASSERT_NE(other, nullptr);
  // The characters come as messages that the keys' translation posts.
  EXPECT_TRUE(TypeText(L"abc", other));
  // Once this returns true, the characters must already be in the recorder, with no further wait.
  EXPECT_TRUE(InputTaken(other));
  EXPECT_EQ(recorder.chars, L"abc");
  EXPECT_TRUE(Click(other, POINT{20, 30}));
  EXPECT_TRUE(InputTaken(other));
  EXPECT_EQ(recorder.leftClicks.size(), 1u);
  thread.Close();
  // Close has destroyed the window and joined its thread, so InputTaken answers false.
  EXPECT_FALSE(InputTaken(other)) << "a window that went";
}

TEST_F(SupportTest, BoxesOfTheOwnThreadAreAnsweredWithTheWantedButton) {
  // Answers the boxes in order, the first with IDNO and the second with IDOK. Each MessageBoxW
  // stays modal on this thread until its box is answered.
  MessageBoxAnswerer answerer(GetCurrentProcessId(), {IDNO, IDOK});
  int answer = MessageBoxW(window_, L"保存しますか?", L"確認", MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(answer, IDNO);
  answer = MessageBoxW(window_, L"終わり", L"情報", MB_OK);
  EXPECT_EQ(answer, IDOK);
  std::vector<MessageBoxInfo> boxes = answerer.Answered();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "確認");
  EXPECT_EQ(boxes[0].text, "保存しますか?");
  EXPECT_EQ(boxes[0].pressed, IDNO);
  EXPECT_EQ(boxes[1].text, "終わり");
}

TEST_F(SupportTest, PixelsAreCapturedAtTheWindowsPlace) {
  ASSERT_TRUE(BringToFront(window_));
  // A child at (100,80), 60 by 40 in window_'s client area; the point (110,90) in the whole
  // capture falls inside it.
  HWND inner = Child(L"QxSupportTestWindow", 0, 104, 100, 80, 60, 40);
  Recorder innerRecorder;
  innerRecorder.fill = RGB(20, 180, 60);
  // The child gets a Recorder of its own, so it paints green while its parent stays red.
  SetWindowLongPtrW(inner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&innerRecorder));
  InvalidateRect(inner, nullptr, TRUE);
  // Waits until neither window has an update region left, so both have painted before the capture.
  ASSERT_TRUE(WaitUntil([&] {
    return !GetUpdateRect(window_, nullptr, FALSE) && !GetUpdateRect(inner, nullptr, FALSE);
  }));

  qx::TBitmap whole = CaptureClient(window_);
  RECT client{};
  GetClientRect(window_, &client);
  // Only the client area is captured, and its rectangle starts at 0,0, so right and bottom are its
  // width and height.
  ASSERT_EQ(whole.Width(), client.right);
  ASSERT_EQ(whole.Height(), client.bottom);
  EXPECT_EQ(whole.Pixel(5, 5), static_cast<qx::TColor>(RGB(200, 30, 40)));
  EXPECT_EQ(whole.Pixel(110, 90), static_cast<qx::TColor>(RGB(20, 180, 60)));

  qx::TBitmap part = CaptureClient(inner);
  ASSERT_EQ(part.Width(), 60);
  ASSERT_EQ(part.Height(), 40);
  EXPECT_EQ(part.Pixel(0, 0), static_cast<qx::TColor>(RGB(20, 180, 60)));
  // (59,39) is the last pixel of a 60 by 40 capture.
  EXPECT_EQ(part.Pixel(59, 39), static_cast<qx::TColor>(RGB(20, 180, 60)));
}

// ---- waits that give up ----------------------------------------------------------------------

// A wait of the harness that gives up fails the test there, naming what it waited for, and the
// input it waited to send does not go.
TEST_F(SupportTest, AClickWhereAnotherWindowIsOnTopFailsAndSendsNothing) {
  ASSERT_TRUE(BringToFront(window_));
  POINT covered{30, 40};
  // The point in screen coordinates, so the cover can be centred on it.
  ClientToScreen(window_, &covered);
  // Another window of the program, always on top, over that point.
  Recorder coverRecorder;
  // A 40 by 40 window centred on the point. Topmost, tool window and no-activate, so it covers the
  // point without taking the focus.
  HWND cover =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"QxSupportTestWindow",
                      L"上", WS_POPUP | WS_VISIBLE, covered.x - 20, covered.y - 20, 40, 40, nullptr,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(cover, nullptr);
  SetWindowLongPtrW(cover, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&coverRecorder));
  // The harness records the failure without throwing; EXPECT_NONFATAL_FAILURE expects exactly one
  // failure whose message holds this text.
  EXPECT_NONFATAL_FAILURE(Click(window_, POINT{30, 40}), "to be on top at the screen point");
  // A click where nothing covers the window comes after anything the first sent.
  ASSERT_TRUE(Click(window_, POINT{200, 150}));
  ASSERT_TRUE(WaitUntil([&] { return !recorder_.leftClicks.empty(); }, 2000))
      << "the click where nothing covers the window";
  // Exactly one click, so the covered click did not go through to window_ either.
  EXPECT_EQ(recorder_.leftClicks.size(), 1u);
  EXPECT_EQ(recorder_.leftClicks[0].x, 200);
  EXPECT_TRUE(coverRecorder.leftClicks.empty()) << "the click went to the window on top";
  DestroyWindow(cover);
}

TEST_F(SupportTest, ADragWhoseWindowKeepsTheMouseCaptureFailsAtItsRelease) {
  // A window of another thread that takes the capture at a press and never lets it go.
  Recorder recorder;
  recorder.holdCapture = true;
  OtherThreadWindow other(recorder);
  ASSERT_NE(other.Window(), nullptr);
  // The press is sent, but the release fails because the other thread's window still holds the
  // capture.
  EXPECT_NONFATAL_FAILURE(Drag(other.Window(), POINT{20, 20}, POINT{120, 80}),
                          "to let the mouse capture go");
  // The press itself reached the window; only the release is reported as failing.
  EXPECT_EQ(recorder.leftClicks.size(), 1u) << "the press reached the window";
}

TEST_F(SupportTest, SettleFailsWhileTheQueueNeverEmpties) {
  // A window that posts itself a message for each it handles.
  recorder_.busy = true;
  // One kBusy starts the chain, and each one handled posts the next.
  PostMessageW(window_, kBusy, 0, 0);
  // A 300 ms settle must give up, with a failure naming the idle pass it waited for.
  EXPECT_NONFATAL_FAILURE(uitest::Settle(300), "waited for an idle pass");
  // Clearing busy ends the chain, so the next Settle can reach idle before TearDown destroys the
  // window.
  recorder_.busy = false;
  uitest::Settle();
}

TEST(ProgramFolderTest, NamesItsDataFolderAndIsRemovedAfterwards) {
  std::string root;
  {
    // The braces bound the folder's lifetime, so its destructor has run before the root is
    // checked.
    ProgramFolder folder;
    root = folder.Root();
    std::string ini;
    ASSERT_TRUE(qx::TryReadFileBytes(folder.Folder() + "DataPath.ini", ini));
    // Every entry maps to the data folder, written without its trailing delimiter and with CRLF
    // line ends.
    EXPECT_EQ(ini,
              "[DataPath]\r\n*=" + qx::ExcludeTrailingPathDelimiter(folder.DataFolder()) + "\r\n");

    FileTree before = ReadFileTree(folder.DataFolder());
    folder.WriteDataFile("メモ.txt", "本文\r\n");
    folder.WriteSettings("[General]\r\n");
    EXPECT_EQ(folder.ReadDataFile("メモ.txt"), std::optional<std::string>("本文\r\n"));
    EXPECT_EQ(folder.ReadDataFile("none.txt"), std::nullopt);
    EXPECT_EQ(folder.DataFiles(), (std::vector<std::string>{"Quirnel.ini", "メモ.txt"}));
    FileTree middle = ReadFileTree(folder.DataFolder());
    // Both files are new since the first read, so both count as changed.
    EXPECT_EQ(ChangedFiles(before, middle), (std::vector<std::string>{"Quirnel.ini", "メモ.txt"}));
    folder.WriteDataFile("メモ.txt", "本文が長くなった\r\n");
    // The longer text changes only the memo, so it alone is reported between the second read and
    // now.
    EXPECT_EQ(ChangedFiles(middle, ReadFileTree(folder.DataFolder())),
              std::vector<std::string>{"メモ.txt"});
    // A file whose name has no CP932 form goes as well.
    const std::wstring odd = ui::ToWide(root) + L"odd";
    ASSERT_TRUE(CreateDirectoryW(odd.c_str(), nullptr));
    HANDLE file = CreateFileW((odd + L"\\caf\u00e9.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }
  // The root is gone once the folder object is destroyed, including the odd subfolder.
  EXPECT_FALSE(qx::DirectoryExists(root));
}

TEST(ExceptionLogTest, RecordsWhatTheApplicationWouldShow) {
  ExceptionLog log;
  // Guarded catches the thrown exception, and the log alive during the call records its message.
  ui::Guarded([] { throw std::runtime_error("壊れた"); });
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"壊れた"});
}

}  // namespace
