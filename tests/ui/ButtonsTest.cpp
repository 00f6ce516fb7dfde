// Buttons, labels and the passive controls in a real form: what a press runs, default and
// cancel buttons, speed-button groups following their actions, the check box's and radio
// button's click on setting, label mnemonics and painting.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Capture.h"
#include "Input.h"
#include "UiTestSupport.h"
#include "ui/Buttons.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/StdCtrls.h"
#include "ui/ToolBar.h"
#include "ui/WinText.h"
#include "ui/core/Actions.h"

namespace {

using uitest::App;
using uitest::Focus;
using uitest::MakeForm;
using uitest::PumpUntil;
using uitest::Settle;
using uitest::ShowActive;

// Pure primaries, so a captured pixel can be compared for equality with the colour that was set.
constexpr ui::TColor kRed = qx::RGBToColor(255, 0, 0);
constexpr ui::TColor kBlue = qx::RGBToColor(0, 0, 255);
constexpr ui::TColor kGreen = qx::RGBToColor(0, 255, 0);

// Turns a colour that may name a system colour, such as clBtnShadow, into the plain RGB value a
// captured pixel holds: ColorToRGB gives the COLORREF, and its three channels are packed back
// through RGBToColor.
qx::TColor Rgb(ui::TColor c) {
  const COLORREF rgb = ui::ColorToRGB(c);
  return qx::RGBToColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// BM_CLICK makes the control handle a click without mouse input, and SendMessageW returns only
// after that handling, so the press's effects can be checked on the next line.
void Press(ui::TWinControl& button) {
  SendMessageW(button.Handle(), BM_CLICK, 0, 0);
}

// Reads at most 255 characters plus the terminator; the zeroed buffer makes an empty or failed
// read come back as an empty string.
std::string WindowText(HWND h) {
  wchar_t buffer[256] = {};
  SendMessageW(h, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer));
  return ui::FromWide(buffer);
}

TEST(Buttons, APressRunsTheActionOrOnClickAndSetsTheModalResultFirst) {
  ui::TForm form("TQxButtonTestForm");
  MakeForm(form, {60, 60, 360, 260});
  ui::TActionList actions;
  ui::TAction& act = actions.Add("actSave", "保存(&S)");
  act.SetHint("保存します");
  int ran = 0;
  act.OnExecute = [&](ui::TAction&) { ++ran; };
  ui::TButton button;
  // The action is set before Create, and the created button takes its caption and hint from it.
  button.SetAction(&act);
  button.Create(form);
  EXPECT_EQ(button.Caption(), "保存(&S)");
  EXPECT_EQ(button.Hint(), "保存します");

  Press(button);
  EXPECT_EQ(ran, 1);
  // No message is pumped between these calls, so the button takes the action's enabled state and
  // caption at the moment they are set.
  act.SetEnabled(false);
  EXPECT_FALSE(button.Enabled()) << "the button follows its action at once";
  act.SetCaption("別名");
  EXPECT_EQ(button.Caption(), "別名");
  // Enabled again so that the later presses still reach the action.
  act.SetEnabled(true);

  // OnClick runs instead of the action; the modal result is on the form before it runs.
  ui::TModalResult seen = ui::TModalResult::mrNone;
  // With OnClick set, `ran` stays at 1: OnClick replaces the action rather than running beside it.
  button.SetModalResult(ui::TModalResult::mrOk);
  button.OnClick = [&](ui::TWinControl&) { seen = form.ModalResult(); };
  Press(button);
  EXPECT_EQ(seen, ui::TModalResult::mrOk);
  EXPECT_EQ(ran, 1);

  // In a modal loop the press ends it with the button's result.
  button.OnClick = nullptr;
  // The previous press left mrOk on the form; clearing it means only the posted press can end the
  // modal loop.
  form.SetModalResult(ui::TModalResult::mrNone);
  // The press is queued to run inside ShowModal's own loop; with OnClick cleared it runs the
  // action again, so `ran` becomes 2.
  App().Post([&] { Press(button); });
  EXPECT_EQ(form.ShowModal(), ui::TModalResult::mrOk);
  EXPECT_EQ(ran, 2);
}

TEST(Buttons, DefaultAndCancelButtonsTakeEnterAndEsc) {
  ui::TForm form("TQxDefaultButtonForm");
  MakeForm(form, {60, 60, 360, 260});
  ui::TEdit edit;
  ui::TButton ok, cancel;
  edit.SetBounds(10, 10, 120, 24);
  ok.SetBounds(10, 50, 75, 25);
  cancel.SetBounds(100, 50, 75, 25);
  // Set before Create; the form still records both buttons, as DefaultButton and CancelButton
  // show.
  ok.SetDefault(true);
  cancel.SetCancel(true);
  edit.Create(form);
  ok.Create(form);
  cancel.Create(form);
  std::vector<std::string> pressed;
  ok.OnClick = [&](ui::TWinControl&) { pressed.push_back("ok"); };
  cancel.OnClick = [&](ui::TWinControl&) { pressed.push_back("cancel"); };
  EXPECT_EQ(form.DefaultButton(), &ok);
  EXPECT_EQ(form.CancelButton(), &cancel);
  ShowActive(form);
  Focus(edit);
  // Both keys go to the focused edit, and the order of `pressed` shows Enter reached ok before Esc
  // reached cancel.
  testsupport::Key(VK_RETURN, testsupport::kNone, edit.Handle());
  testsupport::Key(VK_ESCAPE, testsupport::kNone, edit.Handle());
  ASSERT_TRUE(PumpUntil([&] { return pressed.size() == 2; }, 2000))
      << "Enter and Esc pressing the buttons; pressed " << pressed.size();
  EXPECT_EQ(pressed, (std::vector<std::string>{"ok", "cancel"}));
  ok.SetDefault(false);
  EXPECT_EQ(form.DefaultButton(), nullptr);
}

TEST(SpeedButtons, AGroupKeepsOneDownAndFollowsItsActions) {
  ui::TForm form("TQxSpeedButtonForm");
  MakeForm(form, {60, 60, 360, 260});
  ui::TActionList actions;
  // Adding the list to the form is what lets the idle update call each action's OnUpdate.
  form.AddActionList(actions);
  int mode = 0;
  ui::TSpeedButton buttons[3];
  for (int i = 0; i < 3; ++i) {
    ui::TAction& a = actions.Add("actMode" + std::to_string(i));
    a.SetGroupIndex(1);
    // `i` is captured by value so each action keeps its own mode number, and `mode` by reference
    // so all three share it.
    a.OnExecute = [&mode, i](ui::TAction&) { mode = i; };
    a.OnUpdate = [&mode, i](ui::TAction& s) { s.SetChecked(mode == i); };
    // The buttons sit at x 10, 40 and 70, each 23 by 22.
    buttons[i].SetBounds(10 + 30 * i, 10, 23, 22);
    buttons[i].SetGroupIndex(1);
    buttons[i].SetFlat(true);
    buttons[i].SetAction(&a);
    buttons[i].Create(form);
  }
  ShowActive(form);
  // The idle update checks the action of mode 0, and its button goes down.
  EXPECT_TRUE(PumpUntil([&] { return buttons[0].Down(); }, 2000));

  // (11, 11) is in the client coordinates of the third button and lies inside its 23 by 22 area.
  testsupport::Click(buttons[2].Handle(), {11, 11});
  EXPECT_TRUE(PumpUntil([&] { return mode == 2; }, 2000));
  EXPECT_TRUE(buttons[2].Down());
  EXPECT_FALSE(buttons[0].Down());
  EXPECT_FALSE(buttons[1].Down());

  // A change of mode from elsewhere reaches the buttons through the idle update.
  mode = 1;
  EXPECT_TRUE(PumpUntil([&] { return buttons[1].Down() && !buttons[2].Down(); }, 2000));

  // Pressing the down button again keeps it down, unless all may be up.
  buttons[1].Click();
  EXPECT_TRUE(buttons[1].Down());
  // A button alone in group 2 that may go up: each Click toggles it.
  ui::TSpeedButton loose;
  loose.SetGroupIndex(2);
  loose.SetAllowAllUp(true);
  loose.Create(form);
  loose.Click();
  EXPECT_TRUE(loose.Down());
  loose.Click();
  EXPECT_FALSE(loose.Down());
}

TEST(SpeedButtons, PaintTheirStateAndGlyph) {
  ui::TForm form("TQxSpeedPaintForm");
  MakeForm(form, {60, 60, 360, 260});
  form.SetColor(kBlue);
  // An 8 by 8 glyph whose left four columns are green and right four are red, and red is made its
  // transparent colour.
  qx::TBitmap glyph(8, 8, qx::pf24bit);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) glyph.SetPixel(x, y, x < 4 ? kGreen : kRed);
  glyph.SetTransparentColor(kRed);
  glyph.SetTransparent(true);
  ui::TSpeedButton flat, down, disabled;
  for (auto* b : {&flat, &down, &disabled}) {
    b->SetFlat(true);
    b->SetGlyph(glyph);
  }
  flat.SetBounds(10, 10, 24, 24);
  down.SetBounds(50, 10, 24, 24);
  disabled.SetBounds(90, 10, 24, 24);
  down.SetGroupIndex(1);
  down.SetDown(true);
  disabled.SetEnabled(false);
  for (auto* b : {&flat, &down, &disabled}) b->Create(form);
  ShowActive(form);
  Settle();

