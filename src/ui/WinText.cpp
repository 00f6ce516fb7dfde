#include "ui/WinText.h"

#include <algorithm>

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

std::string FromForeignWide(std::wstring_view wide) {
  std::u16string u(wide.begin(), wide.end());
  return qx::ForeignUtf16ToCp932(u);
}

wchar_t MnemonicOf(std::wstring_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return caption[i + 1];
    ++i;
  }
  return 0;
}

size_t CopyToWide(std::string_view cp932, wchar_t* dest, size_t capacity) {
  if (capacity == 0 || !dest) return 0;
  const std::wstring w = ToWide(cp932);
  size_t n = std::min(w.size(), capacity - 1);
  // A high surrogate whose low half does not fit goes too.
  if (n > 0 && n < w.size() && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;
  w.copy(dest, n);
  dest[n] = L'\0';
  return n;
}

const wchar_t* TWideBuffer::Assign(std::string_view cp932) {
  text_ = ToWide(cp932);
  return text_.c_str();
}

}  // namespace ui
