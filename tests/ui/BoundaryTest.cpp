// The window layer's promise: an exception thrown by a message handler is reported through the
// application, the message is answered as a refusal, and the window, the loop and the program
// go on, with one error box up at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "ExceptionLog.h"
#include "MessageBoxes.h"
#include "Pump.h"
#include "UiTestSupport.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Boundary.h"
#include "ui/Canvas.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "ui/WinText.h"

namespace {

constexpr UINT kThrowStd = WM_APP + 1;
constexpr UINT kThrowOurs = WM_APP + 2;
constexpr UINT kThrowOther = WM_APP + 3;
constexpr UINT kAnswer = WM_APP + 4;
constexpr UINT kThrowNumbered = WM_APP + 5;

using uitest::App;
using uitest::PumpUntil;
using uitest::Settle;

// A window of the test's thread that tells, at a request from any thread, when the loop running
// on the thread (a box's too) has dispatched every message and paint that waited: the request,
// posted, starts a timer of the window, and a timer's message comes only once nothing else waits.
class LoopProbe {
 public:
  LoopProbe() {
    static const ATOM registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"QxLoopProbe";
      return RegisterClassW(&wc);
    }();
    (void)registered;
    hwnd_ = CreateWindowExW(0, L"QxLoopProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~LoopProbe() { DestroyWindow(hwnd_); }
  LoopProbe(const LoopProbe&) = delete;
  LoopProbe& operator=(const LoopProbe&) = delete;

  // From another thread: true once the loop has come round (false after the time).
  bool CameRound(DWORD timeoutMs = 10000) {
    fired_ = false;
    PostMessageW(hwnd_, kArm, 0, 0);
    const DWORD start = GetTickCount();
    while (!fired_ && GetTickCount() - start < timeoutMs) Sleep(5);
    return fired_;
  }

 private:
  static constexpr UINT kArm = WM_APP + 20;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* probe = reinterpret_cast<LoopProbe*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == kArm) {
      SetTimer(hwnd, 1, USER_TIMER_MINIMUM, nullptr);
      return 0;
    }
    if (msg == WM_TIMER) {
      KillTimer(hwnd, 1);
      if (probe) probe->fired_ = true;
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
  std::atomic<bool> fired_{false};
};

class ThrowingForm : public ui::TForm {
 public:
  explicit ThrowingForm(const char* className = "TQxBoundaryTestForm") : TForm(className) {}
  // A message whose handling throws, besides the fixed ones below.
  UINT throwOn = 0;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (throwOn != 0 && msg == throwOn) throw std::runtime_error("handler failed");
    switch (msg) {
      case kThrowStd:
        throw std::runtime_error("standard failure");
      case kThrowOurs:
        throw qx::Exception("リストのインデックスが範囲を超えています");
      case kThrowOther:
        throw 42;
      case kThrowNumbered:
        throw qx::Exception(qx::Format("失敗 %d", static_cast<int>(wParam)));
      case kAnswer:
        return 7;
      default:
        return TForm::WndProc(msg, wParam, lParam);
    }
  }
};

TEST(ExceptionBoundary, HandlersThatThrowAreReportedAndTheWindowGoesOn) {
  testsupport::ExceptionLog reports;
  ThrowingForm form;
  form.CreateForm("境界", 200, 100);
  ASSERT_TRUE(form.HandleAllocated());

  // Sent messages run the handler at once; posted ones through the application's loop.
  SendMessageW(form.Handle(), kThrowStd, 0, 0);
  SendMessageW(form.Handle(), kThrowOurs, 0, 0);
  PostMessageW(form.Handle(), kThrowOther, 0, 0);
  App().ProcessMessages();

  ASSERT_EQ(reports.Messages().size(), 3u);
  EXPECT_EQ(reports.Messages()[0], "standard failure");
  EXPECT_EQ(reports.Messages()[1], "リストのインデックスが範囲を超えています");
  EXPECT_EQ(reports.Messages()[2], "予期しないエラーが発生しました。");

  // The window still answers and still has its CP932 caption.
  EXPECT_EQ(SendMessageW(form.Handle(), kAnswer, 0, 0), 7);
  EXPECT_EQ(form.Caption(), "境界");

  bool closedEvent = false;
  form.OnClose = [&](ui::TForm&, ui::TCloseAction& action) {
    closedEvent = true;
    action = ui::TCloseAction::caFree;
  };
  form.OnCloseQuery = [](ui::TForm&, bool& canClose) { canClose = false; };
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(form.HandleAllocated()) << "a vetoed close must keep the window";
  EXPECT_FALSE(closedEvent);
  form.OnCloseQuery = nullptr;
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(closedEvent);
  EXPECT_TRUE(PumpUntil([&] { return !form.HandleAllocated(); }))
      << "a form closed with caFree is destroyed once the message is done";
}

TEST(ExceptionBoundary, AFailedHandlerAnswersAsARefusal) {
  testsupport::ExceptionLog reports;
  ThrowingForm form;
  form.CreateForm("境界", 200, 100);
  form.Show();
  const NMHDR nm{form.Handle(), 1, 0};
  struct Case {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT expected;
  };
  const Case cases[] = {
      {"WM_CLOSE: the window stays", WM_CLOSE, 0, 0, 0},
      {"WM_QUERYENDSESSION: the session may end", WM_QUERYENDSESSION, 0, 0, TRUE},
      {"WM_NOTIFY", WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&nm), 0},
      {"WM_COMMAND", WM_COMMAND, MAKEWPARAM(5, 0), 0, 0},
      {"anything else: the default procedure's answer", WM_GETTEXTLENGTH, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.throwOn = c.msg;
    const size_t before = reports.Messages().size();
    EXPECT_EQ(SendMessageW(form.Handle(), c.msg, c.wParam, c.lParam), c.expected);
    EXPECT_EQ(reports.Messages().size(), before + 1);
    EXPECT_TRUE(IsWindow(form.Handle()));
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
  }

  // A failed paint leaves the window validated: it is reported once, not at every repaint.
  form.throwOn = WM_PAINT;
  const size_t before = reports.Messages().size();
  InvalidateRect(form.Handle(), nullptr, TRUE);
  UpdateWindow(form.Handle());
  EXPECT_FALSE(GetUpdateRect(form.Handle(), nullptr, FALSE));
  Settle();
  EXPECT_EQ(reports.Messages().size(), before + 1);
}

TEST(ExceptionBoundary, AFailedCreationMakesNoWindow) {
  testsupport::ExceptionLog reports;
  struct Case {
    const char* className;
    UINT msg;
  };
  for (const Case& c :
       {Case{"TQxFailsInNcCreate", WM_NCCREATE}, Case{"TQxFailsInCreate", WM_CREATE}}) {
    SCOPED_TRACE(c.className);
    ThrowingForm form(c.className);
    form.throwOn = c.msg;
    bool destroyed = false;
    form.OnDestroy = [&](ui::TForm&) { destroyed = true; };
    EXPECT_THROW(form.CreateForm("作れない", 100, 100), qx::Exception);
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_EQ(FindWindowW(ui::ToWide(c.className).c_str(), nullptr), nullptr);
    EXPECT_EQ(reports.Messages().size(), 1u);
    reports.Clear();
  }
}

TEST(ExceptionBoundary, ThrowingCloseQueryKeepsTheWindow) {
  testsupport::ExceptionLog reports;
  ThrowingForm form;
  form.CreateForm("閉じない", 200, 100);
  form.SetMainForm(true);
  form.Show();
  form.OnCloseQuery = [](ui::TForm&, bool&) { throw qx::Exception("保存できません"); };
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  Settle();
  EXPECT_TRUE(IsWindow(form.Handle())) << "the failed close query must not destroy the window";
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_FALSE(App().Terminated()) << "nor end the program, even for the main form";
  EXPECT_EQ(reports.Messages(), std::vector<std::string>{"保存できません"});
  form.SetMainForm(false);
}

TEST(ExceptionBoundary, ThrowingPaintShowsOneBox) {
  // A paint handler that fails inside the paint scope, and a window procedure that fails on
  // WM_PAINT before it began painting (the window still invalid when the box comes up).
  for (bool beforePainting : {false, true}) {
    SCOPED_TRACE(beforePainting ? "before painting" : "inside the paint scope");
    // A box is answered once the loop under it has dispatched what waited, the window's paint
    // among it: a failed paint repeated there would stack a second box.
    LoopProbe probe;
    testsupport::MessageBoxAnswerer boxes(
        GetCurrentProcessId(), {IDOK},
        [&](const testsupport::MessageBoxInfo&, size_t) { probe.CameRound(); });
    ThrowingForm form(beforePainting ? "TQxPaintFailsEarly" : "TQxPaintFails");
    if (beforePainting)
      form.throwOn = WM_PAINT;
    else
      form.OnPaint = [](ui::TWinControl&, ui::TCanvas&) { throw qx::Exception("描画できません"); };
    form.CreateForm("描画", 200, 100);
    form.Show();
    UpdateWindow(form.Handle());
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count() > 0 && !ui::ErrorBoxUp(); }))
        << "the error box shown and answered";
    Settle();
    EXPECT_EQ(boxes.MostAtOnce(), 1u) << "error boxes were stacked";
    EXPECT_EQ(boxes.Count(), 1u) << "the failed paint was repeated";
    ASSERT_FALSE(boxes.Answered().empty());
    EXPECT_EQ(boxes.Answered()[0].text, beforePainting ? "handler failed" : "描画できません");
  }
}

