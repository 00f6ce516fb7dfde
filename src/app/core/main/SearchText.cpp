/*
 * Implements the search-box rules on code-page-932 byte strings: tidying and the length limit,
 * splitting into words and comparing them in any order to find a matching tab, and finding or
 * removing option words. MatchOptionAt tests one position against an option matcher;
 * ContainsOption and ReplaceOptions sweep it over the text. DecideSearch ties these together: it
 * tidies the typed text, stops on an empty or overlong one, and then either selects the first tab
 * with the same words or asks for a new tab, a random pick always getting a new one.
 */
#include "app/core/main/SearchText.h"

#include <algorithm>

#include "memo-store/ByteText.h"
#include "memo-store/MemoFile.h"
#include "rtl/SysUtils.h"

namespace qx {

using memo_store::IsRegexSpace;

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of an option word at q: "/" and one letter.
size_t OneLetterOption(std::string_view s, size_t q) {
  // Any ASCII letter counts, so "/t", "/c", "/G" and also a word such as "/x" match.
  return q + 1 < s.size() && s[q] == '/' && IsLetter(s[q + 1]) ? 2 : 0;
}
// "/G" and a number.
size_t RandomPickOption(std::string_view s, size_t q) {
  // At least one digit must follow "/G": "/G" alone or "/Gx" gives 0, while "/G12" gives 4.
  if (q + 2 >= s.size() || s[q] != '/' || s[q + 1] != 'G' || !IsDigit(s[q + 2])) return 0;
  size_t e = q + 2;
  while (e < s.size() && IsDigit(s[e])) ++e;
  return e - q;
}
size_t CategoryOption(std::string_view s, size_t q) {
  // Only a lowercase c; "/C" is no category option.
  return q + 1 < s.size() && s[q] == '/' && s[q + 1] == 'c' ? 2 : 0;
}

// A match of the pattern "(^|\s)OPTION($|\s)" starting at p: its end, or npos. Every byte such
// a match holds is below 0x80 and follows another such byte, so none can be the trail byte of
// a double-byte character: matching bytes is matching characters.
template <typename Option>
size_t MatchOptionAt(std::string_view s, size_t p, Option option) {
  // tail accepts the option at q when it ends the text or is followed by one white-space byte,
  // which the match takes in; in "a /c b" the match from 1 ends at 5.
  auto tail = [&](size_t q) -> size_t {
    const size_t len = option(s, q);
    if (len == 0) return std::string_view::npos;
    const size_t e = q + len;
    if (e == s.size()) return e;
    return IsRegexSpace(s[e]) ? e + 1 : std::string_view::npos;
  };
  // Only position 0 may start an option with no white space before it, standing for "^".
  if (p == 0) {
    const size_t e = tail(0);
    if (e != std::string_view::npos) return e;
  }
  // Anywhere else p must be a white-space byte directly before the option, and that byte belongs
  // to the match.
  if (p < s.size() && IsRegexSpace(s[p])) return tail(p + 1);
  return std::string_view::npos;
}

template <typename Option>
bool ContainsOption(std::string_view s, Option option) {
  for (size_t p = 0; p < s.size(); ++p)
    if (MatchOptionAt(s, p, option) != std::string_view::npos) return true;
  return false;
}

// Every match, left to right and not overlapping, replaced by one blank.
template <typename Option>
std::string ReplaceOptions(std::string_view s, Option option) {
  std::string r;
  size_t from = 0;
  for (size_t p = 0; p < s.size();) {
    const size_t e = MatchOptionAt(s, p, option);
    if (e == std::string_view::npos) {
      ++p;
      continue;
    }
    // The match, with its white space on both sides, becomes one blank and scanning resumes at its
    // end, so the blank that closed one match cannot open the next.
    r.append(s.substr(from, p - from));
    r += ' ';
    from = p = e;
  }
  r.append(s.substr(from));
  return r;
}

std::string FoldWhiteSpace(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (IsRegexSpace(s[i])) {
      while (i < s.size() && IsRegexSpace(s[i])) ++i;
      r += ' ';
    } else {
      r += s[i++];
    }
  }
  return r;
}

}  // namespace

std::string NormalizeSearchText(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string r;
  r.reserve(trimmed.size());
  for (char c : trimmed)
    if (!(c == ' ' && !r.empty() && r.back() == ' ')) r += c;
  return r;
}

