// The command line: the program's own parameters at start-up, and those a second start hands
// over in WM_COPYDATA, run by the same interpreter.
#include "app/main/QxMainFrm.h"

#include "app/core/main/HandOver.h"
#include "app/core/main/MainWindowFlags.h"

namespace app {

void TQxMainForm::HandOverReceived(ULONG_PTR tag, std::string_view data, LRESULT& answer) {
  // The answer stays 0, whatever the parameters do, once they are taken.
  const std::optional<std::string> text =
      qx::ReadHandOverText(tag, data.data(), static_cast<uint32_t>(data.size()));
  if (!text) return;
  // A program that ends has saved its files for the last time (a box of its close can let this
  // message in): a memo added now would be lost with it. The start that sent them waits for the
  // end and carries on as the program.
  // The session's end may have come while a question of the close was up: once that is answered
  // the close no longer counts as one, but the program still ends.
  if ((flags_ & qx::flagClosing) || sessionEnded_) {
    answer = qx::ids::kHandOverRefusedAnswer;
    return;
  }
  std::vector<std::string> params = qx::SplitHandOverText(*text);
  if (!started_) {
    // Run after the start-up's own parameters, in the order they came.
    pendingHandOvers_.push_back(std::move(params));
    return;
  }
  // Another program asks: a title being typed is dropped, not given to its memo meanwhile.
  if (editWindow_) editWindow_->CancelTitleEdit();
  ProcessParams(params);
}

void TQxMainForm::ProcessParams(const std::vector<std::string>& params) {
  qx::RunParams(params, *this, altEditor_);
}

void TQxMainForm::ShowMainWindow() {
  const bool suspend = memoPane_.Focused();
  if (suspend) memoPane_.BeginUpdate();
  flags_ = static_cast<uint8_t>(flags_ & ~qx::flagInTray);
  Show();
  BringToForeground();
  if (suspend) memoPane_.EndUpdate();
}

void TQxMainForm::AppendToEditor(const std::string& text) {
  editWindow_->AppendLine(text);
}

void TQxMainForm::MemoAdded(qx::TMemoItem& memo) {
  qx::TMemoFile* file = memo.Owner();
  if (file && config_->UseCategoryPriority) file->Sort(true, sortMode_);
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemo(&memo);
  UpdateItemCount();
  // Delivered while the program ends (a held one, at the session's end): nothing more to show.
  if (flags_ & qx::flagClosing) return;
  if (flags_ & qx::flagInTray) ShowMainWindow();
  if (flags_ & qx::flagShownOnce) editWindow_->FocusEditor(false);
}

}  // namespace app
