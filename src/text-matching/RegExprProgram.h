// The compiled form of a pattern: a vector of nodes linked by relative offsets, so that an
// operator can be inserted in front of an already emitted operand without fixing up its links.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qx {

namespace regexpr_internal {

enum Op : uint8_t {
  opEnd = 0,
  opBol = 1,  // input start
  opEol = 2,  // input end
  opAny = 3,
  opAnyOf = 4,
  opAnyBut = 5,
  opBranch = 6,
  opBack = 7,
  opExactly = 8,
  opNothing = 9,
  opStar = 10,
  opPlus = 11,
  opDigit = 12,
  opNotDigit = 13,
  opWord = 14,
  opNotWord = 15,
  opSpace = 16,
  opNotSpace = 17,
  opBrace = 18,
  opComment = 19,
  opExactlyCI = 20,
  opAnyOfCI = 21,
  opAnyButCI = 22,
  opLoopEntry = 23,
  opLoop = 24,
  opBackRef = 28,
  opBackRefCI = 29,
  opStarNG = 30,
  opPlusNG = 31,
  opBraceNG = 32,
  opLoopNG = 33,
  opBolML = 34,
  opEolML = 35,
  opAnyML = 36,
  opBound = 37,
  opNotBound = 38,
  opOpen = 39,   // + group number 1..14
  opClose = 54,  // + group number 1..14
  // Shorter forms the compiler gives the nodes the matcher walks most, once the program stands
  // (never the operand of a repeat):
  opChar = 70,      // a literal of one character: a = the character
  opRun = 71,       // a class of one run of codes: b = its first code, c = last - first
  opFixedRun = 72,  // a fixed count a of such a class (or one character): b and c as opRun
  // opFixedRun and then one character (as "[0-9]{4}/"): c = span | character << 16; a group
  // fused into it ends before the character.
  opFixedRunChar = 73,
};

static_assert(opOpen + 1 == 40 && opOpen + 14 == 53 && opClose + 1 == 55 && opClose + 14 == 68,
              "the matcher dispatches groups by these codes");

inline bool IsOpen(uint8_t op) {
  return op > opOpen && op < opOpen + 15;
}
inline bool IsClose(uint8_t op) {
  return op > opClose && op < opClose + 15;
}

// Membership of a character set: a bitmap for the first 256 codes, sorted ranges above.
struct CharSet {
  uint64_t low[4] = {0, 0, 0, 0};
  std::vector<std::pair<char16_t, char16_t>> high;

  // Set by Normalize when the members are one run of codes (as [0-9]): tested by one compare.
  bool isRun = false;
  char16_t runStart = 0;
  uint16_t runSpan = 0;  // last member - runStart

  bool Has(char16_t c) const {
    if (isRun) return static_cast<uint16_t>(c - runStart) <= runSpan;
    if (c < 256) return (low[c >> 6] >> (c & 63)) & 1;
    size_t lo = 0, hi = high.size();
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      if (high[mid].second < c)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo < high.size() && high[lo].first <= c;
  }
  void Add(char16_t c) { AddRange(c, c); }
  void AddRange(char16_t from, char16_t to);
  void AddString(std::u16string_view s) {
    for (char16_t c : s) Add(c);
  }
  void Normalize();  // merges the ranges above 255 and notes a single run
  void AddTo(std::vector<uint64_t>& bits, bool negated) const;  // 1024 words, one bit per code
};

struct Node {
  uint8_t op = opEnd;
  // A group this node starts before it runs and ends once it has matched (a group around this one
  // node, fused into it); 0: none.
  uint8_t open = 0;
  uint8_t close = 0;
  // Nothing after this node can fail (only group ends before the end of the program): a repeat
  // here takes its count without keeping a choice point.
  bool last = false;
  int32_t next = 0;  // relative offset of the next node, 0 = none
  int32_t a = 0;  // literal: pool offset; class: set index; repeat/loop: minimum; group/ref: number
  int32_t b = 0;  // literal: length; repeat/loop: maximum
  int32_t c = 0;  // loop: relative offset back to the body; single-character repeat: the first
                  // character of the literal after it, plus one (0: none)
};

struct Program {
  std::vector<Node> nodes;  // nodes[0] is the first node (the signature is implicit)
  int32_t start = 0;        // where a match starts, past nodes that do nothing
  int32_t groups = 0;       // the groups it numbers (1 .. groups)
  std::u16string pool;      // literal characters
  std::vector<CharSet> sets;
  CharSet word, space, separators;
  bool pairedSet = false;
  char16_t pairedHead = 0, pairedTail = 0;

  // Search hints.
  char16_t firstChar = 0;
  bool anchored = false;
  int32_t requiredOffset = -1;  // into pool; -1 = none
  int32_t requiredLength = 0;
  bool requiredFolded = false;  // the required text may stand in either case
  // Characters that can begin a match, one bit per UTF-16 code; empty when unknown.
  std::vector<uint64_t> startBits;
  // When the start set is one character (startCount 1) or an ASCII letter in both cases
  // (startCount 2, startChar the lower case), the search scans for it directly.
  int startCount = 0;
  char16_t startChar = 0;
  // Otherwise, when it holds two to four characters, it lists them (repeating the last).
  int startAnyCount = 0;
  char16_t startAny[4] = {};
  bool CanStart(char16_t c) const { return (startBits[c >> 6] >> (c & 63)) & 1; }
};

inline char16_t InvertCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  return c;
}

}  // namespace regexpr_internal

}  // namespace qx
