// The system's order of texts: Windows compares texts ignoring case (CompareStringW with the
// Japanese locale and NORM_IGNORECASE) by their sort keys, and this builds the same keys from
// a fixed table (SortTable.h), so both builds and every machine order alike.
//
// What the order looks like: punctuation before digits before letters ("_" before "a"); case
// never counts, width and kana type (ａ and a, ア and あ) only where the texts are otherwise
// equal; "-" and "'" count only after everything else ("co-op" sorts beside "coop").
#pragma once
#include <string>
#include <string_view>

namespace qx {

// The key of CP932 text, byte for byte as LCMapStringW(LCMAP_SORTKEY | NORM_IGNORECASE) gives
// it for the text's UTF-16 form (bytes without a character as Cp932ToUtf16 escapes them).
std::string SortKey(std::string_view Text);

// <0, 0 or >0: the order of the two texts' keys.
int CompareBySortKey(std::string_view A, std::string_view B);

}  // namespace qx