bool IsSearchTextTooLong(std::string_view text) {
  // The limit counts bytes: 128 double-byte characters make 256 bytes and are too long.
  return text.size() > kSearchTextMaxBytes;
}

std::vector<std::string> SplitSearchWords(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    if (!IsRegexSpace(text[i])) {
      ++i;
      continue;
    }
    // A word is emitted where each white-space run starts, so leading white space yields an empty
    // first word: " a" gives "" and "a".
    words.emplace_back(text.substr(start, i - start));
    while (i < text.size() && IsRegexSpace(text[i])) ++i;
    start = i;
  }
  words.emplace_back(text.substr(start));
  return words;
}

bool SameSearchText(std::string_view a, std::string_view b) {
  std::vector<std::string> wa = SplitSearchWords(a);
  std::vector<std::string> wb = SplitSearchWords(b);
  if (wa.size() != wb.size()) return false;
  // Words equal ignoring case are ordered by their bytes, so "/c /C" and "/C /c" line up alike.
  auto less = [](const std::string& x, const std::string& y) {
    const int c = AnsiCompareText(x, y);
    return c != 0 ? c < 0 : AnsiCompareStr(x, y) < 0;
  };
  std::sort(wa.begin(), wa.end(), less);
  std::sort(wb.begin(), wb.end(), less);
  for (size_t i = 0; i < wa.size(); ++i) {
    // Sorting both sides with the same order puts words that differ only in case at the same
    // index, so options can be compared case-sensitively there: "/c x" against "x /C" fails at the
    // option.
    const bool option = !wa[i].empty() && wa[i][0] == '/';
    const int c = option ? AnsiCompareStr(wa[i], wb[i]) : AnsiCompareText(wa[i], wb[i]);
    if (c != 0) return false;
  }
  return true;
}

int32_t FindFilterTab(const std::vector<std::string>& tabTexts, std::string_view text) {
  for (size_t i = 0; i < tabTexts.size(); ++i)
    if (SameSearchText(tabTexts[i], text)) return static_cast<int32_t>(i);
  return -1;
}

std::vector<std::string> FilterTabTexts(const TMemoFile& file) {
  // Tab 0 always gets the fixed caption whatever Filters[0] holds; filter k from 1 on is tab k.
  std::vector<std::string> texts{kAllMemosTabCaption};
  for (int32_t k = 1; k < file.Filters.Count(); ++k) texts.push_back(file.Filters[k]->FilterText);
  return texts;
}

int32_t FindFilterTab(const TMemoFile& file, std::string_view text) {
  return FindFilterTab(FilterTabTexts(file), text);
}

bool IsRandomPick(std::string_view text) {
  return ContainsOption(text, RandomPickOption);
}

bool HasCategoryOption(std::string_view text) {
  return ContainsOption(text, CategoryOption);
}

std::string SearchTextToCategory(std::string_view text, std::string_view delimiter) {
  // "/G5" survives this first pass, because OneLetterOption needs white space or the end right
  // after its letter, so a second pass removes the random pick.
  std::string s = ReplaceOptions(text, OneLetterOption);
  s = ReplaceOptions(s, RandomPickOption);
  s = FoldWhiteSpace(s);
  // With delimiter ":", "foo  /c" becomes "foo  " and then "foo ", giving "foo: ".
  return TrimRight(s) + std::string(delimiter) + " ";
}

TSearchDecision DecideSearch(std::string_view typed, const std::vector<std::string>& tabTexts,
                             bool fileSelected) {
  TSearchDecision d;
  d.Text = NormalizeSearchText(typed);
  if (d.Text.empty()) return d;
  // The length check comes before the file check, so an overlong text warns even with no file
  // selected.
  if (IsSearchTextTooLong(d.Text)) {
    d.What = TSearchDecision::kTooLong;
    return d;
  }
  if (!fileSelected) return d;
  const int32_t tab = FindFilterTab(tabTexts, d.Text);
  // A random pick that matches a tab still gets kAddTab, with Tab left at -1.
  if (tab >= 0 && !IsRandomPick(d.Text)) {
    d.What = TSearchDecision::kSelectTab;
    d.Tab = tab;
  } else {
    d.What = TSearchDecision::kAddTab;
  }
  return d;
}

}  // namespace qx
