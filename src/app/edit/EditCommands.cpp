// The edit window's text commands: what the main window's editing actions run, the wrap modes
// and the entry points of the find dialog.
#include "app/core/edit/EditorCommands.h"
#include "app/core/edit/TextCommands.h"
#include "app/core/edit/WrapWidth.h"
#include "app/edit/EditFrm.h"
#include "app/edit/EditorCommandHandlers.h"
#include "app/edit/EditorFindFrm.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/DateUtils.h"

namespace app {

using qx::editor::TZvEditorModel;

// Collects the editor's current state into one snapshot and lets qx::EditorCommandEnabled decide
// from it, so the rules for each command live in one place and not in the window.
bool TEditForm::EditorCommandEnabled(uint16_t command) {
  TZvEditorModel& model = EditorModel();
  qx::editor::IClipboard* clipboard = model.Clipboard();
  qx::TEditorCommandState state;
  // A memo held for the external editor's result is shown read-only: what would change its text
  // is off, as in the editor's own menu.
  state.MemoShown = memo_ != nullptr && !model.ReadOnly();
  state.EditorFocused = EditorHasFocus();
  state.CanUndo = model.CanUndo();
  state.CanRedo = model.CanRedo();
  state.HasSelection = model.GetSelLength() > 0;
  // The model may have no clipboard; then pasting counts as having no text rather than failing.
  state.ClipboardHasText = clipboard && clipboard->HasText();
  state.FindDialogActive = find_.DialogActive();
  // A link counts as under the mouse whenever CommandUrl returns a non-empty string.
  state.LinkUnderMouse = !CommandUrl().empty();
  return qx::EditorCommandEnabled(command, state);
}

// A command id with no registered handler does nothing.
void TEditForm::RunEditorCommand(uint16_t command) {
  if (const TEditorCommandHandler* handler = FindEditorCommandHandler(command)) handler->Run(*this);
}

// Puts the selected text, in the form CopyQuotedText gives it, on the clipboard; without a
// clipboard nothing happens.
void TEditForm::CopyQuoted() {
  TZvEditorModel& model = EditorModel();
  if (qx::editor::IClipboard* clipboard = model.Clipboard())
    clipboard->SetText(qx::CopyQuotedText(model.GetSelText()), false);
}

void TEditForm::PasteQuoted() {
  TZvEditorModel& model = EditorModel();
  qx::editor::IClipboard* clipboard = model.Clipboard();
  if (!clipboard) return;
  // PasteQuotedText returns no value when it yields no text; the selection is then left as it was.
  if (const auto text = qx::PasteQuotedText(clipboard->GetText())) model.SetSelText(*text);
}

void TEditForm::InsertDate(bool withTime) {
  EditorModel().SetSelText(qx::InsertDateText(qx::Now(), withTime));
}

// ---- focus moves ----------------------------------------------------------------------------

void TEditForm::CommitEdits() {
  // Nothing happens without a memo or with an unmodified editor, so repeated focus moves do not
  // tell the host again.
  if (!memo_ || !EditorModel().Modified()) return;
  SaveMemo();
  // Written back: another memo shown by what the main window does next commits nothing again.
  EditorModel().SetModified(false);
  host_.MemoEdited(*memo_);
}

// The commit comes first, so the memo holds the editor's text before the file list takes the
// focus.
void TEditForm::FocusNextControl() {
  CommitEdits();
  host_.FocusFileList();
}

void TEditForm::FocusPrevControl() {
  CommitEdits();
  host_.FocusMemoList();
}

// ---- wrap modes -----------------------------------------------------------------------------

void TEditForm::ApplyWrapMode() {
  // A stored WrapMode that WrapModeView does not map leaves the editor as it is.
  const std::optional<qx::TWrapModeView> view = qx::WrapModeView(config_.WrapMode);
  if (!view) return;
  TZvEditorModel& model = EditorModel();
  model.SetWordWrap(view->WordWrap);
  if (view->UseWrapCount) model.WrapOption().SetWrapByte(config_.WrapCount);
  if (view->AdjustToWidth) AdjustWrapToWidth();
  // Any button value other than NoWrap and AtWrapCount selects the wrap-right button.
  ui::TSpeedButton& down = view->DownButton == qx::TWrapMode::NoWrap        ? noWrapButton_
                           : view->DownButton == qx::TWrapMode::AtWrapCount ? wrapButton_
                                                                            : wrapRightButton_;
  // A bound button is down while its action is checked: the action goes first.
  if (ui::TAction* action = down.Action()) action->SetChecked(true);
  down.SetDown(true);
  // Only the Vertical view gets vertical bars alone; every other value gets both.
  model.SetScrollBars(view->ScrollBars == qx::TEditorScrollBars::Vertical
                          ? qx::editor::TScrollStyle::ssVertical
                          : qx::editor::TScrollStyle::ssBoth);
}

void TEditForm::AdjustWrapToWidth() {
  // Runs only in window-edge mode; the editor's resize handler also calls it, and ApplyWrapMode
  // relies on this check.
  if (config_.WrapMode != static_cast<uint8_t>(qx::TWrapMode::AtWindowEdge)) return;
  TZvEditorModel& model = EditorModel();
  qx::TWrapWidthInput in;
  in.EditorWidth = editor_.Width();
  in.LeftMargin = model.LeftMargin();
  in.CharWidth = model.ColWidth();
  // Both ssVertical and ssBoth take width from the text area, so both count as having a vertical
  // bar.
  in.VerticalScrollBar = model.ScrollBars() == qx::editor::TScrollStyle::ssVertical ||
                         model.ScrollBars() == qx::editor::TScrollStyle::ssBoth;
  in.ScrollBarWidth = GetSystemMetrics(SM_CYVSCROLL);
  in.WrapMarkVisible = model.Marks().WrapMark.Visible();
  // When AdjustedWrapByte returns no value, the previous wrap byte stays.
  if (const auto wrapByte = qx::AdjustedWrapByte(in)) model.WrapOption().SetWrapByte(*wrapByte);
}

// ---- find -----------------------------------------------------------------------------------

void TEditForm::ShowFind() {
  // The find form is made once, on first use, and kept; its handlers capture this window.
  if (!findForm_) {
    findForm_ = std::make_unique<TEditorFindForm>(RootForm());
    findForm_->OnFind = [this](TEditorFindForm&, const std::string& text,
                               qx::TFindDirection direction) {
      const qx::TFindRequest request = find_.DialogButton(text, direction);
      // If find_ asks for the dialog instead, no search runs.
      if (!request.ShowDialog) Search(request);
    };
    findForm_->OnActiveChange = [this](TEditorFindForm&, bool active) {
      // This keeps find_ informed, so FindDialogActive in EditorCommandEnabled follows the dialog.
      find_.SetDialogActive(active);
    };
  }
  const TMainWindowPlaces places = host_.MainWindowPlaces();
  const qx::TFindDialogPlace at = qx::FindDialogPlace(
      places.Left, places.Top, places.RightPanelLeft, places.RightPanelTop, places.SplitterTop);
  const ui::TRect bounds = findForm_->BoundsRect();
  // Only the position comes from the main window's layout; the form keeps its own width and
  // height.
  findForm_->SetBounds(at.Left, at.Top, bounds.Width(), bounds.Height());
  findForm_->Execute(find_.FindText());
}

void TEditForm::FindNext() {
  FindAgain(qx::TFindDirection::Forward);
}

void TEditForm::FindPrev() {
  FindAgain(qx::TFindDirection::Backward);
}

void TEditForm::FindAgain(qx::TFindDirection direction) {
  const qx::TFindRequest request = find_.Next(direction);
  // When find_ asks for the dialog, for example when it has nothing to search for, the dialog
  // opens instead of a search.
  if (request.ShowDialog)
    ShowFind();
  else
    Search(request);
}

void TEditForm::Search(const qx::TFindRequest& request) {
  TZvEditorModel& model = EditorModel();
  // The hit style is set again each time, because CancelFindMark also goes through Search.
  model.SetHitStyle(qx::editor::TEditorHitStyle::hsSelect);
  model.Search(request.Text,
               request.Direction == qx::TFindDirection::Forward ? qx::editor::sfForward : 0);
  RepaintEditor();
}

void TEditForm::CancelFindMark() {
  // The mark is cancelled through the same Search call a find uses, followed by the same repaint.
  EditorModel().Search("", qx::editor::sfForward);
  RepaintEditor();
}

}  // namespace app
