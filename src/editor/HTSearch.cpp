#include "editor/HTSearch.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "rtl/Cp932.h"

namespace qx::editor {

namespace {

constexpr uint8_t kVoiced = 0xDE, kSemiVoiced = 0xDF;

// Word boundaries of the search: unlike the editor's word stops, '_' ends a word here.
const std::bitset<256>& SearchDelimiters() {
  static const std::bitset<256> set = [] {
    std::bitset<256> s;
    auto range = [&](int a, int b) {
      for (int i = a; i <= b; ++i) s.set(static_cast<size_t>(i));
    };
    range(0x00, '/');
    range(':', '@');
    range('[', '`');
    range('{', 0x80);
    range(0xA0, 0xA5);
    range(0xFD, 0xFF);
    return s;
  }();
  return set;
}

uint8_t Upper(uint8_t b) {
  return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 0x20) : b;
}

// The full-width forms of the half-width kana 0xA1..0xDF, in code page 932.
constexpr uint16_t kKanaFullWidth[0xDF - 0xA1 + 1] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348,
    0x8383, 0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A,
    0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E, 0x8360,
    0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C, 0x836D, 0x836E, 0x8371, 0x8374,
    0x8377, 0x837A, 0x837D, 0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B};

// The full-width form of each single byte (lead << 8 | trail), 0 when it has none. ASCII takes
// the full-width block's characters, the space the ideographic space.
const std::array<uint16_t, 256>& FullWidthTable() {
  static const std::array<uint16_t, 256> table = [] {
    std::array<uint16_t, 256> t{};
    for (int b = 0x20; b <= 0x7E; ++b) {
      const char16_t wide = b == 0x20 ? char16_t(0x3000) : char16_t(0xFF01 + (b - 0x21));
      const std::string bytes = Utf16ToCp932(std::u16string_view(&wide, 1));
      if (bytes.size() == 2) {
        t[static_cast<size_t>(b)] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) << 8 |
                                                          static_cast<uint8_t>(bytes[1]));
      }
    }
    for (int b = 0xA1; b <= 0xDF; ++b) t[static_cast<size_t>(b)] = kKanaFullWidth[b - 0xA1];
    return t;
  }();
  return table;
}

// Whether the half-width kana b takes the mark (voiced or semi-voiced) that follows it.
bool TakesMark(uint8_t b, uint8_t mark) {
  const bool haHo = b >= 0xCA && b <= 0xCE;
  if (mark == kSemiVoiced) return haHo;
  if (mark == kVoiced) return haHo || (b >= 0xB6 && b <= 0xC4) || b == 0xB3;
  return false;
}

uint16_t MarkedKana(uint8_t b, uint8_t mark) {
  if (b == 0xB3) return 0x8394;  // the voiced u is not next to its plain form
  return static_cast<uint16_t>(FullWidthTable()[b] + (mark == kVoiced ? 1 : 2));
}

uint16_t FoldWide(uint16_t c) {
  const uint8_t lead = static_cast<uint8_t>(c >> 8), t = static_cast<uint8_t>(c);
  if (lead == 0x82 && t >= 0x81 && t <= 0x9A) return static_cast<uint16_t>(0x8260 + (t - 0x81));
  if (lead == 0x83 && t >= 0xBF && t <= 0xD6) return static_cast<uint16_t>(0x839F + (t - 0xBF));
  if (lead == 0x84 && t >= 0x70 && t <= 0x7E) return static_cast<uint16_t>(0x8440 + (t - 0x70));
  if (lead == 0x84 && t >= 0x80 && t <= 0x91) return static_cast<uint16_t>(0x844F + (t - 0x80));
  // Roman numerals: small ones in the two rows of the IBM extension, capitals in the NEC row
  // and in the IBM extension; all fold to the NEC capitals.
  if (c >= 0xEEEF && c <= 0xEEF8) return static_cast<uint16_t>(0x8754 + (c - 0xEEEF));
  if (c >= 0xFA40 && c <= 0xFA49) return static_cast<uint16_t>(0x8754 + (c - 0xFA40));
  if (c >= 0xFA4A && c <= 0xFA53) return static_cast<uint16_t>(0x8754 + (c - 0xFA4A));
  return c;
}

