// The settings dialog in the test's own process, over a temporary data folder: its controls are
// driven by the messages a user's clicks and keys send (found by their control ids, as a test
// from outside the process would find them), and the settings file written after OK or Cancel
// is compared byte for byte with what it must be.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "Capture.h"
#include "ExceptionLog.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "Pump.h"
#include "RemoteBuffer.h"
#include "TextFit.h"
#include "WindowFinder.h"
#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/core/settings/ColorPages.h"
#include "app/core/settings/ConfigBindings.h"
#include "app/settings/ConfigFrm.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Colors.h"
#include "ui/PageControl.h"
#include "ui/StdCtrls.h"
#include "ui/WinText.h"

namespace {

using qx::TBindingKind;
using testsupport::ProgramFolder;

// Reads one item's text from a combo box or list box, depending on the length and text messages
// passed in. A negative length (the controls' error value for a bad index) gives an empty string.
// The buffer has room for the terminator the control writes, and is then cut back to the reported
// length.
std::string ItemText(HWND combo, int index, UINT getLength, UINT getText) {
  const LRESULT n = SendMessageW(combo, getLength, index, 0);
  if (n < 0) return {};
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(combo, getText, index, reinterpret_cast<LPARAM>(w.data()));
  w.resize(static_cast<size_t>(n));
  return ui::FromWide(w);
}

// Collects the combo's item texts in index order, so a position in the result is the index that
// CB_SETCURSEL and CB_GETCURSEL use.
std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) items.push_back(ItemText(combo, i, CB_GETLBTEXTLEN, CB_GETLBTEXT));
  return items;
}

std::vector<std::string> ListBoxItems(HWND list) {
  std::vector<std::string> items;
  const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) items.push_back(ItemText(list, i, LB_GETTEXTLEN, LB_GETTEXT));
  return items;
}

// Reads only the first column, into a zeroed 512-character buffer, so a failed read gives an empty
// string rather than garbage.
std::string ListViewText(HWND list, int item) {
  wchar_t buffer[512] = {};
  LVITEMW it{};
  it.iSubItem = 0;
  it.pszText = buffer;
  it.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&it));
  return ui::FromWide(buffer);
}

std::vector<std::string> ListViewItems(HWND list) {
  std::vector<std::string> items;
  const int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) items.push_back(ListViewText(list, i));
  return items;
}

// Searching from -1 finds the first selected row; the result is -1 when no row is selected.
int ListViewSelected(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

// What a click on a list view row does: the row selected and focused.
void SelectListViewRow(HWND list, int row) {
  // Both bits are in the mask, so only selection and focus change. The list view notifies its
  // parent of the state change, which is how the dialog learns of the new row.
  LVITEMW it{};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&it));
}

// Only the item's text is asked for, into a zeroed buffer of 256 characters.
std::string TreeText(HWND tree, HTREEITEM item) {
  wchar_t buffer[256] = {};
  TVITEMW it{};
  it.mask = TVIF_TEXT;
  it.hItem = item;
  it.pszText = buffer;
  it.cchTextMax = 256;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  return ui::FromWide(buffer);
}

// A null parent starts from the first root and a non-null one from its first child. Siblings then
// follow in display order until TVGN_NEXT returns null. Only one level is walked, never
// grandchildren.
std::vector<HTREEITEM> TreeChildren(HWND tree, HTREEITEM parent) {
  std::vector<HTREEITEM> items;
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(
      tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(parent)));
  while (item) {
    items.push_back(item);
    item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
  }
  return items;
}

// The tree node under root with text (a category, then a command); nullptr when there is none.
HTREEITEM FindTreeNode(HWND tree, const std::string& category, const std::string& command = {}) {
  // When a root matches but none of its children has the command's text, the search goes on with
  // the later roots, so a repeated category text is searched in full.
  for (HTREEITEM root : TreeChildren(tree, nullptr)) {
    if (TreeText(tree, root) != category) continue;
    if (command.empty()) return root;
    for (HTREEITEM child : TreeChildren(tree, root)) {
      if (TreeText(tree, child) == command) return child;
    }
  }
  return nullptr;
}

// Fixture that gives every test its own program folder and a dialog open over a settings file.
// SetUp opens it with the defaults; Open replaces it with a dialog over other seeded settings.
class ConfigDialog : public ::testing::Test {
 protected:
  ConfigDialog() : folder(testsupport::BuiltProgram()) {}

  void SetUp() override {
    // One action item per entry of the action table, filled before the first Open builds a dialog
    // over this context.
    for (const qx::TActionInfo& a : qx::ActionTable())
      context.Actions.push_back(qx::ActionItemOf(a));
    context.ProgramFolder = folder.Folder();
    // An empty seed: the dialog starts from the default settings.
    Open("");
  }

  // The dialog over a settings file that holds seed (the defaults when it is empty), in the
  // font of its windows or in a font of points.
  void Open(const std::string& seed, int points = 0) {
    // The old dialog goes first, since it was built over the config that is about to be replaced.
    form.reset();
    settingsPath = folder.DataFolder() + "Quirnel.ini";
    folder.WriteSettings(seed);
    config = std::make_unique<qx::TConfig>(settingsPath);
    // Load and Save before the snapshot leave the file as the program itself writes it. A
    // hand-written seed and the program's output can differ in bytes, and the Cancel test compares
    // a later save byte for byte with before.
    config->Load();
    ASSERT_TRUE(config->Save());
    before = Settings();
    form = std::make_unique<app::TConfigForm>(*config, context);
    // Zero keeps the form's own font; any other value replaces it with a font of that many points
    // before the windows are created.
    if (points) {
      ui::TFont font;
      font.SetSize(points);
      form->SetFont(font);
    }
    form->Create();
    form->Show();
    // The tests send messages to the controls as soon as Open returns, so it waits until the
    // form's window is actually visible.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return IsWindowVisible(form->Handle()) != FALSE; }));
  }

  void TearDown() override {
    // The form is destroyed before the log is checked, so exceptions raised while it closes are
    // counted too. The streamed front() is evaluated only when the expectation fails, that is,
    // only when the log holds a message.
    form.reset();
    EXPECT_TRUE(errors.Empty()) << errors.Messages().front();
  }

  // A missing or unreadable file reads as an empty string.
  std::string Settings() const { return folder.ReadDataFile("Quirnel.ini").value_or(""); }

  HWND Ctl(const std::string& name) {
    // Controls are found by the id the program maps each control name to. A failed lookup is
    // reported with the name, but the null handle is still returned.
    HWND h = testsupport::FindChild(form->Handle(), qx::ConfigControlId(name));
    EXPECT_NE(h, nullptr) << name;
    return h;
  }

