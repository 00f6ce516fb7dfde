#include "editor/EditorScreenStrings.h"

#include <algorithm>

#include "rtl/TextLines.h"

namespace qx::editor {

void TEditorScreenStrings::Init() {
  undo_ = CreateUndoObj();
  wrapOption_ = CreateWrapOption();
  wrapOption_->OnChange = [this](TObject*) { WrapOptionChanged(); };
  BindChange();
}

TEditorScreenStrings::~TEditorScreenStrings() {
  OnChange = nullptr;
}

void TEditorScreenStrings::BindChange() {
  OnChange = [this](TObject*) { NotifyEditors(); };
}

void TEditorScreenStrings::RemoveEditor(IEditorClient* editor) {
  auto it = std::find(editors_.begin(), editors_.end(), editor);
  if (it != editors_.end()) editors_.erase(it);
}

IEditorClient* TEditorScreenStrings::ActiveEditor() const {
  for (auto* e : editors_) {
    if (e->Focused()) return e;
  }
  return FirstEditor();
}

ColumnRules TEditorScreenStrings::Rules() const {
  ColumnRules r;
  if (auto* e = FirstEditor()) {
    r.TabSpaceCount = e->TabSpaceCount();
    r.Delimiters = &e->Delimiters();
  }
  r.WordWrap = wordWrap_;
  r.WrapByte = wrapOption_->WrapByte();
  return r;
}

int TEditorScreenStrings::LineStartRow(int row) const {
  if (row < 0) return row;
  while (row > 0 && row - 1 < Count() && GetRowAttribute(row - 1) == 1) --row;
  return row;
}

int TEditorScreenStrings::LineEndRow(int row) const {
  if (row < 0) return row;
  while (row < Count() - 1 && GetRowAttribute(row) == 1) ++row;
  return row;
}

int TEditorScreenStrings::RowToLine(int row) const {
  int line = 0;
  const int end = std::min(row, Count());
  for (int r = 0; r < end; ++r) line += GetRowAttribute(r) == 0;
  return line;
}

int TEditorScreenStrings::LineToRow(int line) const {
  int row = 0;
  for (int breaks = 0; row < Count() && breaks < line; ++row) breaks += GetRowAttribute(row) == 0;
  return row;
}

std::string TEditorScreenStrings::RowsToText(int row, int count, int* lastAttr,
                                             int* rowCount) const {
  std::string text;
  int last = 3, used = 0;
  if (row >= 0 && row < Count()) {
    if (count == -1) count = LineEndRow(row) - row + 1;
    count = std::min(count, Count() - row);
    if (count > 0) {
      size_t size = 0;
      for (int r = row; r < row + count; ++r) size += Get(r).size() + 2;
      text.reserve(size);
      for (int r = row; r < row + count; ++r) {
        text += Get(r);
        AppendLineBreak(r, text);
      }
      last = GetRowAttribute(row + count - 1);
      used = count;
    }
  }
  if (lastAttr) *lastAttr = last;
  if (rowCount) *rowCount = used;
  return text;
}

std::string TEditorScreenStrings::RowTextWithBreak(int row) const {
  std::string s = Get(row);
  AppendLineBreak(row, s);
  return s;
}

void TEditorScreenStrings::AppendLineBreak(int row, std::string& s) const {
  if (row >= 0 && row < Count() && GetRowAttribute(row) == 0) s += "\r\n";
}

void TEditorScreenStrings::AddToUpdateRange(TUpdateRange edit) {
  int firstRow = edit.FirstRow, oldCount = edit.OldCount, newCount = edit.NewCount,
      parsedCount = edit.ParsedCount;
  if (range_) {
    // A further edit inside the same update: the editors repaint once, when the update ends,
    // so the range must cover every edit made in it, in the rows as they are after the last.
    const int f1 = range_->FirstRow, o1 = range_->OldCount, n1 = range_->NewCount,
              p1 = range_->ParsedCount;
    const int f = std::min(f1, firstRow);
    const int between = std::max(f1 + n1, firstRow + oldCount);
    const int oldEnd = between - (n1 - o1);
    const int newEnd = between + (newCount - oldCount);
    int parsed1 = f1 + std::max(n1, p1);
    if (parsed1 >= firstRow + oldCount) {
      parsed1 += newCount - oldCount;
    } else if (parsed1 > firstRow) {
      parsed1 = firstRow + newCount;
    }
    const int parsedEnd = std::max(parsed1, firstRow + std::max(newCount, parsedCount));
    firstRow = f;
    oldCount = oldEnd - f;
    newCount = newEnd - f;
    parsedCount = std::max(parsedEnd - f, 0);
  }
  range_ = TUpdateRange{firstRow, oldCount, newCount, parsedCount};
}

void TEditorScreenStrings::ResetUpdateRange() {
  range_.reset();
}

void TEditorScreenStrings::UpdateList(int index, int count, std::string_view text) {
  if (index < 0 || count < 0 || index + count > Count()) return;
  if (count == 0 && text.empty()) return;
  std::string joined;
  if (index == Count() && count == 0 && Count() > 0 && GetRowAttribute(Count() - 1) == 2) {
    // The last row has no line break: text added after it continues that row, so attribute 2
    // never ends up in the middle of the text.
    index = Count() - 1;
    count = 1;
    joined = Get(index);
    joined.append(text);
    text = joined;
  }
  const int lastRow = index + count - 1;
  UpdateGuard<TheStringList> guard(*this);
  const bool startsLine = index == 0 || GetRowAttribute(index - 1) != 1;
  const bool endsLine = count > 0 && (GetRowAttribute(lastRow) != 1 || lastRow == Count() - 1);
  if (startsLine && endsLine && text.empty()) {
    // Whole lines taken out.
    TUndoData& rec = undo_->NewRecord();
    rec.FirstRow = index;
    const int oldCount = RecordRows(rec, index, count);
    DeleteRowsKeepingMarks(index, count);
    const int parsed = UpdateParseStates(index, true);
    AddToUpdateRange(
        {.FirstRow = index, .OldCount = oldCount, .NewCount = 0, .ParsedCount = parsed});
    return;
  }
  if (wordWrap_) {
    EditWrapped(index, count, text);
    return;
  }
  // Without word wrap every row is a line of its own.
  const int startRow = index;
  int endRow = lastRow;
  int lastAttr;
  if (endRow == Count() - 1) {
    // A lone CR ends a line as well as LF does.
    lastAttr = EndsWithLineBreak(text) ? 0 : 2;
  } else {
    // An edit that ends at a line's end takes the next line along: its text may not end with
    // a line break and then joins that line.
    endRow = endRow + 1;
    lastAttr = GetRowAttribute(endRow);
  }

  TUndoData& rec = undo_->NewRecord();
  rec.FirstRow = startRow;
  const int oldCount = RecordRows(rec, startRow, endRow - startRow + 1);

  std::string newText;
  for (int r = startRow; r < index; ++r) newText += RowTextWithBreak(r);
  newText.append(text);
  for (int r = lastRow + 1; r <= endRow; ++r) newText += RowTextWithBreak(r);
  // The edit ended inside a line whose rest is an empty last row without a break (a line that
  // filled its rows exactly): the new text itself ends the text with a line break then, and an
  // empty row after it would be a line that a fresh load of the same text never has.
  if (lastAttr == 2 && EndsWithLineBreak(newText)) lastAttr = 0;

  TEditorStringList rows;
  if (!newText.empty() || lastAttr != 2) {
    WrapText(newText, rows);
    rows.SetRowAttribute(rows.Count() - 1, lastAttr);
  }
  // Else nothing is left of the text's last line: no row stands for it, as a fresh load of the
  // same text would have none.
  rec.NewRowCount = rows.Count();
  ReplaceRows(startRow, std::max(endRow - startRow + 1, 0), rows);
  const int parsed = UpdateParseStates(startRow, true);
  AddToUpdateRange({.FirstRow = startRow,
                    .OldCount = oldCount,
                    .NewCount = rows.Count(),
                    .ParsedCount = parsed});
}

int TEditorScreenStrings::RecordRows(TUndoData& record, int first, int count) const {
  int lastAttr = 3, used = 0;
  record.Text = RowsToText(first, count, &lastAttr, &used);
  record.LastAttr = static_cast<uint8_t>(lastAttr);
  record.Layout.clear();
  record.Layout.reserve(static_cast<size_t>(used));
  for (int r = first; r < first + used; ++r)
    record.Layout.push_back(
        TUndoData::RowShape(static_cast<uint32_t>(Get(r).size()), GetRowAttribute(r)));
  return used;
}

void TEditorScreenStrings::RowsFromRecord(const TUndoData& record, TEditorStringList& rows) const {
  UpdateGuard<TheStringList> guard(rows);
  rows.Clear();
  size_t at = 0;
  for (uint32_t shape : record.Layout) {
    const size_t length = std::min<size_t>(TUndoData::ShapeLength(shape), record.Text.size() - at);
    const int attr = TUndoData::ShapeAttribute(shape);
    rows.SetRowAttribute(rows.Add(record.Text.substr(at, length)), attr);
    at = std::min(at + length + (attr == 0 ? 2 : 0), record.Text.size());
  }
}

void TEditorScreenStrings::EditWrapped(int index, int count, std::string_view text) {
  const ColumnRules rules = Rules();
  const int reach = RowBreakReach(rules);
  const int lastRow = index + count - 1;
  // A row's break depends only on the text from its start to a little past the edge, so rows
  // above the edit that cannot see it keep theirs: the wrap starts at the first row that can.
  int startRow = index;
  for (int seen = 0; startRow > 0 && GetRowAttribute(startRow - 1) == 1; --startRow) {
    seen += static_cast<int>(Get(startRow - 1).size());
    if (seen >= reach) break;
  }
  std::string buffer;
  for (int r = startRow; r < index; ++r) buffer += Get(r);
  buffer.append(text);

  TEditorStringList rows;
  UpdateGuard<TheStringList> rowsGuard(rows);
  auto add = [&rows](std::string_view row, int attr) {
    rows.SetRowAttribute(rows.Add(std::string(row)), attr);
  };
  // The lines the new text completes are wrapped whole.
  const size_t pos = ForEachEndedLine(
      buffer, [&](std::string_view line) { WrapLine(line, *wrapOption_, rules, add); });
  // The rest continues with the rows after the edit, to the end of their logical line, and is
  // wrapped only until a new row starts where an old one did: from there the rows are the same.
  int replacedEnd = lastRow;
  if (pos == buffer.size()) {
    // The rows after the edit now begin a line, and wrap from their start as they did; only
    // an empty last row without a break (the end of a line that filled its rows exactly) is no
    // line of its own and goes.
    const int next = lastRow + 1;
    if (lastRow >= 0 && next < Count() && GetRowAttribute(lastRow) == 1 && Get(next).empty() &&
        GetRowAttribute(next) == 2)
      replacedEnd = next;
  } else {
    std::string line = buffer.substr(pos);
    buffer.clear();
    int next = lastRow + 1;
    bool ended = next >= Count();
    int lastAttr = 2;  // the text's last line, without a line break
    // Where each old row taken along begins in line, and which row it is.
    std::vector<std::pair<size_t, int>> oldStarts;
    size_t meet = 0;
    auto take = [&] {
      oldStarts.emplace_back(line.size(), next);
      line += Get(next);
      if (GetRowAttribute(next) != 1 || next == Count() - 1) {
        ended = true;
        lastAttr = GetRowAttribute(next);
      }
      ++next;
    };
    std::string cells;
    size_t p = 0;
    int meetRow = -1;
    for (;;) {
      while (!ended && line.size() - p < static_cast<size_t>(reach) + 1) take();
      const std::string_view rest = std::string_view(line).substr(p);
      const size_t bytes = RowBreak(rest, *wrapOption_, rules, cells);
      if (bytes == 0) {
        add(rest, lastAttr);
        break;
      }
      add(rest.substr(0, bytes), 1);
      p += bytes;
      if (p == line.size() && ended) {
        // The cut left nothing for a last row.
        if (wrapOption_->FollowRetMark()) {
          rows.SetRowAttribute(rows.Count() - 1, lastAttr);
        } else {
          add({}, lastAttr);
        }
        break;
      }
      while (meet < oldStarts.size() && oldStarts[meet].first < p) ++meet;
      if (meet < oldStarts.size() && oldStarts[meet].first == p &&
          !Get(oldStarts[meet].second).empty()) {
        meetRow = oldStarts[meet].second;
        break;
      }
      // Text wrapped and left behind is dropped now and then, so a long line stays linear.
      if (p > (1u << 16)) {
        line.erase(0, p);
        for (auto& o : oldStarts) o.first -= std::min(o.first, p);
        p = 0;
      }
    }
    replacedEnd = meetRow >= 0 ? meetRow - 1 : next - 1;
  }

  TUndoData& rec = undo_->NewRecord();
  rec.FirstRow = startRow;
  const int oldCount = RecordRows(rec, startRow, replacedEnd - startRow + 1);
  rec.NewRowCount = rows.Count();
  if (rows.Count() == 0) {
    // The first rows of a line went and the rest wraps as it did: the line's marks go to its new
    // first row, as those of whole lines go to the row that follows.
    DeleteRowsKeepingMarks(startRow, oldCount);
  } else {
    ReplaceRows(startRow, oldCount, rows);
  }
  const int parsed = UpdateParseStates(startRow, true);
  AddToUpdateRange({.FirstRow = startRow,
                    .OldCount = oldCount,
                    .NewCount = rows.Count(),
                    .ParsedCount = parsed});
}

uint16_t TEditorScreenStrings::DeleteRows(int index, int count) {
  if (index < 0 || index >= Count() || count <= 0) return 0;
  count = std::min(count, Count() - index);
  uint16_t marks = 0;
  for (int r = index; r < index + count; ++r) marks |= GetRowMarks(r);
  UpdateGuard<TheStringList> guard(*this);
  items_.erase(items_.begin() + index, items_.begin() + index + count);
  return marks;
}

void TEditorScreenStrings::DeleteRowsKeepingMarks(int index, int count) {
  const uint16_t marks = DeleteRows(index, count);
  if (Count() == 0) {
    ClearMarkBits(marks);
  } else {
    const int r = std::min(index, Count() - 1);
    SetRowMarks(r, GetRowMarks(r) | marks);
  }
}

void TEditorScreenStrings::ReplaceRows(int index, int count, const TEditorStringList& rows) {
  const int n = rows.Count();
  UpdateGuard<TheStringList> guard(*this);
  std::vector<uint16_t> marks(static_cast<size_t>(n), 0);
  if (n < count) {
    const uint16_t m = DeleteRows(index, count - n);
    for (int i = 0; i < n; ++i) marks[static_cast<size_t>(i)] = GetRowMarks(index + i);
    if (n == 0) {
      ClearMarkBits(m);
    } else {
      marks[0] |= m;
    }
  } else if (n == count) {
    for (int i = 0; i < n; ++i) marks[static_cast<size_t>(i)] = GetRowMarks(index + i);
  } else {
    const int grow = n - count;
    for (int j = 1; j < count; ++j) marks[static_cast<size_t>(grow + j)] = GetRowMarks(index + j);
    if (count > 0) {
      // A line break typed at column 0 pushes the row, and its mark, down.
      const IEditorClient* e = ActiveEditor();
      const bool atColumn0 = e && e->CaretCol() == 0;
      marks[static_cast<size_t>(atColumn0 ? grow : 0)] |= GetRowMarks(index);
    }
    items_.insert(items_.begin() + index + count, static_cast<size_t>(grow), Item());
  }
  for (int i = 0; i < n; ++i) {
    CopyItem(index + i, rows, i);
    SetRowMarks(index + i, marks[static_cast<size_t>(i)]);
  }
}

TFountainParseData TEditorScreenStrings::RowParseState(int row) const {
  auto d = TFountainParseData::Unparsed();
  d.RowAttribute = static_cast<uint8_t>(GetRowAttribute(row));
  d.PrevRowAttribute = static_cast<uint8_t>(GetPrevRowAttribute(row));
  d.BracketIndex = GetBracketIndex(row);
  d.State2 = GetRowByte1(row);
  d.PendingLength = GetRowByte2(row);
  d.State3 = GetRowByte3(row);
  d.PendingToken = static_cast<uint8_t>(GetRowByte4(row));
  d.State4 = static_cast<uint8_t>(GetRowByte5(row));
  d.StateText = GetDataStr(row);
  return d;
}

void TEditorScreenStrings::StoreParseState(int row, const TFountainParseData& d) {
  SetPrevRowAttribute(row, d.PrevRowAttribute);
  SetBracketIndex(row, std::clamp(d.BracketIndex, -2, 13));
  SetRowByte1(row, d.State2);
  SetRowByte2(row, std::clamp(d.PendingLength, 0, 255));
  SetRowByte3(row, d.State3);
  SetRowByte4(row, d.PendingToken);
  SetRowByte5(row, d.State4);
  PutDataStr(row, d.StateText);
}

void TEditorScreenStrings::ResetParseState(int row) {
  Item& item = items_[static_cast<size_t>(row)];
  item.Flags1 &= 3;
  item.Flags2 &= 0xFFFF0000u;
  item.DataStr.clear();
}

int TEditorScreenStrings::ParseLimit(int from) const {
  const IEditorClient* e = FirstEditor();
  const int screen = e ? std::max(e->ScreenRows(), 1) : 1;
  return std::min(from + 2 * screen, Count() - 1);
}

int TEditorScreenStrings::ParseRows(TFountainParser& parser, int start, TFountainParseData d,
                                    int limit, bool notify) {
  int changed = 0;
  for (int row = start; row <= limit; ++row) {
    d.RowAttribute = static_cast<uint8_t>(GetRowAttribute(row));
    if (RowParseState(row) == d) return changed;
    StoreParseState(row, d);
    // Continue from what is stored, exactly as drawing will read it back.
    d = RowParseState(row);
    if (notify) {
      ++changed;
      for (auto* e : editors_) e->InvalidateRow(row);
    }
    parser.UpdateRowData(row, *this, d);
    d.PrevRowAttribute = static_cast<uint8_t>(GetRowAttribute(row));
  }
  // Parsed rows always run from the top without a gap (every parse starts at a parsed row), so
  // the reset ends at the first row that was never parsed.
  for (int row = limit + 1; row < Count() && GetBracketIndex(row) != -2; ++row)
    ResetParseState(row);
  return changed;
}

int TEditorScreenStrings::UpdateParseStates(int row, bool notify) {
  if (row < 0 || row >= Count() || !FirstEditor()) return 0;
  int seed = row - 1;
  while (seed >= 0 && GetBracketIndex(seed) == -2) --seed;
  auto parser = FirstEditor()->ActiveFountain().CreateParser();
  auto d = TFountainParseData::Initial();
  int start = 0;
  if (seed >= 0) {
    d = RowParseState(seed);
    parser->UpdateRowData(seed, *this, d);
    d.PrevRowAttribute = static_cast<uint8_t>(GetRowAttribute(seed));
    start = seed + 1;
  }
  return ParseRows(*parser, start, d, ParseLimit(row), notify);
}

void TEditorScreenStrings::ParseUpTo(int row) {
  if (row < 0 || row >= Count() || GetBracketIndex(row) != -2 || !FirstEditor()) return;
  int seed = row - 1;
  while (seed >= 0 && GetBracketIndex(seed) == -2) --seed;
  auto parser = FirstEditor()->ActiveFountain().CreateParser();
  auto d = TFountainParseData::Initial();
  if (seed >= 0) {
    d = RowParseState(seed);
    parser->UpdateRowData(seed, *this, d);
    d.PrevRowAttribute = static_cast<uint8_t>(GetRowAttribute(seed));
  }
  for (int r = seed + 1; r <= row; ++r) {
    d.RowAttribute = static_cast<uint8_t>(GetRowAttribute(r));
    StoreParseState(r, d);
    d = RowParseState(r);
    if (r == row) break;
    parser->UpdateRowData(r, *this, d);
    d.PrevRowAttribute = static_cast<uint8_t>(GetRowAttribute(r));
  }
}

void TEditorScreenStrings::InitParseStates() {
  IEditorClient* e = FirstEditor();
  if (!e || e->Loading() || e->Destroying()) return;
  for (int row = 0; row < Count(); ++row) ResetParseState(row);
  if (Count() == 0) return;
  const int limit =
      e->InitBracketsFull() ? Count() - 1 : std::min(Count() - 1, ParseLimit(e->TopRow()));
  ParseRows(*e->ActiveFountain().CreateParser(), 0, TFountainParseData::Initial(), limit, false);
}

void TEditorScreenStrings::SetUpdateState(bool updating) {
  TheStringList::SetUpdateState(updating);
  if (!updating && updateCount_ == 0) {
    ResetUpdateRange();
    ClampEditors();
  }
}

void TEditorScreenStrings::Clear() {
  CleanSelections();
  undo_->Clear();
  AddToUpdateRange({.FirstRow = 0, .OldCount = Count()});
  TheStringList::Clear();
  ResetUpdateRange();
  for (auto* e : editors_) {
    e->SetRow(0);
    e->SetCol(0);
  }
  marksInUse_ = 0;
}

void TEditorScreenStrings::SetRows(std::vector<std::string> lines, int lastAttr) {
  UpdateGuard<TheStringList> guard(*this);
  items_.clear();
  items_.resize(lines.size());
  capacity_ = std::max(capacity_, static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) items_[i].S = std::move(lines[i]);
  if (!items_.empty()) SetRowAttribute(Count() - 1, lastAttr);
}

void TEditorScreenStrings::WrapText(std::string_view text, TEditorStringList& rows) const {
  UpdateGuard<TheStringList> guard(rows);
  rows.Clear();
  if (text.empty()) {
    rows.Add("");
    return;
  }
  auto lines = SplitLines(text);
  rows.SetCapacity(static_cast<int>(lines.size()));
  if (!wordWrap_) {
    for (auto& line : lines) rows.Add(std::move(line));
    return;
  }
  const ColumnRules rules = Rules();
  for (const auto& line : lines) {
    WrapLine(line, *wrapOption_, rules, [&](std::string_view row, int attr) {
      rows.SetRowAttribute(rows.Add(std::string(row)), attr);
    });
  }
}

int TEditorScreenStrings::CountWrappedRows(std::string_view line) const {
  if (!wordWrap_) return 1;
  int n = 0;
  WrapLine(line, *wrapOption_, Rules(), [&](std::string_view, int) { ++n; });
  return n;
}

void TEditorScreenStrings::RebuildRows(bool wrap) {
  CleanSelections();
  OnChange = nullptr;
  ScopeExit rebind([this] { BindChange(); });
  UpdateGuard<TheStringList> guard(*this);
  int lastAttr = GetRowAttribute(Count() - 1);
  if (!wrap && lastAttr == 1) lastAttr = 2;
  const ColumnRules rules = Rules();
  std::vector<Item> out;
  out.reserve(items_.size());
  std::vector<uint16_t> marks;
  std::string line;
  for (int r = 0; r < Count();) {
    const int end = LineEndRow(r);
    if (r == end && !(wrap && ExpandTabLength(Get(r), rules, rules.WrapByte) >= rules.WrapByte)) {
      // A line of one row that stays one row: its text moves over untouched.
      Item item;
      item.S = std::move(items_[static_cast<size_t>(r)].S);
      item.Flags2 = static_cast<uint32_t>(GetRowMarks(r)) << 16;
      out.push_back(std::move(item));
      ++r;
      continue;
    }
    line.clear();
    marks.clear();
    uint16_t all = 0;
    for (int i = r; i <= end; ++i) {
      line += Get(i);
      marks.push_back(GetRowMarks(i));
      all |= marks.back();
    }
    if (wrap && ExpandTabLength(line, rules, rules.WrapByte) >= rules.WrapByte) {
      const size_t first = out.size();
      WrapLine(line, *wrapOption_, rules, [&](std::string_view row, int attr) {
        Item item;
        item.S.assign(row);
        item.Flags1 = static_cast<uint32_t>(attr);
        out.push_back(std::move(item));
      });
      // Old row i's marks go to new row i; marks of surplus old rows go to the last new row.
      const size_t made = out.size() - first;
      for (size_t i = 0; i < marks.size(); ++i) {
        Item& target = out[first + std::min(i, made - 1)];
        target.Flags2 |= static_cast<uint32_t>(marks[i]) << 16;
      }
    } else {
      Item item;
      item.S = line;
      item.Flags2 = static_cast<uint32_t>(all) << 16;
      out.push_back(std::move(item));
    }
    r = end + 1;
  }
  items_ = std::move(out);
  capacity_ = std::max(capacity_, Count());
  if (Count() > 0) SetRowAttribute(Count() - 1, lastAttr);
}

void TEditorScreenStrings::WrapAll() {
  if (Count() == 0 || (FirstEditor() && FirstEditor()->Loading())) return;
  RebuildRows(true);
}

void TEditorScreenStrings::UnwrapAll() {
  if (Count() == 0) return;
  RebuildRows(false);
}

void TEditorScreenStrings::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  if (FirstEditor() && FirstEditor()->Loading()) return;
  Rewrap(value);
}

