#pragma once
// A plain edit window: it keeps the memo the main window hands it and a copy of its lines as
// the editor's text, with the editor's change flag, and writes them back at the commit points.
// It shows no editor of its own; the memo edit window with the colouring editor takes its
// place behind the same interface.
#include <memory>
#include <string>
#include <vector>

#include "app/EditWindow.h"
#include "ui/Form.h"

namespace app {

class TPlainEditForm : public IEditWindow {
 public:
  explicit TPlainEditForm(IEditWindowHost& host);
  ~TPlainEditForm() override;

  ui::TForm& Form() override { return *form_; }
  ui::TActionList* Actions() override { return nullptr; }

  void SetMemo(qx::TMemoItem* memo) override;
  qx::TMemoItem* Memo() const override { return memo_; }
  void ShowMemo(bool toTop) override;
  void SaveMemo() override;
  bool EditorModified() const override { return modified_; }
  void AppendLine(const std::string& text) override;

  ui::TWinControl* Editor() override { return form_.get(); }
  void FocusEditor(bool editTitle) override;
  void BeginTitleEdit(bool) override {}
  void CancelTitleEdit() override {}
  bool TitleEditing() const override { return false; }
  void SetFocusReturnTargets(ui::TWinControl*, ui::TWinControl*) override {}
  bool EditorFocused() const override;

  void ApplySettings() override {}
  void ApplyWrapMode() override {}
  void UpdateTopPanelColor() override {}
  void Deactivated() override;

  bool EditorCommandEnabled(uint16_t) override { return false; }
  void RunEditorCommand(uint16_t) override {}

 private:
  IEditWindowHost& host_;
  std::unique_ptr<ui::TForm> form_;
  qx::TMemoItem* memo_ = nullptr;
  std::vector<std::string> lines_;  // the editor's text
  bool modified_ = false;
};

}  // namespace app
