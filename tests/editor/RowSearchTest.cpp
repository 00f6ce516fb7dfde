#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "editor/EditorRowSearch.h"

using namespace qx::editor;

namespace {

constexpr TSearchOptions F = sfForward, W = sfWholeWord, E = sfSkipLineEnds, B = sfSkipBlanks;

std::unique_ptr<TRowAttributeStringList> Rows(
    std::initializer_list<std::pair<std::string, int>> items) {
  auto rows = std::make_unique<TRowAttributeStringList>();
  for (const auto& [text, attr] : items) rows->SetRowAttribute(rows->Add(text), attr);
  return rows;
}

int64_t RowBytes(const TRowAttributeStringList& rows, int r) {
  return static_cast<int64_t>(rows.Get(r).size()) + (rows.GetRowAttribute(r) == 0 ? 2 : 0);
}

// The hit as an offset from the text's start, whatever chunk it was found in.
int64_t Absolute(const TRowAttributeStringList& rows, const TRowSearchHit& hit) {
  int64_t at = hit.Offset;
  for (int r = 0; r < hit.Row; ++r) at += RowBytes(rows, r);
  return at;
}

// The row and byte index in it where the hit begins.
std::pair<int, int64_t> Where(const TRowAttributeStringList& rows, const TRowSearchHit& hit) {
  int r = hit.Row;
  int64_t at = hit.Offset;
  while (r < rows.Count() - 1 && at >= RowBytes(rows, r)) at -= RowBytes(rows, r++);
  return {r, at};
}

}  // namespace

