#pragma once
// The rules of the search box: how a typed search text is tidied and limited, when it selects a
// tab that holds the same words instead of making a new one, and the category a new memo gets
// on a category tab.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TMemoFile;

// Tab 0 of every file shows all of its memos under this caption.
inline constexpr const char* kAllMemosTabCaption = "すべて";
// A search text may hold this many bytes (a double-byte character counts two).
inline constexpr size_t kSearchTextMaxBytes = 255;
inline constexpr const char* kSearchTextTooLongMessage =
    "検索ワードが長すぎます\r\n255文字以下にして下さい。";
inline constexpr const char* kSearchBoxHint =
    "メモを検索します\r\n/c カテゴリのみ検索\r\n/t タイトルのみ検索\r\n"
    "/G# ランダムに#個のメモをピックアップ";

// Blanks and control characters off both ends, then every run of blanks inside one blank.
std::string NormalizeSearchText(std::string_view text);
bool IsSearchTextTooLong(std::string_view text);

// The words of a search text: the pieces between runs of white space (blank, TAB, CR, LF, FF).
// White space at an end gives an empty piece there; an empty text is one empty piece.
std::vector<std::string> SplitSearchWords(std::string_view text);
// The same words in any order: option words (beginning with "/") compared case-sensitively,
// the others ignoring case. "bar FOO" is "foo bar"; "/C foo" is not "/c foo".
bool SameSearchText(std::string_view a, std::string_view b);
// The first of tabTexts that is the same search text as text, or -1.
int32_t FindFilterTab(const std::vector<std::string>& tabTexts, std::string_view text);
// The captions of a file's tabs: tab 0 "すべて", then the text of each further filter.
std::vector<std::string> FilterTabTexts(const TMemoFile& file);
int32_t FindFilterTab(const TMemoFile& file, std::string_view text);

// A "/G" word with a number: each search picks anew, so such a text never reuses a tab.
bool IsRandomPick(std::string_view text);
// A "/c" word: the tab searches categories only.
bool HasCategoryOption(std::string_view text);

// The title a new memo gets on a category tab: the one-letter options and the random pick
// removed (each with the white space around it, as one blank), white space runs folded into
// one blank, trailing blanks dropped, then the delimiter and one blank. Leading blanks stay; of
// two options one blank apart only the first goes ("/c /t x" keeps "/t").
std::string SearchTextToCategory(std::string_view text, std::string_view delimiter);

// What Enter in the search box does with its text.
struct TSearchDecision {
  enum Kind {
    kNothing,    // empty text, or no file selected
    kTooLong,    // warn with kSearchTextTooLongMessage
    kSelectTab,  // select Tab (a tab with the same words) and focus the memo list
    kAddTab,     // add a filter with Text, select its new tab
  };
  Kind What = kNothing;
  std::string Text;  // the tidied text, which the search box shows
  int32_t Tab = -1;
};
TSearchDecision DecideSearch(std::string_view typed, const std::vector<std::string>& tabTexts,
                             bool fileSelected);

}  // namespace qx