  // A change the user makes: notifications that the control sends to its parent as it would.
  void Click(const std::string& name) { SendMessageW(Ctl(name), BM_CLICK, 0, 0); }
  // For an edit, WM_SETTEXT also makes the control send EN_CHANGE to its parent, as typing does.
  // The temporary wide string lives until the send returns.
  void SetText(const std::string& name, const std::string& text) {
    SendMessageW(Ctl(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ui::ToWide(text).c_str()));
  }
  std::string Text(const std::string& name) { return testsupport::TextOf(Ctl(name)); }
  void Choose(const std::string& name, int index) {
    HWND combo = Ctl(name);
    // CB_SETCURSEL alone does not notify the parent, so the CBN_SELCHANGE that a user's choice
    // would send follows by hand, carrying the combo's id and handle.
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
  }
  int ComboIndex(const std::string& name) {
    return static_cast<int>(SendMessageW(Ctl(name), CB_GETCURSEL, 0, 0));
  }
  void ChooseListBox(const std::string& name, int index) {
    HWND list = Ctl(name);
    // The same by hand for a list box. Index -1 clears the selection and still sends the
    // notification.
    SendMessageW(list, LB_SETCURSEL, index, 0);
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  }
  bool Checked(const std::string& name) {
    // An indeterminate state counts as not checked.
    return SendMessageW(Ctl(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  bool Enabled(const std::string& name) { return IsWindowEnabled(Ctl(name)) != FALSE; }
  // A dialog command (a button bound to an action sends it).
  void Command(int id) { SendMessageW(form->Handle(), WM_COMMAND, id, 0); }
  // Until the dialog has taken the input sent before and handled what it and the messages sent
  // to it posted.
  void Pump() {
    // The input check applies only while the dialog is visible. After OK or Cancel hide it, only
    // the waiting messages are dispatched.
    HWND dialog = form->Handle();
    if (IsWindowVisible(dialog)) {
      EXPECT_TRUE(testsupport::InputTaken(dialog));
    }
    testsupport::DispatchWaiting();
  }
  // The page of a tree entry, chosen as a click on it would.
  void ShowPage(const std::string& entry) {
    HWND tree = Ctl("TreeView1");
    // Selecting with TVGN_CARET makes the tree send its selection-change notification, as a click
    // does.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(FindTreeNode(tree, entry)));
  }
  // The tab that holds the control, on the page of its tree entry.
  void ShowTabOf(const std::string& entry, const std::string& control) {
    ShowPage(entry);
    // Walks from the control up through its parents. Each tab sheet on the way that shows a tab is
    // made its page control's active page, so a control inside nested page controls is brought
    // forward at every level.
    for (ui::TWinControl* c = form->Control(control); c; c = c->Parent()) {
      auto* sheet = dynamic_cast<ui::TTabSheet*>(c);
      if (sheet && sheet->TabVisible()) sheet->PageControl()->SetActivePage(sheet);
    }
    Pump();
    EXPECT_TRUE(IsWindowVisible(Ctl(control))) << control;
  }

  ProgramFolder folder;
  // Collects exceptions raised while the dialog runs; TearDown fails the test if any were logged.
  testsupport::ExceptionLog errors;
  std::string settingsPath;
  // The settings file as written by the first save in Open, before the dialog has changed
  // anything.
  std::string before;
  std::unique_ptr<qx::TConfig> config;
  app::TConfigDialogContext context;
  // Declared last, so it is destroyed first, before the config and context it was built over.
  std::unique_ptr<app::TConfigForm> form;
};

// --- Every binding

class BindingDriver : public ConfigDialog {
 public:
  // Makes one change through the binding's control, as a user would, and returns the value the
  // binding should then hold. Every case is built so that the result differs from current.
  qx::TBindingValue Change(const qx::TConfigBinding& b, const qx::TBindingValue& current) {
    const std::string name = b.Control;
    switch (b.Kind) {
      case TBindingKind::Check:
        Click(name);
        return !std::get<bool>(current);
      case TBindingKind::Text: {
        // Appending a character always makes a different text.
        const std::string text = std::get<std::string>(current) + "x";
        SetText(name, text);
        return text;
      }
      case TBindingKind::Delimiter: {
        // The two single-byte characters alternate, so the delimiter always changes and stays one
        // byte long.
        const std::string text = std::get<std::string>(current) == "#" ? "@" : "#";
        SetText(name, text);
        return text;
      }
      case TBindingKind::FontName: {
        // The next face of the list (the configured one, or the first that took its place, is
        // selected).
        const std::vector<std::string> faces = ComboItems(Ctl(name));
        EXPECT_GE(faces.size(), 2u) << name;
        if (faces.size() < 2) return current;
        // The selection moves to the next face and wraps around. With five faces and index 4
        // selected it becomes 0, and a combo with nothing selected (-1) also becomes 0.
        const int v = (ComboIndex(name) + 1) % static_cast<int>(faces.size());
        Choose(name, v);
        return faces[static_cast<size_t>(v)];
      }
      case TBindingKind::UpDown: {
        // Flips between the ends of the range. With Min 1 and Max 100, a current value of 100
        // becomes 1 and any other value becomes 100, so the new value is always in range and
        // different.
        const int32_t v = std::get<int32_t>(current) == b.Max ? b.Min : b.Max;
        SetText(name, qx::IntToStr(v));
        return v;
      }
      case TBindingKind::Combo: {
        // The next choice, wrapping: with three choices, 2 becomes 0.
        const int32_t v = (std::get<int32_t>(current) + 1) % static_cast<int32_t>(b.Choices.size());
        Choose(name, v);
        return v;
      }
      case TBindingKind::Radio: {
        const int32_t v = (std::get<int32_t>(current) + 1) % static_cast<int32_t>(b.Choices.size());
        // For a radio binding, Choices names the radio buttons; clicking the one at the new index
        // selects that choice.
        Click(b.Choices[static_cast<size_t>(v)]);
        return v;
      }
      case TBindingKind::HotKey:
        Choose(name + "Mod", 2);   // "Ctrl+Alt"
        Choose(name + "Key", 17);  // "Q"
        // The same key is returned whatever current is. The ASSERT_NE in the test catches a
        // binding whose value already is this key.
        return static_cast<int32_t>(qx::TextToShortCut("Ctrl+Alt+Q"));
      case TBindingKind::Lines: {
        // A whole line with its CRLF, appended so the text grows by one line.
        const std::string text = std::get<std::string>(current) + "new line\r\n";
        SetText(name, text);
        return text;
      }
    }
    // Reached only by a kind the switch does not list; the unchanged value then fails the test's
    // ASSERT_NE.
    return current;
  }
};

// Changes every bound setting in turn and mirrors each new value into a second config. After OK
// both configs are saved and their files must match byte for byte.
TEST_F(BindingDriver, EveryControlWritesItsSettingAndOkWritesExactlyThoseChanges) {
  // What the file must hold afterwards: the same values written through the table.
  qx::TConfig expected(folder.DataFolder() + "expected.ini");
  expected.Load();  // no such file: the defaults, as config has them
  expected.Assign(*config);
  std::set<std::string> pages;
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) {
    SCOPED_TRACE(b.Control);
    // The dialog edits its own working copy, so the control's starting value is read from
    // Working() while config keeps the program's value.
    const qx::TBindingValue current = qx::ReadBinding(b, form->Working());
    const qx::TBindingValue global = qx::ReadBinding(b, *config);
    const qx::TBindingValue value = Change(b, current);
    Pump();
    ASSERT_NE(value, current);
    // Taken at once, except the up-downs and the lines, which OK takes.
    if (b.Kind != TBindingKind::UpDown && b.Kind != TBindingKind::Lines) {
      EXPECT_EQ(qx::ReadBinding(b, form->Working()), value);
    }
    // The expected file gets the same value through the binding table, so any difference in the
    // saved files comes from the dialog.
    ASSERT_TRUE(qx::WriteBinding(b, expected, value));
    // The program's settings stay as they were until OK.
    EXPECT_EQ(qx::ReadBinding(b, *config), global);
  }
  Command(qx::ids::cmdCfgOk);
  EXPECT_EQ(form->ModalResult(), ui::TModalResult::mrOk);
  ASSERT_TRUE(config->Save());
  ASSERT_TRUE(expected.Save());
  const std::string after = Settings();
  // The two configs save to different files, and their bytes must be identical.
  EXPECT_EQ(after, folder.ReadDataFile("expected.ini").value_or(""));
  // Every binding changed a line of the file.
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) {
    SCOPED_TRACE(b.Control);
    // A config loaded from a file that does not exist holds the defaults. Because SetUp opened
    // over an empty seed, every binding began at its default, and each saved value must now differ
    // from it.
    qx::TConfig saved(settingsPath), old(folder.DataFolder() + "none.ini");
    saved.Load();
    old.Load();
    EXPECT_NE(qx::ReadBinding(b, saved), qx::ReadBinding(b, old));
  }
}

TEST_F(BindingDriver, CancelLeavesTheSettingsFileByteIdentical) {
  // Every control is changed without waiting in between; the values are not needed, only the
  // changes.
  for (const qx::TConfigBinding& b : qx::ConfigBindings())
    Change(b, qx::ReadBinding(b, form->Working()));
  Pump();
  Command(qx::ids::cmdCfgCancel);
  EXPECT_EQ(form->ModalResult(), ui::TModalResult::mrCancel);
  // After Cancel, saving the untouched config must reproduce the snapshot taken in Open exactly.
  ASSERT_TRUE(config->Save());
  EXPECT_EQ(Settings(), before);
}

// --- The frame

TEST_F(ConfigDialog, TreeOfPagesEachShowingItsPage) {
  char className[64] = {};
  // The window class name is checked with a 64-byte buffer; a longer name would be cut off and
  // fail the comparison.
  GetClassNameA(form->Handle(), className, sizeof className);
  EXPECT_STREQ(className, "TConfigForm");
  EXPECT_EQ(testsupport::TextOf(form->Handle()), "Quirnelの設定");
  RECT client{};
  GetClientRect(form->Handle(), &client);
  // The client area measured in the form's own font.
  EXPECT_EQ(client.right, 630);
  EXPECT_EQ(client.bottom, 575);
  const struct {
    const char* entry;
    const char* control;  // a control of the entry's page
  } pages[] = {{"全般", "chkUseTaskTray"},     {"メモリスト", "edtMemoListFontSize"},
               {"色", "lvColorTargets"},       {"外部ツール", "edtAltEditorPath"},
               {"キーボード", "tvHkCommands"}, {"エディタ", "edtEditorFontSize"},
               {"ツールバー", "tvMainToolBar"}};
  HWND tree = Ctl("TreeView1");
  std::vector<std::string> roots;
  // The tree's root entries must appear in exactly the order of the table.
  for (HTREEITEM item : TreeChildren(tree, nullptr)) roots.push_back(TreeText(tree, item));
  std::vector<std::string> entries;
  for (const auto& p : pages) entries.emplace_back(p.entry);
  EXPECT_EQ(roots, entries);
  for (const auto& p : pages) {
    SCOPED_TRACE(p.entry);
    // Each entry in turn must show its own control and hide the controls of all the other pages.
    ShowPage(p.entry);
    Pump();
    EXPECT_TRUE(IsWindowVisible(Ctl(p.control)));
    for (const auto& other : pages) {
      // Entries are told apart by address, so each one is skipped only against itself.
      if (&other != &p) {
        EXPECT_FALSE(IsWindowVisible(Ctl(other.control))) << other.control;
      }
    }
  }
}

TEST_F(ConfigDialog, CheckBoxesEnableTheirControlsWithoutChangingThem) {
  // The three settings are stored and the dialog reopened over the file, so it starts with all
  // three on.
  config->UseTaskTray = true;
  config->ShowWindow = true;
  config->PopupLink = true;
  ASSERT_TRUE(config->Save());
  Open(Settings());
  EXPECT_TRUE(Enabled("chkShowWindow"));
  // Unchecking the tray option disables the show-window box, but its working value stays true.
  Click("chkUseTaskTray");
  EXPECT_FALSE(Enabled("chkShowWindow"));
  EXPECT_TRUE(form->Working().ShowWindow);
  // PopupLink starts on, so this click turns it off and disables the pop-up's size, resize, colour
  // and cache controls, but not the auto pop-up box.
  Click("chkEdPopupLink");
  for (const char* name :
       {"edtEdPopupWidth", "udPopupWidth", "edtEdPopupHeight", "udPopupHeight", "cbEdPopupResize",
        "cbEdPopupColor", "edtEdPopupMaxCache", "udPopupMaxCache"}) {
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_TRUE(Enabled("chkEdAutoPopup"));
  Click("chkEdPopupLink");
  EXPECT_TRUE(Enabled("edtEdPopupWidth"));
}

TEST_F(ConfigDialog, UpDownValuesAreTakenAtOkWithinTheirRange) {
  // 5 lies below the wrap count's range, and OK takes 20 and writes it back into the edit. 999
  // lies within the pop-up width's range and is kept as typed.
  SetText("edtWrapCount", "5");
  SetText("edtEdPopupWidth", "999");
  Command(qx::ids::cmdCfgOk);
  EXPECT_EQ(config->WrapCount, 20);
  EXPECT_EQ(Text("edtWrapCount"), "20");
  EXPECT_EQ(config->PopupWidth, 999);
}

TEST_F(ConfigDialog, TheCategoryDelimiterTakesOnlyASingleByteCharacter) {
  SetText("edtEdCategoryDelimiter", "|");
  EXPECT_EQ(form->Working().CategoryDelimiter, "|");
  // A double-byte character fits the edit's one character, but two bytes would disable
  // categories: it is refused and the edit shows what is kept.
  SetText("edtEdCategoryDelimiter", "：");
  EXPECT_EQ(form->Working().CategoryDelimiter, "|");
  EXPECT_EQ(Text("edtEdCategoryDelimiter"), "|");
  // An empty text is accepted and clears the delimiter.
  SetText("edtEdCategoryDelimiter", "");
  EXPECT_EQ(form->Working().CategoryDelimiter, "");
}

TEST_F(ConfigDialog, BoxesTakeTypingPastTheirWidthUpToTheirLimit) {
  // Both block-comment cases type 20 characters and keep 15, the boxes' limit. The path is shorter
  // than the limit of the path boxes, so it is kept whole even though it is wider than the box.
  const std::string path = "C:\\Program Files\\Text Tools\\Editor Suite 2024\\bin\\editor.exe";
  const struct {
    const char* entry;
    const char* box;
    std::string typed, kept;
  } cases[] = {
      {"エディタ", "edtEdBlockComment1Left", "/*----+----+----+---", "/*----+----+---"},
      {"エディタ", "edtEdBlockComment2Right", "----+----+----+---*/", "----+----+----+"},
      {"外部ツール", "edtAltEditorPath", path, path},
      {"外部ツール", "edtWebBrowserPath", path, path},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    ShowTabOf(c.entry, c.box);
    HWND box = Ctl(c.box);
    RECT r{};
    GetClientRect(box, &r);
    // A real click in the middle of the box gives it the focus, so the typed keys go where a
    // user's would.
    ASSERT_TRUE(testsupport::Click(box, {r.right / 2, r.bottom / 2}));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return GetFocus() == box; }));
    ASSERT_TRUE(testsupport::TypeText(ui::ToWide(c.typed), box));
    // Waits until at least the expected number of characters has arrived, since real input is
    // handled asynchronously.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Text(c.box).size() >= c.kept.size(); }))
        << "the characters kept; the box holds " << Text(c.box);
    // Every key handled, those past the limit too (or they would type into the next box).
    ASSERT_TRUE(testsupport::WaitUntil([] { return HIWORD(GetQueueStatus(QS_KEY)) == 0; }))
        << "every key taken";
    Pump();
    EXPECT_EQ(Text(c.box), c.kept);
  }
  Command(qx::ids::cmdCfgOk);
  EXPECT_EQ(config->BlockCommenters[0].Left, "/*----+----+---");
  EXPECT_EQ(config->BlockCommenters[1].Right, "----+----+----+");
  EXPECT_EQ(config->AltEditorPath, path);
  EXPECT_EQ(config->WebBrowserPath, path);
}