  // In a 24 by 24 button the centred glyph covers x and y 8 to 15: x 9 falls in the green half (8
  // to 11) and x 14 in the transparent half (12 to 15). Shifted by a pixel on the down button,
  // green covers x 9 to 12, so (10, 13) is green.
  const qx::TBitmap f = testsupport::CaptureClient(flat.Handle());
  const qx::TBitmap d = testsupport::CaptureClient(down.Handle());
  const qx::TBitmap g = testsupport::CaptureClient(disabled.Handle());
  ASSERT_FALSE(f.Empty());
  // A flat button away from the mouse has no edge; the glyph's transparent half shows the
  // parent's colour.
  EXPECT_EQ(f.Pixel(0, 0), kBlue);
  EXPECT_EQ(f.Pixel(9, 12), kGreen);
  EXPECT_EQ(f.Pixel(14, 12), kBlue);
  // A down button is sunken (shadow at its top left) and its glyph moves by a pixel.
  EXPECT_EQ(d.Pixel(0, 0), Rgb(ui::clBtnShadow));
  EXPECT_EQ(d.Pixel(10, 13), kGreen);
  // A disabled one shows its glyph in the shadow colour.
  EXPECT_EQ(g.Pixel(9, 12), Rgb(ui::clBtnShadow));
  EXPECT_EQ(g.Pixel(14, 12), kBlue);
}

