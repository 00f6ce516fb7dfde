#pragma once
// The one crossing between our CP932 text and the wide Win32 API: every string handed to or
// taken from Windows goes through here, so the program reads and writes the same bytes
// whatever the system code page is.
#include <string>
#include <string_view>

namespace ui {

std::wstring ToWide(std::string_view cp932);
std::string FromWide(std::wstring_view wide);

}  // namespace ui
