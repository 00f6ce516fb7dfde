// The sort weights of every code-page-932 character as Windows' Japanese locale sorts text
// ignoring case (generated under Wine by tools/sort-table/MakeSortTable.cpp). SortKey.cpp
// builds sort keys from them.
#pragma once
#include <cstdint>

#include "rtl/Cp932Table.h"

namespace qx::sorttable {

enum TSortKind : uint8_t {
  skPlain,      // primary weights (one or two units), diacritic and case weights, kana weights
  skSpecial,    // no primary weight: sorts by its place in the text, after all else (- ')
  skDiacritic,  // adds Extra[0] to the diacritic weight before it (the voiced sound marks)
  skProlong,    // takes the vowel of the kana before it (the long vowel marks); Extra[0] width
  skIterate,    // repeats the kana before it (the iteration marks); Extra[0] its diacritic
  skIgnore,     // no weight at all (NUL)
};

// Weights a key leaves out at the end of its streams.
inline constexpr uint8_t kDefaultDiacritic = 0x02;
inline constexpr uint8_t kDefaultCase = 0x02;
inline constexpr uint8_t kDefaultSmall = 0xC6;
inline constexpr uint8_t kDefaultMark = 0x03;
inline constexpr uint8_t kDefaultKanaType = 0xE4;
inline constexpr uint8_t kDefaultWidth = 0xC5;

struct TSortRecord {
  uint8_t Kind = skPlain;
  uint8_t Length = 0;  // primary weight bytes: units of two bytes, or one unit of three
  uint8_t Primary[4] = {};
  uint8_t Diacritic[2] = {};                   // per unit; 0: the unit makes no diacritic entry
  uint8_t Case[2] = {};                        // per unit
  uint8_t Small = 0, KanaType = 0, Width = 0;  // kana weights; 0: not kana
  uint8_t Vowel[2] = {};  // kana: the primary weight a long vowel mark after it takes
  uint8_t Extra[2] = {};  // by kind, see TSortKind; skSpecial: its special weight
};

inline constexpr int Units(const TSortRecord& r) {
  return r.Length == 3 ? 1 : r.Length / 2;
}

// A character's weights in one word. Most characters have a two-byte primary weight and the
// default diacritic and case weights: the word is that weight (form 0). The user-defined
// characters have a three-byte primary weight and no diacritic entry (form 1, the weight in the
// low three bytes). Everything else is a record (form 2, its index in the low bytes).
inline constexpr uint32_t kFormMask = 0xC0000000u;
inline constexpr uint32_t kFormThreeBytes = 0x40000000u;
inline constexpr uint32_t kFormRecord = 0x80000000u;
// A pair without a character: each of its bytes is then an escape.
inline constexpr uint32_t kNoCharacter = 0xFFFFFFFFu;

extern const TSortRecord kRecords[];
// For the escapes U+DC00 + byte that stand for bytes without a character.
extern const uint32_t kEscapes[256];
// Single bytes; lead bytes and bytes without a character give their escape's weights.
extern const uint32_t kSingles[256];
extern const uint32_t kDoubles[cp932::kLeadCount][cp932::kTrailCount];

inline TSortRecord Decode(uint32_t word) {
  if ((word & kFormMask) == kFormRecord) return kRecords[word & 0xFFFF];
  TSortRecord r{};
  r.Kind = skPlain;
  if ((word & kFormMask) == kFormThreeBytes) {
    r.Length = 3;
    r.Primary[0] = static_cast<uint8_t>(word >> 16);
    r.Primary[1] = static_cast<uint8_t>(word >> 8);
    r.Primary[2] = static_cast<uint8_t>(word);
  } else {
    r.Length = 2;
    r.Primary[0] = static_cast<uint8_t>(word >> 8);
    r.Primary[1] = static_cast<uint8_t>(word);
    r.Diacritic[0] = kDefaultDiacritic;
  }
  r.Case[0] = kDefaultCase;
  return r;
}

}  // namespace qx::sorttable
