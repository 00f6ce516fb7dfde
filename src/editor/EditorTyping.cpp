// Typing and editing: every edit is one call of the store's edit primitive (one undo step),
// after which the caret is placed by a byte offset from a row above the edit that the edit
// cannot move.
#include <algorithm>

#include "editor/EditorModel.h"

namespace qx::editor {

namespace {
int Len(std::string_view s) {
  return static_cast<int>(s.size());
}
}  // namespace

int TEditorModel::EditStartRow(int row) const {
  // When the row above wraps on into this one (attribute 1), the caret offset is counted from that
  // row instead.
  return row > 0 && RowAttribute(row - 1) == 1 ? row - 1 : row;
}

void TEditorModel::Edit(int index, int count, const std::string& text, int startRow, int offset,
                        bool rowsMove) {
  BeginCaretUpdate();
  if (rowsMove) HideUnderline();
  // The brackets close even if UpdateList throws. The underline is hidden only for edits that may
  // add or remove rows.
  ScopeExit end([this, rowsMove] {
    if (rowsMove) ShowUnderline();
    EndCaretUpdate();
  });
  store_->UpdateList(index, count, text);
  SetCaretFromOffset(startRow, offset);
}

std::string TEditorModel::LeadingBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t') {
      ++i;
    } else if (s[i] == '\x81' && i + 1 < s.size() && s[i + 1] == '\x40') {
      i += 2;
    } else {
      break;
    }
  }
  return std::string(s.substr(0, i));
}

std::string TEditorModel::PrevLineIndent(int row) const {
  // Lines above the row's line, nearest first; the first that is not empty gives the indent.
  int r = store_->LineStartRow(std::min(row, RowCount())) - 1;
  while (r >= 0) {
    const int start = store_->LineStartRow(r);
    bool empty = true;
    for (int i = start; i <= r && empty; ++i) empty = RowText(i).empty();
    if (!empty) {
      std::string indent;
      for (int i = start; i <= r; ++i) {
        const std::string blanks = LeadingBlanks(RowText(i));
        indent += blanks;
        // Blanks are gathered across the line's wrapped rows until a row holds something else.
        if (blanks.size() < RowText(i).size()) break;
      }
      return indent;
    }
    r = start - 1;
  }
  return {};
}

void TEditorModel::ReplaceSelection(std::string_view s) {
  int index, count, startRow, offset;
  std::string text;
  // A CR or LF in the text, or a selection over more than one row, changes the row count, so the
  // underline is hidden for those.
  bool rowsMove = s.find_first_of("\r\n") != std::string_view::npos;
  if (Selected()) {
    const int first = selBytes_.FirstRow;
    auto remains = SelectionRemains();
    TRemainRow& cut = remains.front();
    // CutPos counts from 1. The text goes in at the cut of the selection's first row, kept within
    // that row's length.
    const size_t at = std::min(static_cast<size_t>(cut.CutPos - 1), cut.Text.size());
    cut.Text.insert(at, s);
    startRow = EditStartRow(first);
    offset = OffsetFromRow(startRow, first, 0) + static_cast<int>(at + s.size());
    text = RowsToText(remains);
    index = first;
    // The edit spans the rows through the later of the two selections' last rows.
    count = std::max(selBytes_.LastRow, selCols_.LastRow) - first + 1;
    rowsMove = rowsMove || count > 1;
  } else {
    const std::string& row = RowText(row_);
    const int i = ByteIndex(row_, col_);
    if (i >= Len(row)) {
      // Typing past the row's end fills the gap with spaces.
      text = row;
      text.append(static_cast<size_t>(i - Len(row)), ' ');
      text.append(s);
    } else {
      text = row.substr(0, static_cast<size_t>(i));
      text.append(s);
      text.append(row, static_cast<size_t>(i));
    }
    // RowText holds no break, but the edit replaces the whole row, so a row that had a break
    // (attribute 0) gets it back.
    if (RowAttribute(row_) == 0) text += "\r\n";
    startRow = EditStartRow(row_);
    offset = OffsetFromRow(startRow, row_, col_) + Len(s);
    index = row_;
    count = 1;
  }
  // A caret on the row after the last one inserts at the end with count 0. A span that runs past
  // the last row is cut at it.
  if (index >= RowCount()) {
    index = RowCount();
    count = 0;
  } else if (index + count > RowCount()) {
    count = RowCount() - index;
  }
  CleanSelection();
  Edit(index, count, text, startRow, offset, rowsMove);
}