void TEditorScreenStrings::WrapOptionChanged() {
  if ((FirstEditor() && FirstEditor()->Loading()) || !wordWrap_) return;
  Rewrap(true);
}

void TEditorScreenStrings::Rewrap(bool wrap) {
  undo_->Clear();
  struct Place {
    int Line = 0, Byte = 0;
  };
  // The caret's column read with the rules as they are now: the old wrap width would only
  // change where a TAB cut at the row's end ends, and no column before that depends on it.
  const ColumnRules rules = Rules();
  std::vector<Place> places;
  for (const auto* e : editors_) {
    Place p;
    const int row = std::clamp(e->CaretRow(), 0, Count());
    p.Line = RowToLine(row);
    for (int r = LineStartRow(row); r < row; ++r) p.Byte += static_cast<int>(Get(r).size());
    if (row < Count()) {
      // The first byte at or right of the caret's column: a caret past the row's end stands at
      // its end.
      const std::vector<int> cols = ByteColumns(Get(row), rules);
      p.Byte += static_cast<int>(std::lower_bound(cols.begin(), cols.end() - 1, e->CaretCol()) -
                                 cols.begin());
    }
    places.push_back(p);
  }
  if (wrap) {
    WrapAll();
  } else {
    UnwrapAll();
  }
  InitParseStates();
  RefreshEditors();
  ClampEditors();
  for (size_t i = 0; i < editors_.size() && i < places.size(); ++i) {
    editors_[i]->SetCaretFromOffset(LineToRow(places[i].Line), places[i].Byte);
    editors_[i]->CaretIntoView();
  }
}