// Where a picture shows the shadow and the highlight colours, relative to its first shadow pixel.
struct TEtching {
  // Offsets in row-major order; the defaulted == compares the order as well as the points.
  std::vector<std::pair<int, int>> shadow, highlight;
  bool operator==(const TEtching&) const = default;
};

// Two passes: the first finds the smallest x and the smallest y of any shadow pixel, each on its
// own, and the second lists every shadow and highlight pixel relative to that corner. For example,
// shadow pixels at (3, 5) and (4, 2) give the corner (3, 2) and the offsets (1, 0) and (0, 3). Two
// pictures drawn at different positions compare equal when their patterns match.
TEtching EtchingOf(const qx::TBitmap& shot) {
  TEtching e;
  const qx::TColor shadow = Rgb(ui::clBtnShadow), highlight = Rgb(ui::clBtnHighlight);
  // Start past the last column and row; with no shadow pixel the corner stays at the picture's
  // width and height.
  int left = shot.Width(), top = shot.Height();
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x)
      if (shot.Pixel(x, y) == shadow) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      if (shot.Pixel(x, y) == shadow) e.shadow.emplace_back(x - left, y - top);
      if (shot.Pixel(x, y) == highlight) e.highlight.emplace_back(x - left, y - top);
    }
  return e;
}

