#pragma once
// The one crossing between our CP932 text and the wide Win32 API: every string handed to or
// taken from Windows goes through here, so the program reads and writes the same bytes
// whatever the system code page is.
#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

std::wstring ToWide(std::string_view cp932);
std::string FromWide(std::wstring_view wide);
// Text another program wrote, as the system converts it: no unit of it reads as one of the
// bytes without a character that our own text carries (qx::ForeignUtf16ToCp932).
std::string FromForeignWide(std::wstring_view wide);

// The mnemonic of a caption: the character after its first single "&" ("&&" is a literal
// ampersand); 0 when there is none.
wchar_t MnemonicOf(std::wstring_view caption);

// Converts cp932 into dest, which holds capacity units with the terminating NUL, cutting the
// text where it does not fit but never between the two halves of a surrogate pair. Returns the
// units written before the NUL (0 and nothing written when capacity is 0).
size_t CopyToWide(std::string_view cp932, wchar_t* dest, size_t capacity);

// Text that Windows reads after the handler that supplied it has returned (LVN_GETDISPINFOW,
// tooltip texts): the control owns the buffer, and the pointer it hands out stays valid until
// the next Assign or the control's end.
class TWideBuffer {
 public:
  const wchar_t* Assign(std::string_view cp932);
  const wchar_t* Data() const { return text_.c_str(); }
  size_t Length() const { return text_.size(); }

 private:
  std::wstring text_;
};

}  // namespace ui
