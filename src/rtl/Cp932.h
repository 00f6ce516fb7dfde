// Code page 932 (Japanese Shift_JIS as Windows writes it): byte classes and conversion.
//
// Conversion uses one fixed table of our own, so both builds and every machine convert alike;
// nothing here depends on the system locale.
//
// Bytes without a character: Cp932ToUtf16 keeps them recoverable instead of replacing them.
// Each such byte (a lead byte at the end of the text or before a byte that cannot follow it,
// either byte of a pair that has no character) becomes the lone low surrogate U+DC00 + byte,
// and Utf16ToCp932 turns U+DC00..U+DCFF back into that byte. So
// Utf16ToCp932(Cp932ToUtf16(s)) == s for every s, except that the few characters Windows
// stores twice (NEC and IBM copies of the same kanji or symbol) come back in the form
// Windows writes. Other characters with no CP932 form become "?", as on Windows, except that
// a character outside the BMP (a surrogate pair) becomes one "?" where the system writes one
// per UTF-16 unit: the program's own window texts keep one mark for one character typed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// 0x81-0x9F and 0xE0-0xFC, never taken from the system locale.
constexpr bool IsLeadByte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsLeadByte(char c) {
  return IsLeadByte(static_cast<uint8_t>(c));
}
constexpr bool IsLeadByte(int b) {
  return b >= 0 && b <= 0xFF && IsLeadByte(static_cast<uint8_t>(b));
}
// A byte that can follow a lead byte: 0x40-0x7E, 0x80-0xFC.
constexpr bool IsTrailByte(uint8_t b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
constexpr bool IsTrailByte(char c) {
  return IsTrailByte(static_cast<uint8_t>(c));
}
constexpr bool IsTrailByte(int b) {
  return b >= 0 && b <= 0xFF && IsTrailByte(static_cast<uint8_t>(b));
}

enum class TMbcsByteType { Single, Lead, Trail };

// What the byte at 0-based Index is, scanning from the start of Text: a lead byte followed by
// a trail byte is one character; a lead byte followed by anything else (a line break, a blank,
// any byte below 0x40) or by nothing stands alone, as the converter treats it.
// Index past the end gives Single.
TMbcsByteType ByteType(std::string_view Text, size_t Index);

// Bytes taken by the character starting at Index (1 or 2; 0 at or past the end).
size_t CharLength(std::string_view Text, size_t Index);

// The longest prefix length not above MaxBytes that does not end inside a double-byte
// character (cutting never leaves a lone lead byte).
size_t CharBoundaryBefore(std::string_view Text, size_t MaxBytes);

std::u16string Cp932ToUtf16(std::string_view Text);
std::string Utf16ToCp932(std::u16string_view Text);
// Text that another program wrote (clipboard text), converted as the system converts it to
// CP932: the escapes above belong to the program's own text only, so U+DC00..U+DCFF standing
// alone become "?" like every other lone surrogate and every character without a CP932 form,
// and a character outside the BMP becomes "??", one for each of its two units.
std::string ForeignUtf16ToCp932(std::u16string_view Text);

// Text converted together with the byte offset of every UTF-16 unit, so that callers of the
// regular-expression engine cut match results out of their original bytes instead of converting
// them back, which would change NEC/IBM duplicate codes and bytes without a character.
struct TCp932Mapped {
  std::u16string Text;
  // Offsets[i] is the first byte of unit i; Offsets[Text.size()] is the byte length, so unit i
  // stands for bytes [Offsets[i], Offsets[i + 1]).
  std::vector<int32_t> Offsets;
};
TCp932Mapped Cp932ToUtf16WithMap(std::string_view Text);

// UTF-8 <-> CP932 through UTF-16, for the native build's file names and for tests.
// The escapes above are written as the three-byte forms of their surrogates and read back as
// escapes, so Utf8ToCp932(Cp932ToUtf8(s)) == Utf16ToCp932(Cp932ToUtf16(s)). Bytes that are no
// UTF-8 are read as escapes, so they come through to CP932 as the same bytes.
std::string Cp932ToUtf8(std::string_view Text);
std::string Utf8ToCp932(std::string_view Text);
std::u16string Utf8ToUtf16(std::string_view Text);
std::string Utf16ToUtf8(std::u16string_view Text);

}  // namespace qx
