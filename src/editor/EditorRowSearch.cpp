#include "editor/EditorRowSearch.h"

#include <algorithm>
#include <string>

namespace qx::editor {

namespace {

using TScan = TSearchPattern::TScan;

// Rows Top..Bottom joined as the search sees them.
class TChunk {
 public:
  explicit TChunk(const TRowAttributeStringList& rows) : rows_(rows) {}

  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  const std::string& Text() const { return text_; }
  bool TextEnds() const { return bottom_ >= rows_.Count() - 1; }

  int64_t RowBytes(int r) const {
    return static_cast<int64_t>(rows_.Get(r).size()) + (rows_.GetRowAttribute(r) == 0 ? 2 : 0);
  }

  // Rows from `top` down until the chunk holds `bytes` bytes and row `through`, or the rows run
  // out.
  void FillDown(int top, int64_t bytes, int through) {
    top_ = top;
    bottom_ = top - 1;
    text_.clear();
    while (bottom_ < rows_.Count() - 1 &&
           (static_cast<int64_t>(text_.size()) < bytes || bottom_ < through)) {
      AppendRow();
    }
  }

  // Rows ending with `bottom`, upwards until the chunk holds `bytes` bytes and `above` bytes
  // before the bottom row, or row 0 is in.
  void FillUp(int bottom, int64_t bytes, int64_t above = 0) {
    int top = bottom;
    int64_t size = RowBytes(top);
    while (top > 0 && (size < bytes || size - RowBytes(bottom) < above)) size += RowBytes(--top);
    top_ = top;
    bottom_ = top - 1;
    text_.clear();
    text_.reserve(static_cast<size_t>(size));
    while (bottom_ < bottom) AppendRow();
  }

  // More rows after the bottom: at least as many bytes as the chunk holds, so that repeated
  // extensions stay linear.
  void Extend(int64_t bytes) {
    const int64_t target =
        static_cast<int64_t>(text_.size()) + std::max<int64_t>(bytes, text_.size());
    while (bottom_ < rows_.Count() - 1 && static_cast<int64_t>(text_.size()) < target) AppendRow();
  }

  // The row holding chunk position p and that row's offset in the chunk.
  std::pair<int, int64_t> RowAt(int64_t p) const {
    int r = top_;
    int64_t start = 0;
    while (r < bottom_ && start + RowBytes(r) <= p) start += RowBytes(r++);
    return {r, start};
  }

  int64_t OffsetOf(int row) const {
    int64_t start = 0;
    for (int r = top_; r < row; ++r) start += RowBytes(r);
    return start;
  }

  // What precedes the chunk ends a word: the text start, a line end, or a wrapped row that ends
  // in a delimiter.
  bool DelimiterBefore() const {
    if (top_ == 0 || rows_.GetRowAttribute(top_ - 1) != 1) return true;
    return EndsWithSearchDelimiter(rows_.Get(top_ - 1));
  }

 private:
  void AppendRow() {
    ++bottom_;
    text_ += rows_.Get(bottom_);
    if (rows_.GetRowAttribute(bottom_) == 0) text_ += "\r\n";
  }

  const TRowAttributeStringList& rows_;
  int top_ = 0, bottom_ = -1;
  std::string text_;
};

std::optional<TRowSearchHit> Hit(const TChunk& chunk, const TSearchPattern::TScanResult& r) {
  return TRowSearchHit{chunk.Top(), static_cast<int32_t>(r.Pos), static_cast<int32_t>(r.Length)};
}

std::optional<TRowSearchHit> Forward(const TRowAttributeStringList& rows, const TSearchPattern& pat,
                                     int row, int64_t from, int chunkBytes) {
  TChunk chunk(rows);
  chunk.FillDown(row, chunkBytes, row);
  for (;;) {
    const auto& text = chunk.Text();
    const auto r = pat.Scan(text, from, static_cast<int64_t>(text.size()) - 1, chunk.TextEnds(),
                            chunk.DelimiterBefore());
    if (r.Kind == TScan::Found) return Hit(chunk, r);
    if (chunk.TextEnds()) return std::nullopt;
    const int bottom = chunk.Bottom();
    if (r.Kind == TScan::NotFound) {
      from = std::max<int64_t>(0, from - static_cast<int64_t>(text.size()));
      chunk.FillDown(bottom + 1, chunkBytes, bottom + 1);
    } else {
      // Go on from the first undecided position, with the rows after the old chunk as well.
      const auto [top, start] = chunk.RowAt(r.Pos);
      const int64_t carried = static_cast<int64_t>(text.size()) - start;
      from = r.Pos - start;
      chunk.FillDown(top, std::max<int64_t>(chunkBytes, 2 * carried), bottom + 1);
    }
  }
}

std::optional<TRowSearchHit> Backward(const TRowAttributeStringList& rows,
                                      const TSearchPattern& pat, int row, int64_t offset,
                                      int chunkBytes) {
  TChunk chunk(rows);
  // Enough rows above that the last position tried lies inside the first chunk.
  chunk.FillUp(row, chunkBytes, pat.BackwardReach());
  int64_t from = pat.BackwardStart(chunk.Text(), chunk.OffsetOf(row) + offset);
  for (;;) {
    if (from >= 0) {
      const auto r = pat.Scan(chunk.Text(), from, 0, chunk.TextEnds(), chunk.DelimiterBefore());
      if (r.Kind == TScan::Found) return Hit(chunk, r);
      if (r.Kind == TScan::NeedMore) {
        // A match may begin here and run past the chunk's bottom.
        chunk.Extend(chunkBytes);
        from = r.Pos;
        continue;
      }
    }
    if (chunk.Top() == 0) return std::nullopt;
    // The rows above, every position in them; the end moves up every time.
    chunk.FillUp(chunk.Top() - 1, chunkBytes);
    from = static_cast<int64_t>(chunk.Text().size()) - 1;
  }
}

}  // namespace

std::optional<TRowSearchHit> SearchRows(const TRowAttributeStringList& rows,
                                        std::string_view pattern, TSearchOptions options, int row,
                                        int32_t offset, int32_t skip, int chunkBytes) {
  const int count = rows.Count();
  if (count == 0 || row < 0 || offset < 0 || skip < 0) return std::nullopt;
  const TSearchPattern pat(pattern, options);
  if (pat.Empty()) return std::nullopt;
  chunkBytes = std::max(chunkBytes, 1);
  if (pat.Forward()) {
    if (row >= count) return std::nullopt;
    return Forward(rows, pat, row, static_cast<int64_t>(offset) + skip, chunkBytes);
  }
  int64_t end = offset;
  if (row >= count) {
    row = count - 1;
    end = static_cast<int64_t>(rows.Get(row).size()) + (rows.GetRowAttribute(row) == 0 ? 2 : 0);
  }
  return Backward(rows, pat, row, end, chunkBytes);
}

}  // namespace qx::editor
