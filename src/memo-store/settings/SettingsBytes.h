#pragma once
// Byte-text helpers for values of the settings file.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// Cuts Text to at most MaxBytes bytes without splitting a double-byte character: a trail byte
// can look like a lead byte, so the boundaries are found by walking from the start.
std::string CutBytes(std::string_view Text, size_t MaxBytes);

// Line breaks inside a value would start a new line of the settings file.
std::string BlankLineBreaks(std::string_view Value);

}  // namespace qx
