// Copy, cut and paste of the selection, and the paste of a block of lines at a column. The
// clipboard may fail at any step; the text changes only when its part succeeded.
#include <algorithm>

#include "editor/EditorModel.h"
#include "rtl/TextLines.h"

namespace qx::editor {

bool TEditorModel::CopyToClipboard() {
  if (!Selected() || !clipboard_) return false;
  return clipboard_->SetText(GetSelText(), selMode_ == TSelectionMode::Box);
}

bool TEditorModel::CutToClipboard() {
  if (!Selected() || readOnly_) return false;
  if (!CopyToClipboard()) return false;
  DeleteSelection();
  return true;
}

bool TEditorModel::PasteFromClipboard() {
  if (readOnly_ || !clipboard_ || !clipboard_->HasText()) return false;
  const bool box = clipboard_->HasBoxText();
  const std::optional<std::string> text = clipboard_->GetText();
  if (!text) return false;
  // The clipboard's text ends at its first zero byte, as any C string.
  const std::string_view t(text->c_str());
  if (box) {
    BoxPaste(t);
  } else {
    SetSelText(t);
  }
  return true;
}

bool TEditorModel::BoxPasteFromClipboard() {
  if (readOnly_ || !clipboard_ || !clipboard_->HasText()) return false;
  const std::optional<std::string> text = clipboard_->GetText();
  if (!text) return false;
  BoxPaste(std::string_view(text->c_str()));
  return true;
}

void TEditorModel::BoxPaste(std::string_view text) {
  if (readOnly_) return;
  if (text.empty()) {
    DeleteSelection();
    return;
  }
  const std::vector<std::string> lines = SplitLines(text);
  struct NewRow {
    std::string Text;
    int Attribute;
  };
  std::vector<NewRow> rows;
  const bool selected = Selected();
  const int first = selected ? selCols_.FirstRow : row_;
  const int left = selected ? selCols_.Start : col_;
  size_t line = 0;
  size_t lastEnd = 0;  // where the last line pasted ends in its row
  int next = first;
  if (selected) {
    // The selection's rows, without it, receive the first lines at their cut positions.
    for (auto& r : SelectionRemains()) {
      if (line < lines.size()) {
        const size_t at = static_cast<size_t>(r.CutPos - 1);
        if (r.Text.size() < at) r.Text.append(at - r.Text.size(), ' ');
        r.Text.insert(at, lines[line]);
        lastEnd = at + lines[line].size();
        ++line;
      }
      rows.push_back({std::move(r.Text), r.Attribute});
    }
    next = std::max(selBytes_.LastRow, selCols_.LastRow) + 1;
  }
  // Further lines go into the rows below at the block's column, short rows filled up to it.
  for (; line < lines.size() && next < RowCount(); ++line, ++next) {
    std::string t = RowText(next);
    const int width = RowWidth(next);
    size_t at;
    if (width < left) {
      t.append(static_cast<size_t>(left - width), ' ');
      at = t.size();
    } else {
      at = static_cast<size_t>(std::clamp(ColToByteRight(AttributeString(next), left + 1) - 1, 0,
                                          static_cast<int>(t.size())));
    }
    t.insert(at, lines[line]);
    lastEnd = at + lines[line].size();
    rows.push_back({std::move(t), RowAttribute(next)});
  }
  // Lines past the text's end become new rows.
  for (; line < lines.size(); ++line) {
    std::string t(static_cast<size_t>(left), ' ');
    t += lines[line];
    lastEnd = t.size();
    rows.push_back({std::move(t), 0});
  }
  // Line i went into row i. Every row of the block ends with a line break; the caret goes
  // behind the last line pasted.
  std::string joined;
  int offset = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i + 1 == lines.size()) offset = static_cast<int>(joined.size() + lastEnd);
    if (rows[i].Attribute == 2) rows[i].Attribute = 0;
    joined += rows[i].Text;
    if (rows[i].Attribute == 0) joined += "\r\n";
  }
  int index = first, count = std::min(next, RowCount()) - first;
  if (index >= RowCount()) {
    index = RowCount();
    count = 0;
  }
  const int startRow = EditStartRow(first);
  offset += OffsetFromRow(startRow, first, 0);
  CleanSelection();
  Edit(index, std::max(count, 0), joined, startRow, offset, true);
}

}  // namespace qx::editor