TEST(SpeedButtons, ADisabledOneShowsItsGlyphEtchedAsADisabledToolButtonDoes) {
  // A page of text: lines on white paper with a coloured mark, on a transparent ground.
  constexpr ui::TColor kKey = qx::RGBToColor(255, 0, 255);
  qx::TBitmap picture(16, 16, qx::pf24bit);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The paper covers x 1 to 13 and y 1 to 14; its lines run from x 3 to 11 on rows 3, 6, 9 and
      // 12.
      const bool paper = x >= 1 && x <= 13 && y >= 1 && y <= 14;
      const bool line = paper && x >= 3 && x <= 11 && y % 3 == 0;
      picture.SetPixel(x, y,
                       line    ? qx::RGBToColor(64, 64, 64)
                       : paper ? qx::RGBToColor(255, 255, 255)
                               : kKey);
    }
  picture.SetPixel(12, 4, qx::RGBToColor(224, 56, 48));
  ui::TImageList images(16, 16);
  // The first picture added takes index 0, which the action and Glyph(0) both use.
  ASSERT_EQ(images.Add(picture, kKey), 0);

  ui::TForm form("TQxEtchedGlyphForm");
  MakeForm(form, {60, 60, 360, 260});
  form.SetColor(kBlue);
  ui::TActionList actions;
  form.AddActionList(actions);
  ui::TAction& action = actions.Add("actWrap", "折り返し");
  action.SetImageIndex(0);
  // Disabling the action disables both the toolbar's button and the speed button, so each draws
  // its disabled look.
  action.SetEnabled(false);
  ui::TToolBar bar;
  bar.SetAlign(ui::TAlign::alTop);
  bar.SetImages(images.Handle());
  bar.Create(form);
  bar.InsertActionButton(0, action, "折り返し");
  ui::TSpeedButton button;
  button.SetFlat(true);
  button.SetBounds(10, 60, 16, 16);
  button.SetGlyph(images.Glyph(0));
  button.SetAction(&action);
  button.Create(form);
  ShowActive(form);
  Settle();
  ASSERT_FALSE(button.Enabled());

  RECT r{};
  // TB_GETITEMRECT gives the first tool button's rectangle in the toolbar's client coordinates;
  // that part of the toolbar's capture is copied into its own bitmap.
  SendMessageW(bar.Handle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  const qx::TBitmap barShot = testsupport::CaptureClient(bar.Handle());
  qx::TBitmap tool(r.right - r.left, r.bottom - r.top, qx::pf24bit);
  for (int y = 0; y < tool.Height(); ++y)
    for (int x = 0; x < tool.Width(); ++x)
      tool.SetPixel(x, y, barShot.Pixel(r.left + x, r.top + y));
  // Comparing the patterns relative to their first shadow corner ignores where each control places
  // its glyph.
  const TEtching expected = EtchingOf(tool);
  ASSERT_FALSE(expected.shadow.empty());
  const qx::TBitmap shot = testsupport::CaptureClient(button.Handle());
  EXPECT_EQ(EtchingOf(shot), expected);
  // The paper is no block of grey: it shows the ground.
  EXPECT_EQ(shot.Pixel(2, 2), kBlue);
}