// The pointer resting on a control that carries a hint shows it: a check box, a list and the
// buttons of actions with hints.
TEST_F(ConfigDialog, HintedControlsShowTheirHintsUnderThePointer) {
  const struct {
    const char* entry;
    const char* control;
    const char* hint;
  } cases[] = {
      {"キーボード", "chkUseTitleHelper",
       "タイトル入力時に上下キーを押すと、以下のカテゴリを巡回します。\r\n"
       "良く使うカテゴリを登録しておくと便利です。"},
      {"エディタ", "lvEdKwKeywordList", "上にあるものほど優先的に描画されます"},
      {"色", "Button1", "一般色設定／エディタ色設定をインポートします"},
      {"エディタ", "Button4", "一般色設定／エディタ色設定をエクスポートします"},
  };
  // The form is brought to the front so the pointer's moves reach its windows and the hints can
  // show.
  ASSERT_TRUE(testsupport::BringToFront(form->Handle()));
  // ShownHintText is told this process's id, so that only hint windows of this process count.
  const DWORD self = GetCurrentProcessId();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    ShowTabOf(c.entry, c.control);
    RECT r{};
    GetClientRect(Ctl(c.control), &r);
    ASSERT_TRUE(testsupport::MoveMouse(Ctl(c.control), {r.right / 2, r.bottom / 2}));
    std::string shown;
    EXPECT_TRUE(testsupport::WaitUntil([&] {
      shown = testsupport::ShownHintText(self);
      return !shown.empty();
    })) << "a hint shown";
    EXPECT_EQ(shown, c.hint);
    // Away on the bottom of the tree, which has no hint, it goes.
    HWND tree = Ctl("TreeView1");
    GetClientRect(tree, &r);
    // A point 4 pixels inside the tree's bottom right corner, where the tree has no hint.
    ASSERT_TRUE(testsupport::MoveMouse(tree, {r.right - 4, r.bottom - 4}));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return testsupport::ShownHintText(self).empty(); }));
  }
}

TEST_F(ConfigDialog, BrowseButtonsPutTheChosenProgramIntoTheirEdit) {
  // An empty file at the path makes the file dialog's answer name an existing program.
  folder.WriteDataFile("editor.exe", "");
  const std::string program = folder.DataFolder() + "editor.exe";
  const struct {
    int command;
    const char* edit;
    // A pointer to the member lets one loop check whichever working setting each browse button
    // writes.
    std::string qx::TConfigValues::*setting;
  } cases[] = {
      {qx::ids::cmdCfgBrowseAltEditor, "edtAltEditorPath", &qx::TConfigValues::AltEditorPath},
      {qx::ids::cmdCfgBrowseWebBrowser, "edtWebBrowserPath", &qx::TConfigValues::WebBrowserPath}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    {
      // The answerer fills in the file dialog that the command opens in this process. Its block
      // ends before the edit is checked.
      testsupport::FileDialogAnswerer answer(GetCurrentProcessId(), program);
      Command(c.command);
      EXPECT_TRUE(answer.Answered());
    }
    // The path is compared without case, as Windows file names are.
    EXPECT_EQ(qx::LowerCase(Text(c.edit)), qx::LowerCase(program));
    EXPECT_EQ(form->Working().*c.setting, Text(c.edit));
  }
}

