// Random edit scripts for the editor model: an interpreter of (operation, argument) byte pairs
// that types, moves, selects, drags, pastes and undoes as a user would, and the invariants the
// model must keep after every step. Shared by the property test and the fuzz target.
#pragma once

#include <string>
#include <vector>

#include "ModelFixture.h"
#include "editor/EditorPaintPlan.h"

namespace qx::editor::testing {

// Options from one byte, before any text is loaded.
inline void ConfigureModel(TEditorModel& m, uint8_t a, uint8_t b) {
  m.WrapOption().SetWrapByte(20 + b % 40);
  m.WrapOption().SetWordBreak(a & 1);
  m.WrapOption().SetFollowPunctuation(a & 2);
  m.WrapOption().SetLeading(a & 4);
  m.WrapOption().SetFollowRetMark(b & 64);
  m.Caret().SetTabSpaceCount(a & 8 ? 4 : 8);
  m.Caret().FreeCaret = !(a & 16);
  m.Caret().InTab = a & 32;
  m.Caret().NextLine = a & 64;
  m.Caret().KeepCaret = b & 128;
  m.Caret().SoftTab = a & 128;
  m.View().SetCommenter("//");
  m.SetWordWrap(b & 32);
}

inline const std::vector<std::string>& ScriptPieces() {
  static const std::vector<std::string> pieces = {
      "a",  "Z", " ",  "\x82\xa0",        "\xb1", "\t", "\r\n", "abc def", "//", "。", "\x81\x40",
      "」", "(", "12", "\x88\x9f\x88\xa0"};
  return pieces;
}

// Runs one operation. The argument picks what the operation needs.
inline void ApplyAction(ModelFixture& f, FakeClipboard& clip, uint8_t op, uint8_t arg) {
  TEditorModel& m = f.model;
  const auto& pieces = ScriptPieces();
  const int rows = m.RowCount();
  switch (op % 24) {
    case 0:
    case 1:
    case 2: {  // typing
      const std::string& p = pieces[arg % pieces.size()];
      for (size_t i = 0; i < p.size();) {
        const size_t n = IsLeadByteCp932(static_cast<uint8_t>(p[i])) && i + 1 < p.size() ? 2 : 1;
        m.TypeChar(p.substr(i, n), false, false);
        i += n;
      }
      break;
    }
    case 3:
      m.TypeChar("\r", arg & 1, false);
      break;
    case 4:
      m.TypeChar("\b", false, false);
      break;
    case 5:
      m.KeyDown(vkDelete, false, false, false);
      break;
    case 6:
      m.TypeChar("\t", false, false);
      break;
    case 7:
    case 8:
    case 9: {  // navigation, with Shift, Ctrl, auto-repeat as the argument says
      static const uint16_t keys[] = {vkPrior, vkNext, vkEnd,   vkHome,
                                      vkLeft,  vkUp,   vkRight, vkDown};
      m.KeyDown(keys[arg % 8], arg & 8, arg & 16, arg & 32);
      break;
    }
    case 10:
      m.SetRowCol(arg % (rows + 2), (arg * 7) % 90);
      break;
    case 11: {  // a click, a move and a release
      const TPoint a{10 + (arg % 16) * 13, (arg / 16) * 17};
      const TPoint b{10 + (arg % 5) * 41, (arg % 7) * 23};
      m.MouseDown(a, arg & 1, false);
      m.MouseMove(b, arg & 2);
      if (arg & 4) {
        m.CancelMouse();
      } else {
        m.MouseUp(b, arg & 2);
      }
      break;
    }
    case 12:
      m.SetSel(arg % 40 - 2, (arg * 3) % 50 - 2);
      break;
    case 13:
      m.ToggleBoxSelectionMode(arg & 1);
      break;
    case 14:
      clip.failWrite = arg & 1;
      if (arg & 2) {
        m.CutToClipboard();
      } else {
        m.CopyToClipboard();
      }
      break;
    case 15:
      clip.failRead = arg & 1;
      m.PasteFromClipboard();
      clip.failRead = false;
      break;
    case 16:
      m.BoxPaste(pieces[arg % pieces.size()] + "\r\nxy");
      break;
    case 17:
      m.Undo();
      break;
    case 18:
      m.Redo();
      break;
    case 19:
      m.InsertImeResult(pieces[arg % pieces.size()]);
      break;
    case 20:
      m.SelectRow(arg % (rows + 2));
      m.ExtendRowSelection((arg / 3) % (rows + 2));
      m.MouseUp({0, 0}, false);
      break;
    case 21:
      m.VScroll(static_cast<uint16_t>(arg % 8), arg);
      break;
    case 22:
      m.HScroll(static_cast<uint16_t>(arg % 8), arg * 4);
      break;
    default: {
      // What the window reads: the messages' answers and the paint plan, which must not fail.
      int32_t s = 0, e = 0;
      m.GetSel(&s, &e);
      m.LineLength(-1);
      m.LineLength(arg);
      m.CharFromPos({arg * 3, arg});
      char buffer[8];
      m.GetLine(arg % (rows + 1), buffer, sizeof buffer);
      PlanPaint(m, {0, 0, 800, 400});
      break;
    }
  }
}

// The invariants after a step; empty when they hold, else what broke. Comparing the rows with a
// fresh load of the text costs a new editor, so callers in a hurry do it now and then.
inline std::string CheckModel(ModelFixture& f, bool freshLoad = true) {
  TEditorModel& m = f.model;
  const TEditorScreenStrings& s = m.Store();
  const int count = s.Count();
  for (int r = 0; r < count; ++r) {
    const int attr = s.GetRowAttribute(r);
    if (attr == 3 || (r < count - 1 && attr == 2) || (r == count - 1 && attr == 1))
      return "row attribute at " + std::to_string(r);
  }
  const int lastRow = count > 0 && s.GetRowAttribute(count - 1) == 2 ? count - 1 : count;
  if (m.Row() < 0 || m.Row() > lastRow) return "caret row " + std::to_string(m.Row());
  if (m.Col() < 0 || m.Col() > TEditorModel::MaxCaretCol) return "caret column";
  const std::string cells = m.AttributeString(m.Row());
  const char cell = m.Col() < static_cast<int>(cells.size()) ? cells[m.Col()] : '0';
  if (cell == '5') return "caret on a trail byte";
  if (cell == '3' && !m.Caret().InTab) return "caret on a TAB's filler";
  if (m.WordWrap() && m.RowAttribute(m.Row()) == 1 && !cells.empty() &&
      m.Col() >= static_cast<int>(cells.size()))
    return "caret at the end of a wrapped row";
  if (m.TopRow() < 0 || m.TopRow() > count) return "top row";
  if (m.TopCol() < 0 || m.TopCol() > m.MaxTopCol()) return "top column";
  if (m.CaretUpdateCount() != 0) return "caret update left open";
  if (m.UnderlineHideCount() != (m.SelectedOrHit() ? 1 : 0)) return "underline bracket";
  // An offset and its row agree.
  if (m.Col() <= m.RowWidth(m.Row()) && m.Row() < count &&
      m.LineFromChar(m.OffsetFromRow(0, m.Row(), m.Col())) != m.Row())
    return "offset of the caret";
  if (m.Selected()) {
    const TSelectionRange& b = m.SelBytes();
    if (b.FirstRow > b.LastRow || b.LastRow > count) return "selection rows";
    const std::string sel = m.GetSelText();
    if (static_cast<int>(sel.size()) != m.GetSelLength()) return "selection length";
    if (m.SelectionMode() == TSelectionMode::Stream) {
      const std::string all = m.Lines().Text();
      const size_t start = static_cast<size_t>(m.GetSelStart());
      if (start > all.size() || all.compare(start, sel.size(), sel) != 0)
        return "selection text at its offset";
    }
  }
  if (!freshLoad) return {};
  // The rows equal a fresh load of the same text.
  ModelFixture fresh;
  fresh.model.Caret().SetTabSpaceCount(m.Caret().TabSpaceCount());
  fresh.model.WrapOption().Assign(m.WrapOption());
  fresh.model.SetWordWrap(m.WordWrap());
  fresh.model.Lines().SetText(m.Lines().Text());
  for (int r = 0; r < count || r < fresh.model.RowCount(); ++r) {
    if (r >= count || r >= fresh.model.RowCount() || s.Get(r) != fresh.Store().Get(r) ||
        s.GetRowAttribute(r) != fresh.Store().GetRowAttribute(r))
      return "rows differ from a fresh load at " + std::to_string(r);
  }
  return {};
}

}  // namespace qx::editor::testing