uint8_t At(std::string_view s, int64_t i) {
  return static_cast<uint8_t>(s[static_cast<size_t>(i)]);
}

bool IsLineEnd(uint8_t b) {
  return b == '\r' || b == '\n';
}

// A lead byte pairs with the byte after it, unless that is a line end or there is none.
bool PairAt(std::string_view s, int64_t i) {
  const int64_t n = static_cast<int64_t>(s.size());
  return IsLeadByte(At(s, i)) && i + 1 < n && !IsLineEnd(At(s, i + 1));
}

uint16_t Code(std::string_view s, int64_t i) {
  return static_cast<uint16_t>(At(s, i) << 8 | At(s, i + 1));
}

// Answers whether a byte starts a character. Usually from the few bytes before it; a long run of
// lead-range bytes falls back to one walk over the whole text, so a scan stays linear.
class TCharStarts {
 public:
  explicit TCharStarts(std::string_view s) : s_(s) {}

  bool IsStart(int64_t p) {
    const int64_t n = static_cast<int64_t>(s_.size());
    if (p <= 0 || p >= n) return true;
    if (!IsLeadByte(At(s_, p - 1))) return true;
    // The run of lead-range bytes before p begins on a character start; inside it the bytes
    // pair up in order.
    int64_t k = 1;
    while (k < 64 && p - 1 - k >= 0 && IsLeadByte(At(s_, p - 1 - k))) ++k;
    if (p - 1 - k < 0 || !IsLeadByte(At(s_, p - 1 - k))) {
      return k % 2 == 0 || IsLineEnd(At(s_, p));
    }
    return Classes()[static_cast<size_t>(p)] != 2;
  }

 private:
  const std::vector<uint8_t>& Classes() {
    if (classes_.empty()) {
      const int64_t n = static_cast<int64_t>(s_.size());
      classes_.assign(static_cast<size_t>(n), 0);
      for (int64_t i = 0; i < n;) {
        if (PairAt(s_, i)) {
          classes_[static_cast<size_t>(i)] = 1;
          classes_[static_cast<size_t>(i + 1)] = 2;
          i += 2;
        } else {
          ++i;
        }
      }
    }
    return classes_;
  }

  std::string_view s_;
  std::vector<uint8_t> classes_;
};

}  // namespace

bool EndsWithSearchDelimiter(std::string_view s) {
  if (s.empty()) return true;
  const int64_t last = static_cast<int64_t>(s.size()) - 1;
  return SearchDelimiters()[At(s, last)] && TCharStarts(s).IsStart(last);
}

bool SameWideChar(uint16_t a, uint16_t b) {
  return a == b || FoldWide(a) == FoldWide(b);
}

std::string ToFullWidth(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  const auto& table = FullWidthTable();
  const int64_t n = static_cast<int64_t>(s.size());
  for (int64_t i = 0; i < n;) {
    if (PairAt(s, i)) {
      out.append(s.substr(static_cast<size_t>(i), 2));
      i += 2;
      continue;
    }
    const uint8_t b = At(s, i);
    uint16_t wide = table[b];
    int step = 1;
    if (i + 1 < n && TakesMark(b, At(s, i + 1))) {
      wide = MarkedKana(b, At(s, i + 1));
      step = 2;
    }
    if (wide) {
      out += static_cast<char>(wide >> 8);
      out += static_cast<char>(wide & 0xFF);
    } else {
      out += static_cast<char>(b);
    }
    i += step;
  }
  return out;
}

