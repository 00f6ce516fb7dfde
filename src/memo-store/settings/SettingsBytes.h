#pragma once
// Small byte-text helpers for code-page-932 settings values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace settings_local {

inline bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Cuts Text to at most MaxBytes bytes without splitting a double-byte character: a trail byte
// can look like a lead byte, so the boundaries are found by walking from the start.
std::string CutBytes(std::string_view Text, size_t MaxBytes);

// ASCII case folding, as the settings file compares section and key names.
int CompareTextAscii(std::string_view A, std::string_view B);
bool SameTextAscii(std::string_view A, std::string_view B);
// The form in which two names that SameTextAscii finds equal are byte-equal.
std::string FoldedAscii(std::string_view Text);

// Line breaks inside a value would start a new line of the settings file.
std::string BlankLineBreaks(std::string_view Value);

}  // namespace settings_local
