/*
 * Lists the installed font families in an owner-drawn combo box. The families are read once into
 * one list that every box shares, and each box filters that list for itself. The first box to get
 * its window fills the shared list by GDI enumeration (ReadFonts, AddFace). Each box rebuilds its
 * items from the list whenever a filter or name list changes, and stores each face's info in the
 * item's data so that DrawItem can choose the icon without a lookup. value_ keeps the last name
 * set, so the name survives rebuilds and an empty list, and SetItemHeight, WM_SETFONT and
 * FontChanged keep the item height and the font height in step.
 */
#include "app/components/FontNameComboBox.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/core/ProgramPictures.h"
#include "rtl/SysUtils.h"
#include "ui/Boundary.h"
#include "ui/Canvas.h"
#include "ui/Dialogs.h"
#include "ui/WinText.h"

namespace app {

namespace {

// Pixel offsets inside an item: the icon sits 2 pixels in, and the text moves from 2 to 20 pixels
// when an icon is drawn.
constexpr int kIconLeft = 2;
constexpr int kTextLeftWithIcon = 20;
constexpr int kTextLeft = 2;

// One function-local list for the whole run, shared by every box. It is filled only while it is
// empty, so a run whose enumeration found nothing tries again when the next box gets its window.
qx::TFontList& SharedFonts() {
  static qx::TFontList fonts;
  return fonts;
}

// EnumFontFamiliesExW callback: list is the TFontList passed in ReadFonts. Returning 1 keeps the
// enumeration going, so a skipped name does not end it.
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD type, LPARAM list) {
  return ui::GuardedCallback<int>(0, [&] {
    const std::wstring name = font->lfFaceName;
    // A name the program's text cannot hold could not be stored or found again.
    if (!qx::HasCp932Form(std::u16string(name.begin(), name.end()))) return 1;
    const BYTE pitch = metric->tmPitchAndFamily;
    // Packs the type, the character set and the fixed-pitch and vector bits of tmPitchAndFamily
    // into the face's info, which FilterFlags and the filters read later.
    reinterpret_cast<qx::TFontList*>(list)->Add(
        ui::FromWide(name), qx::FontInfo(type, font->lfCharSet, (pitch & TMPF_FIXED_PITCH) != 0,
                                         (pitch & TMPF_VECTOR) != 0));
    return 1;
  });
}

void ReadFonts(qx::TFontList& fonts) {
  // A memory DC compatible with the screen is enough for enumeration. An empty face name with
  // DEFAULT_CHARSET asks for every face in every character set.
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &all, &AddFace, reinterpret_cast<LPARAM>(&fonts), 0);
  DeleteDC(dc);
  // Sorted once, after the enumeration, so Rebuild lists the faces in that order.
  fonts.Sort();
}

// Both bitmaps are loaded on the first call and kept for the run. Any other icon value gives null,
// and DrawIcon then draws nothing.
HBITMAP IconBitmap(qx::TFontIcon icon) {
  static const HBITMAP trueType = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), qx::res::TrueTypeIcon, IMAGE_BITMAP, 0, 0, 0));
  static const HBITMAP device = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), qx::res::DeviceTypeIcon, IMAGE_BITMAP, 0, 0, 0));
  switch (icon) {
    case qx::TFontIcon::TrueType:
      return trueType;
    case qx::TFontIcon::Device:
      return device;
    default:
      return nullptr;
  }
}

// Draws the bitmap with AND, vertically centred at x: its white ground leaves the item as it is.
void DrawIcon(HDC dc, HBITMAP bitmap, int x, const ui::TRect& rect) {
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm)) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const int y = rect.Top + (rect.Height() - bm.bmHeight) / 2;
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCAND);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace

TFontNameComboBox::TFontNameComboBox() {
  // Owner-draw with a fixed height, so every item is painted by DrawItem. The base setter gives
  // the initial 16 pixels without the font shrinking that this class's SetItemHeight would do.
  SetStyle(ui::TComboBoxStyle::csOwnerDrawFixed);
  TComboBox::SetItemHeight(16);
}

