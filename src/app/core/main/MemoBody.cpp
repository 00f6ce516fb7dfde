/*
 * Joins a memo's lines into one text and splits a text back into lines through TStringList.
 */
#include "app/core/main/MemoBody.h"

#include "memo-store/MemoItem.h"
#include "rtl/Classes.h"

namespace qx {

std::string MemoBodyText(const TMemoItem& memo) {
  size_t size = 0;
  // Sizes the buffer first, with each line plus two bytes for CR LF, so the appends below need no
  // reallocation.
  for (const std::string& line : memo.Lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : memo.Lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void SetMemoBodyText(TMemoItem& memo, std::string_view text) {
  TStringList lines;
  lines.SetText(text);
  memo.Lines.clear();
  memo.Lines.reserve(static_cast<size_t>(lines.Count()));
  for (int i = 0; i < lines.Count(); ++i) memo.Lines.push_back(lines[i]);
}

}  // namespace qx
