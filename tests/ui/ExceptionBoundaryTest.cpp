// The window layer's promise: an exception thrown by a message handler is reported through the
// application and the window, the loop and the program go on.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

constexpr UINT kThrowStd = WM_APP + 1;
constexpr UINT kThrowOurs = WM_APP + 2;
constexpr UINT kThrowOther = WM_APP + 3;
constexpr UINT kAnswer = WM_APP + 4;

class ThrowingForm : public ui::TForm {
 public:
  ThrowingForm() : TForm("TQxBoundaryTestForm") {}

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case kThrowStd:
        throw std::runtime_error("standard failure");
      case kThrowOurs:
        throw qx::Exception("リストのインデックスが範囲を超えています");
      case kThrowOther:
        throw 42;
      case kAnswer:
        return 7;
      default:
        return TForm::WndProc(msg, wParam, lParam);
    }
  }
};

TEST(ExceptionBoundary, HandlersThatThrowAreReportedAndTheWindowGoesOn) {
  ui::TApplication& app = ui::TApplication::Instance();
  std::vector<std::string> shown;
  app.OnException = [&](ui::TApplication&, const std::string& message) {
    shown.push_back(message);
  };

  ThrowingForm form;
  form.CreateForm("境界", 200, 100);
  ASSERT_TRUE(form.HandleAllocated());

  // Sent messages run the handler at once; posted ones through the application's loop.
  SendMessageW(form.Handle(), kThrowStd, 0, 0);
  SendMessageW(form.Handle(), kThrowOurs, 0, 0);
  PostMessageW(form.Handle(), kThrowOther, 0, 0);
  app.ProcessMessages();

  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "standard failure");
  EXPECT_EQ(shown[1], "リストのインデックスが範囲を超えています");
  EXPECT_EQ(shown[2], "予期しないエラーが発生しました。");

  // The window still answers and still has its CP932 caption.
  EXPECT_EQ(SendMessageW(form.Handle(), kAnswer, 0, 0), 7);
  EXPECT_EQ(form.Caption(), "境界");

  bool closedEvent = false;
  form.OnClose = [&](ui::TForm&) { closedEvent = true; };
  form.OnCloseQuery = [](ui::TForm&, bool& canClose) { canClose = false; };
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(form.HandleAllocated()) << "a vetoed close must keep the window";
  form.OnCloseQuery = nullptr;
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(closedEvent);
  EXPECT_FALSE(form.HandleAllocated());
  app.OnException = nullptr;
}

}  // namespace
