// Our CP932 case folding against the system's: every character through CharUpperBuffW and
// CharLowerBuffW, as the system's ANSI upper-casing on a Japanese system does it.
#include <windows.h>

#include <gtest/gtest.h>

#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

namespace qx {
namespace {

std::string SystemFold(const std::string& s, bool upper) {
  std::u16string u = Cp932ToUtf16(s);
  std::wstring w(u.begin(), u.end());
  if (upper)
    CharUpperBuffW(w.data(), static_cast<DWORD>(w.size()));
  else
    CharLowerBuffW(w.data(), static_cast<DWORD>(w.size()));
  return Utf16ToCp932(std::u16string(w.begin(), w.end()));
}

TEST(CaseWindows, FoldsEveryCharacterAsTheSystemDoes) {
  std::vector<std::string> differences;
  auto check = [&](const std::string& s) {
    if (Cp932ToUtf16(s).size() != 1) return;  // no character
    // Characters Windows stores twice come back from the system in their one written form;
    // folding may leave a character already in its case as it stands.
    const std::string canonical = Utf16ToCp932(Cp932ToUtf16(s));
    for (bool upper : {true, false}) {
      const std::string ours = upper ? AnsiUpperCase(s) : AnsiLowerCase(s);
      const std::string system = SystemFold(s, upper);
      if (ours != system && !(system == canonical && ours == s))
        differences.push_back(testing::PrintToString(s) + (upper ? " up" : " low"));
    }
  };
  for (int b = 0; b < 256; ++b)
    if (!IsLeadByte(static_cast<uint8_t>(b))) check(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (IsLeadByte(static_cast<uint8_t>(lead)))
        check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
  EXPECT_TRUE(differences.empty())
      << differences.size() << " differ: " << testing::PrintToString(differences);
}

}  // namespace
}  // namespace qx
