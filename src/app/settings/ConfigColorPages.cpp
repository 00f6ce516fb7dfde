// The two colour pages of the settings dialog: a list of targets, a preview of the selected
// one, colour buttons and style boxes; export and import of every colour. What each target
// lets the user change and what the preview shows are the rules of ColorPages.h.
#include <windows.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "app/core/ProgramIds.h"
#include "app/settings/ConfigFrm.h"
#include "app/settings/ConfigPages.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Canvas.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/StdCtrls.h"

namespace app {

namespace {

const char* const kColorFileFilter = "設定ファイル(*.ini)|*.ini|すべてのファイル(*.*)|*.*";

ui::TFont LabelFont(const ui::TFont& base, qx::TColor color, qx::TFontStyles style) {
  ui::TFont f = base;
  f.SetColor(color);
  f.SetStyles(style);
  return f;
}

}  // namespace

TCaretBitmap::TCaretBitmap(HWND window, int width, int height, qx::TColor color) {
  HDC dc = GetDC(window);
  bitmap_ = CreateCompatibleBitmap(dc, width, height);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap_);
  {
    ui::TCanvas canvas(memory);
    canvas.FillRect({0, 0, width, height}, color);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(window, dc);
}

TCaretBitmap::~TCaretBitmap() {
  DeleteObject(bitmap_);
}

TColorPages::~TColorPages() {
  if (caretBitmap_) DestroyCaret();
}

// --- Building

// Both pages: the targets top left, the colour buttons and style boxes beside them, the
// preview across below, export and import at the bottom. Design lengths, for the default font.
namespace {
constexpr int kListHeightLess = 130;  // what the preview and the bottom buttons take
constexpr int kListWidth = 230;

// Buttons in a row from (x, y), each as wide as its caption needs and at least width.
int ButtonRow(TConfigParts& parts, ui::TWinControl& sheet, int x, int y, int width,
              std::initializer_list<std::pair<const char*, const char*>> buttons) {
  for (const auto& [name, action] : buttons) {
    auto& b = parts.Make<ui::TButton>(name, sheet, x, y, 10, parts.U(25));
    b.SetAction(&parts.Action(action));
    b.SetWidth(std::max(parts.U(width), b.FitWidth()));
    x += b.Width() + parts.U(6);
  }
  return x;
}

// The box "文字効果" with its three check boxes at (x, y); returns the box.
template <class OnClick>
ui::TGroupBox& StyleBox(TConfigParts& parts, ui::TWinControl& sheet, int x, int y,
                        const std::array<std::pair<const char*, const char*>, 3>& boxes,
                        OnClick onClick) {
  auto& box = parts.Make<ui::TGroupBox>("", sheet, x, y, parts.U(176), parts.U(90));
  box.SetCaption("文字効果");
  int cy = parts.U(20), width = std::max(box.Width(), box.FitWidth());
  for (size_t i = 0; i < boxes.size(); ++i) {
    auto& c = parts.Make<ui::TCheckBox>(boxes[i].first, box, parts.U(12), cy, 10, parts.U(20));
    c.SetCaption(boxes[i].second);
    c.SetWidth(std::max(parts.U(150), c.FitWidth()));
    width = std::max(width, c.Left() + c.Width() + parts.U(12));
    c.OnClick = [onClick, i](ui::TWinControl& sender) {
      onClick(i, static_cast<ui::TCheckBox&>(sender).Checked());
    };
    cy += parts.U(22);
  }
  box.SetBounds(x, y, width, cy + parts.U(4));
  return box;
}
}  // namespace

void TColorPages::BuildGeneral(ui::TTabSheet& sheet) {
  TConfigParts& p = parts_;
  auto& list = MakeTargetList(sheet, "lvColorTargets", qx::kGeneralColorTargets,
                              &TColorPages::ShowGeneralColor);
  const int side = list.Left() + list.Width() + p.U(12);
  int y = p.U(12);
  ButtonRow(p, sheet, side, y, 90,
            {{"btnFwColor", "actListText"}, {"btnFwColorDefault", "actListTextDefault"}});
  y += p.U(30);
  ButtonRow(p, sheet, side, y, 90,
            {{"btnBgColor", "actListBG"}, {"btnBgColorDefault", "actListBgDefault"}});
  y += p.U(30);
  static constexpr qx::TFontStyles styles[] = {qx::fsBold, qx::fsItalic, qx::fsUnderline};
  StyleBox(p, sheet, side, y + p.U(8),
           {{{"chkColorBold", "太字(&B)"},
             {"chkColorItalic", "斜体(&I)"},
             {"chkColorUnderline", "下線(&U)"}}},
           [this](size_t i, bool on) { GeneralStyle(styles[i], on); });
  auto& preview = MakePreview(sheet, "ColorBg", list);
  for (const char* label : {"lblColorText0", "lblColorText1", "lblColorText2"}) {
    p.Make<ui::TLabel>(label, preview, p.U(8), p.U(16), 10, 10).SetTransparent(true);
  }
  MakeExportImport(sheet, "Button1", "Button2");
}

void TColorPages::BuildEditor(ui::TTabSheet& sheet) {
  TConfigParts& p = parts_;
  auto& list = MakeTargetList(sheet, "lvEditorTargets", qx::kEditorColorTargets,
                              &TColorPages::ShowEditorColor);
  const int side = list.Left() + list.Width() + p.U(12);
  ButtonRow(p, sheet, side, p.U(12), 90, {{"btnEditorFwColor", "actEditorFwColor"}});
  ButtonRow(p, sheet, side, p.U(42), 90, {{"btnEditorBgColor", "actEditorBgColor"}});
  auto& box = StyleBox(
      p, sheet, side, p.U(80),
      {{{"chkEdBold", "太字(&B)"}, {"chkEdItalic", "斜体(&I)"}, {"chkEdUnderlines", "下線(&U)"}}},
      [this](size_t i, bool on) { EditorFlag(static_cast<int>(i), on); });
  auto& transparent = p.Make<ui::TCheckBox>("chkEdBkTransparent", sheet, side,
                                            box.Top() + box.Height() + p.U(8), 10, p.U(20));
  transparent.SetCaption("透過する(&T)");
  transparent.SetWidth(std::max(p.U(176), transparent.FitWidth()));
  transparent.OnClick = [this](ui::TWinControl& sender) {
    EditorFlag(3, static_cast<ui::TCheckBox&>(sender).Checked());
  };
  auto& preview = MakePreview(sheet, "EditorPrevBg", list);
  auto& text = p.Make<ui::TLabel>("EditorPrev", preview, p.U(12), p.U(14), 10, 10);
  text.SetTransparent(true);
  text.SetCaption(qx::kEditorPreviewText);
  auto& hit = p.Make<ui::TPanel>("EditorPrevHit", preview, p.U(12), p.U(32), 10, 3);
  hit.SetBevelOuter(ui::TBevelCut::bvNone);
  hit.SetColor(qx::clRed);
  hit.Hide();
  MakeExportImport(sheet, "Button3", "Button4");
}

// A page's targets down its left. Choosing one shows it; a page shown without a chosen target
// shows the first.
ui::TListView& TColorPages::MakeTargetList(ui::TTabSheet& sheet, const char* name,
                                           std::span<const char* const> targets,
                                           void (TColorPages::*show)()) {
  sheet.OnShow = [this, name](ui::TTabSheet&) { SelectFirstWithoutSelection(name); };
  TConfigParts& p = parts_;
  auto& list =
      p.MakeReportList(name, sheet, p.U(12), p.U(12), p.U(kListWidth),
                       sheet.ClientHeight() - p.U(kListHeightLess), "対象", 0, false, false);
  for (const char* caption : targets) list.AddItem(caption);
  // As wide as the longest caption in the list's own measure, margins and all; a list
  // narrower than that scrolls sideways.
  list.SetColumnWidth(0, LVSCW_AUTOSIZE);
  list.OnSelectItem = [this, show](ui::TListView& l, int, bool selected) {
    if (selected) return (this->*show)();
    KeepOneSelected(l);
  };
  return list;
}

// The preview of the chosen target, across the page below the targets.
ui::TPanel& TColorPages::MakePreview(ui::TTabSheet& sheet, const char* name,
                                     const ui::TListView& targets) {
  TConfigParts& p = parts_;
  auto& preview =
      p.Make<ui::TPanel>(name, sheet, p.U(12), targets.Top() + targets.Height() + p.U(8),
                         sheet.ClientWidth() - p.U(24), p.U(48));
  preview.SetBevelOuter(ui::TBevelCut::bvLowered);
  return preview;
}

void TColorPages::MakeExportImport(ui::TWinControl& sheet, const char* import,
                                   const char* exportButton) {
  ButtonRow(parts_, sheet, parts_.U(12), sheet.ClientHeight() - parts_.U(37), 110,
            {{import, "actImportColors"}, {exportButton, "actExportColors"}});
}

void TColorPages::MakeActions() {
  namespace ids = qx::ids;
  auto general = [this](auto check) {
    return [this, check] {
      const int r = GeneralRow();
      return r >= 0 && check(qx::GeneralColorEnabling(r));
    };
  };
  auto fg = [](const qx::TGeneralColorEnabling& e) { return e.Foreground; };
  auto bg = [](const qx::TGeneralColorEnabling& e) { return e.Background; };
  parts_.AddAction(
      "actListText", "文字色(&T)", ids::cmdCfgListText, [this] { ChooseGeneral(false); },
      general(fg));
  parts_.AddAction(
      "actListTextDefault", "デフォルト", ids::cmdCfgListTextDefault,
      [this] { DefaultGeneral(false); }, general(fg));
  parts_.AddAction(
      "actListBG", "背景色(&B)", ids::cmdCfgListBG, [this] { ChooseGeneral(true); }, general(bg));
  parts_.AddAction(
      "actListBgDefault", "デフォルト", ids::cmdCfgListBgDefault, [this] { DefaultGeneral(true); },
      general(bg));
  auto editor = [this](bool background) {
    return [this, background] {
      const int r = EditorRow();
      if (r < 0) return false;
      const qx::TEditorColorEnabling e = qx::EditorColorEnabling(r);
      return background ? e.Background : e.Foreground;
    };
  };
  parts_.AddAction(
      "actEditorFwColor", "前景色(&F)", ids::cmdCfgEditorFwColor, [this] { ChooseEditor(false); },
      editor(false));
  parts_.AddAction(
      "actEditorBgColor", "背景色(&G)", ids::cmdCfgEditorBgColor, [this] { ChooseEditor(true); },
      editor(true));
  ui::TAction& import = parts_.AddAction("actImportColors", "インポート(&P)",
                                         ids::cmdCfgImportColors, [this] { Import(); });
  import.SetHint("一般色設定／エディタ色設定をインポートします");
  ui::TAction& exportAction = parts_.AddAction("actExportColors", "エクスポート(&E)",
                                               ids::cmdCfgExportColors, [this] { Export(); });
  exportAction.SetHint("一般色設定／エディタ色設定をエクスポートします");
}

void TColorPages::Fill() {
  for (const char* name : {"lvColorTargets", "lvEditorTargets"}) SelectFirstWithoutSelection(name);
  ShowGeneralColor();
  ShowEditorColor();
}

// A page shown without a selected target shows the first.
void TColorPages::SelectFirstWithoutSelection(const char* list) {
  auto& l = parts_.Get<ui::TListView>(list);
  if (l.Selected() < 0) l.SelectItem(0);
}

// One target is always selected: a change that leaves none selects the focused row again.
// Whether it leaves none is known once the list has done the change (moving the selection
// first takes it from the old row), so the check waits for the current message to end.
void TColorPages::KeepOneSelected(ui::TListView& list) {
  ui::TApplication::Instance().Post([window = list.Handle()] {
    auto* l = dynamic_cast<ui::TListView*>(ui::TWinControl::FromHandle(window));
    if (!l || l->Selected() >= 0) return;
    const int focused = l->ItemFocused();
    l->SelectItem(focused >= 0 ? focused : 0);
  });
}

int TColorPages::GeneralRow() const {
  return parts_.Get<ui::TListView>("lvColorTargets").Selected();
}

int TColorPages::EditorRow() const {
  return parts_.Get<ui::TListView>("lvEditorTargets").Selected();
}

// --- The general colours

void TColorPages::ShowGeneralColor() {
  const int r = GeneralRow();
  if (r < 0) return;
  const qx::TGeneralPreview p = qx::GeneralColorPreview(parts_.Working, r);
  auto& panel = parts_.Get<ui::TPanel>("ColorBg");
  panel.SetColor(p.Background);
  int x = 8;
  for (int i = 0; i < 3; ++i) {
    auto& label = parts_.Get<ui::TLabel>(qx::Format("lblColorText%d", i));
    const qx::TPreviewLabel& l = p.Labels[static_cast<size_t>(i)];
    const ui::TFont font = LabelFont(panel.Font(), l.Color, l.Style);
    // Labels size themselves to their text.
    label.SetFont(font);
    label.SetCaption(l.Text);
    label.SetBounds(x, (panel.ClientHeight() - label.Height()) / 2, label.Width(), label.Height());
    // The title follows the category after one blank of the category's font.
    x += label.Width() + (i == 0 ? label.TextWidth(" ") : 0);
  }
  const qx::TColorEntry& style = qx::GeneralStyleEntry(parts_.Working, r);
  const qx::TGeneralColorEnabling e = qx::GeneralColorEnabling(r);
  showing_ = true;
  for (const auto& [name, on] :
       {std::pair{"chkColorBold", style.Bold}, std::pair{"chkColorItalic", style.Italic},
        std::pair{"chkColorUnderline", style.Underline}}) {
    auto& c = parts_.Get<ui::TCheckBox>(name);
    c.SetChecked(on);
    c.SetEnabled(e.Styles);
  }
  showing_ = false;
  parts_.Actions.UpdateActions();
}

// The colour dialog, starting at color; true when the user chose one, now in color.
bool TColorPages::ChooseColor(qx::TColor& color) {
  ui::TColorDialog dialog;
  dialog.Color = color;
  if (!dialog.Execute(parts_.Form.Handle())) return false;
  color = dialog.Color;
  return true;
}

void TColorPages::ChooseGeneral(bool background) {
  qx::TColorEntry& entry = parts_.Working.Colors.at(static_cast<size_t>(GeneralRow()));
  if (ChooseColor(background ? entry.BgColor : entry.FwColor)) ShowGeneralColor();
}

void TColorPages::DefaultGeneral(bool background) {
  const int r = GeneralRow();
  qx::TColorEntry& entry = parts_.Working.Colors.at(static_cast<size_t>(r));
  (background ? entry.BgColor : entry.FwColor) = qx::DefaultGeneralColor(r, background);
  ShowGeneralColor();
}

void TColorPages::GeneralStyle(qx::TFontStyles style, bool on) {
  const int r = GeneralRow();
  if (showing_ || r < 0) return;
  // The memo list keeps one style per column: rows 0..11 store into row mod 3.
  qx::TColorEntry& entry = qx::GeneralStyleEntry(parts_.Working, r);
  (style == qx::fsBold ? entry.Bold : style == qx::fsItalic ? entry.Italic : entry.Underline) = on;
  ShowGeneralColor();
}

// --- The editor colours

void TColorPages::ShowEditorColor() {
  const int r = EditorRow();
  if (r < 0) return;
  const qx::TEditorPreview p = qx::EditorColorPreview(parts_.Working, r);
  auto& panel = parts_.Get<ui::TPanel>("EditorPrevBg");
  auto& text = parts_.Get<ui::TLabel>("EditorPrev");
  auto& hit = parts_.Get<ui::TPanel>("EditorPrevHit");
  panel.SetColor(p.Background);
  const ui::TFont font = LabelFont(panel.Font(), p.TextColor, p.Style);
  text.SetFont(font);  // the label sizes itself to the text
  const int width = text.Width();
  const int height = text.Height();
  const qx::TEditorColorEnabling e = qx::EditorColorEnabling(r);
  showing_ = true;
  for (const auto& [name, on, enabled] :
       {std::tuple{"chkEdBold", p.Bold, e.Styles}, std::tuple{"chkEdItalic", p.Italic, e.Styles},
        std::tuple{"chkEdUnderlines", p.Underline, e.Styles},
        std::tuple{"chkEdBkTransparent", p.TransparentChecked, e.Transparent}}) {
    auto& c = parts_.Get<ui::TCheckBox>(name);
    c.SetChecked(on);
    c.SetEnabled(enabled);
  }
  showing_ = false;
  // The search hit: a bar under the text.
  if (p.ShowHitBar) {
    hit.SetBounds(text.Left(), text.Top() + height, width, 3);
    hit.SetColor(p.HitBarColor);
  }
  hit.SetVisible(p.ShowHitBar);
  // The caret: the preview's system caret, drawn by XOR over the text's background, so the
  // colour it is made of shows as the caret colour.
  if (p.ShowCaret) {
    caretBitmap_ = std::make_unique<TCaretBitmap>(text.Handle(), 2, height, p.CaretColor);
    CreateCaret(text.Handle(), caretBitmap_->Handle(), 0, 0);
    SetCaretPos(-1, 0);
    ShowCaret(text.Handle());
  } else if (caretBitmap_) {
    DestroyCaret();
    caretBitmap_.reset();
  }
  parts_.Actions.UpdateActions();
}

void TColorPages::ChooseEditor(bool background) {
  qx::TEditorColorEntry& entry = parts_.Working.EditorColors.at(static_cast<size_t>(EditorRow()));
  if (ChooseColor(background ? entry.BgColor : entry.FwColor)) ShowEditorColor();
}

void TColorPages::EditorFlag(int which, bool on) {
  const int r = EditorRow();
  if (showing_ || r < 0) return;
  qx::TEditorColorEntry& entry = parts_.Working.EditorColors.at(static_cast<size_t>(r));
  bool* flags[] = {&entry.Bold, &entry.Italic, &entry.Underline, &entry.Transparent};
  *flags[which] = on;
  ShowEditorColor();
}

// --- Export and import

void TColorPages::Export() {
  ui::TSaveDialog dialog;
  dialog.Filter = kColorFileFilter;
  dialog.DefaultExt = "ini";
  if (!dialog.Execute(parts_.Form.Handle())) return;
  qx::ExportColors(parts_.Working, dialog.FileName);
}

void TColorPages::Import() {
  ui::TOpenDialog dialog;
  dialog.Filter = kColorFileFilter;
  dialog.FileMustExist = true;
  if (!dialog.Execute(parts_.Form.Handle())) return;
  qx::ImportColors(parts_.Working, dialog.FileName);
  ShowGeneralColor();
  ShowEditorColor();
}

}  // namespace app
