// The messages of a multi-line edit control, answered by the editor: text crosses as UTF-16,
// offsets and lengths stay byte offsets of the CP932 text (a line break counts 2, a wrap 0).
#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/win/HEditor.h"
#include "ui/WinText.h"

namespace qx::editor {

namespace {

// A wide text a caller passed; nullptr stays nullptr (an empty text to the model).
struct NarrowArg {
  // The wide text is narrowed at once; a zero lParam leaves given false, so Get passes nullptr
  // rather than an empty string.
  explicit NarrowArg(LPARAM lParam) {
    if (lParam) text = ui::FromWide(reinterpret_cast<const wchar_t*>(lParam));
    given = lParam != 0;
  }
  const char* Get() const { return given ? text.c_str() : nullptr; }
  std::string text;
  bool given = false;
};

// Sign-extends into LRESULT, so a 32-bit -1 stays -1 where LRESULT is 64 bits wide.
LRESULT Long(int32_t v) {
  return static_cast<LRESULT>(v);
}

}  // namespace

// Returns true when the message was answered, with its value in result; false leaves the message
// to the caller.
bool TEditor::TextMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  TEditorModel& m = *model_;
  const int w = static_cast<int>(wParam);
  switch (msg) {
    case WM_SETTEXT:
      result = m.SetTextMessage(NarrowArg(lParam).Get()) ? TRUE : FALSE;
      return true;
    case WM_GETTEXT:
      result = 0;
      // A null buffer or zero size copies nothing and answers 0; otherwise the whole text is built
      // from every row and handed to CopyToWide with the caller's wParam size.
      if (lParam && wParam > 0)
        result = static_cast<LRESULT>(ui::CopyToWide(m.Store().RowsToText(0, m.RowCount()),
                                                     reinterpret_cast<wchar_t*>(lParam), wParam));
      return true;
    case WM_GETTEXTLENGTH:
      // The length in UTF-16 units of the whole text, not its byte count, since the text crosses
      // as UTF-16.
      result = static_cast<LRESULT>(ui::ToWide(m.Store().RowsToText(0, m.RowCount())).size());
      return true;
    case EM_GETLINE: {
      // The buffer's first word holds its size in characters; no terminating NUL is written.
      result = 0;
      if (!lParam) return true;
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      WORD size = 0;
      // memcpy reads the size word without assuming the caller's buffer is aligned for a WORD.
      std::memcpy(&size, buffer, sizeof size);
      // The row's byte length bounds what GetLine can write; the string is then cut to the count
      // GetLine returns.
      std::string bytes(m.RowText(w).size(), '\0');
      bytes.resize(static_cast<size_t>(m.GetLine(w, bytes.data(), static_cast<int>(bytes.size()))));
      const std::wstring wide = ui::ToWide(bytes);
      // The copy is cut to the caller's size: a size of 5 with a 12-unit line writes 5 units and
      // answers 5.
      const size_t n = std::min<size_t>(size, wide.size());
      std::memcpy(buffer, wide.data(), n * sizeof(wchar_t));
      result = static_cast<LRESULT>(n);
      return true;
    }
    case EM_REPLACESEL:
      m.ReplaceSel(NarrowArg(lParam).Get());
      result = 0;
      return true;
    case EM_GETSEL:
      result =
          Long(m.GetSel(reinterpret_cast<int32_t*>(wParam), reinterpret_cast<int32_t*>(lParam)));
      return true;
    case EM_SETSEL:
      m.SetSel(w, static_cast<int>(lParam));
      result = 0;
      return true;
    case EM_LINEFROMCHAR:
      result = m.LineFromChar(w);
      return true;
    case EM_LINEINDEX:
      result = m.LineIndex(w);
      return true;
    case EM_LINELENGTH:
      result = m.LineLength(w);
      return true;
    case EM_GETLINECOUNT:
      result = m.RowCount();
      return true;
    case EM_GETFIRSTVISIBLELINE:
      result = m.TopRow();
      return true;
    case EM_GETMODIFY:
      result = m.Modified() ? TRUE : FALSE;
      return true;
    case EM_SETMODIFY:
      m.SetModifyMessage(wParam != 0);
      result = 0;
      return true;
    case EM_SETREADONLY:
      m.SetReadOnly(wParam != 0);
      result = TRUE;
      return true;
    case EM_CANUNDO:
      result = m.CanUndoMessage() ? TRUE : FALSE;
      return true;
    case EM_UNDO:
    case WM_UNDO:
      result = m.UndoMessage() ? TRUE : FALSE;
      return true;
    case EM_EMPTYUNDOBUFFER:
      m.EmptyUndoBuffer();
      result = 0;
      return true;
    case EM_SCROLLCARET:
      m.ScrollCaretIntoView();
      result = TRUE;
      return true;
    case EM_CHARFROMPOS:
      result = Long(m.CharFromPos({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return true;
    case EM_POSFROMCHAR: {
      const TPoint p = m.PosFromChar(w);
      // X goes in the low word and Y in the high word, each cut to 16 bits.
      result = Long(static_cast<int32_t>(MAKELONG(p.X, p.Y)));
      return true;
    }
    case WM_CUT:
      m.CutMessage();
      result = 0;
      return true;
    case WM_COPY:
      m.CopyMessage();
      result = 0;
      return true;
    case WM_PASTE:
      m.PasteMessage();
      result = 0;
      return true;
    case WM_CLEAR:
      m.ClearMessage();
      result = 0;
      return true;
    // Messages not listed are left unanswered, so the caller can pass them on.
    default:
      return false;
  }
}

}  // namespace qx::editor
