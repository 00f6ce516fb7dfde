#pragma once
// The program's icon in the taskbar's notification area: added, changed, hidden and shown
// through the shell, with the mouse actions on it reported as events, its pop-up menus, and
// balloon messages. All icons of the process share one hidden window that the shell reports to.
//
// What callers rely on:
// - SetVisible answers false when the shell refused: to add or show the icon, or to hide it
//   (it throws nothing: a refusal must not stop the owner's start-up). An icon that was refused
//   still wants to be shown and is added when the taskbar comes back ("TaskbarCreated", which
//   the component handles itself) or on Recreate().
// - Hiding keeps the icon registered with the shell (hidden by state) where the shell can, so
//   showing it again is the same icon.
// - The tip is cut to 63 bytes and balloon titles and texts to 63 and 255 bytes, never inside
//   a double-byte character.
// - A left click fires OnClick once, the double-click time plus 50 ms after the release, unless
//   a double click came meanwhile (then only OnDblClick fires) or OnMouseUp is set (then only
//   OnMouseUp). The wait is a timer of the component: it ends with the component.
// - Changing the tip or the icon of an added icon, and balloons, throw ENotifyIconError when the
//   shell refuses them.
// - More than 100 icons in one process throw ENotifyIconError at creation.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/SysUtils.h"
#include "ui/Timer.h"
#include "ui/WinControl.h"

namespace ui {
class TForm;
class TImageList;
class TPopupMenu;
}  // namespace ui

namespace app {

class ENotifyIconError : public qx::Exception {
 public:
  using qx::Exception::Exception;
};

// The balloon's icon (the shell's NIIF_* values).
enum class TBalloonIconFlag : uint32_t {
  biifNone = 0,
  biifInfo = 1,
  biifWarning = 2,
  biifError = 3
};

class TTrayIcon {
 public:
  // owner: the form brought to the foreground before a menu pops up, and whose icon is shown
  // when the component has none of its own; may be null.
  explicit TTrayIcon(ui::TForm* owner = nullptr);
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;
  ~TTrayIcon();

  // The icon's id with the shell and the window the shell reports to.
  UINT Id() const { return id_; }
  HWND Window() const;

  // The icon shown; null: the owner's icon, else the program's. Not owned: it must live as long
  // as it is set.
  HICON Icon() const { return icon_; }
  void SetIcon(HICON icon);
  const std::string& TipHelp() const { return tip_; }
  void SetTipHelp(std::string tip);

  bool Visible() const { return visible_; }
  // See above: false when the shell refused the change.
  bool SetVisible(bool value);
  // The shell holds the icon now.
  bool Added() const { return added_; }
  // Deletes the icon and adds it again when it is to be visible; false when the add was refused.
  bool Recreate();

  // When off, the shell's reports are ignored and a pending click is dropped.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Pop up the button's menu on a press (else OnMouseDown fires).
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool value) { autoPopup_ = value; }
  ui::TPopupMenu* LBPopupMenu() const;
  void SetLBPopupMenu(ui::TPopupMenu* menu) { leftMenu_ = menu; }
  ui::TPopupMenu* RBPopupMenu() const;
  void SetRBPopupMenu(ui::TPopupMenu* menu) { rightMenu_ = menu; }
  // On a button release, bring the application's active form to the foreground.
  bool FormActiveByMouseup() const { return activateOnUp_; }
  void SetFormActiveByMouseup(bool value) { activateOnUp_ = value; }

  const std::string& BalloonTitle() const { return balloonTitle_; }
  void SetBalloonTitle(std::string value) { balloonTitle_ = std::move(value); }
  const std::string& BalloonText() const { return balloonText_; }
  void SetBalloonText(std::string value) { balloonText_ = std::move(value); }
  TBalloonIconFlag BalloonIcon() const { return balloonIcon_; }
  void SetBalloonIcon(TBalloonIconFlag value) { balloonIcon_ = value; }
  // Seconds.
  int32_t BalloonTimeout() const { return balloonTimeout_; }
  void SetBalloonTimeout(int32_t seconds) { balloonTimeout_ = seconds; }
  // Shows the balloon (making the icon visible first) / hides it.
  void ShowBalloon();
  void HideBalloon();

  // Kept for an animation of the icon, which nothing drives.
  ui::TImageList* AnimateIcons() const { return animateIcons_; }
  void SetAnimateIcons(ui::TImageList* icons) { animateIcons_ = icons; }
  int32_t AnimateRate() const { return animateRate_; }
  void SetAnimateRate(int32_t ms) { animateRate_ = ms < 10 ? 10 : ms; }

  std::function<void(TTrayIcon& sender)> OnClick;
  std::function<void(TTrayIcon& sender)> OnDblClick;
  // Screen coordinates of the cursor.
  std::function<void(TTrayIcon& sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                     int y)>
      OnMouseDown;
  std::function<void(TTrayIcon& sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                     int y)>
      OnMouseUp;
  std::function<void(TTrayIcon& sender, ui::TShiftState shift, int x, int y)> OnMouseMove;
  std::function<void(TTrayIcon& sender)> OnBalloonShow;
  std::function<void(TTrayIcon& sender)> OnBalloonHide;
  std::function<void(TTrayIcon& sender)> OnBalloonTimeout;
  std::function<void(TTrayIcon& sender)> OnBalloonClick;

 private:
  friend class TTrayIconWindow;
  enum class TOp { Add, Modify, Delete, ShowBalloon, HideBalloon, ShowIcon, HideIcon };
  // Hands the icon to the shell; false when it refused.
  bool Send(TOp op);
  bool Add();
  void Require(TOp op, const char* message);
  HICON CurrentIcon() const;
  // A report of the shell (the mouse or balloon message).
  void Reported(UINT message);
  void PopupMenu(ui::TPopupMenu& menu, POINT at);
  void ActivateOnMouseUp();
  void ClickTimeUp();

  UINT id_ = 0;
  ui::TForm* owner_;
  HICON icon_ = nullptr;
  std::string tip_ = "TipHelp";
  bool visible_ = false;
  bool added_ = false;
  bool enabled_ = true;
  bool autoPopup_ = true;
  bool activateOnUp_ = false;
  ui::TPopupMenu* leftMenu_ = nullptr;
  ui::TPopupMenu* rightMenu_ = nullptr;
  std::string balloonTitle_, balloonText_;
  TBalloonIconFlag balloonIcon_ = TBalloonIconFlag::biifNone;
  int32_t balloonTimeout_ = 10;
  ui::TImageList* animateIcons_ = nullptr;
  int32_t animateRate_ = 500;
  bool clickPending_ = false;
  ui::TTimer clickTimer_;
};

}  // namespace app