// --- Fonts

struct TPitchReports {
  // How many fonts the enumeration reported for a face, and how many of those were fixed pitch.
  int All = 0, Fixed = 0;
};

// Called once for each font the enumeration reports, so a face with several character sets counts
// each of them. Returning 1 lets the enumeration go on.
int CALLBACK CountPitch(const LOGFONTW*, const TEXTMETRICW* metric, DWORD, LPARAM reports) {
  auto& r = *reinterpret_cast<TPitchReports*>(reports);
  ++r.All;
  // The bit set means a variable pitch.
  if (!(metric->tmPitchAndFamily & TMPF_FIXED_PITCH)) ++r.Fixed;
  return 1;
}

// Whether every report of the system for the face says fixed pitch (none: false).
bool FixedPitchFace(const std::string& face) {
  // The zeroed structure keeps the face name terminated. DEFAULT_CHARSET asks for the face in
  // every character set it has.
  LOGFONTW f{};
  f.lfCharSet = DEFAULT_CHARSET;
  const std::wstring w = ui::ToWide(face);
  // A name of LF_FACESIZE characters or more leaves no room for the terminator, so it is treated
  // as not fixed pitch.
  if (w.size() >= LF_FACESIZE) return false;
  std::copy(w.begin(), w.end(), f.lfFaceName);
  TPitchReports reports;
  // A memory DC compatible with the screen is enough for enumeration and is released right after.
  HDC dc = CreateCompatibleDC(nullptr);
  EnumFontFamiliesExW(dc, &f, &CountPitch, reinterpret_cast<LPARAM>(&reports), 0);
  DeleteDC(dc);
  return reports.All > 0 && reports.Fixed == reports.All;
}

TEST_F(ConfigDialog, TheFontListsAreSortedUniqueWithoutVerticalFacesTheEditorsFixedPitchOnly) {
  // The memo list offers every face and the editor only fixed-pitch faces.
  const std::vector<std::string> all = ComboItems(Ctl("MemoListFont"));
  const std::vector<std::string> fixed = ComboItems(Ctl("cbEditorFont"));
  ASSERT_FALSE(fixed.empty());
  ASSERT_GT(all.size(), fixed.size()) << "proportional faces are listed for the memo list";
  for (const auto* list : {&all, &fixed}) {
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string& face = (*list)[i];
      SCOPED_TRACE(face);
      EXPECT_FALSE(face.empty());
      // Faces whose names start with '@' are the vertical variants that must not be listed.
      EXPECT_NE(face.front(), '@');
      // Sorted ignoring case, each face once.
      if (i > 0) {
        // A strict comparison with the previous face checks both the order and that no face
        // repeats.
        EXPECT_LT(qx::AnsiCompareText((*list)[i - 1], face), 0);
      }
    }
  }
  for (const std::string& face : fixed) {
    SCOPED_TRACE(face);
    EXPECT_TRUE(FixedPitchFace(face));
    // Each editor face must also be offered for the memo list.
    EXPECT_NE(std::find(all.begin(), all.end(), face), all.end());
  }
  EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                          [](const std::string& face) { return !FixedPitchFace(face); }));
}

TEST_F(ConfigDialog, AFaceTheListLacksBecomesItsFirstFaceWhichOkStores) {
  const std::vector<std::string> all = ComboItems(Ctl("MemoListFont"));
  const std::vector<std::string> fixed = ComboItems(Ctl("cbEditorFont"));
  ASSERT_FALSE(fixed.empty());
  // A proportional face is not listed for the editor.
  const auto proportional = std::find_if(all.begin(), all.end(), [&](const std::string& face) {
    return std::find(fixed.begin(), fixed.end(), face) == fixed.end();
  });
  ASSERT_NE(proportional, all.end());
  // A listed face named in another case is that face.
  const std::string listed = fixed.back();
  // Neither stored face is in its list: the memo list's face does not exist and the editor's is
  // proportional. Both combos must select their first entry, and the working copy must take that
  // face.
  Open("[MemoList]\r\nFontName=No Such Face\r\n[Editor]\r\nFontName=" + *proportional + "\r\n");
  EXPECT_EQ(ComboIndex("MemoListFont"), 0);
  EXPECT_EQ(ComboIndex("cbEditorFont"), 0);
  EXPECT_EQ(form->Working().FontName, all.front());
  EXPECT_EQ(form->Working().EditorFontName, fixed.front());
  EXPECT_EQ(config->FontName, "No Such Face") << "the program's settings wait for OK";
  Command(qx::ids::cmdCfgOk);
  EXPECT_EQ(config->FontName, all.front());
  EXPECT_EQ(config->EditorFontName, fixed.front());

  // The stored face differs from a listed one only in case. The combo shows the list's spelling
  // and the working copy takes it.
  Open("[Editor]\r\nFontName=" + qx::LowerCase(listed) + "\r\n");
  EXPECT_EQ(Text("cbEditorFont"), listed);
  EXPECT_EQ(form->Working().EditorFontName, listed);
  // A face chosen from the list is taken at once.
  Choose("cbEditorFont", 0);
  EXPECT_EQ(form->Working().EditorFontName, fixed.front());
  Command(qx::ids::cmdCfgCancel);
  // After Cancel the program's setting keeps the lower-case spelling it was loaded with.
  EXPECT_EQ(config->EditorFontName, qx::LowerCase(listed));
}

// The faces the defaults name are listed, so that a change elsewhere and OK write the settings
// back with both faces as they were.
TEST_F(ConfigDialog, TheDefaultFacesAreShownAndOkAfterAnotherChangeKeepsThem) {
  // The defaults' faces must be in the lists; otherwise the first listed face would take their
  // place and OK would write it.
  EXPECT_EQ(Text("MemoListFont"), "ＭＳ Ｐゴシック");
  EXPECT_EQ(Text("cbEditorFont"), "ＭＳ ゴシック");
  const bool summary = config->ShowSummary;
  Click("chkShowSummary");
  Command(qx::ids::cmdCfgOk);
  ASSERT_EQ(form->ModalResult(), ui::TModalResult::mrOk);
  ASSERT_TRUE(config->Save());
  // The file is reloaded into a fresh config, so the check covers what OK and Save actually wrote.
  qx::TConfig written(settingsPath);
  written.Load();
  EXPECT_NE(written.ShowSummary, summary);
  EXPECT_EQ(written.FontName, "ＭＳ Ｐゴシック");
  EXPECT_EQ(written.EditorFontName, "ＭＳ ゴシック");
}

// --- Hot keys

TEST_F(ConfigDialog, HotKeyCombosShowTheStoredKeyOrNothing) {
  // Indexes match the combos' items: modifiers in the order Shift+Ctrl, Shift+Alt, Ctrl+Alt, and
  // keys with the none entry at 0 followed by letters from A at 1, so M is 13. A key the list
  // lacks, such as 5, leaves its combo at -1, and so does Alt alone among the modifiers.
  const struct {
    const char* stored;
    int mod, key;  // -1: nothing selected
  } cases[] = {
      {"Ctrl+Alt+M", 2, 13},
      {"Shift+Ctrl+A", 0, 1},
      {"", -1, 0},  // "なし"
      // Hand-edited keys the combos do not have select nothing, rather than some other entry.
      {"Ctrl+Alt+F1", -1, -1},
      {"Ctrl+Alt+Del", -1, -1},
      {"Ctrl+Alt+5", 2, -1},
      {"Alt+M", -1, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each case opens a fresh dialog over a file that holds only that hot key.
    Open(std::string("[HotKeys]\r\nOpenTray=") + c.stored + "\r\n");
    EXPECT_EQ(ComboIndex("cbHkOpenTrayMod"), c.mod);
    EXPECT_EQ(ComboIndex("cbHkOpenTrayKey"), c.key);
    // Untouched, OK keeps the key as it was.
    Command(qx::ids::cmdCfgOk);
    // TextToShortCut turns each stored text into the value the untouched OK must keep, the empty
    // text included.
    EXPECT_EQ(config->OpenTray, qx::TextToShortCut(c.stored));
  }
}

TEST_F(ConfigDialog, AHotKeyTheCombosCannotShowIsKeptWhileOneOfThemSelectsNothing) {
  const struct {
    const char* stored;
    const char* combo;  // the one the user changes
    int index;
  } cases[] = {{"Ctrl+Alt+F1", "cbHkOpenTrayMod", 0},  // key: nothing
               {"Alt+M", "cbHkOpenTrayKey", 14}};      // modifiers: nothing
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Open(std::string("[HotKeys]\r\nOpenTray=") + c.stored + "\r\n");
    Choose(c.combo, c.index);
    EXPECT_EQ(form->Working().OpenTray, qx::TextToShortCut(c.stored));
  }
}