TSearchPattern::TSearchPattern(std::string_view pattern, TSearchOptions options)
    : options_(options) {
  // Only single-byte characters are upper-cased: a trail byte in 'a'..'z' belongs to its lead.
  std::string p(pattern);
  const int64_t n = static_cast<int64_t>(p.size());
  if (!(options & sfMatchCase)) {
    for (int64_t i = 0; i < n;) {
      if (PairAt(p, i)) {
        i += 2;
      } else {
        p[static_cast<size_t>(i)] = static_cast<char>(Upper(At(p, i)));
        ++i;
      }
    }
  }
  if (options & sfIgnoreWidth) p = ToFullWidth(p);
  bytes_ = static_cast<int64_t>(p.size());
  for (int64_t i = 0; i < bytes_;) {
    Char c;
    c.b0 = At(p, i);
    if (PairAt(p, i)) {
      c.b1 = At(p, i + 1);
      c.len = 2;
    }
    chars_.push_back(c);
    i += c.len;
  }
  if (chars_.empty()) return;
  FillStartBytes();
  // Exact bytes: every occurrence is a match candidate, found by the library's substring search.
  plain_ = (options & sfMatchCase) &&
           !(options & (sfIgnoreWidth | sfSkipBlanks | sfSkipLineEnds)) &&
           !(chars_.back().len == 1 && IsLeadByte(chars_.back().b0));
  if (plain_) prepared_ = std::move(p);
}

int64_t TSearchPattern::MinLength() const {
  return (options_ & sfIgnoreWidth) ? static_cast<int64_t>(chars_.size()) : bytes_;
}

// The bytes a text character that can match the pattern's first character begins with.
void TSearchPattern::FillStartBytes() {
  const Char& pc = chars_.front();
  const bool matchCase = options_ & sfMatchCase, width = options_ & sfIgnoreWidth;
  const auto& table = FullWidthTable();
  auto set = [this](int b) { startBytes_[static_cast<size_t>(b)] = true; };
  if (pc.len == 1) {
    // A single byte with a full-width form is compared in that form when ignoring width.
    if (!(width && table[pc.b0])) set(pc.b0);
    if (!matchCase && !width && pc.b0 >= 'A' && pc.b0 <= 'Z') set(pc.b0 + 0x20);
  } else {
    const uint16_t want = static_cast<uint16_t>(pc.b0 << 8 | pc.b1);
    auto same = [&](uint16_t code) { return matchCase ? code == want : SameWideChar(code, want); };
    set(pc.b0);
    const uint16_t folded = FoldWide(want);
    if (!matchCase && folded >= 0x8754 && folded <= 0x875D) {
      for (int lead : {0x87, 0xEE, 0xFA}) set(lead);
    }
    for (int b = 0x20; width && b <= 0xDF; ++b) {
      const uint8_t byte = static_cast<uint8_t>(b);
      if (!table[byte]) continue;
      if (same(table[byte])) set(b);
      for (uint8_t mark : {kVoiced, kSemiVoiced}) {
        if (TakesMark(byte, mark) && same(MarkedKana(byte, mark))) set(b);
      }
    }
  }
  for (int b = 0; b < 256; ++b) {
    if (!startBytes_[static_cast<size_t>(b)]) continue;
    if (firstStart_ < 0) {
      firstStart_ = b;
    } else if (secondStart_ < 0) {
      secondStart_ = b;
    } else {
      manyStarts_ = true;
    }
  }
}

bool TSearchPattern::UnitMatches(const Char& pc, std::string_view text, int64_t i, bool textEnds,
                                 int& unitLen, bool& needMore) const {
  const int64_t n = static_cast<int64_t>(text.size());
  const bool matchCase = options_ & sfMatchCase;
  const uint8_t b = At(text, i);
  if (IsLeadByte(b) && i + 1 == n && !textEnds) {
    needMore = true;  // what follows may be its trail byte
    return false;
  }
  auto wideMatches = [&](uint16_t code) {
    if (pc.len != 2) return false;
    const uint16_t want = static_cast<uint16_t>(pc.b0 << 8 | pc.b1);
    return matchCase ? code == want : SameWideChar(code, want);
  };
  if (PairAt(text, i)) {
    unitLen = 2;
    return wideMatches(Code(text, i));
  }
  unitLen = 1;
  if (options_ & sfIgnoreWidth) {
    uint16_t wide = FullWidthTable()[b];
    if (wide && b >= 0xA1 && b <= 0xDF && (TakesMark(b, kVoiced) || TakesMark(b, kSemiVoiced))) {
      if (i + 1 == n && !textEnds) {
        needMore = true;  // a voiced mark may follow
        return false;
      }
      if (i + 1 < n && TakesMark(b, At(text, i + 1))) {
        wide = MarkedKana(b, At(text, i + 1));
        unitLen = 2;
      }
    }
    if (wide) return wideMatches(wide);
  }
  if (pc.len != 1) return false;
  return matchCase ? pc.b0 == b : pc.b0 == Upper(b);
}