TEST(ExceptionBoundary, ReportsWhileABoxIsUpAreShownOnceAfterIt) {
  ThrowingForm form;
  form.CreateForm("報告", 200, 100);
  const HWND hwnd = form.Handle();
  // While the first box is up, three more handlers fail inside its message loop.
  testsupport::MessageBoxAnswerer boxes(
      GetCurrentProcessId(), {IDOK}, [hwnd](const testsupport::MessageBoxInfo&, size_t number) {
        if (number != 0) return;
        for (WPARAM n = 1; n <= 3; ++n) {
          DWORD_PTR result;
          SendMessageTimeoutW(hwnd, kThrowNumbered, n, 0, SMTO_NORMAL, 2000, &result);
        }
      });
  const int heldBefore = ui::HeldErrorReports();
  PostMessageW(hwnd, kThrowNumbered, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return boxes.Count() >= 2 && !ui::ErrorBoxUp(); }))
      << "both error boxes shown and answered; answered " << boxes.Count();
  Settle();
  std::vector<std::string> texts;
  for (const auto& box : boxes.Answered()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"失敗 0", "失敗 3"}));
  EXPECT_EQ(boxes.MostAtOnce(), 1u);
  EXPECT_EQ(ui::HeldErrorReports() - heldBefore, 3);
}

