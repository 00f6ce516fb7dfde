// The link pop-up as a real window: images of every format fitted and placed beside the pointer
// or at the offset from the main window, moved onto the screen, hidden when the pointer leaves,
// cached, dragged, and a file the codec cannot read told once.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../rtl/TestSupport.h"
#include "Capture.h"
#include "ExceptionLog.h"
#include "Input.h"
#include "PopupTestImages.h"
#include "Pump.h"
#include "WindowFinder.h"
#include "app/edit/EditorPopupFrm.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/Files.h"
#include "ui/Form.h"

namespace {

using namespace testsupport;
using popuptest::HalvesPicture;
using popuptest::kBlue;
using popuptest::kGreen;
using popuptest::kRed;
using popuptest::NearColor;
using popuptest::WriteImageFile;
using qx::TPopupImageKind;

struct FakeHost : app::IEditorPopupHost {
  POINT main{100, 80};
  int rowHeight = 16;
  int focusCalls = 0;
  POINT MainWindowTopLeft() override { return main; }
  int EditorRowHeight() override { return rowHeight; }
  void FocusMainWindow() override { ++focusCalls; }
};

RECT WindowRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

class LinkPopupTest : public ::testing::Test {
 protected:
  LinkPopupTest() {
    config.PopupWidth = 300;
    config.PopupHeight = 200;
    config.PopupResizeMethod = 1;
    config.PopupColorMethod = 2;
    config.PopupMaxCache = 30;
    config.AutoPopupLeft = 0;
    config.AutoPopupTop = 300;
    owner.SetPosition(ui::TPosition::poDesigned);
    owner.SetBoundsRect({100, 80, 500, 380});
    owner.CreateForm("メイン", 400, 300);
  }
  ~LinkPopupTest() override { popup.reset(); }

  app::TEditorPopup& Popup() {
    if (!popup) {
      popup = std::make_unique<app::TEditorPopup>(host, config);
      popup->Create(&owner);
    }
    return *popup;
  }
  std::string Write(const std::string& name, TPopupImageKind kind, const qx::TBitmap& picture) {
    const std::string path = dir_ / name;
    EXPECT_TRUE(WriteImageFile(path, kind, picture));
    return path;
  }
  bool Shown() {
    return WaitUntil([&] { return IsWindowVisible(Popup().Handle()) != 0; }, 2000);
  }
  bool Hidden() {
    return WaitUntil([&] { return IsWindowVisible(Popup().Handle()) == 0; }, 2000);
  }
  // The colour shown at a point of the pop-up, read from the screen.
  qx::TColor ShownPixel(int x, int y) {
    const qx::TBitmap shot = CaptureClient(Popup().Handle());
    return shot.Pixel(x, y);
  }