void TEditorModel::DeleteSelection() {
  if (!Selected()) return;
  ReplaceSelection({});
}

void TEditorModel::InsertString(std::string_view s) {
  if (s.empty()) return;
  if (HitShown()) CleanSelection();
  ReplaceSelection(s);
}

void TEditorModel::SetSelText(std::string_view text) {
  if (readOnly_) return;
  if (text.empty()) {
    if (Selected()) {
      DeleteSelection();
    } else {
      CleanSelection();
    }
    return;
  }
  if (HitShown()) CleanSelection();
  ReplaceSelection(text);
}

void TEditorModel::SetSelTextBuf(const char* text) {
  // A null buffer reads as empty text, which deletes a selection.
  SetSelText(text ? std::string_view(text) : std::string_view());
}

void TEditorModel::InsertImeResult(std::string_view text) {
  if (readOnly_ || text.empty()) return;
  ApplyPendingImePos();
  InsertString(text);
}

void TEditorModel::TypeChar(std::string_view bytes, bool shift, bool ctrl) {
  if (bytes.empty() || readOnly_) return;
  const uint8_t c = static_cast<uint8_t>(bytes[0]);
  if (bytes.size() == 1) {
    // The single bytes 8, 9 and 13 act as Backspace, TAB and Enter. A TAB with Shift or Ctrl, or
    // with wantTabs_ off, is dropped.
    switch (c) {
      case 8:
        Backspace();
        return;
      case 9:
        if (!shift && !ctrl && wantTabs_) Tab();
        return;
      case 13:
        Enter(shift);
        return;
      default:
        break;
    }
    // Any other single byte is typed only if it is printable ASCII or 160 and above. Controls and
    // bytes 127 to 159 are dropped.
    if ((c >= 32 && c <= 126) || c >= 160) {
      ApplyPendingImePos();
      InsertString(bytes.substr(0, 1));
    }
    return;
  }
  // Two bytes are typed only as a CP932 pair that starts with a lead byte. Any other longer input
  // is dropped.
  if (bytes.size() == 2 && IsLeadByteCp932(c)) {
    ApplyPendingImePos();
    InsertString(bytes);
  }
}

void TEditorModel::Tab() {
  if (readOnly_) return;
  const int tab = caret_.TabSpaceCount();
  // This counts the spaces to the next tab stop: with tab 4 at column 5, n is 3. Under word wrap
  // they never pass the wrap width, so wrap 6 at column 5 caps n at 1. The soft-tab branch still
  // inserts at least one space.
  int n = tab - col_ % tab;
  if (store_->WordWrap()) {
    const int wrap = store_->WrapOption().WrapByte();
    n = std::min(n, wrap - col_ % wrap);
  }
  if (caret_.SoftTab) {
    InsertString(std::string(static_cast<size_t>(std::max(n, 1)), ' '));
  } else {
    InsertString("\t");
  }
}

