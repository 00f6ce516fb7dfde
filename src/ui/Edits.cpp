/*
 * Wraps the system EDIT and up-down classes in controls whose settings live in fields until the
 * window exists and are pushed to it afterwards. Text set from code goes through ReplaceText,
 * which keeps the window's own EN_CHANGE from counting, so SetText raises OnChange exactly once.
 * Typed changes reach Change through the reflected EN_CHANGE. Byte positions are mapped to UTF-16
 * units through the offset table of the CP932 text. The up-down keeps its position in a field,
 * clamped to its range, and writes it into the buddy edit's text.
 */
#include "ui/Edits.h"

#include <commctrl.h>

#include <algorithm>
#include <charconv>

#include "rtl/Classes.h"
#include "rtl/Cp932.h"
#include "ui/WinText.h"

namespace ui {

namespace {

// The byte offset of every UTF-16 unit of text, and the byte length at the end.
std::vector<int32_t> ByteOffsets(const std::string& text) {
  // Offsets holds one entry per UTF-16 unit plus the total byte length: for "aあ" it is {0, 1, 3},
  // so index 2 (the end) maps to 3 bytes.
  return qx::Cp932ToUtf16WithMap(text).Offsets;
}

// The unit whose bytes hold byte (the character's start for a byte inside one).
int UnitOfByte(const std::vector<int32_t>& offsets, int byte) {
  // upper_bound finds the first offset greater than byte, and the unit before it is the one whose
  // bytes hold it. With {0, 1, 3}, byte 2 gives index 2 minus 1, which is unit 1, the start of the
  // double-byte character. Byte 3 or any byte beyond gives 2, the end.
  if (byte <= 0) return 0;
  auto it = std::upper_bound(offsets.begin(), offsets.end(), byte);
  return static_cast<int>(it - offsets.begin()) - 1;
}

// Sets or clears one GWL_STYLE bit on a live window and leaves the other bits as they are.
void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  SetWindowLongW(hwnd, GWL_STYLE, on ? (style | static_cast<LONG>(bit)) : (style & ~bit));
}

}  // namespace

// --- TCustomEdit

TCustomEdit::TCustomEdit() {
  SetTabStop(true);
}

// Each flag kept in a field becomes a creation style, so the setters' values also hold for a
// window that is made again.
void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"EDIT";
  p.SystemClass = true;
  if (readOnly_) p.Style |= ES_READONLY;
  if (numbersOnly_) p.Style |= ES_NUMBER;
  if (border_) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::HandleCreated() {
  // A limit set before the window existed is applied now; 0 sends nothing and leaves the system's
  // default.
  if (maxLength_ > 0) SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetText(const std::string& text) {
  ReplaceText(text);
  Change();
}

// quiet_ is raised around SetCaption so that Reflected drops the EN_CHANGE that comes back during
// it. The catch lowers quiet_ again before rethrowing, so a failed set cannot leave later typed
// changes silenced.
void TCustomEdit::ReplaceText(const std::string& text) {
  ++quiet_;
  try {
    SetCaption(text);
  } catch (...) {
    --quiet_;
    throw;
  }
  --quiet_;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(*this);
}

void TCustomEdit::SetMaxLength(int characters) {
  // A negative count becomes 0.
  maxLength_ = std::max(characters, 0);
  // 0 gives the control its largest limit.
  if (HandleAllocated())
    SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

// EM_SETREADONLY changes a live window; the field covers windows made later.
void TCustomEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, value, 0);
}

// Without a window nothing can have been typed, so the answer is false.
bool TCustomEdit::Modified() const {
  return HandleAllocated() && SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool value) {
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETMODIFY, value, 0);
}

