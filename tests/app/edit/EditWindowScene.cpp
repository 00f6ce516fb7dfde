/*
 * Provides the scene the edit-window tests run in: one main window that lives for the whole run,
 * with a left panel holding a file list and a right panel holding a memo list above a dock panel.
 * Reset builds a new app::TEditForm into that dock panel for each test. TFakeHost stands in for
 * the main window toward the edit form: it counts saves and shortcut refreshes, records status
 * texts and moves the focus among the scene's panes. The input helpers send keys or text, then
 * Settle waits until the window has taken the input and an idle pass has run.
 */
#include "EditWindowScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Input.h"
#include "Pump.h"
#include "WindowFinder.h"
#include "app/TableActions.h"
#include "app/components/ProgramImageLists.h"
#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/core/edit/EditorCommands.h"
#include "app/core/main/PaneShortCuts.h"
#include "rtl/IniFiles.h"
#include "rtl/ShortCut.h"
#include "ui/Application.h"
#include "ui/WinText.h"

namespace edittest {

namespace ids = qx::ids;

namespace {

// The main window's editing actions, with their default shortcuts, run as the main window runs
// them: busy while the title is edited, otherwise as the edit window says.
void AddEditingActions(TScene& scene, ui::TActionList& list) {
  // Only actions owned by the main window in the "エディタ" category are kept, and each one gets the
  // editor pane's shortcuts, worked out from its default shortcut text.
  for (const qx::TActionInfo& info : qx::ActionTable()) {
    if (info.Owner != qx::TActionOwner::kMainWindow || std::string(info.Category) != "エディタ")
      continue;
    auto action = app::NewTableAction(info);
    const qx::TActionShortCuts keys =
        qx::ShortCutsForPane(info.Tag, qx::paneEditor, qx::DefaultShortCutText(info.Name));
    action->SetShortCut(keys.ShortCut);
    action->SetSecondaryShortCuts(keys.Secondary);
    const uint16_t id = info.CommandId;
    // An editor command is enabled only while an edit window exists, no title edit is running and
    // the edit window reports the command as enabled.
    if (qx::IsEditorCommand(id)) {
      action->OnUpdate = [&scene, id](ui::TAction& a) {
        a.SetEnabled(scene.edit && !scene.edit->TitleEditing() &&
                     scene.edit->EditorCommandEnabled(id));
      };
      action->OnExecute = [&scene, id](ui::TAction&) {
        if (scene.edit) scene.edit->RunEditorCommand(id);
      };
    } else {
      // The wrap modes.
      const uint8_t mode = id == ids::cmdNoWrap ? 0 : id == ids::cmdWrap ? 1 : 2;
      // The mode goes into the shared config before ApplyWrapMode runs, so the edit window reads
      // the new value. The check mark follows the config, so only the action matching the current
      // mode is checked.
      action->OnExecute = [&scene, mode](ui::TAction&) {
        scene.config.WrapMode = mode;
        if (scene.edit) scene.edit->ApplyWrapMode();
      };
      action->OnUpdate = [&scene, mode](ui::TAction& a) {
        a.SetChecked(scene.config.WrapMode == mode);
        a.SetEnabled(!scene.edit || !scene.edit->TitleEditing());
      };
    }
    list.Add(std::move(action));
  }
}

}  // namespace

// ---- the host -------------------------------------------------------------------------------

void TFakeHost::UpdateActionShortCuts() {
  ++shortCutUpdates;
  // The pane's shortcuts come back, as the main window gives them.
  for (int i = 0; i < actions.Count(); ++i) {
    ui::TAction& a = actions[i];
    // The shortcuts are rebuilt from the defaults on every call, so any shortcut a test set on an
    // action is replaced.
    const qx::TActionShortCuts keys =
        qx::ShortCutsForPane(a.Tag(), qx::paneEditor, qx::DefaultShortCutText(a.Name()));
    a.SetShortCut(keys.ShortCut);
    a.SetSecondaryShortCuts(keys.Secondary);
  }
}

void TFakeHost::SaveModifiedFiles() {
  ++saves;
  // The counter rises even when nothing is modified, so a call that writes nothing still shows up.
  if (scene->file->Modified) scene->file->Save();
}

void TFakeHost::UpdateStatusBar(int32_t, const std::string& text) {
  statusTexts.push_back(text);
}

void TFakeHost::EditTitle() {
  // As the main window's title action does from the editor: the focus comes back to it.
  scene->edit->SetFocusReturnTargets(scene->edit->Editor(), scene->edit->Editor());
  scene->edit->FocusEditor(true);
}

void TFakeHost::FocusMemoList() {
  scene->memoList.SetFocus();
}

bool TFakeHost::FocusFileList() {
  // When the left panel is hidden, the focus stays where it is and the caller learns that it did
  // not move.
  if (!scene->leftPanel.Visible()) return false;
  scene->fileList.SetFocus();
  return true;
}

app::TMainWindowPlaces TFakeHost::MainWindowPlaces() const {
  const ui::TRect main = scene->main.BoundsRect();
  // Returns, in order, the main window's left and top, the right panel's left and top, and the
  // dock panel's top.
  return {main.Left, main.Top, scene->rightPanel.Left(), scene->rightPanel.Top(),
          scene->dockPanel.Top()};
}

// ---- the scene ------------------------------------------------------------------------------

TScene::TScene() {
  // The host reaches the panes and the edit form through this pointer, so it is set before any
  // action can run.
  host.scene = this;
  host.dataPath = folder.DataFolder();
  // The program's pictures of its actions, for the wrap buttons.
  app::LoadImageListFromBitmap(host.images, QX_TEST_SOURCE_DIR "/resources/MainActionIcons.bmp");
  AddEditingActions(*this, host.actions);
  main.AddActionList(host.actions);
  main.SetMainForm(true);
  main.SetPosition(ui::TPosition::poDesigned);
  main.SetBounds(40, 40, 640, 520);
  main.CreateForm("エディタのテスト", 640, 520);

  leftPanel.SetAlign(ui::TAlign::alLeft);
  leftPanel.SetWidth(120);
  leftPanel.Create(main);
  fileList.SetAlign(ui::TAlign::alTop);
  fileList.SetHeight(24);
  fileList.Create(leftPanel);
  rightPanel.SetAlign(ui::TAlign::alClient);
  rightPanel.Create(main);
  memoList.SetAlign(ui::TAlign::alTop);
  memoList.SetHeight(60);
  memoList.Create(rightPanel);
  dockPanel.SetAlign(ui::TAlign::alClient);
  dockPanel.SetBevelOuter(ui::TBevelCut::bvNone);
  dockPanel.Create(rightPanel);

  main.Show();
}

TScene::~TScene() {
  // The edit form is destroyed explicitly in the body, before any member of the scene is torn
  // down.
  edit.reset();
}

std::string TScene::FilePath() const {
  return folder.DataFolder() + "memo.txt";
}

std::string TScene::ReadFile(const std::string& name) const {
  // A missing file reads as "<missing>", so a comparison against it fails with a readable text.
  return folder.ReadDataFile(name).value_or("<missing>");
}

void TScene::Reset() {
  // A new edit window (with nothing searched yet) for every test.
  edit.reset();
  // Loading appends to the lists: the defaults come from a fresh object.
  qx::TConfig defaults;
  qx::TMemIniFile none("");
  defaults.LoadFrom(none);
  config.Assign(defaults);
  // Every test starts with the edit window docked, whatever the defaults say.
  config.EditorDocking = true;
  file = std::make_unique<qx::TMemoFile>(&config);
  file->FileName = FilePath();
  const struct {
    const char* title;
    std::vector<std::string> lines;
  } memos[] = {
      {"仕事: 最初のメモ", {"一行目", "second line", "三行目"}},
      {"二番目", {"alpha", "beta"}},
      {"三番目", {}},
  };
  for (const auto& m : memos) {
    qx::TMemoItem* memo = file->NewMemo();
    memo->SetTitle(m.title);
    memo->Date = qx::EncodeDateTime(2004, 9, 12, 23, 15, 0, 0);
    memo->Lines = m.lines;
  }
  // Twice: the second write keeps the first as ".bak".
  file->Save();
  // The third memo goes from no lines to "last" and is marked modified, so the second Save has a
  // change to write.
  file->Items[2]->Lines = {"last"};
  file->Items[2]->SetModified(true);
  file->Save();
  // The counters are cleared after the setup saves, so a test sees only the saves and edits it
  // caused.
  host.memoEdited = host.saves = 0;
  host.lastEdited = nullptr;
  host.statusTexts.clear();
  edit = std::make_unique<app::TEditForm>(host, config);
  Dock();
  EXPECT_TRUE(testsupport::BringToFront(main.Handle())) << "the stand-in in front";
  // Each test starts with the focus on the memo list rather than in the editor.
  memoList.SetFocus();
  Settle();
}

void TScene::Dock() {
  edit->Dock(dockPanel);
}

void TScene::Float() {
  // The floating bounds lie to the right of the main window's 640-pixel width at x 40, so the two
  // do not overlap.
  edit->Float(&main, {700, 60, 1100, 400});
}

HWND TScene::Child(int id) const {
  return testsupport::FindChild(edit->Handle(), id);
}

std::string TScene::EditorText() const {
  return testsupport::TextOf(Child(ids::idcEditor));
}

void TScene::FocusEditor() {
  EXPECT_TRUE(testsupport::BringToFront(edit->Handle())) << "the edit window in front";
  edit->FocusEditor(false);
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Child(ids::idcEditor); }))
      << "the focus on the editor";
}