TEST(EditorRowSearch, FindsAcrossRows) {
  auto rows = Rows({{"abc", 0}, {"xx ab", 1}, {"c end", 0}, {"abc", 2}});
  struct Case {
    const char* name;
    TSearchOptions options;
    int row;
    int32_t offset, skip;
    int wantRow;
    int64_t wantByte, wantLength;  // wantRow -1: none
  } cases[] = {
      {"from the caret", F, 0, 0, 0, 0, 0, 3},
      {"past the hit", F, 0, 0, 3, 1, 3, 3},  // "abc" over a wrapped row's edge
      {"from inside a row", F, 1, 4, 0, 3, 0, 3},
      {"nothing after the last", F, 3, 1, 0, -1, 0, 0},
      {"a row past the text", F, 4, 0, 0, -1, 0, 0},
      {"backward from the text end", 0, 4, 0, 0, 3, 0, 3},
      {"backward from a row", 0, 3, 0, 0, 1, 3, 3},
      {"backward to the first row", 0, 1, 3, 0, 0, 0, 3},
      {"backward from the start", 0, 0, 0, 0, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = SearchRows(*rows, "abc", c.options, c.row, c.offset, c.skip);
    ASSERT_EQ(hit.has_value(), c.wantRow >= 0);
    if (!hit) continue;
    EXPECT_EQ(Where(*rows, *hit), std::make_pair(c.wantRow, c.wantByte));
    EXPECT_EQ(hit->Length, c.wantLength);
  }
  EXPECT_FALSE(SearchRows(TRowAttributeStringList(), "a", F, 0, 0));
  EXPECT_FALSE(SearchRows(*rows, "", F, 0, 0));
}

// Searching upwards from a row below a top chunk row of 8192 bytes or more built the same chunk
// again and again: the chunk's end must move up every time.
TEST(EditorRowSearch, BackwardPastALongRowEnds) {
  auto rows = Rows({{"x", 0}, {std::string(9000, 'a'), 0}, {"b", 0}, {"c", 2}});
  EXPECT_FALSE(SearchRows(*rows, "zz", 0, 4, 0));
  const auto hit = SearchRows(*rows, "x", 0, 4, 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(Absolute(*rows, *hit), 0);
  auto wrapped = Rows({{"x ", 1}, {std::string(20000, 'a'), 1}, {std::string(9000, 'b'), 2}});
  const auto word = SearchRows(*wrapped, "x", W, 3, 0);
  ASSERT_TRUE(word);
  EXPECT_EQ(Absolute(*wrapped, *word), 0);
}

// A match over three rows across a chunk's edge was missed: the next chunk began one row
// before the edge, after the match's start.
TEST(EditorRowSearch, MatchOverThreeRowsAcrossTheChunkEdge) {
  // The first chunk ends right after "b": 8002 + 187 + 3 bytes.
  auto down =
      Rows({{std::string(8000, 'x'), 0}, {std::string(184, 'y') + "a", 0}, {"b", 0}, {"c", 2}});
  auto hit = SearchRows(*down, "abc", F | E, 0, 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(Where(*down, *hit), std::make_pair(1, int64_t{184}));
  EXPECT_EQ(hit->Length, 7);
  // Upwards the first chunk is rows 1..3 (3 + 3 + 8188 bytes); "a" stands above it.
  auto up = Rows({{"a", 0}, {"b", 0}, {"c", 0}, {std::string(8188, 'y'), 2}});
  hit = SearchRows(*up, "abc", E, 4, 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(Absolute(*up, *hit), 0);
  EXPECT_EQ(hit->Length, 7);
  // Blanks over many rows: the match runs far past the edge.
  auto blanks = Rows({{"a", 0},
                      {std::string(5000, ' '), 0},
                      {std::string(5000, ' '), 0},
                      {std::string(5000, '\t'), 0},
                      {"b", 2}});
  hit = SearchRows(*blanks, "ab", F | B | E, 0, 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Length, 15010);
  hit = SearchRows(*blanks, "ab", B | E, 5, 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(Absolute(*blanks, *hit), 0);
}

// Whether a row starts a word depends on the wrapped row above it, even in another chunk.
TEST(EditorRowSearch, WholeWordsAtChunkEdges) {
  auto rows = Rows({{"xx", 1}, {"foo bar", 1}, {" foo", 2}});
  for (int chunk : {1, 4, 8192}) {
    SCOPED_TRACE(chunk);
    auto hit = SearchRows(*rows, "foo", F | W, 1, 0, 0, chunk);
    ASSERT_TRUE(hit);
    EXPECT_EQ(Absolute(*rows, *hit), 10);
    hit = SearchRows(*rows, "foo", W, 1, 3, 0, chunk);
    EXPECT_FALSE(hit);
    hit = SearchRows(*rows, "bar", F | W, 1, 0, 0, chunk);
    ASSERT_TRUE(hit);
    EXPECT_EQ(Absolute(*rows, *hit), 6);
  }
}

// The chunk size never changes what is found: every chunk size gives the hit of searching the
// whole text at once, forwards and backwards, from every row.
TEST(EditorRowSearch, ChunkSizeNeverChangesTheHit) {
  std::mt19937 rng(11);
  const std::vector<std::string> pieces = {"a", "b", "ab", " ", "\t", "　", "ア", "ｶﾞ", "_", "A"};
  const TSearchOptions optionSets[] = {0, W, B, E, B | E, sfIgnoreWidth, W | B | E};
  for (int round = 0; round < 60; ++round) {
    TRowAttributeStringList rows;
    const int count = 1 + static_cast<int>(rng() % 8);
    for (int r = 0; r < count; ++r) {
      std::string s;
      const int n = static_cast<int>(rng() % 5);
      for (int i = 0; i < n; ++i) s += pieces[rng() % pieces.size()];
      int attr = rng() % 3 == 0 ? 1 : 0;
      if (attr == 1 && s.empty()) s = "a";
      if (r == count - 1) attr = rng() % 2 ? 2 : 0;
      rows.SetRowAttribute(rows.Add(s), attr);
    }
    std::string pattern;
    for (int i = 0, n = 1 + static_cast<int>(rng() % 3); i < n; ++i)
      pattern += pieces[rng() % pieces.size()];
    for (TSearchOptions o : optionSets) {
      for (TSearchOptions dir : {TSearchOptions{0}, F}) {
        for (int row = 0; row <= count; ++row) {
          const auto whole = SearchRows(rows, pattern, o | dir, row, 0, 0, 1 << 30);
          for (int chunk : {1, 2, 5, 13}) {
            const auto part = SearchRows(rows, pattern, o | dir, row, 0, 0, chunk);
            ASSERT_EQ(part.has_value(), whole.has_value())
                << "round " << round << " options " << o << " dir " << dir << " row " << row;
            if (!whole) continue;
            EXPECT_EQ(Absolute(rows, *part), Absolute(rows, *whole));
            EXPECT_EQ(part->Length, whole->Length);
          }
        }
      }
    }
  }
}
