// Our fixed table against the system's own conversion for code page 932, on every one- and
// two-byte sequence and every character of the BMP.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "rtl/Cp932.h"

namespace qx {
namespace {

// The system's decoding of Bytes, or "" when it reports them invalid.
std::u16string SystemDecode(const std::string& bytes) {
  wchar_t out[8];
  const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), out, 8);
  return n <= 0 ? std::u16string() : std::u16string(out, out + n);
}

std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    out += buf;
  }
  return out;
}

TEST(Cp932Windows, DecodesEverySequenceAsTheSystemDoes) {
  std::vector<std::string> differences;
  for (int b = 0; b < 256; ++b) {
    if (IsLeadByte(static_cast<uint8_t>(b))) continue;
    const std::string s(1, static_cast<char>(b));
    const std::u16string system = SystemDecode(s);
    // Windows maps 0xA0 and 0xFD-0xFF to U+F8F0-U+F8F3 and back; Wine's table lacks the
    // four and rejects them. We follow Windows, so files written there read alike here.
    const bool wineGap = system.empty() && (b == 0xA0 || b >= 0xFD);
    if (Cp932ToUtf16(s) != system && !wineGap) differences.push_back(Hex(s));
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string s{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string ours = Cp932ToUtf16(s);
      const std::u16string system = SystemDecode(s);
      // A pair without a character is kept as two escapes; the system rejects it.
      const bool ok = ours.size() == 1 ? ours == system : system.empty() || system == u"\u30FB";
      if (!ok) differences.push_back(Hex(s));
    }
  }
  EXPECT_TRUE(differences.empty())
      << differences.size() << " differ: " << testing::PrintToString(differences);
}

TEST(Cp932Windows, EncodesEveryCharacterAsTheSystemDoes) {
  std::vector<std::string> differences;
  for (int c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const wchar_t w = static_cast<wchar_t>(c);
    char buf[4];
    BOOL usedDefault = FALSE;
    const int n =
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &w, 1, buf, 4, nullptr, &usedDefault);
    const std::string system =
        usedDefault || n <= 0 ? std::string("?") : std::string(buf, static_cast<size_t>(n));
    const std::string ours = Utf16ToCp932(std::u16string(1, static_cast<char16_t>(c)));
    if (ours != system) {
      char name[8];
      std::snprintf(name, sizeof name, "U+%04X", c);
      differences.push_back(std::string(name) + " " + Hex(ours) + "/" + Hex(system));
    }
  }
  std::string list;
  for (size_t i = 0; i < differences.size() && i < 40; ++i) list += differences[i] + "\n";
  EXPECT_TRUE(differences.empty()) << differences.size() << " differ (ours/system):\n" << list;
}

// Another program's text as the system encodes it: a lone surrogate (an escape of ours among
// them), or a pair, between two letters.
TEST(Cp932Windows, EncodesForeignTextWithSurrogatesAsTheSystemDoes) {
  std::vector<std::u16string> texts;
  for (char16_t c = 0xD800; c <= 0xDFFF; ++c) texts.push_back({u'a', c, u'b'});
  for (char16_t high = 0xD800; high <= 0xDBFF; ++high)
    for (const char16_t low : {0xDC00, 0xDC81, 0xDFFF}) texts.push_back({u'a', high, low, u'b'});
  for (char16_t low = 0xDC00; low <= 0xDFFF; ++low) texts.push_back({u'a', 0xD83D, low, u'b'});
  std::vector<std::string> differences;
  for (const std::u16string& text : texts) {
    char buf[8];
    const int n = WideCharToMultiByte(932, 0, reinterpret_cast<const wchar_t*>(text.data()),
                                      static_cast<int>(text.size()), buf, 8, nullptr, nullptr);
    const std::string system(buf, static_cast<size_t>(n > 0 ? n : 0));
    const std::string ours = ForeignUtf16ToCp932(text);
    if (ours != system) {
      char name[16];
      std::snprintf(name, sizeof name, text.size() == 3 ? "U+%04X" : "U+%04X U+%04X", text[1],
                    text[2]);
      differences.push_back(std::string(name) + " " + Hex(ours) + "/" + Hex(system));
    }
  }
  EXPECT_TRUE(differences.empty())
      << differences.size() << " differ (ours/system): " << testing::PrintToString(differences);
}

}  // namespace
}  // namespace qx