TEST(CheckAndRadio, SettingFromCodeClicksAsTheUserDoes) {
  ui::TForm form("TQxCheckRadioForm");
  MakeForm(form, {60, 60, 360, 260});
  ui::TCheckBox check;
  check.SetCaption("使う(&U)");
  check.Create(form);
  std::vector<bool> clicks;
  check.OnClick = [&](ui::TWinControl&) { clicks.push_back(check.Checked()); };
  // Three settings give three clicks, including the second true, which changes nothing.
  check.SetChecked(true);
  check.SetChecked(true);
  check.SetChecked(false);
  EXPECT_EQ(clicks, (std::vector<bool>{true, true, false}))
      << "every setting clicks, also one that changes nothing";
  // After the last setting the box is unchecked, so the press checks it and the click sees true.
  Press(check);
  EXPECT_EQ(clicks.back(), true);
  EXPECT_TRUE(check.Checked());

  ui::TGroupBox group;
  group.SetBounds(10, 40, 200, 120);
  group.SetCaption("方法(&M)");
  group.Create(form);
  ui::TRadioButton radios[3];
  std::vector<int> radioClicks;
  for (int i = 0; i < 3; ++i) {
    radios[i].SetBounds(10, 20 + 25 * i, 150, 20);
    // The radios' parent is the group box, so they uncheck one another.
    radios[i].Create(group);
    radios[i].OnClick = [&radioClicks, i](ui::TWinControl&) { radioClicks.push_back(i); };
  }
  // Checking radio 1 unchecks radio 0, and each setting clicks once.
  radios[0].SetChecked(true);
  radios[1].SetChecked(true);
  EXPECT_EQ(radioClicks, (std::vector<int>{0, 1}));
  EXPECT_FALSE(radios[0].Checked());
  EXPECT_TRUE(radios[1].Checked());
  radioClicks.clear();
  Press(radios[2]);
  Press(radios[2]);
  EXPECT_EQ(radioClicks, (std::vector<int>{2})) << "a checked radio clicked again is no change";
  EXPECT_FALSE(radios[1].Checked());
  radios[2].SetChecked(false);
  EXPECT_EQ(radioClicks.size(), 1u) << "unchecking does not click";
}

TEST(Labels, ReadableSizedToTheirTextAndTheirMnemonicsFocusTheirControl) {
  ui::TForm form("TQxLabelForm");
  MakeForm(form, {60, 60, 400, 300});
  ui::TLabel label, plain;
  ui::TEdit first, target;
  // The 10 by 10 bounds do not hold: the label takes its text's width, as the next checks show.
  label.SetBounds(10, 10, 10, 10);
  label.SetCaption("ファイル(&F):");
  label.Create(form);
  first.SetBounds(100, 10, 100, 24);
  first.Create(form);
  target.SetBounds(100, 40, 100, 24);
  target.Create(form);
  // The label is created before `first`, so Alt+F landing on `target` shows the focus goes to this
  // control, not to the next one created.
  label.SetFocusControl(&target);
  plain.SetBounds(10, 80, 10, 10);
  // Set before the caption, so "A&B" is shown as plain text and Alt+B does nothing.
  plain.SetShowAccelChar(false);
  plain.SetCaption("A&B");
  plain.Create(form);

  EXPECT_EQ(WindowText(label.Handle()), "ファイル(&F):");
  EXPECT_EQ(label.Width(), label.TextWidth());
  EXPECT_GT(label.Height(), 0);
  label.SetCaption("ファイル名を入れてください(&F):");
  EXPECT_EQ(label.Width(), label.TextWidth()) << "the size follows the text";
  EXPECT_GT(label.TextWidth(" "), 0);

  ShowActive(form);
  Focus(first);
  testsupport::Key('F', testsupport::kAlt, first.Handle());
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == target.Handle(); }, 2000))
      << "the mnemonic focuses the label's control, not the one after it";
  Focus(first);
  testsupport::Key('B', testsupport::kAlt, first.Handle());
  Settle();
  EXPECT_EQ(GetFocus(), first.Handle()) << "without ShowAccelChar there is no mnemonic";

  int clicks = 0;
  label.OnClick = [&](ui::TWinControl&) { ++clicks; };
  // (2, 2) is inside the label's client area; the label takes the click itself.
  testsupport::Click(label.Handle(), {2, 2});
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }, 2000));
}