TEST_F(ConfigDialog, HotKeyCombosStoreTheChosenKey) {
  // Ctrl+Alt at modifier index 2 and M at key index 13 make Ctrl+Alt+M.
  Choose("cbHkTrayMenuMod", 2);
  Choose("cbHkTrayMenuKey", 13);
  EXPECT_EQ(form->Working().TrayMenu, qx::TextToShortCut("Ctrl+Alt+M"));
  Choose("cbHkTrayMenuKey", 0);  // "なし"
  EXPECT_EQ(form->Working().TrayMenu, 0);
  EXPECT_EQ(ComboItems(Ctl("cbHkTrayMenuMod")),
            (std::vector<std::string>{"Shift+Ctrl", "Shift+Alt", "Ctrl+Alt"}));
  // 27 entries: the none entry and the keys from index 1.
  EXPECT_EQ(ComboItems(Ctl("cbHkTrayMenuKey")).size(), 27u);
}

// --- Colours

TEST_F(ConfigDialog, GeneralColoursEnableWhatTheTargetAllowsAndStylesGoToTheColumn) {
  HWND list = Ctl("lvColorTargets");
  // Twenty general colour targets, with the first one selected when the page opens.
  EXPECT_EQ(ListViewItems(list).size(), 20u);
  EXPECT_EQ(ListViewSelected(list), 0);
  SelectListViewRow(list, 3);  // "メモ一覧: 奇数行 - タイトル"
  Pump();
  const bool bold = form->Working().Colors[0].Bold;
  Click("chkColorBold");
  // The memo list keeps one style per column: the even rows' title row takes it.
  EXPECT_EQ(form->Working().Colors[0].Bold, !bold);
  EXPECT_EQ(form->Working().Colors[3].Bold, config->Colors[3].Bold);
  const struct {
    int row;
    bool foreground, background, styles;
  } cases[] = {{0, true, true, true},   {1, true, false, true},  {13, false, true, false},
               {14, true, false, true}, {16, true, true, false}, {19, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    SelectListViewRow(list, c.row);
    Pump();
    EXPECT_EQ(Enabled("btnFwColor"), c.foreground);
    EXPECT_EQ(Enabled("btnFwColorDefault"), c.foreground);
    EXPECT_EQ(Enabled("btnBgColor"), c.background);
    EXPECT_EQ(Enabled("btnBgColorDefault"), c.background);
    EXPECT_EQ(Enabled("chkColorItalic"), c.styles);
  }
  // The preview shows the target's background.
  ShowPage("色");
  SelectListViewRow(list, 16);  // "ファイル一覧: 選択"
  Pump();
  const qx::TBitmap shot = testsupport::CaptureClient(Ctl("ColorBg"));
  // Wider than 8 pixels, so the sample 4 pixels in from the right edge lies inside the preview.
  ASSERT_GT(shot.Width(), 8);
  EXPECT_EQ(static_cast<COLORREF>(shot.Pixel(shot.Width() - 4, 3)),
            ui::ColorToRGB(form->Working().Colors[16].BgColor));
  // "デフォルト" stores the default colour as it is now.
  Command(qx::ids::cmdCfgListBgDefault);
  EXPECT_EQ(form->Working().Colors[16].BgColor, qx::DefaultGeneralColor(16, true));
  EXPECT_EQ(
      static_cast<COLORREF>(testsupport::CaptureClient(Ctl("ColorBg")).Pixel(shot.Width() - 4, 3)),
      ui::ColorToRGB(qx::DefaultGeneralColor(16, true)));
  // Taking the selection away selects the focused row again: one target is always chosen.
  LVITEMW none{};
  // State 0 with the selection bit masked, sent for index -1, clears the selection of every row.
  none.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  Pump();
  EXPECT_EQ(ListViewSelected(list), 16);
}

// By mouse, as a person chooses: a click on a target row chooses it, a click on a style box
// stores the style of that target, and a click below the rows leaves a target chosen.
TEST_F(ConfigDialog, ColourTargetsAndStyleBoxesTakeClicks) {
  const struct {
    const char* entry;
    const char* list;
    int row;
    const char* box;
    // Reads the style the box should toggle for that case's target from a config.
    std::function<bool(const qx::TConfig&)> style;
  } cases[] = {
      {"色", "lvColorTargets", 12, "chkColorBold",
       [](const qx::TConfig& c) { return c.Colors[12].Bold; }},
      {"エディタ", "lvEditorTargets", 9, "chkEdUnderlines",
       [](const qx::TConfig& c) { return c.EditorColors[9].Underline; }},
  };
  ASSERT_TRUE(testsupport::BringToFront(form->Handle()));
  // Clicks the middle of a rectangle given in the window's client coordinates.
  auto clickCentre = [](HWND window, const RECT& r) {
    return testsupport::Click(window, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    ShowTabOf(c.entry, c.list);
    HWND list = Ctl(c.list);
    RECT row{};
    // The row's rectangle in the list's client coordinates, so its centre can be clicked.
    ASSERT_TRUE(testsupport::ListViewItemRect(list, c.row, row));
    ASSERT_TRUE(clickCentre(list, row));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ListViewSelected(list) == c.row; }));
    const bool before = c.style(form->Working());
    RECT box{};
    GetClientRect(Ctl(c.box), &box);
    ASSERT_TRUE(clickCentre(Ctl(c.box), box));
    // Real clicks are handled asynchronously, so the toggled style is waited for.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return c.style(form->Working()) != before; }));
    EXPECT_EQ(Checked(c.box), !before);
    // Below the last row nothing is hit: the target stays chosen.
    RECT last{}, client{};
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    ASSERT_TRUE(testsupport::ListViewItemRect(list, count - 1, last));
    GetClientRect(list, &client);
    // At least 4 pixels of empty list must lie below the last row, so the click between the row
    // and the client bottom hits no row.
    ASSERT_LT(last.bottom + 4, client.bottom);
    ASSERT_TRUE(testsupport::Click(list, {client.right / 2, (last.bottom + client.bottom) / 2}));
    Pump();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return ListViewSelected(list) == c.row; }));
  }
}

TEST_F(ConfigDialog, EditorColourPreviewShowsCaretAndHitBar) {
  ShowTabOf("エディタ", "lvEditorTargets");
  HWND list = Ctl("lvEditorTargets");
  // Nineteen editor colour targets, with the caret at row 8.
  EXPECT_EQ(ListViewItems(list).size(), 19u);
  EXPECT_EQ(ListViewText(list, 8), "キャレット");
  // The list gets the focus first, yet after the caret row is chosen the preview must own this
  // thread's caret.
  SetFocus(list);
  SelectListViewRow(list, 8);
  Pump();
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetCurrentThreadId(), &info);
  EXPECT_EQ(info.hwndCaret, Ctl("EditorPrev"));
  EXPECT_FALSE(Enabled("btnEditorBgColor"));
  EXPECT_FALSE(IsWindowVisible(Ctl("EditorPrevHit")));
  // Only the search hit row shows the bar under the preview's text; the marks row hides it again.
  SelectListViewRow(list, 7);  // the search hit: a bar under the text
  Pump();
  EXPECT_TRUE(IsWindowVisible(Ctl("EditorPrevHit")));
  EXPECT_FALSE(Enabled("btnEditorFwColor"));
  EXPECT_TRUE(Checked("chkEdBkTransparent"));
  SelectListViewRow(list, 4);  // marks
  Pump();
  EXPECT_FALSE(IsWindowVisible(Ctl("EditorPrevHit")));
  EXPECT_FALSE(Enabled("btnEditorBgColor"));
  EXPECT_TRUE(Checked("chkEdBkTransparent"));
  SelectListViewRow(list, 9);  // the first keyword class
  Pump();
  const bool underline = form->Working().EditorColors[9].Underline;
  Click("chkEdUnderlines");
  EXPECT_EQ(form->Working().EditorColors[9].Underline, !underline);
}