void TEditorModel::Enter(bool shift) {
  if (readOnly_) return;
  if (Selected()) {
    if (shift) return;
    DeleteSelection();
  } else if (HitShown()) {
    CleanSelection();
  }
  if (row_ >= RowCount()) {
    // After the final line break: an empty line is added.
    BeginCaretUpdate();
    HideUnderline();
    ScopeExit end([this] {
      ShowUnderline();
      EndCaretUpdate();
    });
    store_->UpdateList(RowCount(), 0, "\r\n");
    // suppress_ stops SetRow and SetCol from reporting the move. Only the outermost caller reports
    // it, once, with CaretMoved.
    const bool outer = !suppress_;
    suppress_ = true;
    SetRow(row_ + 1);
    SetCol(0);
    suppress_ = !outer;
    if (outer) CaretMoved();
    return;
  }
  const std::string s = RowText(row_);
  const int i = std::min(ByteIndex(row_, col_), Len(s));
  const int lineStart = store_->LineStartRow(row_);
  std::string indent;
  if (caret_.AutoIndent) {
    // On an empty first row of a line, the indent comes from the nearest non-empty line above.
    if (caret_.PrevSpaceIndent && row_ == lineStart && s.empty()) {
      indent = PrevLineIndent(lineStart);
    } else {
      // Only the blanks before the caret: a caret inside the indentation copies part of it.
      for (int r = lineStart; r <= row_; ++r) {
        const std::string_view part = r == row_
                                          ? std::string_view(s).substr(0, static_cast<size_t>(i))
                                          : std::string_view(RowText(r));
        const std::string blanks = LeadingBlanks(part);
        indent += blanks;
        if (blanks.size() < part.size()) break;
      }
    }
    if (caret_.TabIndent) {
      const int w = qx::editor::ExpandTabLength(indent, Rules());
      const int tab = caret_.TabSpaceCount();
      // The indent's width in columns is rebuilt as TABs and then spaces: width 10 with tab 4
      // gives two TABs and two spaces.
      indent.assign(static_cast<size_t>(w / tab), '\t');
      indent.append(static_cast<size_t>(w % tab), ' ');
    }
  }
  if (shift) {
    // A new line above the caret's line, the caret at the end of its indent.
    Edit(lineStart, 0, indent + "\r\n", lineStart, Len(indent), true);
    return;
  }
  std::string text = s.substr(0, static_cast<size_t>(i));
  text += "\r\n";
  text += indent;
  text.append(s, static_cast<size_t>(i));
  // The row is split at the caret's byte, and the new row starts with the indent. The old row's
  // break moves to the end.
  if (RowAttribute(row_) == 0) text += "\r\n";
  const int offset =
      OffsetFromRow(lineStart, row_, std::min(RowWidth(row_), col_)) + 2 + Len(indent);
  Edit(row_, 1, text, lineStart, offset, true);
}

void TEditorModel::Backspace() {
  if (readOnly_) return;
  if (RowCount() == 0) {
    SetCol(col_ - 1);
    return;
  }
  if (Selected()) {
    DeleteSelection();
    return;
  }
  if (HitShown()) CleanSelection();
  const std::string s = RowText(row_);
  const std::string cells = AttributeString(row_);
  const int i = ByteIndex(row_, col_);
  if (i > 0) {
    const int indentWidth = std::max(GetIndentWidth(s), 0);
    // Unindent applies on a blank row, or when the caret stands at the row's indent width.
    if (caret_.BackSpaceUnIndent &&
        (s.empty() || LeadingBlanks(s).size() == s.size() || col_ == indentWidth)) {
      // Back to the indent of the nearest row above that is indented less.
      const int lineStart = store_->LineStartRow(std::min(row_, RowCount() - 1));
      int target = 0;
      for (int r = row_ - 1; r >= 0; --r) {
        const int w = std::max(GetIndentWidth(RowText(r)), 0);
        // Rows of the same logical line with no indent are wrapped continuations and are passed
        // over. The first row indented less than the caret gives the target; if there is none, the
        // target is 0.
        if (r >= lineStart && w == 0) continue;
        if (w < col_) {
          target = w;
          break;
        }
      }
      // A row no wider than the target has nothing to delete, so only the caret moves.
      if (RowWidth(row_) <= target) {
        SetCol(target);
        return;
      }
      const ColumnRules rules = Rules();
      std::string out;
      int c = 0, cutBytes = -1;
      for (size_t k = 0; k < s.size();) {
        const size_t n = IsPair(s, k) ? 2 : 1;
        int w = static_cast<int>(n);
        if (s[k] == '\t') w = TabWidth(c, rules);
        const int c0 = c, c1 = c + w;
        // Characters wholly before the target, or at or after the caret, stay; those between them
        // go. Example: eight spaces then x, caret at 8, target 4. The result is four spaces then
        // x, with the caret at byte 4.
        if (c1 <= target || c0 >= col_) {
          if (c0 >= target && cutBytes < 0) cutBytes = Len(out);
          out.append(s, k, n);
        } else {
          // A TAB or character cut by the target leaves spaces up to it; the columns of a TAB
          // after the caret stay as spaces.
          if (c0 < target) out.append(static_cast<size_t>(target - c0), ' ');
          if (cutBytes < 0) cutBytes = Len(out);
          if (c1 > col_) out.append(static_cast<size_t>(c1 - col_), ' ');
        }
        c = c1;
        k += n;
      }
      if (cutBytes < 0) cutBytes = Len(out);
      if (RowAttribute(row_) == 0) out += "\r\n";
      const int start = EditStartRow(row_);
      Edit(row_, 1, out, start, OffsetFromRow(start, row_, 0) + cutBytes, false);
      return;
    }
    if (i > Len(s)) {
      // Past the row's end there is nothing to delete, so the caret only steps left.
      SetCol(col_ - 1);
      return;
    }
    // The character whose columns end at the caret (a TAB, whichever of its columns).
    int c0 = col_ - 1;
    while (c0 > 0 && (Cell(cells, c0) == '3' || Cell(cells, c0) == '5')) --c0;
    // Cells marked '3' or '5' are stepped over to reach the character's first column. Its byte is
    // that column less the '3' cells up to it, and a '4' cell marks a two-byte character.
    const int byte = c0 - CountChar(cells, '3', c0 + 1);
    const int n = Cell(cells, c0) == '4' ? 2 : 1;
    std::string text = s;
    text.erase(static_cast<size_t>(std::clamp(byte, 0, Len(s))), static_cast<size_t>(n));
    if (RowAttribute(row_) == 0) text += "\r\n";
    const int start = EditStartRow(row_);
    Edit(row_, 1, text, start, OffsetFromRow(start, row_, c0), false);
    return;
  }
  if (row_ == 0) return;
  // At a row's start: the row joins the one above, whose last character goes when the two
  // are one wrapped line.
  const int p = row_ - 1;
  const std::string& above = RowText(p);
  int cutByte = Len(above);
  // When this row and the one above form one wrapped line, the cut falls at the start of the above
  // row's last character, which is one or two bytes.
  if (RowAttribute(p) == 1) {
    size_t last = 0;
    for (size_t k = 0; k < above.size(); k += IsPair(above, k) ? 2 : 1) last = k;
    cutByte = static_cast<int>(last);
  }
  std::string text = above.substr(0, static_cast<size_t>(cutByte));
  const int start = EditStartRow(p);
  const int offset = OffsetFromRow(start, p, 0) + cutByte;
  // On the row after a final break there is no row to join, so the row above is rewritten without
  // its break, which removes that break.
  if (row_ < RowCount()) {
    text += s;
    if (RowAttribute(row_) == 0) text += "\r\n";
    Edit(p, 2, text, start, offset, true);
  } else {
    Edit(p, 1, text, start, offset, true);
  }
}

