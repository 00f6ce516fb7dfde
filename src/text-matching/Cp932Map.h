// Character boundaries of code-page-932 text. Converting to UTF-16 turns every character (one
// byte, or a lead byte and its trail byte) into exactly one UTF-16 unit, so the offsets below map a
// UTF-16 index straight to its bytes: callers cut match results out of their original bytes
// instead of converting text back, which would change NEC/IBM duplicate codes and invalid bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Code page 932's lead bytes, whatever the system locale.
inline bool IsCp932LeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Byte offset of every character, plus a last entry holding the text's length: character i (the
// UTF-16 unit at index i) is bytes [offsets[i], offsets[i + 1]).
std::vector<int32_t> Cp932CharOffsets(std::string_view bytes);