void TEditorScreenStrings::CleanSelections() {
  for (auto* e : editors_) e->CleanSelection();
}

void TEditorScreenStrings::ClampEditors() {
  const int limit = (Count() > 0 && GetRowAttribute(Count() - 1) == 2) ? Count() - 1 : Count();
  for (auto* e : editors_) {
    if (e->CaretRow() > limit) e->SetRow(limit);
    if (e->TopRow() > limit) e->SetTopRow(limit);
  }
}

void TEditorScreenStrings::RefreshEditors() {
  for (auto* e : editors_) e->Refresh();
}

void TEditorScreenStrings::NotifyEditors() {
  // A handler may leave the store; walk a copy. Each editor is handed a copy of the range as it
  // stands at its turn: an edit a handler makes meanwhile is told to every editor at once, with
  // the range grown to cover it, and ends the update, so the editors after get no range.
  const auto editors = editors_;
  for (auto* e : editors) e->DoChange(range_);
}

std::pair<int, int> TEditorScreenStrings::RowFromOffset(int startRow, int offset) const {
  int remaining = offset;
  for (int row = std::max(startRow, 0); row < Count(); ++row) {
    const int attr = GetRowAttribute(row);
    const int share = static_cast<int>(Get(row).size()) + (attr == 0 ? 2 : attr == 2 ? 1 : 0);
    if (share > remaining || attr == 2) return {row, remaining};
    remaining -= share;
  }
  return {Count(), remaining};
}

std::pair<int, int> TEditorScreenStrings::CaretFromOffset(int startRow, int offset) const {
  const auto [row, remaining] = RowFromOffset(startRow, offset);
  if (row >= Count()) return {Count(), 0};
  const ColumnRules rules = Rules();
  const std::string_view text = Get(row);
  const size_t take = static_cast<size_t>(std::clamp(remaining, 0, static_cast<int>(text.size())));
  return {row,
          std::min(ExpandTabLength(text.substr(0, take), rules), ExpandTabLength(text, rules))};
}

}  // namespace qx::editor