TEST(Labels, TransparentLabelsShowTheirParentsColour) {
  ui::TForm form("TQxLabelColourForm");
  MakeForm(form, {60, 60, 400, 300});
  ui::TPanel panel;
  panel.SetBounds(0, 0, 300, 100);
  panel.SetColor(kRed);
  // With no bevel the panel's client area is plain red right up to the labels.
  panel.SetBevelOuter(ui::TBevelCut::bvNone);
  panel.Create(form);
  ui::TLabel transparent, opaque;
  for (auto* l : {&transparent, &opaque}) {
    // Without auto-size the labels keep their 80 by 30 bounds, and (70, 25) lies away from the
    // single character, so it shows only background.
    l->SetAutoSize(false);
    l->SetCaption("x");
    l->SetColor(kBlue);
  }
  transparent.SetBounds(10, 10, 80, 30);
  transparent.SetTransparent(true);
  opaque.SetBounds(100, 10, 80, 30);
  transparent.Create(panel);
  opaque.Create(panel);
  ShowActive(form);
  Settle();
  EXPECT_EQ(testsupport::CaptureClient(transparent.Handle()).Pixel(70, 25), kRed);
  EXPECT_EQ(testsupport::CaptureClient(opaque.Handle()).Pixel(70, 25), kBlue);
}

TEST(PassiveControls, GroupBoxMnemonicBevelLinesAndImages) {
  ui::TForm form("TQxPassiveForm");
  MakeForm(form, {60, 60, 400, 300});
  form.SetColor(kBlue);
  ui::TEdit before, inside;
  before.SetBounds(10, 10, 100, 24);
  before.Create(form);
  ui::TGroupBox group;
  group.SetBounds(10, 40, 200, 80);
  group.SetCaption("監視方法(&M)");
  group.Create(form);
  inside.SetBounds(10, 25, 100, 24);
  // Created inside the group, so Alt+M on the group's caption moves focus to this edit.
  inside.Create(group);

  ui::TBevel bevel;
  bevel.SetShape(ui::TBevelShape::bsTopLine);
  // A 2-pixel-high top line: row 0 is drawn in the shadow colour and row 1 in the highlight
  // colour.
  bevel.SetBounds(10, 130, 100, 2);
  bevel.Create(form);

  ui::TImage image;
  // The 5 by 5 bounds grow to the 20 by 10 picture once it is set.
  image.SetAutoSize(true);
  image.SetBounds(250, 10, 5, 5);
  image.Create(form);
  auto picture = std::make_unique<qx::TBitmap>(20, 10, qx::pf24bit);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) picture->SetPixel(x, y, kGreen);
  image.SetGraphic(std::move(picture));
  EXPECT_EQ(image.Width(), 20);
  EXPECT_EQ(image.Height(), 10);
  ui::TImage icon;
  icon.SetAutoSize(true);
  icon.SetIcon(LoadIconW(nullptr, IDI_APPLICATION), false);
  icon.Create(form);
  EXPECT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));

  ShowActive(form);
  Focus(before);
  testsupport::Key('M', testsupport::kAlt, before.Handle());
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == inside.Handle(); }, 2000));

  Settle();
  const qx::TBitmap line = testsupport::CaptureClient(bevel.Handle());
  EXPECT_EQ(line.Pixel(50, 0), Rgb(ui::clBtnShadow));
  EXPECT_EQ(line.Pixel(50, 1), Rgb(ui::clBtnHighlight));
  // (10, 5) is inside the 20 by 10 picture, which is all green.
  EXPECT_EQ(testsupport::CaptureClient(image.Handle()).Pixel(10, 5), kGreen);
}

}  // namespace
