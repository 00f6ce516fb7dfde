#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/TextLines.h"

namespace qx {
namespace {

TEST(TextLines, EndAtEveryKindOfBreakAndKeepEveryOtherByte) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},  // a last line without a break is a line
      {"a\r\n", {"a"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},  // a lone CR at the very end
      {"\r\n", {""}},
      {"\r\r", {"", ""}},
      {"a\nb", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"a\rb\r\nc\n", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},    // LF CR is two breaks
      {"a\r\r\nb", {"a", "", "b"}},  // a lone CR, then CR LF
      {"\ra", {"", "a"}},
      // NUL is a byte of its line wherever it stands
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
      {std::string("\0", 1), {std::string("\0", 1)}},
      {std::string("\0\r\n\0", 4), {std::string("\0", 1), std::string("\0", 1)}},
      // double-byte characters (trail bytes 0x5C and 0xA6, no break among them)
      {"\x95\x5c\r\n\x8e\xa6", {"\x95\x5c", "\x8e\xa6"}},
      // a lead byte alone before a break does not take the break for its trail byte
      {"\x82\r\nx", {"\x82", "x"}},
      {"\x82\nx", {"\x82", "x"}},
      {"a\n\x82", {"a", "\x82"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
    std::vector<std::string> seen;
    ForEachLine(c.text, [&](std::string_view line) {
      // Each line is a view into the text itself.
      EXPECT_TRUE(line.empty() || (line.data() >= c.text.data() &&
                                   line.data() + line.size() <= c.text.data() + c.text.size()));
      seen.emplace_back(line);
    });
    EXPECT_EQ(seen, c.lines) << ::testing::PrintToString(c.text);
  }
}

TEST(TextLines, ABreakAtTheEndEitherEndsTheLastLineOrOpensAnEmptyOne) {
  struct Case {
    std::string text;
    std::vector<std::string> ended;    // the lines a break ends
    size_t rest;                       // where the rest after the last break starts
    std::vector<std::string> opening;  // every line when a final break opens an empty one
  } cases[] = {
      {"", {}, 0, {""}},
      {"a", {}, 0, {"a"}},
      {"a\r\n", {"a"}, 3, {"a", ""}},
      {"a\r", {"a"}, 2, {"a", ""}},
      {"a\n\r", {"a", ""}, 3, {"a", "", ""}},
      {"a\r\nbc", {"a"}, 3, {"a", "bc"}},
      {"\n\nb", {"", ""}, 2, {"", "", "b"}},
      {std::string("\0\r\0", 3),
       {std::string("\0", 1)},
       2,
       {std::string("\0", 1), std::string("\0", 1)}},
      {"\x82\r\n\x82", {"\x82"}, 3, {"\x82", "\x82"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ended, opening;
    EXPECT_EQ(ForEachEndedLine(c.text, [&](std::string_view l) { ended.emplace_back(l); }), c.rest)
        << ::testing::PrintToString(c.text);
    EXPECT_EQ(ended, c.ended) << ::testing::PrintToString(c.text);
    ForEachLine(
        c.text, [&](std::string_view l) { opening.emplace_back(l); }, TFinalBreak::OpensEmptyLine);
    EXPECT_EQ(opening, c.opening) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace qx
