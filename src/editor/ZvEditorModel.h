// The memo editor's model: the editor model plus the emphasis of the user's keywords, bars under
// the last searched text, marks on blanks, the events of links under the mouse, TAB and
// Shift+TAB indenting of the selected lines, and four line commands. What to draw is handed
// out as columns of each row (ZvEditorSpans.h); the window half draws them.
//
// Event semantics: OnUrlEnter fires when the mouse comes over a link token (web address, mail
// address, file link) other than the one it was over, so moving from one link to another fires
// it without an OnUrlExit between; OnUrlExit fires when it leaves links; OnUrlClick fires on a
// click while over a link, with the link of the last mouse move and whether the click was made
// while text was selected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/EditorModel.h"
#include "editor/ZvEditorSpans.h"

namespace qx::editor {

// The marks drawn on blanks; each reports a change to the editor.
class TEditorZvMarks : public TEditorOption {
 public:
  TEditorZvMarks();
  TEditorMark TabMark, SpaceMark, WideSpaceMark;
  void Assign(const TEditorZvMarks& source);
};

class TZvEditorModel : public TEditorModel {
 public:
  using TUrlEvent = std::function<void(TZvEditorModel& sender, const std::string& url)>;
  using TUrlClickEvent =
      std::function<void(TZvEditorModel& sender, const std::string& url, bool textSelected)>;
  using TZvEvent = std::function<void(TZvEditorModel& sender)>;

  explicit TZvEditorModel(IEditorWindow* window = nullptr);

  TEditorZvMarks& ZvMarks() { return zvMarks_; }
  void SetZvMarks(const TEditorZvMarks& marks) { zvMarks_.Assign(marks); }
  TZvKeywordList& Keywords() { return keywords_; }
  TZvKeywordColorList& KeywordColors() { return keywordColors_; }
  bool StrongKeywords() const { return strongKeywords_; }
  void SetStrongKeywords(bool on);
  // The last searched text, upper-cased; empty: no hit bars.
  const std::string& HitString() const { return hitString_; }

  TUrlEvent OnUrlEnter;
  TUrlClickEvent OnUrlClick;
  TZvEvent OnUrlExit;
  bool OverLink() const { return overLink_; }
  const std::string& LinkText() const { return linkText_; }
  // After the mouse moved to a client point: whether it came over a link, left one or went on
  // to another.
  void TrackLink(TPoint point);
  // A click: the link of the last mouse move, if any, told with whether text was selected.
  void ClickLink(bool textSelected);

  // Remembers the text for the hit bars, then searches.
  bool Search(std::string_view pattern, TSearchOptions options) override;

  // TAB with at least one byte selected indents the selected lines (Shift+TAB unindents); other
  // characters are typed as usual.
  void TypeChar(std::string_view bytes, bool shift, bool ctrl) override;
  // A TAB before each selected line, or (unindent) one leading TAB fewer; the lines stay
  // selected.
  void IndentLines(bool unindent);

  // The caret's logical line: duplicated above itself, deleted, or cut before or after the
  // caret. Each is one undo step; nothing happens when the caret's line does not exist.
  // A read-only editor refuses these four, and TAB indenting, as it refuses text dropped on
  // it: a read-only text never changes (EditorModel.h).
  void DoubleLine();
  void DeleteLine();
  void DeleteToStartOfLine();
  void DeleteToEndOfLine();

  // What to draw over rows first..last, one list per row (ZvEditorSpans.h).
  std::vector<std::vector<TZvSpan>> KeywordSpans(int first, int last);
  std::vector<std::vector<TZvSpan>> HitSpans(int first, int last);
  std::vector<TZvMarkCell> MarkCells(int row) const;
  // The first column the ruler leaves empty: wrapped at a width, the ruler ends a little after
  // it; -1 when it runs to the window's edge.
  int RulerEndCol() const { return WordWrap() ? Rules().WrapByte + 4 : -1; }

 private:
  // The caret's logical line, or -1 when the caret stands past the last line.
  int CaretLine();
  void CutCaretLine(bool beforeCaret);

  TEditorZvMarks zvMarks_;
  TZvKeywordList keywords_;
  TZvKeywordColorList keywordColors_;
  bool strongKeywords_ = false;
  std::string hitString_;
  bool overLink_ = false;
  std::string linkText_;
  TZvSpanFinder finder_;
};

}  // namespace qx::editor