TSearchPattern::TCompare TSearchPattern::CompareAt(std::string_view text, int64_t p, bool textEnds,
                                                   int64_t& length) const {
  const int64_t n = static_cast<int64_t>(text.size());
  const bool skipEnds = options_ & sfSkipLineEnds, skipBlanks = options_ & sfSkipBlanks;
  int64_t i = p;
  for (size_t k = 0; k < chars_.size();) {
    if (i >= n) return textEnds ? TCompare::Mismatch : TCompare::NeedMore;
    int unitLen = 1;
    bool needMore = false;
    if (UnitMatches(chars_[k], text, i, textEnds, unitLen, needMore)) {
      i += unitLen;
      ++k;
      continue;
    }
    if (needMore) return TCompare::NeedMore;
    if (k > 0) {
      const uint8_t b = At(text, i);
      if (skipEnds && IsLineEnd(b)) {
        ++i;
        continue;
      }
      if (skipBlanks && (b == ' ' || b == '\t')) {
        ++i;
        continue;
      }
      if (skipBlanks && PairAt(text, i) && Code(text, i) == 0x8140) {
        i += 2;
        continue;
      }
    }
    return TCompare::Mismatch;
  }
  if (options_ & sfWholeWord) {
    // A delimiter or the end of the text must follow; a double-byte character never ends a word.
    if (i >= n) {
      if (!textEnds) return TCompare::NeedMore;
    } else if (!SearchDelimiters()[At(text, i)] || PairAt(text, i)) {
      return TCompare::Mismatch;
    }
  }
  length = i - p;
  return TCompare::Match;
}

TSearchPattern::TScanResult TSearchPattern::Scan(std::string_view text, int64_t from, int64_t to,
                                                 bool textEnds, bool delimiterBefore) const {
  TScanResult result;
  const int64_t n = static_cast<int64_t>(text.size());
  if (chars_.empty() || n == 0) return result;
  TCharStarts starts(text);
  const bool wholeWord = options_ & sfWholeWord;
  const auto& delimiters = SearchDelimiters();
  // Decides one character start; true when the scan ends there.
  auto tryAt = [&](int64_t p) {
    if (wholeWord) {
      // A word start: a word character at the text start or after a delimiter.
      const uint8_t b = At(text, p);
      if (delimiters[b] && !PairAt(text, p)) return false;
      const bool after =
          p == 0 ? delimiterBefore : (delimiters[At(text, p - 1)] && starts.IsStart(p - 1));
      if (!after) return false;
    }
    int64_t length = 0;
    switch (CompareAt(text, p, textEnds, length)) {
      case TCompare::Match:
        result = {TScan::Found, p, length};
        return true;
      case TCompare::NeedMore:
        result = {TScan::NeedMore, p, 0};
        return true;
      case TCompare::Mismatch:
        break;
    }
    return false;
  };
  const char* data = text.data();
  if (from <= to) {
    int64_t p = std::max<int64_t>(from, 0);
    const int64_t last = std::min(to, n - 1);
    if (plain_) {
      // Positions whose whole pattern fits in the text are decided by the exact occurrences.
      const int64_t fits = std::min(last, n - bytes_);
      while (p <= fits) {
        const size_t hit =
            std::string_view(data + p, static_cast<size_t>(fits + bytes_ - p)).find(prepared_);
        if (hit == std::string_view::npos) {
          p = fits + 1;
          break;
        }
        p += static_cast<int64_t>(hit);
        if (starts.IsStart(p) && tryAt(p)) return result;
        ++p;
      }
    }
    int64_t ahead[2] = {-1, -1};
    while (p <= last) {
      p = NextStartByte(data, p, last, ahead);
      if (p > last) break;
      if (starts.IsStart(p) && tryAt(p)) return result;
      ++p;
    }
  } else {
    int64_t p = std::min(from, n - 1);
    const int64_t last = std::max<int64_t>(to, 0);
    while (p >= last) {
      while (p >= last && !startBytes_[At(text, p)]) --p;
      if (p < last) break;
      if (starts.IsStart(p) && tryAt(p)) return result;
      --p;
    }
  }
  return result;
}

