#include "TextFit.h"

#include <commctrl.h>

#include <algorithm>

#include "WindowFinder.h"
#include "ui/PageControl.h"
#include "ui/WinControl.h"
#include "ui/WinText.h"

namespace testsupport {

namespace {

enum class Kind { kLabel, kCheck, kGroup, kPush, kOther };

Kind KindOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  if (lstrcmpiW(name, L"TLabel") == 0) return Kind::kLabel;
  if (lstrcmpiW(name, L"Button") != 0) return Kind::kOther;
  switch (GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return Kind::kCheck;
    case BS_GROUPBOX:
      return Kind::kGroup;
    default:
      return Kind::kPush;
  }
}

// The windows of ours below parent (a combo box's edit or a tab control's arrows are the
// system's parts of a control, not controls of the window), shown as far as they go
// themselves.
std::vector<HWND> Controls(HWND parent) {
  std::vector<HWND> found;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    ui::TWinControl* control = ui::TWinControl::FromHandle(h);
    if (!control) continue;
    // A page not chosen is hidden: its controls are checked as it will show them.
    if ((GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) || dynamic_cast<ui::TTabSheet*>(control))
      found.push_back(h);
  }
  return found;
}

RECT InParent(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Describe(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  const RECT r = InParent(h);
  std::string text = TextOf(h);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return ui::FromWide(name) + " \"" + text + "\" " + std::to_string(r.left) + "," +
         std::to_string(r.top) + ".." + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

struct Measure {
  SIZE text{};
  int averageChar = 0;
};

// What measure answers with a device context of h (the screen's for none) that holds font.
template <class Fn>
auto WithFont(HWND h, HFONT font, Fn measure) {
  HDC dc = GetDC(h);
  const HGDIOBJ old = SelectObject(dc, font);
  auto result = measure(dc);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return result;
}

// The same with the control's own font.
template <class Fn>
auto WithFontOf(HWND h, Fn measure) {
  return WithFont(h, ui::TWinControl::FromHandle(h)->Font().Handle(), measure);
}

// The extent of text as DrawText lays it out in dc with format, broken at width when it breaks
// lines.
SIZE Extent(HDC dc, const std::string& text, UINT format, int width) {
  RECT r{0, 0, width, 0};
  const std::wstring w = ui::ToWide(text);
  DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r, format | DT_CALCRECT);
  return {r.right - r.left, r.bottom - r.top};
}

// The text as DrawText lays it out in the control's own font: on one line, or broken at the
// control's width when it holds line breaks or the control is higher than a line.
Measure MeasureOf(HWND h, const std::string& text) {
  return WithFontOf(h, [&](HDC dc) {
    TEXTMETRICW metric{};
    GetTextMetricsW(dc, &metric);
    RECT box{};
    GetClientRect(h, &box);
    const bool lines = text.find('\n') != std::string::npos || box.bottom >= 2 * metric.tmHeight;
    UINT format = lines ? DT_WORDBREAK : DT_SINGLELINE;
    if (GetWindowLongW(h, GWL_STYLE) & SS_NOPREFIX && KindOf(h) == Kind::kLabel)
      format |= DT_NOPREFIX;
    return Measure{Extent(dc, text, format, lines ? box.right : 0), metric.tmAveCharWidth};
  });
}

bool Cross(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != FALSE;
}

void Check(HWND parent, std::vector<std::string>& faults) {
  RECT client{};
  GetClientRect(parent, &client);
  const std::vector<HWND> controls = Controls(parent);
  for (HWND h : controls) {
    const RECT r = InParent(h);
    if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) {
      faults.push_back(Describe(h) + " lies outside its parent " + Describe(parent));
    }
    const Kind kind = KindOf(h);
    const std::string text = TextOf(h);
    if (kind != Kind::kOther && !text.empty()) {
      const Measure m = MeasureOf(h, text);
      const int width = r.right - r.left, height = r.bottom - r.top;
      // What the control needs around its text to show it whole.
      int needWidth = m.text.cx, needHeight = m.text.cy;
      if (kind == Kind::kCheck) needWidth += GetSystemMetrics(SM_CXMENUCHECK) + m.averageChar;
      if (kind == Kind::kGroup) needWidth += 2 * m.averageChar + 4;
      if (kind == Kind::kPush) {
        needWidth += m.averageChar + 4;
        needHeight += 4;
      }
      if (needWidth > width || needHeight > height) {
        faults.push_back(Describe(h) + " needs " + std::to_string(needWidth) + "x" +
                         std::to_string(needHeight) + " for its text");
      }
      if (kind == Kind::kLabel) {
        const RECT ink{r.left, r.top, r.left + m.text.cx, r.top + m.text.cy};
        for (HWND other : controls) {
          if (other != h && Cross(ink, InParent(other)))
            faults.push_back(Describe(h) + ": its text runs into " + Describe(other));
        }
      }
    }
    Check(h, faults);
  }
}

}  // namespace

std::vector<std::string> TextFitFaults(HWND root) {
  std::vector<std::string> faults;
  Check(root, faults);
  return faults;
}

std::vector<std::string> MessageBoxTextFaults(HWND box) {
  HWND text = GetDlgItem(box, 0xFFFF);  // a message box's text control
  if (!text) return {"the box has no text control"};
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  RECT client{};
  GetClientRect(text, &client);
  // As the box measures it: broken at the width it gave the control.
  const SIZE need = WithFont(nullptr, font, [&](HDC dc) {
    return Extent(dc, TextOf(text), DT_WORDBREAK | DT_EXPANDTABS, client.right);
  });
  DeleteObject(font);

  std::vector<std::string> faults;
  if (need.cx > client.right || need.cy > client.bottom) {
    faults.push_back(Describe(text) + " needs " + std::to_string(need.cx) + "x" +
                     std::to_string(need.cy) + " for its text");
  }
  RECT inBox = InParent(text), boxClient{};
  GetClientRect(box, &boxClient);
  RECT both{};
  IntersectRect(&both, &inBox, &boxClient);
  if (!EqualRect(&both, &inBox)) faults.push_back(Describe(text) + " lies outside the box");
  RECT onScreen{};
  GetWindowRect(box, &onScreen);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
  IntersectRect(&both, &onScreen, &monitor.rcMonitor);
  if (!EqualRect(&both, &onScreen)) faults.push_back("the box runs off its screen");
  return faults;
}

std::vector<std::string> ListCaptionFaults(HWND list) {
  // What the list view keeps around a label's text besides the text: Wine's takes 5 pixels.
  constexpr int kLabelMargins = 6;
  std::vector<std::string> faults;
  RECT client{};
  GetClientRect(list, &client);
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  int right = 0;
  for (int i = 0; i < count; ++i) {
    wchar_t buffer[512] = {};
    LVITEMW item{};
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    const std::string caption = ui::FromWide(buffer);
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&label));
    const int need =
        WithFontOf(list,
                   [&](HDC dc) { return Extent(dc, caption, DT_SINGLELINE | DT_NOPREFIX, 0).cx; }) +
        kLabelMargins;
    if (need > label.right - label.left) {
      faults.push_back(Describe(list) + ": \"" + caption + "\" needs " + std::to_string(need) +
                       " of its column, which gives " + std::to_string(label.right - label.left));
    }
    right = std::max(right, static_cast<int>(label.right));
  }
  // A column wider than the list shows whole as the list scrolls sideways.
  if (right > client.right && !(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL))
    faults.push_back(Describe(list) + ": its column runs past it, and it cannot scroll sideways");
  return faults;
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

}  // namespace testsupport
