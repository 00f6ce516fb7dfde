/*
 * Previews an image file in a borderless, topmost window that is shown without taking activation.
 * ShowPopup sets the mode and calls ShowImage, which asks the image cache for a fitted selection.
 * A failure hides the window and posts the error, while success resizes, places and shows the
 * window through PopupTimerTimer. In mouse mode the hide timer then compares the pointer with
 * where the window appeared. In auto mode a left-button drag writes the window's new offset from
 * the main window into the shared settings.
 */
#include "app/edit/EditorPopupFrm.h"

#include <exception>

#include "app/core/edit/PopupFitting.h"
#include "image-codecs/gif/win/GIFWin.h"
#include "image-codecs/jpeg/JPEGImage.h"
#include "image-codecs/png/pngimage.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Boundary.h"

namespace app {

namespace {

constexpr char kPopupClass[] = "TEditorPopup";

}  // namespace

// This must run before any PNG, JPEG or GIF file is loaded into the picture.
void RegisterImageFormats() {
  qx::RegisterPNGObject();
  qx::RegisterJPEGImage();
  qx::gif::RegisterGIFImage();
}

TEditorPopup::TEditorPopup(IEditorPopupHost& host, qx::TConfig& config)
    : TForm(kPopupClass), host_(host), config_(config), images_(config.PopupMaxCache) {
  SetBorderStyle(ui::TBorderStyle::bsNone);
  SetPosition(ui::TPosition::poDesigned);
  hideTimer_.SetInterval(kHideIntervalMs);
  hideTimer_.OnTimer = [this](ui::TTimer&) { HideTimerTimer(); };
  image_.SetAutoSize(true);
  image_.OnMouseDown = [this](ui::TWinControl&, ui::TMouseButton button, ui::TShiftState, int,
                              int) { ImageMouseDown(button); };
  image_.OnMouseUp = [this](ui::TWinControl&, ui::TMouseButton button, ui::TShiftState, int, int) {
    ImageMouseUp(button);
  };
  // A close only hides the window, so the window and its cache outlive it. The timer stops so that
  // a hidden window no longer checks the pointer.
  OnClose = [this](ui::TForm&, ui::TCloseAction& action) {
    action = ui::TCloseAction::caHide;
    hideTimer_.SetEnabled(false);
  };
}

TEditorPopup::~TEditorPopup() {
  // The timer is stopped before the handle is destroyed, so its handler cannot run on a window
  // that is being torn down.
  hideTimer_.SetEnabled(false);
  DestroyHandle();
}

// Create must come before the first ShowImage, because the image and the label need the form's
// handle as their parent. The 100 x 100 size is only a start; UpdateImage resizes the window to
// the picture.
void TEditorPopup::Create(ui::TWinControl* owner) {
  SetOwnerForm(owner);
  CreateForm("", 100, 100);
  SetTopMost(true);
  image_.SetBounds(0, 0, 100, 100);
  image_.Create(*this);
  sizeLabel_.SetColor(qx::clBlack);
  ui::TFont limeText = Font();
  limeText.SetColor(qx::RGBToColor(0, 255, 0));  // lime
  sizeLabel_.SetFont(limeText);
  // The label is never shown; it only holds the caption that SizeText reads.
  sizeLabel_.SetVisible(false);
  sizeLabel_.Create(*this);
}

qx::TPopupImageOptions TEditorPopup::Options() const {
  return {config_.PopupWidth, config_.PopupHeight, config_.PopupResizeMethod,
          config_.PopupColorMethod};
}

void TEditorPopup::ShowPopup(const std::string& fileName, bool mouseMode) {
  SetMouseMode(mouseMode);
  ShowImage(fileName);
}

void TEditorPopup::ShowImage(const std::string& fileName) {
  const qx::TPopupImages::TSelection selection = images_.Select(fileName, Options());
  // When Show is false and Error is empty, the file is silently not shown. An error message is
  // copied into the posted lambda, because selection is gone by the time the lambda runs.
  if (!selection.Show) {
    HidePopup();
    if (!selection.Error.empty()) {
      // Told after the hover or the memo change that asked has finished, as any failure is.
      const std::string message = selection.Error;
      ui::TApplication::Instance().Post(
          [message] { ui::ReportException(std::make_exception_ptr(qx::Exception(message))); });
    }
    return;
  }
  // Although named as a timer handler, this is called directly to place and show the window.
  PopupTimerTimer();
}

void TEditorPopup::UpdateImage() {
  const qx::TBitmap& current = images_.Current();
  image_.SetGraphic(std::make_unique<qx::TBitmap>(current));
  // The window is resized only when the new picture's size differs from the current one.
  if (current.Width() != Width() || current.Height() != Height()) {
    SetBounds(Left(), Top(), current.Width(), current.Height());
  }
  sizeLabel_.SetCaption(qx::Format("元サイズ: %d x %d", images_.OrigWidth(), images_.OrigHeight()));
}

void TEditorPopup::PopupTimerTimer() {
  UpdateImage();
  qx::TPopupPlacementInput in;
  in.MouseMode = mouseMode_;
  // In auto mode the cursor stays (0,0) and shownAt_ is left alone, so shownAt_ always holds the
  // last mouse-mode position.
  POINT cursor{0, 0};
  if (mouseMode_) {
    GetCursorPos(&cursor);
    in.Cursor = {cursor.x, cursor.y};
  } else {
    const POINT main = host_.MainWindowTopLeft();
    in.MainTopLeft = {main.x, main.y};
    in.AutoOffset = {config_.AutoPopupLeft, config_.AutoPopupTop};
  }
  in.Width = Width();
  in.Height = Height();
  in.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  in.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  const qx::QxRect r = qx::PopupPlacement(in);
  if (mouseMode_) shownAt_ = cursor;
  SetWindowPos(Handle(), HWND_TOPMOST, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
               SWP_NOACTIVATE);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  // Only mouse mode starts the hide timer; in auto mode the window stays until something hides it.
  hideTimer_.SetEnabled(mouseMode_);
}

void TEditorPopup::HideTimerTimer() {
  POINT cursor;
  // If the cursor position cannot be read, this tick does nothing and the next tick tries again.
  if (!GetCursorPos(&cursor)) return;
  if (!qx::PopupStays({shownAt_.x, shownAt_.y}, {cursor.x, cursor.y}, host_.EditorRowHeight())) {
    HidePopup();
  }
}

void TEditorPopup::HidePopup() {
  hideTimer_.SetEnabled(false);
  // The handle check lets HidePopup be called before Create has made the window.
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

void TEditorPopup::ImageMouseDown(ui::TMouseButton button) {
  // Dragging happens only in auto mode and only with the left button. The right button is handled
  // on release, in ImageMouseUp.
  if (button != ui::TMouseButton::mbLeft || mouseMode_) return;
  // The system's move loop drags the window until the button is released; the release never
  // reaches the window, so it is handed on here.
  ReleaseCapture();
  SendMessageW(Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  // The window may have lost its handle during the move loop, hence the check. The handed-on
  // release is what records the dragged position in the settings.
  if (HandleAllocated()) ImageMouseUp(ui::TMouseButton::mbLeft);
}

void TEditorPopup::ImageMouseUp(ui::TMouseButton button) {
  if (button == ui::TMouseButton::mbRight) {
    HidePopup();
    return;
  }
  if (button != ui::TMouseButton::mbLeft) return;
  const POINT main = host_.MainWindowTopLeft();
  // The offset is saved to AutoPopupLeft and AutoPopupTop, so the next auto-mode pop-up appears
  // where this one was left.
  const qx::TPopupPoint offset = qx::AutoPopupOffset({Left(), Top()}, {main.x, main.y});
  config_.AutoPopupLeft = offset.X;
  config_.AutoPopupTop = offset.Y;
  host_.FocusMainWindow();
}

}  // namespace app