void TCustomEdit::SetBorder(bool value) {
  border_ = value;
  if (!HandleAllocated()) return;
  // The edge is a frame style: SWP_FRAMECHANGED makes the system recompute and redraw the
  // non-client area with the new style.
  const LONG ex = GetWindowLongW(Handle(), GWL_EXSTYLE);
  SetWindowLongW(Handle(), GWL_EXSTYLE, value ? (ex | WS_EX_CLIENTEDGE) : (ex & ~WS_EX_CLIENTEDGE));
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TCustomEdit::SetNumbersOnly(bool value) {
  numbersOnly_ = value;
  if (HandleAllocated()) SetStyleBit(Handle(), ES_NUMBER, value);
}

void TCustomEdit::SetStateColors(TEditState state, TColor back, TColor text) {
  // The enum's value is the slot (esNormal 0, esFocused 1, esDisabled 2), and the repaint shows
  // the new colours at once.
  stateColors_[static_cast<int>(state)] = {back, text};
  Invalidate();
}

TEditState TCustomEdit::State() const {
  // Disabled takes precedence over focused.
  if (!Enabled()) return TEditState::esDisabled;
  return Focused() ? TEditState::esFocused : TEditState::esNormal;
}

// Each colour comes from the current state's slot, else from the normal slot, else from the
// control's colour or font. For example, a red back for focused with everything else at clDefault
// gives a red background and the font's colour for the text.
bool TCustomEdit::StateColors(HDC dc, LRESULT& result) {
  const StateColor& normal = stateColors_[0];
  const StateColor& now = stateColors_[static_cast<int>(State())];
  TColor back = now.back != clDefault ? now.back : normal.back;
  TColor text = now.text != clDefault ? now.text : normal.text;
  // Nothing is set for this state or for the normal one, so false lets the base class answer.
  if (back == clDefault && text == clDefault) return false;
  if (back == clDefault) back = Color() != clDefault ? Color() : clWindow;
  if (text == clDefault) text = Font().Color();
  const COLORREF backRgb = ColorToRGB(back);
  const COLORREF textRgb = ColorToRGB(text);
  // Without a usable background there is no brush to return, so the base class answers instead.
  if (backRgb == CLR_INVALID) return false;
  SetBkColor(dc, backRgb);
  if (textRgb != CLR_INVALID) SetTextColor(dc, textRgb);
  // The brush returned from WM_CTLCOLOR* paints the edit's background.
  result = reinterpret_cast<LRESULT>(SolidBrush(back));
  return true;
}

std::pair<int, int> TCustomEdit::Selection() const {
  if (!HandleAllocated()) return {0, 0};
  // EM_GETSEL writes both ends into the DWORDs; end is the first unit after the selection.
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

int TCustomEdit::SelStart() const {
  return Selection().first;
}

int TCustomEdit::SelLength() const {
  auto [start, end] = Selection();
  return end - start;
}

void TCustomEdit::SetSel(int start, int length) {
  if (!HandleAllocated()) return;
  // A negative start becomes 0 and a negative length gives an empty selection; EM_SCROLLCARET then
  // brings the caret into view.
  start = std::max(start, 0);
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start),
               static_cast<LPARAM>(start + std::max(length, 0)));
  SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

int TCustomEdit::SelStartBytes() const {
  const std::vector<int32_t> offsets = ByteOffsets(Text());
  // The selection can lie beyond the offsets table, so it is clamped to the last index, which
  // holds the byte length.
  const int start = std::min(Selection().first, static_cast<int>(offsets.size()) - 1);
  return offsets[static_cast<size_t>(start)];
}

int TCustomEdit::SelLengthBytes() const {
  const std::vector<int32_t> offsets = ByteOffsets(Text());
  const int last = static_cast<int>(offsets.size()) - 1;
  auto [start, end] = Selection();
  // Both ends are clamped the same way, and the difference of their byte offsets counts a
  // double-byte character as two.
  return offsets[static_cast<size_t>(std::min(end, last))] -
         offsets[static_cast<size_t>(std::min(start, last))];
}

void TCustomEdit::SetSelBytes(int start, int length) {
  const std::vector<int32_t> offsets = ByteOffsets(Text());
  // Both byte positions are mapped to units. With offsets {0, 1, 3}, start 2 and length 1 give
  // units 1 and 2, so one unit from 1 is selected: the whole double-byte character.
  const int first = UnitOfByte(offsets, start);
  const int end = UnitOfByte(offsets, start + std::max(length, 0));
  SetSel(first, end - first);
}

void TCustomEdit::SelectAll() {
  // EM_SETSEL with 0 and -1 selects the whole text.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

std::string TCustomEdit::SelText() const {
  auto [start, end] = Selection();
  // The selection is in UTF-16 units, so the text is cut in its wide form and then converted back.
  // Both ends are clamped to its length, and an end before the start gives an empty string.
  const std::wstring text = ToWide(Text());
  start = std::min(start, static_cast<int>(text.size()));
  end = std::min(end, static_cast<int>(text.size()));
  return FromWide(std::wstring_view(text).substr(static_cast<size_t>(start),
                                                 static_cast<size_t>(std::max(end - start, 0))));
}

void TCustomEdit::SetSelText(const std::string& text) {
  if (HandleAllocated())
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

void TCustomEdit::CopyToClipboard() {
  if (HandleAllocated()) SendMessageW(Handle(), WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard() {
  if (HandleAllocated()) SendMessageW(Handle(), WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard() {
  if (HandleAllocated()) SendMessageW(Handle(), WM_PASTE, 0, 0);
}

bool TCustomEdit::CanUndo() const {
  return HandleAllocated() && SendMessageW(Handle(), EM_CANUNDO, 0, 0) != 0;
}

void TCustomEdit::Undo() {
  if (HandleAllocated()) SendMessageW(Handle(), EM_UNDO, 0, 0);
}

LRESULT TCustomEdit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // lParam points to the key message being asked about, or is null. Only Enter, Esc and Tab are
    // decided here; every other case keeps the base answer.
    case WM_GETDLGCODE: {
      LRESULT code = TWinControl::WndProc(msg, wParam, lParam);
      const auto* m = reinterpret_cast<const MSG*>(lParam);
      if (!m || (m->message != WM_KEYDOWN && m->message != WM_CHAR)) return code;
      TWantKeys key = wkNone;
      switch (m->wParam) {
        case VK_RETURN:
          key = wkReturn;
          break;
        case VK_ESCAPE:
          key = wkEscape;
          break;
        case VK_TAB:
          key = wkTab;
          break;
        default:
          return code;
      }
      // When the edit was told to want the key, the form's dialog navigation passes it to the
      // edit.
      if (wantKeys_ & key) return code | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE;
      // The multi-line edit asks for every key; the form keeps those it was not told to give.
      return code & ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      // The colours of the new state.
      Invalidate();
      return result;
    }
    default:
      return TWinControl::WndProc(msg, wParam, lParam);
  }
}

bool TCustomEdit::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // Notifications arrive here reflected from the parent. An EN_CHANGE that comes while quiet_
      // is above 0 comes from ReplaceText, whose caller runs Change itself.
      if (HIWORD(wParam) == EN_CHANGE) {
        if (quiet_ == 0) Change();
        result = 0;
        return true;
      }
      return false;
    // The system sends WM_CTLCOLORSTATIC for a read-only or disabled edit, so those edits get
    // their state colours too.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (StateColors(reinterpret_cast<HDC>(wParam), result)) return true;
      return TWinControl::Reflected(msg, wParam, lParam, result);
    default:
      return TWinControl::Reflected(msg, wParam, lParam, result);
  }
}

// --- TEdit

TEdit::TEdit() {
  // Default size in pixels.
  SetBounds(0, 0, 121, 21);
}

void TEdit::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  // Without it the system stops taking characters once the text fills the box.
  p.Style |= ES_AUTOHSCROLL;
}

// --- TMemo

TMemo::TMemo() {
  SetBounds(0, 0, 185, 89);
  // Through WM_GETDLGCODE, Enter reaches the memo instead of pressing the form's default button,
  // and ES_WANTRETURN then inserts a line break.
  SetWantKeys(wkReturn);
}

void TMemo::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  // ES_AUTOHSCROLL is added only without word wrap: with it, lines run on past the right edge
  // instead of wrapping.
  p.Style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  if (vertical_) p.Style |= WS_VSCROLL;
  if (horizontal_) p.Style |= WS_HSCROLL;
  if (!wordWrap_) p.Style |= ES_AUTOHSCROLL;
}

std::vector<std::string> TMemo::Lines() const {
  qx::TStringList list;
  list.SetText(Text());
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  // Lines are joined with CR LF and nothing after the last, so {"a", "b"} becomes "a\r\nb". The
  // single SetText fires OnChange once for all the lines.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  SetText(text);
}

void TMemo::SetScrollBars(bool vertical, bool horizontal) {
  vertical_ = vertical;
  horizontal_ = horizontal;
  if (!HandleAllocated()) return;
  SetStyleBit(Handle(), WS_VSCROLL, vertical);
  SetStyleBit(Handle(), WS_HSCROLL, horizontal);
  // The scroll bars are frame parts, so SWP_FRAMECHANGED makes the system lay them out again.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TMemo::SetWordWrap(bool value) {
  // The edit takes ES_AUTOHSCROLL only when it is made.
  wordWrap_ = value;
}

// --- TUpDown

TUpDown::TUpDown() {
  SetBounds(0, 0, 17, 21);
}

void TUpDown::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = UPDOWN_CLASSW;
  p.SystemClass = true;
  // No thousands separators: the buddy's text must read back as a number.
  p.Style |= UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS;
}

