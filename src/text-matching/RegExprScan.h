// Passes over the search input that run before any node does: copying it into the engine,
// looking for its first NUL and for the characters a match can start with, several units at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qx {

namespace regexpr_internal {

// The characters a match can start with, as tested while the input is copied: a unit u starts
// one when (u | fold) is one of `any` (which may repeat). fold 0x20 with a lower-case letter
// accepts that letter in both cases.
struct StartProbe {
  char16_t fold = 0;
  char16_t any[4] = {};
  bool several = false;  // any holds more than one distinct unit
  bool Hit(char16_t u) const {
    const char16_t f = static_cast<char16_t>(u | fold);
    return f == any[0] || f == any[1] || f == any[2] || f == any[3];
  }
};

// Copies n units from src to dst (src at or after dst when they overlap) and gives the index of
// the first NUL, or n.
size_t CopyFindNul(char16_t* dst, const char16_t* src, size_t n);
// The same, and in the same pass sets bit i % 64 of marks[i / 64] for every unit i before the
// first NUL that the probe accepts (clearing the others); marks holds (n + 63) / 64 words.
size_t CopyFindNulMark(char16_t* dst, const char16_t* src, size_t n, const StartProbe& probe,
                       uint64_t* marks);
// First marked index in [from, end), or -1.
int32_t NextMark(const uint64_t* marks, int32_t from, int32_t end);

// First index in [from, end) holding c, or -1.
int32_t FindUnit(const char16_t* in, int32_t from, int32_t end, char16_t c);
// First index in [from, end) holding one of the four units `any` (which may repeat), or -1.
int32_t FindAnyOf(const char16_t* in, int32_t from, int32_t end, const char16_t* any);
// First index in [from, end) holding the ASCII letter `lower` in either case, or -1.
int32_t FindLetter(const char16_t* in, int32_t from, int32_t end, char16_t lower);
// Whether [from, end) holds text, ASCII letters in either case when folded.
bool ContainsText(const char16_t* in, int32_t from, int32_t end, std::u16string_view text,
                  bool folded);

}  // namespace regexpr_internal

}  // namespace qx
