// The editor's search over its rows. The rows are joined (CR LF after each row that ends a line)
// into chunks of at least 8192 bytes, so a long text is never copied whole, and a match that
// runs over a chunk's edge, over any number of rows, is still found: a chunk that leaves a
// position undecided is continued from that position or extended past its edge.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/HTSearch.h"
#include "editor/heStringList.h"

namespace qx::editor {

inline constexpr int SearchChunkBytes = 8192;

// Row: the first row of the chunk holding the match; Offset: the match's byte offset from that
// row's start (line breaks count 2, wraps 0), as the caret is placed from; Length: bytes covered.
struct TRowSearchHit {
  int Row = 0;
  int32_t Offset = 0;
  int32_t Length = 0;
  bool operator==(const TRowSearchHit&) const = default;
};

// Forwards (sfForward) the search tries the positions from `offset` + `skip` bytes into `row`
// on; backwards a match must end by `offset` in `row`. A row at or past the last one starts
// backwards at the end of the text, its final line break included.
std::optional<TRowSearchHit> SearchRows(const TRowAttributeStringList& rows,
                                        std::string_view pattern, TSearchOptions options, int row,
                                        int32_t offset, int32_t skip = 0,
                                        int chunkBytes = SearchChunkBytes);

}  // namespace qx::editor
