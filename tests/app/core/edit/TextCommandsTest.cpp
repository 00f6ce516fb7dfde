/*
 * Checks the editor's text commands: quoting every line with "> " and CRLF, pasting quoted
 * clipboard text, and formatting the date or date and time to insert.
 */
#include "app/core/edit/TextCommands.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// CRLF, LF and CR each end a line; a trailing break adds no empty quoted line, a lone break gives
// one empty quoted line, and empty input stays empty.
TEST(QuoteLines, EveryLineQuotedAndEndedByCrLf) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\r\nb", "> a\r\n> b\r\n"},
      {"a\r\nb\r\n", "> a\r\n> b\r\n"},
      {"a\nb\rc", "> a\r\n> b\r\n> c\r\n"},
      {"\r\n", "> \r\n"},
      {"", ""},
      {"日本語", "> 日本語\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteLines(c.in), c.out) << c.in;
  EXPECT_EQ(CopyQuotedText(""), "");
}

// Both a missing and an empty clipboard text give no value, meaning the selection is left
// untouched.
TEST(PasteQuotedText, NoClipboardTextLeavesTheSelection) {
  EXPECT_FALSE(PasteQuotedText(std::nullopt).has_value());
  EXPECT_FALSE(PasteQuotedText(std::string()).has_value());
  EXPECT_EQ(PasteQuotedText(std::string("x\r\ny")).value(), "> x\r\n> y\r\n");
}

TEST(InsertDateText, DateAndDateWithTime) {
  // Seconds and milliseconds are dropped, not rounded: 23:15:59.999 prints as 23:15, and every
  // field is zero-padded.
  const TDateTime t = EncodeDateTime(2004, 9, 12, 23, 15, 59, 999);
  EXPECT_EQ(InsertDateText(t, false), "2004/09/12");
  EXPECT_EQ(InsertDateText(t, true), "2004/09/12 23:15");
  EXPECT_EQ(InsertDateText(EncodeDateTime(2024, 3, 9, 7, 5, 0, 0), true), "2024/03/09 07:05");
}

}  // namespace
}  // namespace qx
