#pragma once
// White space for the memo store's readers.
#include <cstdint>
#include <string>

#include "rtl/Cp932.h"
#include "text-matching/RegExpr.h"

namespace qx::memo_store {

// A single-byte character that "\s" of a pattern matches: the engine's own set (blank, TAB, LF,
// CR and FF; no vertical tab, no full-width blank), so that what the memo store takes for white
// space is what its patterns do.
inline bool IsRegexSpace(char c) {
  return static_cast<uint8_t>(c) < 0x80 &&
         RegExprSpaceChars.find(static_cast<char16_t>(c)) != std::u16string::npos;
}

}  // namespace qx::memo_store
