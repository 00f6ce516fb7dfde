#include "ByteText.h"

#include <cstring>

namespace memo_store {

namespace {

// Whether needle's byte k is an ASCII letter standing as a character of its own.
struct FoldedNeedle {
  std::string bytes;
  std::string foldable;  // 1 where the byte may fold
  bool endsWithLoneLead = false;
};

FoldedNeedle PrepareNeedle(std::string_view needle, bool ignoreCase) {
  FoldedNeedle r{std::string(needle), std::string(needle.size(), '\0'), false};
  for (size_t i = 0; i < needle.size();) {
    size_t len = CharLen(needle, i);
    if (len == 1) {
      char c = needle[i];
      if (ignoreCase && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
        r.bytes[i] = FoldUpper(c);
        r.foldable[i] = 1;
      }
      if (i + 1 == needle.size() && IsLead(static_cast<uint8_t>(c))) r.endsWithLoneLead = true;
    }
    i += len;
  }
  return r;
}

bool MatchAt(std::string_view text, size_t pos, const FoldedNeedle& n) {
  for (size_t k = 0; k < n.bytes.size(); ++k) {
    char t = text[pos + k];
    if (n.foldable[k]) t = FoldUpper(t);
    if (t != n.bytes[k]) return false;
  }
  // A needle ending in a lone lead byte must not take the lead of a text character.
  if (n.endsWithLoneLead) {
    size_t end = pos + n.bytes.size();
    if (end < text.size() && IsTrail(static_cast<uint8_t>(text[end]))) return false;
  }
  return true;
}

}  // namespace

size_t FindChars(std::string_view text, std::string_view needle, bool ignoreCase, size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (needle.size() > text.size()) return std::string_view::npos;
  FoldedNeedle n = PrepareNeedle(needle, ignoreCase);
  const char first = n.bytes[0];
  const bool firstFolds = n.foldable[0] != 0;
  const char firstLower = firstFolds ? static_cast<char>(first + 32) : first;
  const size_t last = text.size() - needle.size();
  size_t i = from;
  while (i <= last) {
    // Jump to the next byte that may start a match, then walk back to the character boundary
    // only when a candidate is found: most text never needs the walk.
    const char* base = text.data();
    size_t cand = i;
    {
      const void* p1 = std::memchr(base + i, first, last - i + 1);
      size_t c1 = p1 ? static_cast<const char*>(p1) - base : std::string_view::npos;
      size_t c2 = std::string_view::npos;
      if (firstFolds) {
        const void* p2 = std::memchr(base + i, firstLower, last - i + 1);
        c2 = p2 ? static_cast<const char*>(p2) - base : std::string_view::npos;
      }
      cand = c1 < c2 ? c1 : c2;
      if (cand == std::string_view::npos) return cand;
    }
    // Advance character by character from i to cand; if cand falls inside a character it is no
    // boundary and the search goes on after that character.
    while (i < cand) i += CharLen(text, i);
    if (i == cand && MatchAt(text, i, n)) return i;
    if (i == cand) i += CharLen(text, i);
  }
  return std::string_view::npos;
}

size_t FindLastChar(std::string_view text, char c) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    size_t len = CharLen(text, i);
    if (len == 1 && text[i] == c) found = i;
    i += len;
  }
  return found;
}

std::string_view TrimRightBlanks(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && static_cast<uint8_t>(s[e - 1]) <= 0x20) --e;
  return s.substr(0, e);
}

std::string_view TrimLeftBlanks(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && static_cast<uint8_t>(s[b]) <= 0x20) ++b;
  return s.substr(b);
}

}  // namespace memo_store
