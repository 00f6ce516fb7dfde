// Our ordering of texts against the system's own: CompareStringW and LCMapStringW with the
// Japanese locale and NORM_IGNORECASE, as lists sorted ignoring case, string-keyed maps and
// folder listings compare on a Japanese system.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rtl/Cp932.h"
#include "rtl/SortKey.h"
#include "rtl/SysUtils.h"

namespace qx {
namespace {

const LCID kJapanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT);

std::wstring Wide(const std::string& s) {
  const std::u16string u = Cp932ToUtf16(s);
  return std::wstring(u.begin(), u.end());
}

int SystemCompare(const std::string& a, const std::string& b) {
  const std::wstring wa = Wide(a), wb = Wide(b);
  const int r = CompareStringW(kJapanese, NORM_IGNORECASE, wa.data(), static_cast<int>(wa.size()),
                               wb.data(), static_cast<int>(wb.size()));
  EXPECT_NE(r, 0) << "CompareStringW failed";
  return r - CSTR_EQUAL;
}

std::string SystemKey(const std::string& s) {
  const std::wstring w = Wide(s);
  std::string key(4 * w.size() + 64, '\0');
  const int n =
      LCMapStringW(kJapanese, LCMAP_SORTKEY | NORM_IGNORECASE, w.data(), static_cast<int>(w.size()),
                   reinterpret_cast<LPWSTR>(key.data()), static_cast<int>(key.size()));
  key.resize(static_cast<size_t>(std::max(n, 0)));
  return key;
}

int Sign(int v) {
  return (v > 0) - (v < 0);
}

std::string Show(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += Format("%02X ", c);
  return out;
}

// Every CP932 character (and every byte without one) as a text of its own.
std::vector<std::string> EveryCharacter() {
  std::vector<std::string> all;
  for (int b = 1; b < 256; ++b) all.push_back(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (trail != 0x7F && Cp932ToUtf16(std::string{char(lead), char(trail)}).size() == 1)
        all.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
  }
  return all;
}

TEST(SortWindows, EveryCharacterHasTheSystemsKey) {
  const std::vector<std::string> all = EveryCharacter();
  EXPECT_GT(all.size(), 9000u);
  int wrong = 0;
  for (const std::string& c : all) {
    const std::string ours = SortKey(c), system = SystemKey(c);
    if (ours != system && ++wrong <= 20)
      ADD_FAILURE() << Show(c) << ": ours " << Show(ours) << " system " << Show(system);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SortWindows, EveryPairOfPrintableAsciiCharactersComparesAsTheSystemDoes) {
  int wrong = 0;
  for (char a = ' '; a <= '~'; ++a) {
    for (char b = ' '; b <= '~'; ++b) {
      // Alone, and inside names, where "-" and "'" weigh only after the letters around them.
      for (const auto& [x, y] : {std::pair{std::string(1, a), std::string(1, b)},
                                 {"act" + std::string(1, a) + "x", "act" + std::string(1, b) + "x"},
                                 {std::string(1, a) + "ab", std::string(1, b) + "a"}}) {
        if (Sign(AnsiCompareText(x, y)) != Sign(SystemCompare(x, y)) && ++wrong <= 20)
          ADD_FAILURE() << "\"" << x << "\" \"" << y << "\"";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SortWindows, AllCharactersSortAsTheSystemSortsThem) {
  // Both orders are total, so they agree everywhere when neighbours agree.
  std::vector<std::string> all = EveryCharacter();
  std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
    return AnsiCompareText(a, b) < 0;
  });
  int wrong = 0;
  for (size_t i = 1; i < all.size(); ++i) {
    const int ours = Sign(AnsiCompareText(all[i - 1], all[i]));
    if (ours != Sign(SystemCompare(all[i - 1], all[i])) && ++wrong <= 20)
      ADD_FAILURE() << Show(all[i - 1]) << "/ " << Show(all[i]);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SortWindows, NamesOfKanaKanjiAndFullWidthLettersCompareAsTheSystemDoes) {
  // Characters whose weights depend on their neighbours (long vowel and iteration marks,
  // voiced sound marks, "-" and "'") among kana of every kind, kanji, full-width and
  // half-width letters and digits, symbols, user-defined characters and bytes without one.
  const std::vector<std::string> sample = {
      "a",  "A",        "b",    "_",    "-",    "'",    "0",       " ",  ".",  "\x01", "あ",
      "ぁ", "ア",       "ァ",   "ｱ",    "ｧ",    "か",   "が",      "カ", "ガ", "ｶ",    "ﾞ",
      "ﾟ",  "゛",       "゜",   "ー",   "―",    "ｰ",    "ゝ",      "ゞ", "ヽ", "ヾ",   "々",
      "〃", "っ",       "ッ",   "ん",   "ン",   "ヴ",   "ヵ",      "ヶ", "ゎ", "一",   "二",
      "会", "議",       "ＡＢ", "ａ",   "０",   "－",   "〜",      "・", "㈱", "№",    "㎡",
      "①",  "\xF0\x40", "\x80", "\xA0", "\xFD", "\x81", "\x81\x7F"};
  std::mt19937 rng(932);
  int wrong = 0;
  for (int round = 0; round < 40000 && wrong <= 20; ++round) {
    std::string a, b;
    for (int k = static_cast<int>(rng() % 6); k > 0; --k) a += sample[rng() % sample.size()];
    if (rng() % 2) b = a.substr(0, CharBoundaryBefore(a, rng() % (a.size() + 1)));
    for (int k = static_cast<int>(rng() % 5); k > 0; --k) b += sample[rng() % sample.size()];
    const std::string key = SortKey(a), system = SystemKey(a);
    if (!a.empty() && key != system && ++wrong <= 20)
      ADD_FAILURE() << Show(a) << ": ours " << Show(key) << " system " << Show(system);
    if (Sign(AnsiCompareText(a, b)) != Sign(SystemCompare(a, b)) && ++wrong <= 20)
      ADD_FAILURE() << Show(a) << "/ " << Show(b);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace qx
