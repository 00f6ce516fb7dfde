// The text commands of the memo edit window that turn text into text: quoting with "> " and
// the date texts. The window reads the selection or the clipboard and puts the result back.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "rtl/DateUtils.h"

namespace qx {

// Each line of Text (split at CR, LF or CR LF; a final line break adds no line) as "> " + line,
// every line ended by CR LF. An empty text gives an empty text.
std::string QuoteLines(std::string_view Text);

// What the quoted copy puts on the clipboard for the selected text.
std::string CopyQuotedText(std::string_view SelectedText);

// The text that replaces the selection for a quoted paste, or nothing when the clipboard holds
// no text (or an empty one): the selection then stays as it is. The clipboard can be emptied
// between the idle-time enabling and the command, so the command checks again itself.
std::optional<std::string> PasteQuotedText(const std::optional<std::string>& ClipboardText);

// "yyyy/mm/dd", with the time "yyyy/mm/dd hh:nn" (zero-padded, seconds dropped).
std::string InsertDateText(TDateTime Now, bool WithTime);

}  // namespace qx