void TUpDown::HandleCreated() {
  // The range, position and increment set before the window existed are handed to it now.
  SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
  SendMessageW(Handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(position_));
  SetIncrement(increment_);
}

TCustomEdit* TUpDown::Buddy() const {
  // A buddy that has gone, or a window that is not one of these edits, gives nullptr.
  return dynamic_cast<TCustomEdit*>(FromHandle(buddy_));
}

void TUpDown::Associate(TCustomEdit& buddy) {
  // This takes the buddy's handle, so the buddy must already have one; its text is rewritten at
  // once from the position.
  buddy_ = buddy.Handle();
  buddy.SetNumbersOnly(true);
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy_), 0);
  SetPosition(position_);
}

int TUpDown::Clamp(int value) const {
  // Works whichever end is larger: with min 10 and max 0, 15 gives 10 and -3 gives 0.
  return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void TUpDown::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  if (HandleAllocated())
    SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
  SetPosition(position_);
}

int TUpDown::Position() const {
  if (TCustomEdit* buddy = Buddy()) {
    const std::string text = buddy->Text();
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && *first == ' ') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && end == last && first < last) position_ = Clamp(value);
  } else if (HandleAllocated()) {
    // Without a buddy, the control's own position is read; failed is set when the control reports
    // that value as invalid.
    BOOL failed = FALSE;
    const int value = static_cast<int>(
        SendMessageW(Handle(), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    if (!failed) position_ = Clamp(value);
  }
  return position_;
}

void TUpDown::SetPosition(int value) {
  // The clamped value is stored even without a window, and HandleCreated applies it later.
  position_ = Clamp(value);
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(position_));
  // The control writes the buddy's text itself; the buddy reports it as a change from code.
  if (TCustomEdit* buddy = Buddy()) {
    // The text is written only when it differs, so setting the value already shown fires no change
    // on the buddy.
    const std::string text = std::to_string(position_);
    if (buddy->Text() != text) buddy->SetText(text);
  }
}

void TUpDown::SetIncrement(int value) {
  increment_ = value;
  if (!HandleAllocated()) return;
  // A single acceleration step from the first moment, so each arrow click moves by the increment;
  // 0 or less counts as 1, while the field keeps the value as given.
  UDACCEL accel{0, static_cast<UINT>(std::max(value, 1))};
  SendMessageW(Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

bool TUpDown::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
    // The control reports a new position with SB_THUMBPOSITION. Other scroll codes, such as
    // SB_ENDSCROLL, are swallowed without an event.
    if (LOWORD(wParam) == SB_THUMBPOSITION) {
      // The position is read back from the control rather than from the message, so the full
      // 32-bit value is seen.
      position_ = Clamp(static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, 0)));
      if (OnChange) OnChange(*this);
    }
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