TEST_F(ConfigDialog, ExportedColoursImportBackAndCancelStillDropsTheImport) {
  ShowPage("色");
  const bool bold = form->Working().Colors[0].Bold;
  const bool underline = form->Working().EditorColors[9].Underline;
  Click("chkColorBold");  // row 0 is selected
  // The editor style is set straight in the working copy, with no control, so the export writes
  // both colour sets with a change.
  form->Working().EditorColors[9].Underline = !underline;
  {
    testsupport::FileDialogAnswerer answer(GetCurrentProcessId(), folder.DataFolder() + "colours");
    Command(qx::ids::cmdCfgExportColors);
    EXPECT_TRUE(answer.Answered());
  }
  // The default extension went onto the typed name.
  ASSERT_TRUE(folder.ReadDataFile("colours.ini").has_value());
  // Both changes are undone before the import, so only the file can bring them back.
  Click("chkColorBold");
  form->Working().EditorColors[9].Underline = underline;
  {
    testsupport::FileDialogAnswerer answer(GetCurrentProcessId(),
                                           folder.DataFolder() + "colours.ini");
    Command(qx::ids::cmdCfgImportColors);
    EXPECT_TRUE(answer.Answered());
  }
  EXPECT_EQ(form->Working().Colors[0].Bold, !bold);
  // The check box must reflect the imported value, not just the working copy.
  EXPECT_TRUE(Checked("chkColorBold") != bold) << "the page shows what was imported";
  EXPECT_EQ(form->Working().EditorColors[9].Underline, !underline);
  Command(qx::ids::cmdCfgCancel);
  // Cancel leaves the program's colours as they were before both the changes and the import.
  EXPECT_EQ(config->Colors[0].Bold, bold);
  EXPECT_EQ(config->EditorColors[9].Underline, underline);
}

// --- Options the program takes at its next start

// The texts of the dialog's labels that name control (their mnemonic focuses it).
std::string LabelsOf(HWND root, HWND control) {
  // Walks every window below root, root included, depth first. Each TLabel whose focus control has
  // the given handle contributes its caption, concatenated in the order found.
  std::string texts;
  std::vector<HWND> windows{root};
  while (!windows.empty()) {
    HWND h = windows.back();
    windows.pop_back();
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) windows.push_back(c);
    auto* label = dynamic_cast<ui::TLabel*>(ui::TWinControl::FromHandle(h));
    if (label && label->FocusControl() && label->FocusControl()->Handle() == control)
      texts += label->Caption();
  }
  return texts;
}

TEST_F(ConfigDialog, OptionsTakenOnlyAtTheNextStartAreMarkedAndTheirPagesSayWhatTheMarkMeans) {
  // The memo list is made with its font once; the pop-up keeps its cache from its first
  // showing; the icon in the notification area comes at the start. The tray hot keys are
  // registered again when OK is applied.
  const std::set<std::string> restart = {"chkUseTaskTray", "MemoListFont", "edtMemoListFontSize",
                                         "edtMemoListLineHeight", "edtEdPopupMaxCache"};
  // Bindings of kind Lines, and those whose caption is "～", are left out of the check for the
  // mark.
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) {
    if (b.Kind == TBindingKind::Lines || std::string_view(b.Caption) == "～") continue;
    SCOPED_TRACE(b.Control);
    std::string shown;
    switch (b.Kind) {
      // Check boxes and radio buttons carry their caption themselves; other controls are named by
      // a label. A hot key's label names its modifier combo.
      case TBindingKind::Check:
      case TBindingKind::Radio:
        shown = Text(b.Control);
        break;
      case TBindingKind::HotKey:
        shown = LabelsOf(form->Handle(), Ctl(std::string(b.Control) + "Mod"));
        break;
      default:
        shown = LabelsOf(form->Handle(), Ctl(b.Control));
        break;
    }
    ASSERT_FALSE(shown.empty());
    // The mark "(*" must be in the shown text exactly when the control is in the restart set.
    EXPECT_EQ(shown.find("(*") != std::string::npos, restart.count(b.Control) == 1) << shown;
  }
  // A page whose captions carry the bare mark says what it means.
  for (const char* control : {"edtMemoListFontSize", "edtEdPopupMaxCache"}) {
    SCOPED_TRACE(control);
    // The note is looked for among the direct children of each marked control's parent window, and
    // must appear there exactly once.
    HWND page = GetParent(Ctl(control));
    int notes = 0;
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      notes += testsupport::TextOf(c) == qx::kRestartNote;
    EXPECT_EQ(notes, 1);
  }
}

// --- Texts that fit

TEST_F(ConfigDialog, EveryTextShowsWholeAndInsideItsPageAtTwoFontSizes) {
  // The dialog is reopened at each size, since its font is set before its windows are made.
  for (int points : {9, 12}) {
    SCOPED_TRACE(points);
    Open("", points);
    // The key page with its reports filled: the longest key there is, then a key that two
    // commands hold.
    ShowPage("キーボード");
    HWND tree = Ctl("tvHkCommands");
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(FindTreeNode(tree, "エディタ", "日付")));
    // All three modifiers on, then PgDn, make the longest key text, and its fit is checked.
    for (const char* box : {"chkHkCtrl", "chkHkShift", "chkHkAlt"}) Click(box);
    // The key list is assumed to be in kAssignableKeys order, so a key's position there is its
    // list index.
    const int pageDown =
        static_cast<int>(std::find(qx::kAssignableKeys.begin(), qx::kAssignableKeys.end(),
                                   std::string_view("PgDn")) -
                         qx::kAssignableKeys.begin());
    ChooseListBox("lbHkKey", pageDown);
    Pump();
    EXPECT_EQ(Text("lblNewKey"), "Ctrl+Shift+Alt+PgDn");
    EXPECT_EQ(testsupport::Lines(testsupport::TextFitFaults(form->Handle())), "");
    // Turning Shift and Alt off leaves Ctrl, and with Tab the key is held by several commands,
    // which fills the conflict report with at least three line breaks.
    Click("chkHkShift");
    Click("chkHkAlt");
    ChooseListBox("lbHkKey",
                  static_cast<int>(std::find(qx::kAssignableKeys.begin(), qx::kAssignableKeys.end(),
                                             std::string_view("Tab")) -
                                   qx::kAssignableKeys.begin()));
    Pump();
    const std::string conflicts = Text("lblConflicts");
    EXPECT_GE(std::count(conflicts.begin(), conflicts.end(), '\n'), 3) << conflicts;
    EXPECT_EQ(testsupport::Lines(testsupport::TextFitFaults(form->Handle())), "");
    // The colour targets, each list on its page.
    for (const auto& [entry, list] :
         {std::pair{"色", "lvColorTargets"}, std::pair{"エディタ", "lvEditorTargets"}}) {
      ShowTabOf(entry, list);
      // The caption of every target row must fit its list, at both font sizes.
      EXPECT_EQ(testsupport::Lines(testsupport::ListCaptionFaults(Ctl(list))), "");
    }
  }
}

// --- Key assignment

TEST_F(ConfigDialog, KeyAssignmentReportsConflictsAndStoresKeys) {
  // A stored text that is no shortcut (hand-edited) holds no key either.
  Open("[HotKeys]\r\nactExit=NoSuchKey\r\n");
  ShowPage("キーボード");
  HWND tree = Ctl("tvHkCommands");
  std::vector<std::string> roots;
  for (HTREEITEM item : TreeChildren(tree, nullptr)) roots.push_back(TreeText(tree, item));
  EXPECT_EQ(roots, (std::vector<std::string>{"ファイル", "編集", "表示", "ツール", "ヘルプ", "検索",
                                             "エディタ", "その他"}));
  // The report with nothing selected.
  EXPECT_EQ(Text("lblConflicts"), "ショートカットの衝突:\r\nなし");
  // A category takes no keys.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(FindTreeNode(tree, "ファイル")));
  // A category selected with a key chosen must leave the add button disabled.
  ChooseListBox("lbHkKey", 0);
  Pump();
  EXPECT_FALSE(Enabled("hkAdd"));
  // "新規ファイル" is active everywhere: "新規メモ" holds Ctrl+N everywhere too.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(FindTreeNode(tree, "ファイル", "新規ファイル")));
  Pump();
  EXPECT_EQ(ListBoxItems(Ctl("lbHkShortCuts")), std::vector<std::string>{});
  // Index -1 clears the key choice, so only the Ctrl modifier is shown.
  ChooseListBox("lbHkKey", -1);
  Click("chkHkCtrl");
  // Modifiers without a key are no shortcut: nobody holds them.
  EXPECT_EQ(Text("lblNewKey"), "Ctrl");
  EXPECT_EQ(Text("lblConflicts"), "ショートカットの衝突(○割当可／×割当不可):\r\n○なし");
  const int n = static_cast<int>(
      std::find(qx::kAssignableKeys.begin(), qx::kAssignableKeys.end(), std::string_view("N")) -
      qx::kAssignableKeys.begin());
  ChooseListBox("lbHkKey", n);
  Pump();
  EXPECT_EQ(Text("lblNewKey"), "Ctrl+N");
  EXPECT_EQ(Text("lblConflicts"),
            "ショートカットの衝突(○割当可／×割当不可):\r\n×編集: 新規メモ\r\n");
  EXPECT_TRUE(Enabled("hkAdd"));
  // Ctrl+N is added, then Shift is turned on and Ctrl+Shift+N is added as a second key.
  Command(qx::ids::cmdCfgHkAdd);
  Click("chkHkShift");
  Command(qx::ids::cmdCfgHkAdd);
  // Several keys for one action are stored joined by "|".
  EXPECT_EQ(form->Working().HotKeys.GetValue("actNewFile"), "Ctrl+N|Ctrl+Shift+N");
  EXPECT_EQ(ListBoxItems(Ctl("lbHkShortCuts")),
            (std::vector<std::string>{"Ctrl+N", "Ctrl+Shift+N"}));
  // Row 0 is chosen before each delete, because after the first delete the other key moves up to
  // row 0.
  ChooseListBox("lbHkShortCuts", 0);
  Pump();
  Command(qx::ids::cmdCfgHkDelete);
  ChooseListBox("lbHkShortCuts", 0);
  Pump();
  Command(qx::ids::cmdCfgHkDelete);
  EXPECT_EQ(form->Working().HotKeys.GetValue("actNewFile"), "");
  // Deleting in the dialog leaves the program's keys untouched until OK.
  EXPECT_EQ(config->HotKeys.GetValue("actNewFile"), "");
  Command(qx::ids::cmdCfgOk);
  EXPECT_EQ(config->HotKeys.GetValue("actNewFile"), "");
}

