/*
 * Builds the quoted and date texts the edit window inserts, through QuoteLines and
 * FormatMemoDateTime.
 */
#include "app/core/edit/TextCommands.h"

#include "rtl/Classes.h"

namespace qx {

std::string QuoteLines(std::string_view Text) {
  TStringList lines;
  lines.SetText(Text);
  std::string out;
  for (int i = 0; i < lines.Count(); ++i) {
    // Example: "a\r\nb" gives "> a\r\n> b\r\n".
    out += "> ";
    out += lines[i];
    out += "\r\n";
  }
  return out;
}

std::string CopyQuotedText(std::string_view SelectedText) {
  return QuoteLines(SelectedText);
}

std::optional<std::string> PasteQuotedText(const std::optional<std::string>& ClipboardText) {
  // An empty clipboard text would quote nothing, so it is treated like no text.
  if (!ClipboardText || ClipboardText->empty()) return std::nullopt;
  return QuoteLines(*ClipboardText);
}

std::string InsertDateText(TDateTime Now, bool WithTime) {
  std::string text = FormatMemoDateTime(Now);
  // " hh:nn" is the last six characters.
  if (!WithTime) text.resize(text.size() - 6);
  return text;
}

}  // namespace qx