// The first position from p to last whose byte can begin a match; past last when none. With
// two start bytes the next of each is kept, so neither is looked for twice over the same bytes.
int64_t TSearchPattern::NextStartByte(const char* data, int64_t p, int64_t last,
                                      int64_t (&ahead)[2]) const {
  if (firstStart_ < 0) return last + 1;
  if (manyStarts_) {
    while (p <= last && !startBytes_[static_cast<uint8_t>(data[p])]) ++p;
    return p;
  }
  const int bytes[2] = {firstStart_, secondStart_};
  for (int i = 0; i < 2 && bytes[i] >= 0; ++i) {
    if (ahead[i] >= p) continue;
    const void* hit = std::memchr(data + p, bytes[i], static_cast<size_t>(last - p + 1));
    ahead[i] = hit ? static_cast<const char*>(hit) - data : last + 1;
  }
  return secondStart_ < 0 ? ahead[0] : std::min(ahead[0], ahead[1]);
}

int64_t TSearchPattern::BackwardStart(std::string_view text, int64_t end) const {
  TCharStarts starts(text);
  int64_t s = std::min(end, static_cast<int64_t>(text.size()));
  if (options_ & sfIgnoreWidth) {
    // Back over as many characters as the pattern has; a kana with its mark counts as one.
    for (size_t k = 0; k < chars_.size(); ++k) {
      if (s <= 0) return -1;
      s -= (s >= 2 && !starts.IsStart(s - 1)) ? 2 : 1;
      const uint8_t b = At(text, s);
      if ((b == kVoiced || b == kSemiVoiced) && s >= 1 && TakesMark(At(text, s - 1), b) &&
          starts.IsStart(s - 1)) {
        --s;
      }
    }
  } else {
    s -= bytes_;
  }
  if (s > 0 && !starts.IsStart(s)) --s;
  return s;
}

bool SearchText(std::string_view text, TSearchInfo& info, std::string_view pattern,
                TSearchOptions options) {
  const int64_t n = static_cast<int64_t>(text.size());
  if (pattern.empty() || n == 0) return false;
  if (info.Start < 0 || info.Start > n || info.Length < 0) return false;
  const TSearchPattern pat(pattern, options);
  TSearchPattern::TScanResult r;
  if (options & sfForward) {
    // 64 bits: a start and a length near the 32-bit limit must not wrap around.
    int64_t start = static_cast<int64_t>(info.Start) + info.Length;
    if (start < n && !TCharStarts(text).IsStart(start)) ++start;
    const int64_t further = n - start - pat.MinLength();
    if (further < 0) return false;
    r = pat.Scan(text, start, start + further, true, true);
  } else {
    const int64_t start = pat.BackwardStart(text, info.Start);
    if (start < 0) return false;
    r = pat.Scan(text, start, 0, true, true);
  }
  if (r.Kind != TSearchPattern::TScan::Found) return false;
  info.Start = static_cast<int32_t>(r.Pos);
  info.Length = static_cast<int32_t>(r.Length);
  return true;
}

}  // namespace qx::editor