// --- List editors

TEST_F(ConfigDialog, MemoIconRowsMoveAndTakeImagesOnlyWhileIconsAreDrawn) {
  Open(
      "[MemoList]\r\nDrawMemoIcons=0\r\nMemoIconKey0=仕事\r\nMemoIconIndex0=1\r\n"
      "MemoIconKey1=家\r\nMemoIconIndex1=2\r\n");
  HWND list = Ctl("lvMemoIconList");
  // Ten rows, whatever number of icons the file holds.
  EXPECT_EQ(ListViewItems(list).size(), 10u);
  EXPECT_EQ(ListViewText(list, 0), "仕事");
  EXPECT_FALSE(Enabled("lvMemoIconList"));
  EXPECT_FALSE(Enabled("cbIconImageList"));
  // While icons are not drawn the rows cannot move, so the down command changes nothing.
  Command(qx::ids::cmdCfgDownMemoIcon);
  EXPECT_EQ(ListViewText(list, 0), "仕事");
  Click("chkDrawMemoIcons");
  EXPECT_TRUE(Enabled("lvMemoIconList"));
  EXPECT_GT(ComboItems(Ctl("cbIconImageList")).size(), 3u);
  EXPECT_EQ(ComboItems(Ctl("cbIconImageList")).at(3), "アイコン3");
  // The image combo shows the image of the selected row 0, which is 1 in the file.
  EXPECT_EQ(ComboIndex("cbIconImageList"), 1);  // row 0's image
  // The down command swaps rows 0 and 1 and moves the selection with the row, so the image chosen
  // next belongs to the row that was moved.
  Command(qx::ids::cmdCfgDownMemoIcon);
  EXPECT_EQ(ListViewItems(list).at(0), "家");
  EXPECT_EQ(ListViewItems(list).at(1), "仕事");
  EXPECT_EQ(ListViewSelected(list), 1);
  Choose("cbIconImageList", 3);
  // The rows are drawn by the dialog: the selected one in the highlight colours while the list
  // has the focus, the others in the window's.
  ShowTabOf("メモリスト", "lvMemoIconList");
  SetFocus(list);
  Pump();
  const auto rowPixel = [&](int row) {
    RECT r{};
    // LVM_GETITEMRECT reads which rectangle to return from left, here the whole row.
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    const qx::TBitmap shot = testsupport::CaptureClient(list);
    // The sample is 3 pixels in from the row's right end, at its middle height.
    return static_cast<COLORREF>(shot.Pixel(r.right - 3, (r.top + r.bottom) / 2));
  };
  EXPECT_EQ(rowPixel(1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(rowPixel(2), GetSysColor(COLOR_WINDOW));
  // Without the focus the selected row keeps a colour of its own (the inactive border's).
  SetFocus(Ctl("chkDrawMemoIcons"));
  Pump();
  EXPECT_EQ(rowPixel(1), GetSysColor(COLOR_INACTIVEBORDER));
  Command(qx::ids::cmdCfgOk);
  EXPECT_EQ(config->MemoIcons[0].Key, "家");
  EXPECT_EQ(config->MemoIcons[1].Key, "仕事");
  // Row 1's image is the 3 chosen after the move; the other row keeps the 2 it was loaded with.
  EXPECT_EQ(config->MemoIcons[1].Index, 3);
  EXPECT_EQ(config->MemoIcons[0].Index, 2);
}

TEST_F(ConfigDialog, KeywordCommandsDoNothingWithoutAKeyword) {
  ShowTabOf("エディタ", "lvEdKwKeywordList");
  ASSERT_EQ(form->Working().Keywords.Count(), 0);
  // Each list command must return without effect when there is no keyword to act on.
  for (int id : {qx::ids::cmdCfgDeleteKeyword, qx::ids::cmdCfgEditKeyword, qx::ids::cmdCfgUpKeyword,
                 qx::ids::cmdCfgDownKeyword}) {
    Command(id);
  }
  for (const char* box :
       {"chkEdKwWordOnly", "chkEdKwStrongLine", "chkEdKwCaseSensitive", "chkEdKwRegExpr"}) {
    Click(box);
  }
  // The same for the keyword options and colour, which have no keyword to store into.
  Choose("cbEdKwColor", 4);
  Pump();
  EXPECT_EQ(form->Working().Keywords.Count(), 0);
  EXPECT_EQ(ListViewItems(Ctl("lvEdKwKeywordList")).size(), 0u);
}

// Four keywords with strong keywords on.
const char* const kFourKeywords =
    "[EditorKeywords]\r\nStrongKeywords=1\r\nKeyword0=alpha\r\nKeyword1=beta\r\n"
    "Keyword2=gamma\r\nKeyword3=delta\r\n";

TEST_F(ConfigDialog, KeywordColoursAreDrawnOnTheGroundOfTheirRowsOrOfNormalTextWhenTransparent) {
  Open(kFourKeywords);
  // The working copy is changed directly before the keyword page is shown, so the colour combo is
  // drawn with these grounds.
  qx::TConfig& c = form->Working();
  // A keyword colour's row is kFirstKeywordColorRow plus its index; index 4 has an opaque ground
  // of its own and index 5 a transparent one. Row 0's ground is normal text's.
  c.EditorColors[0].BgColor = qx::RGBToColor(0x10, 0x70, 0x30);
  c.EditorColors[qx::kFirstKeywordColorRow + 4].BgColor = qx::RGBToColor(0x80, 0x20, 0x50);
  c.EditorColors[qx::kFirstKeywordColorRow + 4].Transparent = false;
  c.EditorColors[qx::kFirstKeywordColorRow + 5].BgColor = qx::RGBToColor(0x90, 0x90, 0x10);
  c.EditorColors[qx::kFirstKeywordColorRow + 5].Transparent = true;
  ShowTabOf("エディタ", "cbEdKwColor");
  SelectListViewRow(Ctl("lvEdKwKeywordList"), 0);
  Pump();
  // The chosen entry as the closed list shows it: its left end is ground, the text centred.
  const auto ground = [&] {
    RedrawWindow(Ctl("cbEdKwColor"), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const qx::TBitmap shot = testsupport::CaptureClient(Ctl("cbEdKwColor"));
    return static_cast<COLORREF>(shot.Pixel(6, shot.Height() / 2));
  };
  Choose("cbEdKwColor", 4);
  Pump();
  EXPECT_EQ(c.Keywords[0].Color, 4);
  // Colour 4 is drawn on its own ground; colour 5, being transparent, on normal text's.
  EXPECT_EQ(ground(), qx::RGBToColor(0x80, 0x20, 0x50));
  Choose("cbEdKwColor", 5);
  Pump();
  EXPECT_EQ(ground(), qx::RGBToColor(0x10, 0x70, 0x30));
}

TEST_F(ConfigDialog, AKeywordAddedAtTheSelectedRowIsEditedAndAnEmptyWordKeepsThePrevious) {
  Open(kFourKeywords);
  ShowTabOf("エディタ", "lvEdKwKeywordList");
  HWND list = Ctl("lvEdKwKeywordList");
  ASSERT_EQ(ListViewItems(list), (std::vector<std::string>{"alpha", "beta", "gamma", "delta"}));
  SelectListViewRow(list, 3);
  Pump();
  SetFocus(list);
  // Row 3 is selected and the list has the focus, so the new keyword goes in at row 3 and its
  // caption edit opens.
  Command(qx::ids::cmdCfgAddKeyword);
  Pump();
  EXPECT_EQ(ListViewItems(list).at(3), "新規強調キーワード");
  HWND edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr) << "the new keyword's caption is not being edited";
  // An empty caption would save an empty word, and the next start would read no keyword
  // after it: the word stays.
  SetWindowTextW(edit, L"");
  testsupport::Key(VK_RETURN, testsupport::kNone, form->Handle());
  Pump();
  EXPECT_EQ(form->Working().Keywords[3].Word, "新規強調キーワード");
  EXPECT_EQ(ListViewText(list, 3), "新規強調キーワード");
  // Edited through the command, the caption does take a non-empty word.
  Command(qx::ids::cmdCfgEditKeyword);
  Pump();
  edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, L"epsilon");
  testsupport::Key(VK_RETURN, testsupport::kNone, form->Handle());
  Pump();
  EXPECT_EQ(form->Working().Keywords[3].Word, "epsilon");
  EXPECT_EQ(form->Working().Keywords.Count(), 5);
  Command(qx::ids::cmdCfgOk);
  // Inserting at row 3 moved delta to 4.
  EXPECT_EQ(config->Keywords[4].Word, "delta");
}

TEST_F(ConfigDialog, F2EditsACaptionOnlyInTheListThatHasTheFocus) {
  Open(std::string(kFourKeywords) + "[MemoList]\r\nDrawMemoIcons=1\r\nMemoIconKey0=仕事\r\n");
  const auto editing = [&](const char* list) {
    return SendMessageW(Ctl(list), LVM_GETEDITCONTROL, 0, 0) != 0;
  };
  for (const auto& [page, list] :
       {std::pair{"メモリスト", "lvMemoIconList"}, std::pair{"エディタ", "lvEdKwKeywordList"}}) {
    SCOPED_TRACE(list);
    ShowTabOf(page, list);
    SelectListViewRow(Ctl(list), 0);
    // Elsewhere on the page F2 edits nothing.
    SetFocus(Ctl(std::string(list) == "lvMemoIconList" ? "chkDrawMemoIcons" : "chkEdKwEnabled"));
    Pump();
    ASSERT_TRUE(testsupport::Key(VK_F2, testsupport::kNone, form->Handle()));
    Pump();
    EXPECT_FALSE(editing("lvMemoIconList"));
    EXPECT_FALSE(editing("lvEdKwKeywordList"));
    SetFocus(Ctl(list));
    Pump();
    ASSERT_TRUE(testsupport::Key(VK_F2, testsupport::kNone, form->Handle()));
    // The wait allows up to 2000 ms for the caption edit to open.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return editing(list); }, 2000));
    testsupport::Key(VK_ESCAPE, testsupport::kNone, form->Handle());
    Pump();
    EXPECT_FALSE(editing(list));
  }
}

TEST_F(ConfigDialog, EscEndsACaptionEditOnlyInEveryEditableList) {
  Open(std::string(kFourKeywords) + "[MemoList]\r\nDrawMemoIcons=1\r\nMemoIconKey0=仕事\r\n");
  const struct {
    const char* page;
    const char* list;
    int editCommand;
    const char* caption;
  } lists[] = {{"メモリスト", "lvMemoIconList", qx::ids::cmdCfgRenameMemoIcon, "仕事"},
               {"エディタ", "lvEdKwKeywordList", qx::ids::cmdCfgEditKeyword, "alpha"}};
  // Changed before the edits, so the end can show that neither Esc nor the Cancel command in an
  // edit dropped it.
  Click("chkShowSummary");  // a change the dialog must keep
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list);
    ShowTabOf(l.page, l.list);
    HWND list = Ctl(l.list);
    SelectListViewRow(list, 0);
    SetFocus(list);
    Pump();
    Command(l.editCommand);
    Pump();
    HWND edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, L"changed");
    // The text typed into the edit must be thrown away, and the dialog must stay open with no
    // result.
    testsupport::Key(VK_ESCAPE, testsupport::kNone, form->Handle());
    Pump();
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(ListViewText(list, 0), l.caption);
    EXPECT_EQ(form->ModalResult(), ui::TModalResult::mrNone);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    // The Cancel button's command (what Esc presses where the edit does not take it) ends the
    // edit the same way.
    Command(l.editCommand);
    Pump();
    ASSERT_NE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    // While a caption is being edited, Cancel ends only the edit and leaves the dialog's result at
    // none.
    Command(qx::ids::cmdCfgCancel);
    Pump();
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(ListViewText(list, 0), l.caption);
    EXPECT_EQ(form->ModalResult(), ui::TModalResult::mrNone);
  }
  // The working copy still holds the change made before the edits.
  EXPECT_NE(form->Working().ShowSummary, config->ShowSummary);
  // Without an edit Esc is Cancel.
  testsupport::Key(VK_ESCAPE, testsupport::kNone, form->Handle());
  Pump();
  EXPECT_EQ(form->ModalResult(), ui::TModalResult::mrCancel);
}

