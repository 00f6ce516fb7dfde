#include "text-matching/StrSrch.h"

#include <algorithm>
#include <cstring>

#include "rtl/Cp932.h"

namespace qx {

namespace {

struct UpperTable {
  uint8_t map[256];
  UpperTable() {
    for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 32 : i);
  }
};
const UpperTable kUpper;

bool IsAsciiLetter(uint8_t b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// How common a byte is in memo text (Japanese with some ASCII), roughly: the lead bytes of kana
// and symbols and the frequent ASCII characters above all.
int Commonness(uint8_t b) {
  if (b == 0x82 || b == 0x83 || b == 0x81) return 100;
  if (b == ' ' || b == '\r' || b == '\n' || std::strchr("etaoinsrhl", b) != nullptr) return 80;
  if (b >= 'a' && b <= 'z') return 60;
  if (b >= 0x88 && b <= 0x9F) return 50;  // kanji lead bytes
  if (b >= 0x40 && b <= 0xFC) return 30;  // trail bytes and the rest of ASCII
  return 10;
}

}  // namespace

TStringSearch::TStringSearch(std::string_view pattern, TStringSearchOptions options)
    : pattern_(pattern), options_(options) {
  std::fill(std::begin(SkipTable), std::end(SkipTable), 0);
  const bool ignoreCase = options & soIgnoreCase;
  rejectTrail_ = ignoreCase || (options & soDoubleByteAware);
  if (pattern_.empty()) {
    method_ = Method::None;
  } else if (pattern_.size() == 1) {
    const uint8_t b = static_cast<uint8_t>(pattern_[0]);
    if (ignoreCase && IsAsciiLetter(b)) {
      pattern_[0] = static_cast<char>(kUpper.map[b]);
      method_ = Method::OneByteUpper;
    } else {
      method_ = Method::OneByte;
    }
  } else if (!ignoreCase) {
    method_ = Method::BoyerMoore;
    BuildTables();
    rare_ = 0;
    for (int32_t i = 1; i < static_cast<int32_t>(pattern_.size()); ++i)
      if (Commonness(static_cast<uint8_t>(pattern_[i])) <
          Commonness(static_cast<uint8_t>(pattern_[rare_])))
        rare_ = i;
  } else {
    method_ = Method::Automaton;
    BuildAutomaton();
  }
}

void TStringSearch::BuildTables() {
  const int32_t m = static_cast<int32_t>(pattern_.size());
  const uint8_t* P = reinterpret_cast<const uint8_t*>(pattern_.data());
  std::fill(std::begin(SkipTable), std::end(SkipTable), m);
  for (int32_t i = 1; i < m; ++i) SkipTable[P[i - 1]] = m - i;
  // Knuth's delta2: the shift after a mismatch at index k, from the re-occurrences of the
  // suffix already matched.
  GoodSuffix.assign(m, 0);
  std::vector<int32_t> f(m);
  for (int32_t k = 0; k < m; ++k) GoodSuffix[k] = 2 * m - k - 1;
  int32_t j = m;
  for (int32_t k = m - 1; k >= 0; --k) {
    f[k] = j;
    while (j != m && P[j] != P[k]) {
      GoodSuffix[j] = std::min(GoodSuffix[j], m - k - 1);
      j = f[j];
    }
    --j;
  }
  int32_t t = j;
  for (int32_t k = 0; k < m; ++k) {
    GoodSuffix[k] = std::min(GoodSuffix[k], t + m - k);
    if (k >= t) t = f[t];
  }
}

// The automaton compares the pattern backwards. Only single-byte ASCII letters have two
// accepted forms; lead and trail bytes must match exactly, so a double-byte character is never
// taken for another whose trail byte differs only by the letter-case bit.
void TStringSearch::BuildAutomaton() {
  const int32_t m = static_cast<int32_t>(pattern_.size());
  const uint8_t* P = reinterpret_cast<const uint8_t*>(pattern_.data());
  std::vector<uint8_t> lo(m), up(m);
  for (int32_t i = 0; i < m;) {
    if (IsLeadByte(P[i]) && i + 1 < m) {
      lo[i] = up[i] = P[i];
      lo[i + 1] = up[i + 1] = P[i + 1];
      i += 2;
    } else {
      up[i] = kUpper.map[P[i]];
      lo[i] = IsAsciiLetter(P[i]) ? static_cast<uint8_t>(up[i] + 32) : P[i];
      ++i;
    }
  }
  std::fill(std::begin(SkipTable), std::end(SkipTable), m);
  for (int32_t i = 1; i < m; ++i) {
    SkipTable[lo[i - 1]] = m - i;
    SkipTable[up[i - 1]] = m - i;
  }
  auto accepts = [&](int32_t pos, uint8_t b) { return b == lo[pos] || b == up[pos]; };
  auto compatible = [&](int32_t a, int32_t b) { return accepts(a, lo[b]) || accepts(a, up[b]); };
  // reoccur[d]: how many bytes of the pattern's end still agree with the pattern moved d bytes
  // on (bytes moved past its start agree with anything).
  std::vector<int32_t> reoccur(m + 1, m);
  for (int32_t d = 1; d < m; ++d) {
    int32_t k = 0;
    while (k < m && (m - 1 - k - d < 0 || compatible(m - 1 - k, m - 1 - k - d))) ++k;
    reoccur[d] = k;
  }
  MbcsTable.assign(m + 1, MbcsNode{0, 0, 0, 0});
  for (int32_t k = 0; k <= m; ++k) {
    MbcsNode& node = MbcsTable[k];
    node.depth = k;
    if (k < m) {
      node.byte1 = lo[m - 1 - k];
      node.byte2 = up[m - 1 - k];
    }
    // After k bytes matched, the smallest move that keeps them in agreement.
    int32_t d = 1;
    while (d < m && reoccur[d] < k) ++d;
    node.shift = k + d;
  }
}

const char* TStringSearch::FindBoyerMoore(const char* start, const char* end) const {
  const int32_t m = static_cast<int32_t>(pattern_.size());
  if (end - start < m) return nullptr;
  const uint8_t* P = reinterpret_cast<const uint8_t*>(pattern_.data());
  const uint8_t last = P[m - 1];
  const uint8_t* s = reinterpret_cast<const uint8_t*>(start) + m - 1;
  const uint8_t* e = reinterpret_cast<const uint8_t*>(end);
  while (s < e) {
    if (*s != last) {
      s += SkipTable[*s];
      continue;
    }
    int32_t i = m - 2;
    const uint8_t* q = s - 1;
    while (i >= 0 && P[i] == *q) {
      --i;
      --q;
    }
    if (i < 0) return reinterpret_cast<const char*>(q + 1);
    s = q + GoodSuffix[i];
  }
  return nullptr;
}

// Candidates come from memchr on the pattern's rarest byte, which runs far faster than a byte
// loop; when candidates turn out dense the shift tables take over.
const char* TStringSearch::FindRareByte(const char* start, const char* end) const {
  const size_t m = pattern_.size();
  if (static_cast<size_t>(end - start) < m) return nullptr;
  const char rare = pattern_[rare_];
  const char* p = start + rare_;
  const char* last = end - m + rare_;  // the rare byte's last possible place
  int64_t candidates = 0;
  while (p <= last) {
    const char* hit = static_cast<const char*>(std::memchr(p, rare, last - p + 1));
    if (hit == nullptr) return nullptr;
    const char* s = hit - rare_;
    if (std::memcmp(s, pattern_.data(), m) == 0) return s;
    p = hit + 1;
    if (++candidates > 16 && candidates * 16 > p - start) return FindBoyerMoore(s + 1, end);
  }
  return nullptr;
}

const char* TStringSearch::FindAutomaton(const char* start, const char* end) const {
  const int32_t m = static_cast<int32_t>(pattern_.size());
  if (end - start < m) return nullptr;
  const uint8_t* s = reinterpret_cast<const uint8_t*>(start) + m - 1;
  const uint8_t* e = reinterpret_cast<const uint8_t*>(end);
  const MbcsNode* nodes = MbcsTable.data();
  const uint8_t b1 = nodes[0].byte1, b2 = nodes[0].byte2;
  while (s < e) {
    if (*s != b1 && *s != b2) {
      s += SkipTable[*s];
      continue;
    }
    int32_t k = 1;
    const uint8_t* q = s - 1;
    while (k < m && (*q == nodes[k].byte1 || *q == nodes[k].byte2)) {
      ++k;
      --q;
    }
    if (k == m) return reinterpret_cast<const char*>(q + 1);
    s = q + nodes[k].shift;
  }
  return nullptr;
}

const char* TStringSearch::FindRaw(const char* start, const char* end) const {
  if (end <= start) return nullptr;
  switch (method_) {
    case Method::None:
      return nullptr;
    case Method::OneByte:
      return static_cast<const char*>(std::memchr(start, pattern_[0], end - start));
    case Method::OneByteUpper: {
      const uint8_t want = static_cast<uint8_t>(pattern_[0]);
      for (const char* p = start; p < end; ++p)
        if (kUpper.map[static_cast<uint8_t>(*p)] == want) return p;
      return nullptr;
    }
    case Method::BoyerMoore:
      return rare_ >= 0 ? FindRareByte(start, end) : FindBoyerMoore(start, end);
    case Method::Automaton:
      return FindAutomaton(start, end);
  }
  return nullptr;
}

// Whether `hit` starts a character, judged from the bytes right before it: the run of bytes that
// could be lead bytes ends, going back, at a byte that cannot be one (or at `boundary`), and
// from there characters pair up. Only that run is read, not the whole text before the hit.
static bool StartsCharacter(const char* boundary, const char* hit) {
  const char* q = hit;
  while (q > boundary && IsLeadByte(static_cast<uint8_t>(q[-1]))) --q;
  return ((hit - q) & 1) == 0;
}

const char* TStringSearch::Find(const char* start, const char* end, const char* boundary) const {
  if (method_ == Method::None) return nullptr;
  if (!rejectTrail_) return FindRaw(start, end);
  const char* b = boundary != nullptr && boundary <= start ? boundary : start;
  for (const char* p = start;;) {
    const char* hit = FindRaw(p, end);
    if (hit == nullptr) return nullptr;
    if (StartsCharacter(b, hit)) return hit;
    // The hit was a trail byte: the next character starts right after it.
    p = hit + 1;
    b = p;
  }
}

bool FindText(std::string_view text, std::string_view pattern, TStringSearchOptions options,
              TFindState& state) {
  state.Text.assign(text);
  state.Pattern.assign(pattern);
  state.Searcher = std::make_unique<TStringSearch>(pattern, options);
  state.Pos = 1 - static_cast<int32_t>(pattern.size());
  return FindNext(state);
}

bool FindNext(TFindState& state) {
  if (!state.Searcher) return false;
  const char* text = state.Text.data();
  const char* end = text + state.Text.size();
  const int64_t from = int64_t(state.Pos) + int64_t(state.Pattern.size()) - 1;  // 0-based
  // The previous hit starts on a character boundary; the first search counts from the start.
  const char* boundary = state.Pos >= 1 ? text + state.Pos - 1 : text;
  const char* hit = nullptr;
  if (from >= 0 && from <= static_cast<int64_t>(state.Text.size()))
    hit = state.Searcher->Find(text + from, end, boundary);
  if (hit != nullptr) {
    state.Pos = static_cast<int32_t>(hit - text) + 1;
    return true;
  }
  state.Pos = 0;
  FindClose(state);
  return false;
}

void FindClose(TFindState& state) {
  state.Searcher.reset();
}

}  // namespace qx