void TEditorModel::DeleteKey() {
  if (readOnly_) return;
  if (Selected()) {
    DeleteSelection();
    return;
  }
  if (HitShown()) CleanSelection();
  if (row_ < 0 || row_ >= RowCount()) return;
  const std::string s = RowText(row_);
  const int i = ByteIndex(row_, col_);
  const int start = EditStartRow(row_);
  if (i >= Len(s)) {
    // A last row without a break has nothing after it to join.
    if (RowAttribute(row_) == 2) return;
    // The next row joins; a caret past the end keeps its column, filled with spaces.
    std::string text = s;
    text.append(static_cast<size_t>(i - Len(s)), ' ');
    const int offset = OffsetFromRow(start, row_, 0) + Len(text);
    if (row_ + 1 < RowCount()) {
      text += RowText(row_ + 1);
      if (RowAttribute(row_ + 1) == 0) text += "\r\n";
      Edit(row_, 2, text, start, offset, true);
    } else {
      Edit(row_, 1, text, start, offset, true);
    }
    return;
  }
  const std::string cells = AttributeString(row_);
  int c = col_;
  while (c > 0 && Cell(cells, c) == '3') --c;
  // The column moves back to the first column of the character under it, so a two-byte character
  // is deleted whole.
  if (Cell(cells, c) == '5') --c;
  const int byte = std::clamp(c - CountChar(cells, '3', c + 1), 0, Len(s));
  const int n = Cell(cells, c) == '4' ? 2 : 1;
  std::string text = s;
  text.erase(static_cast<size_t>(byte), static_cast<size_t>(n));
  if (RowAttribute(row_) == 0) text += "\r\n";
  Edit(row_, 1, text, start, OffsetFromRow(start, row_, 0) + byte, false);
}

}  // namespace qx::editor
