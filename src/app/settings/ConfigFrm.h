#pragma once
// The settings dialog: a tree of pages on the left, the page on the right, OK and Cancel
// below. It edits a working copy of the settings; OK copies the copy into the program's
// settings, Cancel (Esc, the close box) drops it. Nothing is written to disk here: the caller
// saves the settings and applies them after OK.
//
// Every plain control is bound to its setting through the binding table of the application
// core (ConfigBindings.h): the dialog fills the controls from the copy through it and writes
// each change back through it (check boxes on click, edits and combo boxes on change, up-down
// values and the title-helper lines at OK). The colour pages, the key assignment and the three
// list editors work on the copy through their own rules of the core.
//
// Esc while a caption of a list is being edited in place ends that edit only; the dialog
// stays, with every change made in it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/settings/ColorPages.h"
#include "app/core/settings/ConfigBindings.h"
#include "app/core/settings/KeyAssignment.h"
#include "app/core/settings/ListEditors.h"
#include "memo-store/settings/Cfg.h"
#include "ui/Form.h"
#include "ui/core/Actions.h"

namespace app {

// What the dialog needs from the program besides the settings.
struct TConfigDialogContext {
  // The window the dialog belongs to (centred on it, disabled while the dialog is up).
  ui::TWinControl* Owner = nullptr;
  // The commands whose keys and toolbar buttons the dialog edits: the edit window's actions
  // first, then the main window's (plug-in commands among them), as ActionItemsOf gives them.
  std::vector<qx::TActionItem> Actions;
  // The program's folder, with its trailing backslash: the memo icons ("MemoIcons.bmp") lie
  // there.
  std::string ProgramFolder;
};

// The facts of a list's actions that the dialog uses, in the list's order.
std::vector<qx::TActionItem> ActionItemsOf(const ui::TActionList& list);

// Shows the dialog modally over config; true after OK, when config holds the new settings.
bool ShowConfigDialog(qx::TConfig& config, const TConfigDialogContext& context);

class TConfigPages;

class TConfigForm : public ui::TForm {
 public:
  // config is the program's settings: the dialog works on a copy of it until OK.
  TConfigForm(qx::TConfig& config, TConfigDialogContext context);
  ~TConfigForm() override;

  // Makes the window and its pages, hidden; the pages are filled when the form shows.
  void Create();

  // The settings being edited, and the program's.
  qx::TConfig& Working() { return *working_; }
  const qx::TConfig& Config() const { return config_; }

  // OK: the pending values into the copy, the copy into the program's settings.
  void Ok();
  // Cancel or Esc: an edit of a list caption in place ends, else the dialog closes.
  void Cancel();

  // A control of the dialog by its name (nullptr when there is none).
  ui::TWinControl* Control(const std::string& name) const;

 private:
  friend class TConfigPages;
  void FormShow();
  void MakeActions();

  qx::TConfig& config_;
  TConfigDialogContext context_;
  std::unique_ptr<qx::TConfig> working_;
  qx::TActionCategoryList categories_;
  ui::TActionList actions_;
  std::unique_ptr<TConfigPages> pages_;
};

}  // namespace app
