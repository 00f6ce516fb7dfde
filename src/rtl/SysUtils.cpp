/*
 * Implements case folding, comparisons, trimming, integer conversion, printf-style formatting and
 * searching on CP932 text. Code that must not split double-byte characters steps through the text
 * with CharLength, so folding, replacing and searching act on whole characters. All-ASCII text
 * takes a faster path that folds every byte directly. AnsiCompareText hands off to the sort-key
 * comparison, while CompareText and SameText compare ASCII-folded bytes.
 */
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "rtl/Cp932.h"
#include "rtl/SortKey.h"

namespace qx {

EListError::EListError() : Exception("リストのインデックスが範囲を超えています") {}

namespace {

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Folds the ASCII letters of text without double-byte characters.
std::string AsciiFolded(std::string_view s, bool upper) {
  std::string out(s);
  const unsigned char from = upper ? 'a' : 'A';
  for (char& c : out)
    if (static_cast<unsigned char>(static_cast<unsigned char>(c) - from) < 26) c ^= 0x20;
  return out;
}

template <class F>
std::string MapSingleBytes(std::string_view s, F f) {
  std::string out(s);
  for (size_t i = 0; i < out.size();) {
    // Double-byte characters are stepped over whole, so their trail bytes are never folded.
    const size_t n = CharLength(out, i);
    if (n == 1) out[i] = f(out[i]);
    i += n;
  }
  return out;
}

// Double-byte letters with a case: full-width Latin, Greek, Cyrillic, and the Roman numerals,
// which CP932 stores twice; they fold to the form Windows writes (upper in the NEC row 13,
// lower in the IBM rows), as the system's folding through UTF-16 does.
uint16_t UpperPair(uint16_t c) {
  if (c >= 0x8281 && c <= 0x829A) return c - 0x21;
  if (c >= 0x83BF && c <= 0x83D6) return c - 0x20;
  if (c >= 0x8470 && c <= 0x847E) return c - 0x30;
  // 0x847F is skipped because 0x7F is no trail byte, so the offset grows by one: 0x8480 maps to
  // 0x844F.
  if (c >= 0x8480 && c <= 0x8491) return c - 0x31;
  // All three Roman-numeral rows fold up to the row starting at 0x8754: 0xFA40, 0xEEEF and 0xFA4A
  // each give 0x8754.
  if (c >= 0xFA40 && c <= 0xFA49) return c - 0xFA40 + 0x8754;
  if (c >= 0xEEEF && c <= 0xEEF8) return c - 0xEEEF + 0x8754;
  if (c >= 0xFA4A && c <= 0xFA53) return c - 0xFA4A + 0x8754;
  return c;
}
uint16_t LowerPair(uint16_t c) {
  if (c >= 0x8260 && c <= 0x8279) return c + 0x21;
  if (c >= 0x839F && c <= 0x83B6) return c + 0x20;
  if (c >= 0x8440 && c <= 0x844E) return c + 0x30;
  if (c >= 0x844F && c <= 0x8460) return c + 0x31;
  // Lower case goes to the row starting at 0xFA40. So UpperPair and then LowerPair of 0xFA4A gives
  // 0xFA40, not 0xFA4A itself.
  if (c >= 0x8754 && c <= 0x875D) return c - 0x8754 + 0xFA40;
  if (c >= 0xFA4A && c <= 0xFA53) return c - 0xFA4A + 0xFA40;
  if (c >= 0xEEEF && c <= 0xEEF8) return c - 0xEEEF + 0xFA40;
  return c;
}

template <class FByte, class FPair>
std::string MapChars(std::string_view s, FByte fb, FPair fp) {
  std::string out(s);
  for (size_t i = 0; i < out.size();) {
    const size_t n = CharLength(out, i);
    if (n == 1) {
      out[i] = fb(out[i]);
    } else {
      const uint16_t c = static_cast<uint16_t>(static_cast<uint8_t>(out[i]) << 8 |
                                               static_cast<uint8_t>(out[i + 1]));
      const uint16_t m = fp(c);
      out[i] = static_cast<char>(m >> 8);
      out[i + 1] = static_cast<char>(m & 0xFF);
    }
    i += n;
  }
  return out;
}

int CompareBytes(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  // memcmp is skipped when one side is empty, because an empty view's data pointer may be null.
  if (n) {
    const int r = std::memcmp(a.data(), b.data(), n);
    if (r) return r < 0 ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool IsBlank(char c) {
  return static_cast<uint8_t>(c) <= 0x20;
}

}  // namespace

bool IsAscii(std::string_view S) {
  // Eight bytes at a time: nearly all names and keys are such text.
  size_t i = 0;
  // memcpy reads the eight bytes with no alignment or aliasing concerns; the mask keeps only the
  // high bit of each byte.
  for (; i + 8 <= S.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, S.data() + i, 8);
    if (word & 0x8080808080808080u) return false;
  }
  for (; i < S.size(); ++i)
    if (static_cast<uint8_t>(S[i]) >= 0x80) return false;
  return true;
}

std::string UpperCase(std::string_view S) {
  return IsAscii(S) ? AsciiFolded(S, true) : MapSingleBytes(S, AsciiUpper);
}
std::string LowerCase(std::string_view S) {
  return IsAscii(S) ? AsciiFolded(S, false) : MapSingleBytes(S, AsciiLower);
}
std::string AnsiUpperCaseFileName(std::string_view S) {
  return UpperCase(S);
}
std::string AnsiLowerCaseFileName(std::string_view S) {
  return LowerCase(S);
}
std::string AnsiUpperCase(std::string_view S) {
  return IsAscii(S) ? AsciiFolded(S, true) : MapChars(S, AsciiUpper, UpperPair);
}
std::string AnsiLowerCase(std::string_view S) {
  return IsAscii(S) ? AsciiFolded(S, false) : MapChars(S, AsciiLower, LowerPair);
}

namespace {

// Compares the ASCII-folded forms of A and B without building them: character by character,
// the folded bytes in order. Folding never changes a character's length, so walking both texts
// by their own characters lines the folded bytes up.
int CompareFolded(std::string_view a, std::string_view b) {
  size_t i = 0;
  const size_t n = std::min(a.size(), b.size());
  // Both texts are walked at the same index. Until a difference returns, their bytes so far are
  // equal, so their character boundaries agree.
  while (i < n) {
    const size_t la = CharLength(a, i);
    const size_t lb = CharLength(b, i);
    const uint8_t ca = static_cast<uint8_t>(la == 1 ? AsciiUpper(a[i]) : a[i]);
    const uint8_t cb = static_cast<uint8_t>(lb == 1 ? AsciiUpper(b[i]) : b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (la != lb) {
      // Same first byte, one a lone lead byte: the folded bytes still decide.
      return CompareBytes(UpperCase(a.substr(i)), UpperCase(b.substr(i)));
    }
    if (la == 2 && a[i + 1] != b[i + 1])
      return static_cast<uint8_t>(a[i + 1]) < static_cast<uint8_t>(b[i + 1]) ? -1 : 1;
    i += la;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

int CompareText(std::string_view A, std::string_view B) {
  return CompareFolded(A, B);
}
bool SameText(std::string_view A, std::string_view B) {
  // Folding keeps lengths, so texts of different sizes can never be equal and skip the comparison.
  return A.size() == B.size() && CompareText(A, B) == 0;
}
int CompareStr(std::string_view A, std::string_view B) {
  return CompareBytes(A, B);
}
int AnsiCompareText(std::string_view A, std::string_view B) {
  return CompareBySortKey(A, B);
}
bool AnsiSameText(std::string_view A, std::string_view B) {
  return AnsiCompareText(A, B) == 0;
}
int AnsiCompareStr(std::string_view A, std::string_view B) {
  return CompareBytes(A, B);
}

std::string Trim(std::string_view S) {
  return TrimRight(TrimLeft(S));
}
std::string TrimLeft(std::string_view S) {
  size_t i = 0;
  while (i < S.size() && IsBlank(S[i])) ++i;
  return std::string(S.substr(i));
}
std::string TrimRight(std::string_view S) {
  size_t n = S.size();
  while (n > 0 && IsBlank(S[n - 1])) --n;
  return std::string(S.substr(0, n));
}

std::string IntToStr(int64_t Value) {
  return std::to_string(Value);
}

std::string IntToHex(uint64_t Value, int Digits) {
  std::string s;
  // Digits come out lowest first and are then padded and reversed: Value 255 with Digits 4 gives
  // "FF", then "FF00", then "00FF". The do-while makes 0 give "0", and Digits never truncates.
  do {
    s += "0123456789ABCDEF"[Value & 0xF];
    Value >>= 4;
  } while (Value);
  while (static_cast<int>(s.size()) < Digits) s += '0';
  std::reverse(s.begin(), s.end());
  return s;
}

bool TryStrToInt(std::string_view S, int32_t& Value) {
  size_t i = 0;
  while (i < S.size() && S[i] == ' ') ++i;
  bool negative = false;
  if (i < S.size() && (S[i] == '-' || S[i] == '+')) negative = S[i++] == '-';
  // An empty text or a lone sign is no number.
  if (i == S.size()) return false;
  int64_t v = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    v = v * 10 + (S[i] - '0');
    // Values up to 2147483648 are allowed so that -2147483648 parses. Stopping here also keeps v
    // from overflowing on long runs of digits.
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) v = -v;
  // A positive 2147483648 is rejected here, once the sign has been applied. Value is written only
  // on success.
  if (v > std::numeric_limits<int32_t>::max()) return false;
  Value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::string_view S) {
  int32_t v = 0;
  // %.*s with the size prints S even though S need not be NUL-terminated.
  if (!TryStrToInt(S, v))
    throw EConvertError(
        Format("'%.*s' は有効な整数値ではありません", static_cast<int>(S.size()), S.data()));
  return v;
}

int32_t StrToIntDef(std::string_view S, int32_t Default) {
  int32_t v = 0;
  return TryStrToInt(S, v) ? v : Default;
}

namespace {

// The system library's vsnprintf on Windows knows neither %zu nor %lld; mingw's own does.
int VsnPrintf(char* buffer, size_t size, const char* fmt, va_list args) {
#ifdef _WIN32
  return __mingw_vsnprintf(buffer, size, fmt, args);
#else
  return std::vsnprintf(buffer, size, fmt, args);
#endif
}

}  // namespace

std::string FormatV(const char* Fmt, va_list Args) {
  va_list copy;
  // The first call consumes a copy, so Args is still intact for the second call when the text does
  // not fit.
  va_copy(copy, Args);
  char small[256];
  const int n = VsnPrintf(small, sizeof small, Fmt, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  // n excludes the terminating NUL, so the buffer needs n + 1 bytes.
  std::vector<char> big(static_cast<size_t>(n) + 1);
  VsnPrintf(big.data(), big.size(), Fmt, Args);
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string Format(const char* Fmt, ...) {
  va_list args;
  va_start(args, Fmt);
  std::string s = FormatV(Fmt, args);
  va_end(args);
  return s;
}

std::string StringReplace(std::string_view S, std::string_view OldPattern,
                          std::string_view NewPattern, unsigned Flags) {
  // An empty pattern would match everywhere without advancing, so S comes back unchanged.
  if (OldPattern.empty()) return std::string(S);
  const bool fold = Flags & rfIgnoreCase;
  // Folding keeps each character's length, so indices into hay line up with S, and the unfolded
  // text is what gets copied.
  const std::string hay = fold ? AnsiUpperCase(S) : std::string(S);
  const std::string needle = fold ? AnsiUpperCase(OldPattern) : std::string(OldPattern);
  std::string out;
  size_t i = 0;
  bool replaced = false;
  while (i < S.size()) {
    // Without rfReplaceAll only the first match is replaced. Because i steps by whole characters,
    // matches start only on character boundaries.
    if ((!replaced || (Flags & rfReplaceAll)) && hay.compare(i, needle.size(), needle) == 0) {
      out += NewPattern;
      i += needle.size();
      replaced = true;
      continue;
    }
    const size_t n = CharLength(S, i);
    out.append(S.substr(i, n));
    i += n;
  }
  return out;
}

size_t AnsiPos(std::string_view Sub, std::string_view S) {
  if (Sub.empty()) return 0;
  // For example, AnsiPos("b", "ab") returns 2.
  for (size_t i = 0; i + Sub.size() <= S.size(); i += CharLength(S, i)) {
    if (S.compare(i, Sub.size(), Sub) == 0) return i + 1;
  }
  return 0;
}

size_t LastDelimiter(std::string_view Delimiters, std::string_view S) {
  size_t found = 0;
  for (size_t i = 0; i < S.size(); i += CharLength(S, i)) {
    // Each later match overwrites found, so the last one wins: LastDelimiter("/", "a/b/c") gives
    // 4.
    if (CharLength(S, i) == 1 && Delimiters.find(S[i]) != std::string_view::npos) found = i + 1;
  }
  return found;
}

}  // namespace qx