TFontNameComboBox::~TFontNameComboBox() {
  DestroyHandle();
}

const qx::TFontList& TFontNameComboBox::Fonts() {
  return SharedFonts();
}

void TFontNameComboBox::HandleCreated() {
  // The font list is read here and not at start-up, so the enumeration costs nothing until a box
  // first has a window.
  TComboBox::HandleCreated();
  qx::TFontList& fonts = SharedFonts();
  if (fonts.Empty()) {
    try {
      ReadFonts(fonts);
    } catch (...) {
      // The program goes on with the faces read so far.
      ui::MessageDlg("Error occurred during initialization of Unit #34", ui::TMsgDlgType::mtWarning,
                     false);
    }
  }
  // The item height is matched to the font before any items are added. Rebuild then selects
  // value_, which may have been set before the window existed.
  FontChanged();
  Rebuild();
}

void TFontNameComboBox::Rebuild() {
  if (!HandleAllocated()) return;
  // Clear drops the selection, so the current name is saved first and selected again afterwards.
  // SetValue fires Change only if the new index differs from the one after Clear.
  const std::string keep = Value();
  Clear();
  for (const qx::TFontFace& face : SharedFonts().Faces()) {
    if (qx::FontListed(face, collect_, exclusive_, visible_, invisible_))
      Add(face.Name, reinterpret_cast<void*>(static_cast<uintptr_t>(face.Info)));
  }
  SetValue(keep);
}

std::string TFontNameComboBox::Value() const {
  const int index = ItemIndex();
  // An empty list keeps the name it was given: a setting is not emptied by an empty list.
  return index >= 0 ? Item(index) : value_;
}

void TFontNameComboBox::SetValue(const std::string& name) {
  value_ = name;
  if (!HandleAllocated()) return;
  // First match wins, ignoring case. For items {Arial, Courier}, "arial" gives 0, and "Foo" also
  // gives 0 through the fallback below. An empty list gives -1.
  int index = -1;
  for (int i = 0, n = Count(); i < n && index < 0; ++i)
    if (qx::AnsiSameText(Item(i), name)) index = i;
  if (index < 0 && Count() > 0) index = 0;
  // An unchanged selection fires nothing. Setting the index by program sends no CBN_SELCHANGE, so
  // Change is called here.
  if (index == ItemIndex()) return;
  SetItemIndex(index);
  Change();
}

void TFontNameComboBox::FollowInChangeControl() {
  if (ui::TWinControl* c = ChangeControl()) {
    // The control's whole font is copied and only its name is replaced, so size, style and colour
    // stay as they were.
    ui::TFont font = c->Font();
    font.SetName(Value());
    c->SetFont(font);
  }
}

void TFontNameComboBox::Change() {
  FollowInChangeControl();
  if (OnChange) OnChange(*this);
}

bool TFontNameComboBox::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A choice of the user: the control follows before the events.
  if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) FollowInChangeControl();
  return TComboBox::Reflected(msg, wParam, lParam, result);
}

void TFontNameComboBox::SetCollectFilters(qx::TFontNameFilters value) {
  collect_ = value;
  Rebuild();
}

void TFontNameComboBox::SetExclusiveFilters(qx::TFontNameFilters value) {
  exclusive_ = qx::NewExclusiveFilters(exclusive_, value);
  Rebuild();
}

void TFontNameComboBox::SetVisibleFontNames(std::vector<std::string> names) {
  for (const std::string& n : names) qx::RemoveName(invisible_, n);
  visible_ = std::move(names);
  Rebuild();
}

void TFontNameComboBox::SetInvisibleFontNames(std::vector<std::string> names) {
  for (const std::string& n : names) qx::RemoveName(visible_, n);
  invisible_ = std::move(names);
  Rebuild();
}

void TFontNameComboBox::SetIconVisible(bool value) {
  iconVisible_ = value;
  Invalidate();
}

