#pragma once
// The find dialog: a small modeless window, stay on top, that searches the memo edit window's
// text forward or backward. It has no options of its own: the search is the editor's. The edit
// window makes it on first use, keeps it for the run and owns the last searched text; the
// dialog only reports which button was pressed with the text in its box.
//
// What the edit window relies on:
// - Execute shows the dialog without making it modal, with the text in the box, selected.
// - OnFind fires for "下を検索" (Enter too, the default button) and "上を検索", with the box's
//   text; the dialog stays open. "閉じる" and Esc only hide it.
// - OnActiveChange follows the dialog's activation: while it is the active window, pasting
//   belongs to its box, not to the editor.
#include <functional>
#include <string>

#include "app/core/edit/FindState.h"
#include "ui/Buttons.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

namespace app {

class TEditorFindForm : public ui::TForm {
 public:
  // owner: the window the dialog stays with (it stays on top anyway). Laid out for font.
  explicit TEditorFindForm(ui::TWinControl* owner, const ui::TFont& font = ui::TFont());
  ~TEditorFindForm() override;

  void Execute(const std::string& text);
  std::string Text() const { return findText_.Text(); }

  std::function<void(TEditorFindForm& sender, const std::string& text, qx::TFindDirection)> OnFind;
  std::function<void(TEditorFindForm& sender, bool active)> OnActiveChange;

 private:
  void Find(qx::TFindDirection direction);

  ui::TLabel label_;
  ui::TEdit findText_;
  ui::TButton findNext_, findPrev_, close_;
};

}  // namespace app