TScene& Scene() {
  static TScene* scene = new TScene;  // lives until the program ends
  return *scene;
}

// ---- input and the loop ---------------------------------------------------------------------

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  return testsupport::LoopUntil(condition, timeoutMs);
}

void Settle() {
  // The stand-in paints only once no input and no posted message waits; the idle pass comes
  // once nothing waits at all.
  EXPECT_TRUE(testsupport::InputTaken(Scene().main.Handle())) << "the stand-in shows";
  EXPECT_TRUE(testsupport::LoopUntilIdlePass()) << "waited for an idle pass";
  ui::TApplication::Instance().ProcessMessages();
}

void PressKey(UINT vk, unsigned modifiers) {
  testsupport::Key(vk, modifiers);
  Settle();
}

void TypeText(const std::wstring& text) {
  testsupport::TypeText(text);
  Settle();
}

void TypeAtEnd(const std::wstring& text) {
  TScene& scene = Scene();
  scene.FocusEditor();
  // The text ends with a line break; the caret goes before it (offsets are bytes).
  std::string shown = scene.EditorText();
  // For example, "ab\r\n" is 4 bytes, so end is 2 and the caret sits before the line break. A text
  // without a trailing break puts the caret at its size.
  const int end = static_cast<int>(shown.size()) - (shown.ends_with("\r\n") ? 2 : 0);
  SendMessageW(scene.Child(ids::idcEditor), EM_SETSEL, static_cast<WPARAM>(end),
               static_cast<LPARAM>(end));
  TypeText(text);
}

std::string ClipboardText() {
  std::string text;
  // Gives "<locked>" when the clipboard cannot be opened, and an empty string when it holds no
  // Unicode text.
  if (!OpenClipboard(nullptr)) return "<locked>";
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      text = ui::FromWide(p);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  SetClipboardWide(ui::ToWide(text));
}

void SetClipboardWide(const std::wstring& wide) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  // The size includes the terminating null: "ab" needs 3 wchar_t, which is 6 bytes.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (h) {
    memcpy(GlobalLock(h), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    // Once SetClipboardData accepts the handle, the system owns it. If the allocation fails, the
    // clipboard is left emptied.
    SetClipboardData(CF_UNICODETEXT, h);
  }
  CloseClipboard();
}

void EmptyTheClipboard() {
  // Leaves the clipboard untouched when another window holds it open.
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

}  // namespace edittest
