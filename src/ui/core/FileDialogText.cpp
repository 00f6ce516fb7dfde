/*
 * Converts file dialog text between the program's forms and the dialog's. FilterPairs splits a
 * "|"-separated filter into (description, patterns) pairs, and DialogFilter joins such pairs into
 * the NUL-separated UTF-16 list that ends with an extra NUL. SelectedFiles splits a dialog's
 * NUL-separated answer into full paths.
 */
#include "ui/core/FileDialogText.h"

namespace ui {

std::vector<std::pair<std::string, std::string>> FilterPairs(std::string_view filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  // An empty filter yields no parts. Letting start reach size() makes a trailing "|" give a last
  // empty part: "Text|*.txt|" gives "Text", "*.txt" and "".
  while (start <= filter.size() && !filter.empty()) {
    const size_t bar = filter.find('|', start);
    if (bar == std::string_view::npos) {
      parts.emplace_back(filter.substr(start));
      break;
    }
    parts.emplace_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  // Parts are paired from the front, so an odd last part such as that trailing "" has no partner
  // and is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

std::u16string DialogFilter(const std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
  std::u16string text;
  for (const auto& [description, patterns] : pairs) {
    text += description;
    text += u'\0';
    text += patterns;
    text += u'\0';
  }
  // This NUL ends the list with two NULs in a row; an empty pair list gives a single NUL.
  text += u'\0';
  return text;
}

std::vector<std::u16string> SelectedFiles(std::u16string_view buffer) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start < buffer.size()) {
    size_t end = buffer.find(u'\0', start);
    if (end == std::u16string_view::npos) end = buffer.size();
    // Two NULs in a row end the list, so no part is ever empty.
    if (end == start) break;
    parts.emplace_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  // No parts, or a single full path, is returned as it is.
  if (parts.size() <= 1) return parts;
  std::u16string folder = parts[0];
  // back() is defined because parts are never empty. "C:\" stays as it is, while "C:\dir" becomes
  // "C:\dir\" before each name is appended.
  if (folder.back() != u'\\') folder += u'\\';
  std::vector<std::u16string> files;
  for (size_t i = 1; i < parts.size(); ++i) files.push_back(folder + parts[i]);
  return files;
}

}  // namespace ui
