#include "ui/WinText.h"

#include "rtl/Cp932.h"

namespace ui {

// wchar_t is UTF-16 on Windows, so the converter's char16_t text is the W API's text.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring ToWide(std::string_view cp932) {
  std::u16string u = qx::Cp932ToUtf16(cp932);
  return std::wstring(u.begin(), u.end());
}

std::string FromWide(std::wstring_view wide) {
  std::u16string u(wide.begin(), wide.end());
  return qx::Utf16ToCp932(u);
}

}  // namespace ui
