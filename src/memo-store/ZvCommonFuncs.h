#pragma once
// Small text helpers shared by the windows and the memo store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// One or more decimal digits to the end, after any leading blanks; a "-" only as the very
// first character.
bool IsNumber(std::string_view text);

// The bytes before the first "(" ("新規メモ(&N)" gives "新規メモ").
std::string RemoveParenSuffix(std::string_view text);

// The name of an action for lists and menus: its caption, or its hint when the caption is
// empty, without the "(&X)" part.
std::string ActionCaption(std::string_view caption, std::string_view hint);

// The first "file:///..." link in the first five lines; empty when there is none.
std::string FindFileUrl(const std::vector<std::string>& lines);

// The file name's extension, dot included, equals ext ignoring case.
bool FileExtIs(std::string_view fileName, std::string_view ext);

struct QxRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const QxRect&) const = default;
};

// rect moved (never resized) into bounds, per axis where bounds is the larger.
QxRect FitRectInto(const QxRect& rect, const QxRect& bounds);

// URL of section InternetShortcut of a ".url" file; empty when absent or unreadable.
std::string ReadInternetShortcutUrl(const std::string& fileName);

}  // namespace qx