// Inside a TNoBoxScope nothing waits for an answer: a failed handler's report, a message and a
// question, the file and colour dialogs and a modal form each come back at once, taken as
// answered the way that changes nothing, and no window shows. Once the scope has gone a box
// shows again.
TEST(NoBoxScope, NothingWaitsForAnAnswerInsideItAndBoxesShowAgainAfter) {
  testsupport::MessageBoxAnswerer boxes(GetCurrentProcessId(), {IDCANCEL, IDNO, IDOK});
  ThrowingForm form;
  form.CreateForm("報告", 200, 100);
  ui::TForm modal("TQxNoBoxModalForm");
  modal.CreateForm("モーダル", 200, 100);
  {
    ui::TNoBoxScope outer;
    ui::TNoBoxScope inner;
  }
  EXPECT_FALSE(ui::BoxesHeldBack()) << "a scope outlived its end";
  {
    ui::TNoBoxScope quiet;
    EXPECT_TRUE(ui::BoxesHeldBack());
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutW(form.Handle(), kThrowOurs, 0, 0, SMTO_NORMAL, 10000, &result));
    ui::ShowErrorBox("表示されない報告");
    EXPECT_EQ(ui::MessageDlg("お知らせ", ui::TMsgDlgType::mtInformation, false),
              ui::TModalResult::mrOk);
    EXPECT_EQ(ui::MessageDlg("消しますか？", ui::TMsgDlgType::mtConfirmation, true),
              ui::TModalResult::mrNo);
    ui::TOpenDialog open;
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.LastError(), 0u);
    ui::TColorDialog color;
    color.Color = qx::RGBToColor(10, 20, 30);
    EXPECT_FALSE(color.Execute());
    EXPECT_EQ(color.Color, qx::RGBToColor(10, 20, 30));
    // Were the form shown, its loop would end here with OK.
    App().Post([&] { modal.SetModalResult(ui::TModalResult::mrOk); });
    EXPECT_EQ(modal.ShowModal(), ui::TModalResult::mrCancel);
    EXPECT_FALSE(IsWindowVisible(modal.Handle()));
    Settle();
  }
  EXPECT_FALSE(ui::BoxesHeldBack());
  EXPECT_EQ(boxes.Count(), 0u) << boxes.Answered()[0].text;
  EXPECT_EQ(boxes.MostAtOnce(), 0u);
  ui::ShowErrorBox("後の報告");
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Answered()[0].text, "後の報告");
}

TEST(ExceptionBoundary, TimersAndCallbacksRunInsideTheBoundary) {
  testsupport::ExceptionLog reports;
  ui::TTimer timer;
  int fired = 0;
  timer.OnTimer = [&](ui::TTimer&) {
    if (++fired <= 2) throw qx::Exception(qx::Format("タイマー %d", fired));
  };
  timer.SetInterval(20);
  timer.SetEnabled(true);
  EXPECT_TRUE(PumpUntil([&] { return fired >= 4; })) << "a timer whose handler failed goes on";
  timer.SetEnabled(false);
  const int stoppedAt = fired;
  // A message of the timer that was due already would come before one of a timer started now.
  ASSERT_TRUE(testsupport::PumpPastTimer(20));
  EXPECT_EQ(fired, stoppedAt) << "a disabled timer fires no more";
  EXPECT_EQ(reports.Messages(), (std::vector<std::string>{"タイマー 1", "タイマー 2"}));

  reports.Clear();
  EXPECT_EQ(ui::GuardedCallback(7, []() -> int { throw 1; }), 7);
  EXPECT_EQ(ui::GuardedCallback(0, [] { return 5; }), 5);
  ui::Guarded([] { throw std::runtime_error("guarded"); });
  EXPECT_EQ(reports.Messages(),
            (std::vector<std::string>{"予期しないエラーが発生しました。", "guarded"}));
}

}  // namespace