void TFontNameComboBox::SetTextFontFace(bool value) {
  textFontFace_ = value;
  Invalidate();
}

void TFontNameComboBox::SetIconPriority(qx::TFontIconPriority value) {
  iconPriority_ = value;
  Invalidate();
}

void TFontNameComboBox::SetChangeControl(ui::TWinControl* control) {
  // Kept as a window handle; ChangeControl turns it back into a control through FromHandle on each
  // use.
  changeControl_ = control ? control->Handle() : nullptr;
  if (control) SetValue(control->Font().Name());
}

int TFontNameComboBox::FontHeight() const {
  // Font heights may be negative (character height), so the absolute value is compared with item
  // heights.
  return std::abs(Font().Height());
}

void TFontNameComboBox::SetItemHeight(int value) {
  if (value <= 0 || value == ItemHeight()) return;
  const std::string keep = Value();
  // Example: with a 16-pixel font and value 10, the font becomes -12. Its WM_SETFONT then raises
  // the items to 12. With value 14 the font becomes -14 and the items stay at 14.
  TComboBox::SetItemHeight(value);
  // A font higher than the items shrinks to them, to 12 pixels at least; where it stays higher,
  // its WM_SETFONT raises the items to it (FontChanged).
  if (FontHeight() > value) {
    ui::TFont font = Font();
    font.SetHeight(-std::max(value, 12));
    SetFont(font);
  }
  SetValue(keep);
}

void TFontNameComboBox::FontChanged() {
  // Through the combo box's own setter, which leaves the font alone: the two rules cannot call
  // each other round.
  if (!HandleAllocated() || FontHeight() <= ItemHeight()) return;
  // Example: a 20-pixel font over 16-pixel items makes the items 20. Items already at least as
  // high as the font are never lowered.
  TComboBox::SetItemHeight(FontHeight());
}

LRESULT TFontNameComboBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = TComboBox::WndProc(msg, wParam, lParam);
  // Handled after the base, so the new font is compared with the item height.
  if (msg == WM_SETFONT) FontChanged();
  return result;
}

void TFontNameComboBox::MeasureItem(int index, int& height) {
  // Raises the measured height to the font's height and never lowers it.
  height = std::max(height, FontHeight());
  TComboBox::MeasureItem(index, height);
}

void TFontNameComboBox::DrawItem(int index, ui::TCanvas& canvas, const ui::TRect& rect,
                                 ui::TOwnerDrawState state) {
  const bool selected = (state & ui::odSelected) != 0;
  // The highlight fills the whole item before the icon and text are drawn on it.
  canvas.FillRect(rect, selected ? ui::clHighlight : ui::clWindow);
  const std::string name = Item(index);
  const qx::TFontFace face{name, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Data(index)))};
  ui::TFont font = Font();
  if (textFontFace_) {
    font.SetName(name);
    // With DEFAULT_CHARSET, GDI picks a character set the named face has, instead of keeping the
    // box font's set.
    font.SetCharset(DEFAULT_CHARSET);
  }
  canvas.SetFont(font);
  // Disabled overrides selected. Otherwise the text colour follows the selection colours or the
  // box font's colour.
  canvas.SetTextColor(!Enabled() ? ui::clGrayText : selected ? ui::clHighlightText : font.Color());
  int left = kTextLeft;
  if (iconVisible_) {
    // The icon depends on the collect filters and the priority as well as on the face, so changing
    // either needs only a repaint.
    const qx::TFontIcon icon = qx::FontIconOf(qx::FilterFlags(face), collect_, iconPriority_);
    DrawIcon(canvas.Handle(), IconBitmap(icon), rect.Left + kIconLeft, rect);
    left = kTextLeftWithIcon;
  }
  ui::TRect text{rect.Left + left, rect.Top, rect.Right, rect.Bottom};
  // DT_NOPREFIX makes an '&' in a face name show as written instead of underlining the next
  // letter.
  canvas.DrawText(name, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace app
