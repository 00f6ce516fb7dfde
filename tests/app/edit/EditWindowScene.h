#pragma once
// The memo edit window in a small stand-in for the main window: a form with a "file list" and a
// "memo list" (plain edit boxes that take the focus), a panel the edit window docks into, the
// main window's editing actions built from the action table and run through the edit window,
// and a memo file with a ".bak" in a data folder of its own. One scene serves every test of the
// program; each test starts from a new edit window, a fresh memo file and the default settings.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "app/edit/EditFrm.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/StdCtrls.h"
#include "ui/core/Actions.h"

namespace edittest {

class TFakeHost : public app::IEditWindowHost {
 public:
  void UpdateActionShortCuts() override;
  void MemoEdited(qx::TMemoItem& memo) override {
    ++memoEdited;
    lastEdited = &memo;
  }
  void SaveModifiedFiles() override;
  bool MemoHeld(const qx::TMemoItem& memo) override { return &memo == heldMemo; }
  void UpdateStatusBar(int32_t panel, const std::string& text) override;
  void EditTitle() override;
  void FocusMemoList() override;
  bool FocusFileList() override;
  const std::string& DataPath() const override { return dataPath; }
  ui::TActionList& MainActions() override { return actions; }
  ui::TImageList* ActionImages() override { return &images; }
  app::TMainWindowPlaces MainWindowPlaces() const override;

  std::string dataPath;
  // The memo held for an external editor's result, none when nothing is.
  const qx::TMemoItem* heldMemo = nullptr;
  int memoEdited = 0;
  qx::TMemoItem* lastEdited = nullptr;
  int saves = 0;
  int shortCutUpdates = 0;
  std::vector<std::string> statusTexts;
  ui::TActionList actions;
  ui::TImageList images;
  class TScene* scene = nullptr;
};

// A link pop-up that records what it was asked: "mouse FILE", "auto FILE", "hide".
class TRecordingPopup : public app::ILinkPopup {
 public:
  explicit TRecordingPopup(std::vector<std::string>& log) : log_(log) {}
  void ShowPopup(const std::string& fileName, bool mouseMode) override {
    log_.push_back((mouseMode ? "mouse " : "auto ") + fileName);
  }
  void HidePopup() override { log_.push_back("hide"); }

 private:
  std::vector<std::string>& log_;
};

class TScene {
 public:
  TScene();
  ~TScene();

  // A fresh memo file "memo.txt" with three memos, written twice so that its ".bak" exists,
  // the default settings, and a new edit window showing no memo, docked, with the focus on the
  // memo list.
  void Reset();
  qx::TMemoItem* Memo(int index) const { return file->Items[index]; }
  std::string FilePath() const;
  std::string ReadFile(const std::string& name) const;

  // The edit window docked into the stand-in, or floating beside it.
  void Dock();
  void Float();

  HWND Child(int id) const;
  std::string EditorText() const;
  // Brings the stand-in to the front and puts the focus on the editor.
  void FocusEditor();

  testsupport::ProgramFolder folder;
  qx::TConfig config;
  std::unique_ptr<qx::TMemoFile> file;
  TFakeHost host;
  ui::TForm main{"TQxEditTestMain"};
  ui::TPanel leftPanel, rightPanel, dockPanel;
  ui::TEdit fileList, memoList;
  std::unique_ptr<app::TEditForm> edit;
};

TScene& Scene();

// Keys as the user types them, into the foreground window.
void PressKey(UINT vk, unsigned modifiers = 0);
void TypeText(const std::wstring& text);
// Focuses the editor and types text at the end of its last line.
void TypeAtEnd(const std::wstring& text);
// Runs the application's loop, idle passes included, until the condition (false when it did
// not come within the time).
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000);
// Runs the loop until the input sent before is taken, what it and the calls before posted is
// handled, and an idle pass (the actions' updates) has run since.
void Settle();

std::string ClipboardText();
void SetClipboardText(const std::string& text);
// Puts text on the clipboard as another program does: CF_UNICODETEXT alone, with no owner.
void SetClipboardWide(const std::wstring& text);
void EmptyTheClipboard();

}  // namespace edittest