  qx::test::TempDir dir_;
  FakeHost host;
  qx::TConfig config;
  ui::TForm owner{"TQxPopupTestOwner"};
  std::unique_ptr<app::TEditorPopup> popup;
};

TEST_F(LinkPopupTest, EveryFormatFittedAndShownBesideThePointer) {
  SetCursorPos(200, 300);
  for (const auto& k : popuptest::kImageKinds) {
    SCOPED_TRACE(k.ext);
    const std::string file =
        Write(std::string("wide") + k.ext, k.kind, HalvesPicture(600, 200, kRed, kBlue));
    Popup().ShowPopup(file, true);
    ASSERT_TRUE(Shown());
    const RECT r = WindowRect(Popup().Handle());
    EXPECT_EQ(r.left, 220);
    EXPECT_EQ(r.top, 300);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_EQ(Popup().SizeText(), "元サイズ: 600 x 200");
    EXPECT_TRUE(NearColor(ShownPixel(30, 50), kRed, 40));
    EXPECT_TRUE(NearColor(ShownPixel(270, 50), kBlue, 40));
    // Above the other windows, without taking the activation from them.
    EXPECT_NE(GetWindowLongW(Popup().Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_NE(GetForegroundWindow(), Popup().Handle());
  }
  EXPECT_EQ(FindTopLevel(GetCurrentProcessId(), L"TEditorPopup"), Popup().Handle());
}

TEST_F(LinkPopupTest, AThinImageIsShownOneRowHigh) {
  const std::string file =
      Write("thin.jpg", TPopupImageKind::Jpeg, HalvesPicture(1000, 1, kGreen, kGreen));
  ExceptionLog log;
  SetCursorPos(100, 100);
  Popup().ShowPopup(file, true);
  ASSERT_TRUE(Shown());
  const RECT r = WindowRect(Popup().Handle());
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 1);
  ASSERT_TRUE(InputTaken(Popup().Handle())) << "painted";
  EXPECT_TRUE(log.Empty());
}

TEST_F(LinkPopupTest, MovedOntoThePrimaryScreen) {
  const std::string file =
      Write("a.png", TPopupImageKind::Png, HalvesPicture(120, 90, kRed, kBlue));
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  SetCursorPos(w - 5, h - 5);
  Popup().ShowPopup(file, true);
  ASSERT_TRUE(Shown());
  const RECT r = WindowRect(Popup().Handle());
  EXPECT_EQ(r.right, w);
  EXPECT_EQ(r.bottom, h);
  EXPECT_EQ(r.left, w - 120);
  // Auto mode: at the offset from the main window, also moved back onto the screen.
  host.main = {-400, 40};
  Popup().ShowPopup(file, false);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(WindowRect(Popup().Handle()).left, 0);
  EXPECT_EQ(WindowRect(Popup().Handle()).top, 340);
}

TEST_F(LinkPopupTest, MouseModeHidesWhenThePointerLeavesAndAutoModeStays) {
  const std::string file = Write("a.gif", TPopupImageKind::Gif, HalvesPicture(80, 60, kRed, kBlue));
  SetCursorPos(300, 300);
  Popup().ShowPopup(file, true);
  ASSERT_TRUE(Shown());
  // The pop-up looks at the pointer on a timer: one started now for as long fires after it has.
  SetCursorPos(330, 314);  // within two rows across and one down
  ASSERT_TRUE(PumpPastTimer(app::TEditorPopup::kHideIntervalMs));
  EXPECT_TRUE(IsWindowVisible(Popup().Handle()));
  SetCursorPos(300, 320);
  EXPECT_TRUE(Hidden());
  // The same file again is only placed anew, at the pointer.
  const int decoded = Popup().Images().Decoded();
  Popup().ShowPopup(file, true);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(WindowRect(Popup().Handle()).left, 320);
  EXPECT_EQ(Popup().Images().Decoded(), decoded);
  Popup().HidePopup();
  ASSERT_TRUE(Hidden());

  Popup().ShowPopup(file, false);
  ASSERT_TRUE(Shown());
  SetCursorPos(900, 700);
  ASSERT_TRUE(PumpPastTimer(app::TEditorPopup::kHideIntervalMs));
  EXPECT_TRUE(IsWindowVisible(Popup().Handle()));
  // A missing file or another type hides it.
  Popup().ShowPopup(dir_ / "missing.png", false);
  EXPECT_TRUE(Hidden());
  Popup().ShowPopup(file, false);
  ASSERT_TRUE(Shown());
  Popup().ShowPopup(dir_ / "a.jpeg", false);
  EXPECT_TRUE(Hidden());
}

TEST_F(LinkPopupTest, TheCacheKeepsFittedImagesUntilTheRingComesRound) {
  for (int capacity : {2, 3}) {
    SCOPED_TRACE(capacity);
    config.PopupMaxCache = capacity;
    popup.reset();
    const std::string a =
        Write("A.bmp", TPopupImageKind::Bitmap, HalvesPicture(50, 50, kRed, kRed));
    const std::string b =
        Write("B.jpg", TPopupImageKind::Jpeg, HalvesPicture(50, 50, kBlue, kBlue));
    const std::string c = Write("C.png", TPopupImageKind::Png, HalvesPicture(50, 50, kBlue, kBlue));
    SetCursorPos(100, 100);
    for (const std::string& f : {a, b, c}) {
      Popup().ShowPopup(f, true);
      ASSERT_TRUE(Shown());
    }
    // A changes on disk: a cached A shows what was read first.
    Write("A.bmp", TPopupImageKind::Bitmap, HalvesPicture(50, 50, kGreen, kGreen));
    Popup().ShowPopup(a, true);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(NearColor(ShownPixel(25, 25), capacity == 2 ? kGreen : kRed));
  }
  // The setting of a hand-edited file is bounded.
  config.PopupMaxCache = 5000;
  popup.reset();
  EXPECT_EQ(Popup().Images().CacheCapacity(), 100);
}

TEST_F(LinkPopupTest, AnUnreadableImageIsToldOnceAndThePreviousImageKept) {
  const std::string good =
      Write("good.png", TPopupImageKind::Png, HalvesPicture(70, 40, kRed, kBlue));
  const std::string jpeg = popuptest::EncodeJpeg(HalvesPicture(64, 64, kRed, kBlue));
  const std::string bad = dir_ / "cut.jpg";
  qx::WriteFileBytes(bad, jpeg.substr(0, 300));
  ExceptionLog log;
  SetCursorPos(100, 100);
  Popup().ShowPopup(good, true);
  ASSERT_TRUE(Shown());
  // Every mouse move over the link asks again.
  for (int i = 0; i < 3; ++i) {
    Popup().ShowPopup(bad, true);
    EXPECT_TRUE(Hidden());
    DispatchWaiting();  // the failure is told from a posted message
  }
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages()[0].rfind("JPEG エラー #", 0), 0u) << log.Messages()[0];
  EXPECT_EQ(Popup().Images().CurrentFile(), good);
  ASSERT_NE(Popup().Picture(), nullptr);
  EXPECT_EQ(Popup().Picture()->Width(), 70);
  Popup().ShowPopup(good, true);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(NearColor(ShownPixel(10, 20), kRed, 40));
  EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(LinkPopupTest, AutoModeIsDraggedAndLeavesItsOffsetInTheSettings) {
  const std::string file =
      Write("drag.png", TPopupImageKind::Png, HalvesPicture(100, 80, kRed, kBlue));
  Popup().ShowPopup(file, false);
  ASSERT_TRUE(Shown());
  RECT r = WindowRect(Popup().Handle());
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 380);
  ASSERT_TRUE(Drag(Popup().Handle(), {20, 20}, {80, 60}));
  ASSERT_TRUE(WaitUntil([&] { return WindowRect(Popup().Handle()).left == 160; }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return host.focusCalls > 0; }, 2000));
  r = WindowRect(Popup().Handle());
  EXPECT_EQ(r.top, 420);
  EXPECT_EQ(config.AutoPopupLeft, 60);
  EXPECT_EQ(config.AutoPopupTop, 340);
  // The next memo's image comes where the window was left.
  Popup().HidePopup();
  Popup().ShowPopup(file, false);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(WindowRect(Popup().Handle()).left, 160);
  // A right click hides it.
  ASSERT_TRUE(Click(Popup().Handle(), {30, 30}, MouseButton::Right));
  EXPECT_TRUE(Hidden());
}

TEST(ImageFormats, ThePictureOpensEveryFormatThePopupShows) {
  app::RegisterImageFormats();
  for (const char* ext : {"png", "jpg", "gif", "bmp"}) {
    EXPECT_NE(qx::TPicture::FileFormatDescription(ext), "") << ext;
  }
  const qx::test::TempDir dir;
  const std::string file = dir / "picture.jpg";
  ASSERT_TRUE(WriteImageFile(file, TPopupImageKind::Jpeg, HalvesPicture(30, 20, kRed, kBlue)));
  qx::TPicture picture;
  picture.LoadFromFile(file);
  EXPECT_EQ(picture.Width(), 30);
}

}  // namespace
