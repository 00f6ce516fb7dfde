#pragma once
// The link pop-up: a borderless window above the others that previews the image file a file
// link of the edited memo names (BMP, JPEG, PNG, the first frame of a GIF), fitted to the size
// the settings allow. The edit window makes it on first use and keeps it for the run.
//
// Two modes:
// - Mouse mode (a hovered link): the window appears 20 pixels right of the pointer and hides
//   by itself once the pointer has moved more than two editor rows across or one row up or
//   down from where it appeared (checked every 100 ms).
// - Auto mode (a memo shown with a link in its first lines): the window appears at the
//   remembered offset from the main window's corner and stays until it is hidden; it can be
//   dragged with the left button, and its new offset is kept in the settings.
// Either way the window is moved (never shrunk) onto the primary screen and shown without
// taking the activation; a right click hides it, a left click gives the focus back to the main
// window.
//
// What the edit window relies on:
// - A file of another type, or one that does not exist, hides the window without a word.
// - A file the codec cannot decode hides the window and keeps the previous image; the codec's
//   message is reported once per file name, after the call has returned (never from inside a
//   hover or a memo change), through the application's error box.
// - The image on show is not loaded again; fitted images are kept in a ring cache whose size
//   is the setting read when the window is made (bounded to 0..100).
// - The window's class is "TEditorPopup", so tests and other programs find it.
#include <windows.h>

#include <cstdint>
#include <string>

#include "app/core/edit/PopupImage.h"
#include "rtl/graphics/Graphics.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"

namespace qx {
class TConfig;
}

namespace app {

// Lets the picture open PNG, JPEG and GIF files by their extensions (the program does it at
// start-up: the codecs' libraries are linked statically, so nothing else would).
void RegisterImageFormats();

// The windows around the pop-up.
class IEditorPopupHost {
 public:
  virtual ~IEditorPopupHost() = default;
  // The main window's top-left corner on the screen: auto mode places the pop-up from it, and
  // a dragged pop-up leaves its offset from it in the settings.
  virtual POINT MainWindowTopLeft() = 0;
  // The editor's row height, the measure of how far the pointer may move in mouse mode.
  virtual int EditorRowHeight() = 0;
  // After a left click on the pop-up the main window has the focus again.
  virtual void FocusMainWindow() = 0;
};

class TEditorPopup : public ui::TForm {
 public:
  // How often a pop-up shown at the pointer looks whether the pointer has left it.
  static constexpr uint32_t kHideIntervalMs = 100;

  TEditorPopup(IEditorPopupHost& host, qx::TConfig& config);
  ~TEditorPopup() override;

  // Makes the (hidden) window, owned by owner. The cache's size is the setting as it was when
  // the pop-up object was made.
  void Create(ui::TWinControl* owner);

  bool MouseMode() const { return mouseMode_; }
  void SetMouseMode(bool value) { mouseMode_ = value; }
  // Shows the image of fileName in the current mode, or hides the window when it cannot.
  void ShowImage(const std::string& fileName);
  // The edit window's request: the mode, then the image.
  void ShowPopup(const std::string& fileName, bool mouseMode);
  // Hides the window (it is kept, and so is the file it shows).
  void HidePopup();

  // The size of the image file before it was fitted, as the hidden size label says it.
  std::string SizeText() const { return sizeLabel_.Caption(); }
  const qx::TPopupImages& Images() const { return images_; }
  // The picture on show.
  const qx::TGraphic* Picture() const { return image_.Graphic(); }

 private:
  void PopupTimerTimer();
  void HideTimerTimer();
  void UpdateImage();
  void ImageMouseDown(ui::TMouseButton button);
  void ImageMouseUp(ui::TMouseButton button);
  qx::TPopupImageOptions Options() const;

  IEditorPopupHost& host_;
  qx::TConfig& config_;
  qx::TPopupImages images_;
  ui::TImage image_;
  ui::TLabel sizeLabel_;
  ui::TTimer hideTimer_;
  POINT shownAt_{0, 0};
  bool mouseMode_ = true;
};

}  // namespace app