TEST_F(ConfigDialog, ToolBarButtonsAddMoveAndDeleteKeepingUnknownNames) {
  Open(
      "[ToolBar]\r\nNumMainToolBarButtons=3\r\nMainToolBar-Button1=actNewMemo\r\n"
      "MainToolBar-Button2=actRemovedPlugin\r\nMainToolBar-Button3=actExit\r\n");
  ShowPage("ツールバー");
  HWND list = Ctl("lvMainToolBar");
  // The list shows the unknown action name like a separator; the name itself is still saved.
  EXPECT_EQ(ListViewItems(list),
            (std::vector<std::string>{"新規メモ", "----------", "Quirnelの終了"}));
  HWND tree = Ctl("tvMainToolBar");
  std::vector<std::string> roots;
  for (HTREEITEM item : TreeChildren(tree, nullptr)) roots.push_back(TreeText(tree, item));
  EXPECT_EQ(std::count(roots.begin(), roots.end(), "エディタ"), 0);
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(FindTreeNode(tree, "ファイル")));
  Pump();
  // A category selected in the tree cannot be added.
  EXPECT_FALSE(Enabled("btnMainToolBarAdd"));
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(FindTreeNode(tree, "ファイル", "新規ファイル")));
  Pump();
  // After the new command and a separator, rows 3 and 4 hold them and the separator is selected.
  // Moving it up makes the new command row 4, and deleting that row leaves four rows with the
  // separator last and selected.
  Command(qx::ids::cmdCfgMainToolBarAdd);
  Command(qx::ids::cmdCfgMainToolBarSeparator);
  EXPECT_EQ(ListViewItems(list).size(), 5u);
  EXPECT_EQ(ListViewSelected(list), 4);
  Command(qx::ids::cmdCfgMainToolBarUp);
  EXPECT_EQ(ListViewItems(list).at(3), "----------");
  EXPECT_EQ(ListViewSelected(list), 3);
  SelectListViewRow(list, 4);
  Pump();
  Command(qx::ids::cmdCfgMainToolBarDelete);  // the last row: the new last is selected
  EXPECT_EQ(ListViewSelected(list), 3);
  Command(qx::ids::cmdCfgOk);
  std::vector<std::string> buttons;
  for (int i = 0; i < config->ToolBar.Count(); ++i) buttons.push_back(config->ToolBar[i]);
  // The unknown name stays in place, and the separator is saved as "-".
  EXPECT_EQ(buttons, (std::vector<std::string>{"actNewMemo", "actRemovedPlugin", "actExit", "-"}));
}

// --- Modal

TEST_F(ConfigDialog, ShownModallyOkCopiesTheSettingsAndEscDropsThem) {
  // The fixture's dialog is destroyed first, so the class name finds only the modal one.
  form.reset();
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    const bool summary = config->ShowSummary;
    // The posted task runs once the modal loop dispatches it. It clicks the summary box, then
    // closes the dialog with OK or with Esc.
    ui::TApplication::Instance().Post([ok] {
      HWND dialog = FindWindowW(L"TConfigForm", nullptr);
      ASSERT_NE(dialog, nullptr);
      SendMessageW(testsupport::FindChild(dialog, qx::ConfigControlId("chkShowSummary")), BM_CLICK,
                   0, 0);
      if (ok) {
        SendMessageW(dialog, WM_COMMAND, qx::ids::cmdCfgOk, 0);
      } else {
        testsupport::Key(VK_ESCAPE, testsupport::kNone, dialog);
      }
    });
    // True only when the dialog was closed with OK; only then is the clicked change in config.
    EXPECT_EQ(app::ShowConfigDialog(*config, context), ok);
    EXPECT_EQ(config->ShowSummary, ok ? !summary : summary);
    // No window of the dialog's class may remain once the call has returned.
    EXPECT_EQ(FindWindowW(L"TConfigForm", nullptr), nullptr);
  }
}

}  // namespace
