/*
 * Holds the memo's lines as a private copy. SetMemo loads that copy and clears the change flag;
 * AppendLine adds to the copy and marks both the form and the memo as changed; SaveMemo writes the
 * copy back only while the flag is set. When the window loses activation, it saves first and then
 * asks the host to save modified files.
 */
#include "app/PlainEditForm.h"

#include "app/core/ProgramIds.h"
#include "memo-store/MemoItem.h"
#include "rtl/Classes.h"

namespace app {

TPlainEditForm::TPlainEditForm(IEditWindowHost& host)
    : host_(host), form_(std::make_unique<ui::TForm>(qx::ids::kEditWindowClass)) {
  form_->SetBorderStyle(ui::TBorderStyle::bsSizeToolWin);
  form_->CreateForm("", 400, 300);
  form_->OnDeactivate = [this](ui::TForm&) { Deactivated(); };
}

TPlainEditForm::~TPlainEditForm() = default;

void TPlainEditForm::SetMemo(qx::TMemoItem* memo) {
  // Handing over the same memo again keeps unsaved lines and the change flag as they are.
  if (memo == memo_) return;
  memo_ = memo;
  ShowMemo(true);
  modified_ = false;
}

void TPlainEditForm::ShowMemo(bool) {
  if (memo_)
    lines_ = memo_->Lines;
  else
    lines_.clear();
}

void TPlainEditForm::SaveMemo() {
  if (!memo_ || !modified_) return;
  memo_->Lines = lines_;
  memo_->SetModified(true);
}

void TPlainEditForm::AppendLine(const std::string& text) {
  if (!memo_) return;
  // The text may hold line breaks of its own; each becomes a line, as the editor shows it.
  qx::TStringList lines;
  lines.SetText(text);
  for (int i = 0; i < lines.Count(); ++i) lines_.push_back(lines[i]);
  modified_ = true;
  memo_->SetModified(true);
}

void TPlainEditForm::FocusEditor(bool) {
  if (form_->Showing()) form_->SetFocus();
}

bool TPlainEditForm::EditorFocused() const {
  return form_->Handle() && GetFocus() == form_->Handle();
}

void TPlainEditForm::Deactivated() {
  SaveMemo();
  host_.SaveModifiedFiles();
}

}  // namespace app
