/*
 * Implements the editor's Lines over the row store, where a row with attribute 1 wraps on into the
 * next row, so under word wrap one logical line spans several rows and indexes reach rows through
 * LineToRow. Single-line changes clear the selection and go through Edit, which replaces whole
 * rows with the store's UpdateList and then places the caret by byte offset. Whole-text loads go
 * through FillRows, which rebuilds the rows between BeginUpdate and EndUpdate. Those calls nest by
 * a counter.
 */
#include "editor/EditorStrings.h"

#include "rtl/Files.h"
#include "rtl/TextLines.h"

namespace qx::editor {

// The first 0x1A byte ends the text: it and everything after it are dropped before the last line's
// attribute is taken and the lines are split.
std::vector<std::string> ScanTextFile(std::string_view bytes, int& lastAttr) {
  const size_t eof = bytes.find('\x1A');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  lastAttr = LastLineAttr(bytes);
  return SplitLines(bytes);
}

namespace {
// A row that ends a line: not wrapped on, or the last row.
bool EndsLine(const TEditorScreenStrings& s, int row) {
  return s.GetRowAttribute(row) != 1 || row == s.Count() - 1;
}
}  // namespace

int TEditorStrings::Count() const {
  const auto& s = Store();
  // Without word wrap every row is a line. With it, only rows that end a line are counted, so
  // three rows with attributes 1, 1, 0 make one line.
  if (!s.WordWrap()) return s.Count();
  int n = 0;
  for (int r = 0; r < s.Count(); ++r) n += EndsLine(s, r);
  return n;
}

int TEditorStrings::LineToRow(int index) const {
  const auto& s = Store();
  return s.WordWrap() ? s.LineToRow(index) : index;
}

std::string TEditorStrings::Get(int index) const {
  const auto& s = Store();
  if (!s.WordWrap()) return s.Get(index);
  if (index < 0 || index >= Count()) throw EStringListError();
  // The line's rows are taken from its first row on, and each trailing '\n' at the end takes two
  // bytes off.
  std::string text = s.RowsToText(LineToRow(index), -1);
  while (text.size() >= 2 && text.back() == '\n') text.resize(text.size() - 2);
  return text;
}

void TEditorStrings::Edit(int row, int count, const std::string& text, int caretOffset) {
  editor_.BeginCaretUpdate();
  ScopeExit end([this] { editor_.EndCaretUpdate(); });
  Store().UpdateList(row, count, text);
  editor_.SetCaretFromOffset(row, caretOffset);
}

void TEditorStrings::Put(int index, std::string_view s) {
  auto& store = Store();
  if (index < 0 || index >= Count()) throw EStringListError();
  editor_.CleanSelection();
  const int row = LineToRow(index);
  const int end = store.LineEndRow(row);
  std::string text(s);
  // The replaced rows run through the line's last row and its break. A line whose last row has
  // attribute 2 has no break, so none is added. The caret lands after the new text.
  if (store.GetRowAttribute(end) != 2) text += "\r\n";
  Edit(row, end - row + 1, text, static_cast<int>(text.size()));
}

void TEditorStrings::Insert(int index, std::string_view s) {
  const int row = LineToRow(index);
  // An index whose row lies just past the last row appends through Add, which handles a last row
  // that has no break.
  if (row == Store().Count()) {
    Add(s);
    return;
  }
  if (index < 0 || index > Count()) throw EStringListError();
  editor_.CleanSelection();
  std::string text(s);
  text += "\r\n";
  Edit(row, 0, text, static_cast<int>(text.size()));
}

int TEditorStrings::Add(std::string_view s) {
  auto& store = Store();
  // The result is the new line's index, which is the count before adding.
  const int result = Count();
  editor_.CleanSelection();
  // A last row that does not end with a break gets one, and the new text follows without a break
  // of its own, so it stays the last line. Example: row 'a' with attribute 2, Add('b') gives
  // 'a\r\nb'.
  if (store.Count() > 0 && store.GetRowAttribute(store.Count() - 1) != 0) {
    const int last = store.Count() - 1;
    std::string text = store.Get(last);
    text += "\r\n";
    text.append(s);
    Edit(last, 1, text, static_cast<int>(text.size()));
  } else {
    std::string text(s);
    text += "\r\n";
    Edit(store.Count(), 0, text, static_cast<int>(text.size()));
  }
  return result;
}

void TEditorStrings::Delete(int index) {
  auto& store = Store();
  if (index < 0 || index >= Count()) throw EStringListError();
  editor_.CleanSelection();
  const int row = LineToRow(index);
  // All rows of the line, through its end row, are replaced by nothing. The caret goes to that
  // row's start.
  Edit(row, store.LineEndRow(row) - row + 1, std::string(), 0);
}

void TEditorStrings::Clear() {
  Store().Clear();
}

std::string TEditorStrings::Text() const {
  return Store().RowsToText(0, Store().Count());
}

void TEditorStrings::FillRows(std::vector<std::string> lines, int lastAttr) {
  BeginUpdate();
  ScopeExit end([this] { EndUpdate(); });
  auto& store = Store();
  store.Clear();
  store.SetRows(std::move(lines), lastAttr);
  // Rows come in one per line. Under word wrap they are split to width only afterwards, and parse
  // states are rebuilt for the new rows.
  if (store.WordWrap()) store.WrapAll();
  store.InitParseStates();
}

void TEditorStrings::SetText(std::string_view value) {
  FillRows(SplitLines(value), LastLineAttr(value));
}

void TEditorStrings::Assign(const TEditorStrings& source) {
  SetText(source.Text());
  CaretToEnd();
}

void TEditorStrings::AssignLines(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  rows.reserve(lines.size());
  for (const auto& line : lines) {
    // Each line ends with a break, so a line that holds breaks of its own gives the rows its
    // text would: one more after a break at its end.
    ForEachLine(
        line, [&](std::string_view part) { rows.emplace_back(part); }, TFinalBreak::OpensEmptyLine);
  }
  FillRows(std::move(rows), 0);
  CaretToEnd();
}

void TEditorStrings::CaretToEnd() {
  // Row Count() is the place after the last row.
  editor_.SetRow(Store().Count());
  editor_.SetCol(0);
}

void TEditorStrings::LoadFromBytes(std::string_view bytes) {
  int lastAttr = 0;
  auto lines = ScanTextFile(bytes, lastAttr);
  FillRows(std::move(lines), lastAttr);
  Store().RefreshEditors();
}

void TEditorStrings::LoadFromFile(const std::string& fileName) {
  // One read of the whole file before anything changes: a file that grows or shrinks while
  // it is read cannot break the rows, and a failure leaves the text alone.
  const std::string bytes = ReadFileBytes(fileName);
  LoadFromBytes(bytes);
}

void TEditorStrings::BeginUpdate() {
  SetUpdateState(true);
}
void TEditorStrings::EndUpdate() {
  SetUpdateState(false);
}

void TEditorStrings::SetUpdateState(bool updating) {
  auto& store = Store();
  if (updating) {
    // Each BeginUpdate opens the store's and the caret's brackets once, so calls must come in
    // BeginUpdate/EndUpdate pairs. The closing side undoes the opening in reverse order and
    // reports the caret once with CaretMoved.
    ++updateCount_;
    store.BeginUpdate();
    editor_.BeginCaretUpdate();
    editor_.HideUnderline();
  } else {
    --updateCount_;
    store.EndUpdate();
    editor_.ShowUnderline();
    editor_.EndCaretUpdate();
    editor_.CaretMoved();
  }
  if (editor_.Visible()) {
    // Redraw is off while updating, and the editors are refreshed when it ends. An editor that is
    // not visible skips both.
    editor_.SetRedraw(!updating);
    if (!updating) store.RefreshEditors();
  }
}

}  // namespace qx::editor
