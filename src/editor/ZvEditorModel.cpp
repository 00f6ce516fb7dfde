/*
 * Adds the memo editor's extras on top of the editor model: blank-mark options that pass their
 * changes on, link events from mouse positions, the remembered search text, TAB indenting and
 * caret-line commands, and the per-row lists of what to draw. ClickLink uses the link stored by
 * the last TrackLink, so TrackLink must run on each mouse move before a click is handled. The
 * drawing lists come from the span finder member, working on the screen rows and column rules.
 * Setting strongKeywords_ or hitString_ to a new value repaints the window, when there is one, so
 * the next paint shows it.
 */
#include "editor/ZvEditorModel.h"

#include <algorithm>

#include "rtl/SysUtils.h"

namespace qx::editor {

TEditorZvMarks::TEditorZvMarks() {
  for (TEditorMark* m : {&TabMark, &SpaceMark, &WideSpaceMark}) {
    // Each mark's change reaches ChangedProc, which reports through this object's own OnChange;
    // while an update is open that report is held back.
    m->OnChange = [this](TObject* s) { ChangedProc(s); };
  }
}

void TEditorZvMarks::Assign(const TEditorZvMarks& source) {
  // The three Assigns may each fire a change; the guard holds them back, and its EndUpdate reports
  // once at the end.
  UpdateGuard<TNotifyPersistent> guard(*this);
  TabMark.Assign(source.TabMark);
  SpaceMark.Assign(source.SpaceMark);
  WideSpaceMark.Assign(source.WideSpaceMark);
}

TZvEditorModel::TZvEditorModel(IEditorWindow* window) : TEditorModel(window) {
  BindOption(zvMarks_);
}

void TZvEditorModel::SetStrongKeywords(bool on) {
  // An unchanged value causes no repaint.
  if (on == strongKeywords_) return;
  strongKeywords_ = on;
  if (HasWindow()) Window().Invalidate();
}

// ---- links under the mouse ----

void TZvEditorModel::TrackLink(TPoint point) {
  const TTokenAt token = TokenAtPos(point, true, false);
  // Not a link: OnUrlExit fires only if the mouse was over a link until now, then the state is
  // cleared.
  if (token.Kind != toUrl && token.Kind != toMail && token.Kind != toLocalFile) {
    if (overLink_ && OnUrlExit) OnUrlExit(*this);
    overLink_ = false;
    linkText_.clear();
    return;
  }
  // OnUrlEnter fires unless the token is the link (by SameText) it was already over, so moving
  // within one link fires nothing.
  if (OnUrlEnter && !(overLink_ && SameText(token.Token, linkText_)))
    OnUrlEnter(*this, token.Token);
  overLink_ = true;
  linkText_ = token.Token;
}

void TZvEditorModel::ClickLink(bool textSelected) {
  // The link comes from the last TrackLink; with no link or no handler the click is ignored.
  if (overLink_ && OnUrlClick) OnUrlClick(*this, linkText_, textSelected);
}

bool TZvEditorModel::Search(std::string_view pattern, TSearchOptions options) {
  // The bars' text is kept upper-cased, so searching "abc" after "ABC" causes no repaint; the base
  // search still gets the pattern as typed.
  std::string upper = UpperCase(pattern);
  if (upper != hitString_) {
    hitString_ = std::move(upper);
    if (HasWindow()) Window().Invalidate();  // the bars of the old text go
  }
  return TEditorModel::Search(pattern, options);
}

// ---- indenting ----

void TZvEditorModel::TypeChar(std::string_view bytes, bool shift, bool ctrl) {
  // Only a lone TAB byte over a non-empty selection indents; shift picks unindenting and ctrl
  // plays no part on this path.
  if (bytes == "\t" && Selected() && GetSelLength() >= 1) {
    IndentLines(shift);
    return;
  }
  TEditorModel::TypeChar(bytes, shift, ctrl);
}

void TZvEditorModel::IndentLines(bool unindent) {
  if (ReadOnly() || !Selected()) return;
  TEditorStrings& lines = Lines();
  const TSelectionRange& sel = SelBytes();
  const int count = lines.Count();
  if (count == 0) return;
  const int first = std::min(RowToLine(sel.FirstRow), count - 1);
  int last = RowToLine(sel.LastRow);
  // A selection that ends at the start of a line leaves that line out.
  if (sel.End < 0 && Store().LineStartRow(sel.LastRow) == sel.LastRow && last > first) --last;
  last = std::min(last, count - 1);
  // The text's last line keeps having no line break when it had none.
  const bool lastWithoutBreak =
      last == count - 1 && RowCount() > 0 && RowAttribute(RowCount() - 1) == 2;
  // The replacement holds every line of the block, each followed by CRLF except a final line that
  // had no break: "a","b" indented gives "\ta\r\n\tb\r\n".
  std::string text;
  for (int i = first; i <= last; ++i) {
    std::string line = lines[i];
    if (!unindent) {
      line.insert(0, 1, '\t');
    } else if (!line.empty() && line[0] == '\t') {
      line.erase(0, 1);
    }
    text += line;
    if (i < last || !lastWithoutBreak) text += "\r\n";
  }
  lines.BeginUpdate();
  // EndUpdate runs on every way out, exceptions included, so the lines are never left inside an
  // update.
  ScopeExit end([&lines] { lines.EndUpdate(); });
  // Selects whole lines, from the first row of line first up to the row before line last+1, so
  // their breaks are included; box selection is switched off first.
  auto selectLines = [&] {
    if (SelectionMode() == TSelectionMode::Box) ToggleBoxSelectionMode(false);
    SelectRow(lines.LineToRow(first));
    ExtendRowSelection(lines.LineToRow(last + 1) - 1);
  };
  selectLines();
  SetSelText(text);
  // Selecting again after the replacement keeps the same lines selected for the next TAB.
  selectLines();
}

// ---- line commands ----

int TZvEditorModel::CaretLine() {
  // -1 both for a caret row outside the rows and for a row that maps past the last line.
  if (Row() < 0 || Row() >= RowCount()) return -1;
  const int line = RowToLine(Row());
  return line < Lines().Count() ? line : -1;
}

void TZvEditorModel::DoubleLine() {
  const int line = CaretLine();
  if (line < 0 || ReadOnly()) return;
  // Inserting the copy at the caret's own index puts it above; the original moves down one line.
  Lines().Insert(line, Lines()[line]);
}

void TZvEditorModel::DeleteLine() {
  const int line = CaretLine();
  if (line < 0 || ReadOnly()) return;
  Lines().Delete(line);
}

void TZvEditorModel::DeleteToStartOfLine() {
  CutCaretLine(true);
}

void TZvEditorModel::DeleteToEndOfLine() {
  CutCaretLine(false);
}

void TZvEditorModel::CutCaretLine(bool beforeCaret) {
  const int line = CaretLine();
  if (line < 0 || ReadOnly()) return;
  // A caret past the line's end stands after all of it: cutting before it empties the line.
  const size_t at = static_cast<size_t>(std::max(LineCharIndex(Row(), Col()), 0));
  const std::string text = Lines()[line];
  // Example: text "abcdef" with the caret at index 10 gives cut 6, so cutting before empties the
  // line and cutting after keeps all of it.
  const size_t cut = std::min(at, text.size());
  // The line change and the caret move are bracketed as one caret update; ScopeExit closes it on
  // the early return too.
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  Lines().Put(line, beforeCaret ? text.substr(cut) : text.substr(0, cut));
  if (beforeCaret) {
    // After cutting before the caret, it goes to column 0 of the line's first row.
    SetRowCol(Lines().LineToRow(line), 0);
    return;
  }
  // The caret to the end of the shortened line, whether or not a line break follows it.
  const int row = Store().LineEndRow(Lines().LineToRow(line));
  SetRowCol(row, RowWidth(row));
}

// ---- what to draw ----

std::vector<std::vector<TZvSpan>> TZvEditorModel::KeywordSpans(int first, int last) {
  // With emphasis off there is still one empty list per row so callers can index by row; first 10,
  // last 12 gives three; a reversed range gives none.
  if (!strongKeywords_) return std::vector<std::vector<TZvSpan>>(std::max(last - first + 1, 0));
  // The colour count lets the finder skip keywords whose colour class has no colour.
  return finder_.KeywordSpans(Store(), first, last, Rules(), keywords_, keywordColors_.Count());
}

std::vector<std::vector<TZvSpan>> TZvEditorModel::HitSpans(int first, int last) {
  return finder_.HitSpans(Store(), first, last, Rules(), hitString_);
}

std::vector<TZvMarkCell> TZvEditorModel::MarkCells(int row) const {
  // A row outside the text has no marks.
  if (row < 0 || row >= RowCount()) return {};
  return ZvMarkCells(RowText(row), Rules(), zvMarks_.TabMark.Visible(),
                     zvMarks_.SpaceMark.Visible(), zvMarks_.WideSpaceMark.Visible());
}

}  // namespace qx::editor
