// The memo editor: the editor with OLE drag and drop over the memo editor's model
// (TZvEditorModel), drawing the user's keywords in their colour classes, bars under the last
// searched text and marks on TABs, spaces and full-width spaces; reporting the links under the
// mouse; indenting the selected lines with TAB and Shift+TAB; and with a pop-up menu that
// leaves all shortcuts but box paste and the box mode to the program. Its window class is
// "TEditorZv".
//
// What callers rely on:
// - Model().OnUrlEnter fires when the mouse comes over a link (web address, mail address, file
//   link) other than the one it was over, OnUrlExit when it leaves links, OnUrlClick on a click
//   while over one (press and release on the editor), after the release is handled and with
//   whether text was selected at the press or is after the release.
// - A double click selects the token under the caret.
// - With word wrap on, the ruler shows the columns up to the wrap width and a little more.
#pragma once

#include <vector>

#include "editor/ZvEditorModel.h"
#include "editor/win/hOleddEditor.h"

namespace qx::editor {

class TEditorZv : public TOleddEditor {
 public:
  TEditorZv();

  TZvEditorModel& Model() { return zv_; }
  const TZvEditorModel& Model() const { return zv_; }

 protected:
  void CreateParams(ui::TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  std::unique_ptr<TEditorPopupMenu> CreateEditorPopupMenu() override;
  void LeftButtonDown(TPoint point, WPARAM keys) override;
  void MouseMoved(TPoint point, WPARAM keys) override;
  void LeftButtonUp(TPoint point, WPARAM keys) override;
  void RowsToPaint(int first, int last) override;
  void DoDrawLine(ui::TCanvas& canvas, const TRowPlan& row, const TRect& part,
                  bool selected) override;
  void RenderRuler(ui::TCanvas& canvas, const TRulerPlan& ruler) override;

 private:
  void DrawKeywords(ui::TCanvas& canvas, const TRowPlan& row, const std::vector<TZvSpan>& spans);
  void DrawHitBars(ui::TCanvas& canvas, const TRowPlan& row, const std::vector<TZvSpan>& spans);
  void DrawMarks(ui::TCanvas& canvas, const TRowPlan& row);

  TZvEditorModel& zv_;
  // What the rows being painted add, from firstRow_ on.
  int firstRow_ = 0;
  std::vector<std::vector<TZvSpan>> keywords_, hits_;
  bool pressed_ = false, selectedAtPress_ = false;
};

}  // namespace qx::editor
