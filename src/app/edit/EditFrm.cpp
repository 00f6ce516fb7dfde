#include "app/edit/EditFrm.h"

#include <algorithm>

#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/core/edit/EditorSettingsMap.h"
#include "app/core/edit/LinkText.h"
#include "app/core/edit/WrapWidth.h"
#include "app/core/main/CommandLine.h"
#include "app/core/main/ExternalEditor.h"
#include "app/edit/EditorFindFrm.h"
#include "memo-store/MemoItem.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/DateUtils.h"
#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/Dialogs.h"
#include "ui/ImageList.h"

namespace app {

namespace ids = qx::ids;
using qx::editor::TZvEditorModel;
using ui::TAlign;

namespace {

constexpr int kTopPanelHeight = 44;
constexpr int kWrapButtonSize = 16;
constexpr int kTitleHelperItemHeight = 12;
constexpr int kMinTitleEditWidth = 300;
// Pictures of the wrap buttons in the main window's action images.
constexpr int kNoWrapImage = 29;
constexpr int kWrapImage = 30;
constexpr int kWrapRightImage = 31;

// The width of text in the control's font.
int TextWidthIn(const ui::TWinControl& control, const std::string& text) {
  const HWND hwnd = control.Handle();
  const HDC dc = GetDC(hwnd);
  if (!dc) return 0;
  int width = 0;
  {
    ui::TCanvas canvas(dc);
    canvas.SetFont(control.Font());
    width = canvas.TextWidth(text);
  }
  ReleaseDC(hwnd, dc);
  return width;
}

void SetLabelLook(ui::TLabel& label, const qx::TLabelLook& look) {
  ui::TFont font = label.Font();
  font.SetColor(look.Color);
  font.SetStyles(look.Style);
  label.SetFont(font);
}

}  // namespace

TEditForm::TEditForm(IEditWindowHost& host, qx::TConfig& config, ui::TWinControl* owner)
    : TForm(ids::kEditWindowClass),
      host_(host),
      config_(config),
      fountain_(qx::editor::TFountain::Create<qx::editor::TZvFountain>()) {
  SetBorderStyle(ui::TBorderStyle::bsSizeToolWin);
  SetPosition(ui::TPosition::poDesigned);
  // Owned from the start: a taskbar that saw an unowned window made keeps a button for it,
  // which shows (empty) once the window, docked, is visible.
  SetOwnerForm(owner);
  CreateForm("", 400, 300);
  CreateControls();
  CreateLinks();
  OnActivate = [this](ui::TForm&) { FormActivated(); };
  OnDeactivate = [this](ui::TForm&) { Deactivated(); };
  OnClose = [this](ui::TForm&, ui::TCloseAction& action) {
    CancelTitleEdit();
    action = ui::TCloseAction::caHide;
  };
  // The status bar shows link texts only while the window floats; docked, the main window's
  // status bar does.
  OnShow = [this](ui::TForm&) { statusBar_.SetVisible(!Docked()); };
  ApplySettings();
}

TEditForm::~TEditForm() {
  // A link inserted for a dropped file must not point at a copy that is never made.
  FlushCopies();
  // The handlers use the members; the window goes first.
  DestroyHandle();
}

qx::TEditorSettingsTarget TEditForm::SettingsTarget() {
  TZvEditorModel& m = EditorModel();
  return {m.Caret(),   m.Margin(), m.Marks(),      m.Ruler(),
          m.Leftbar(), m.View(),   m.WrapOption(), *fountain_};
}

TZvEditorModel& TEditForm::EditorModel() {
  return editor_.Model();
}

const TZvEditorModel& TEditForm::EditorModel() const {
  return editor_.Model();
}

// ---- layout ---------------------------------------------------------------------------------

void TEditForm::CreateControls() {
  statusBar_.SetControlId(ids::idcEditStatusBar);
  statusBar_.SetAlign(TAlign::alBottom);
  statusBar_.SetSimplePanel(true);
  statusBar_.Create(*this);

  panel1_.SetAlign(TAlign::alClient);
  panel1_.SetBevelInner(ui::TBevelCut::bvLowered);
  panel1_.Create(*this);

  CreateInfoPanel();

  bevel1_.SetAlign(TAlign::alTop);
  bevel1_.SetHeight(2);
  bevel1_.SetShape(ui::TBevelShape::bsTopLine);
  bevel1_.Create(panel1_);

  editor_.SetControlId(ids::idcEditor);
  editor_.SetAlign(TAlign::alClient);
  editor_.SetBorderStyle(qx::editor::TEditorBorderStyle::bsNone);
  editor_.SetEnabled(false);
  editor_.Create(panel1_);
  TZvEditorModel& model = EditorModel();
  model.SetFountain(fountain_.get());
  qx::TEditorSettingsTarget target = SettingsTarget();
  qx::ApplyEditorDesignValues(target);
  model.SetUndoListMax(64);
  model.SetHitStyle(qx::editor::TEditorHitStyle::hsSelect);
  model.OnChange = [this](qx::editor::TEditorModel&) { EditorChanged(); };
  editor_.OnEnter = [this](ui::TWinControl&) { EditorEntered(); };
  editor_.OnExit = [this](ui::TWinControl&) { EditorExited(); };
  editor_.OnKeyDown = [this](ui::TWinControl&, WORD& key, ui::TShiftState) { EditorKeyDown(key); };
  editor_.OnResize = [this](ui::TWinControl&) {
    if (config_.WrapMode == static_cast<uint8_t>(qx::TWrapMode::AtWindowEdge)) AdjustWrapToWidth();
  };
  editor_.OnMouseWheelDown = [this](ui::TWinControl&, ui::TShiftState, POINT, bool& handled) {
    EditorWheel(true, handled);
  };
  editor_.OnMouseWheelUp = [this](ui::TWinControl&, ui::TShiftState, POINT, bool& handled) {
    EditorWheel(false, handled);
  };

  // The title box sits where the title label is; the category list drops below it, over the
  // editor.
  titleEdit_.SetControlId(ids::idcTitleBox);
  titleEdit_.SetBorder(false);
  titleEdit_.SetVisible(false);
  titleEdit_.SetWantKeys(ui::wkReturn | ui::wkEscape);
  titleEdit_.SetBounds(titleLabel_.Left(), titleLabel_.Top(), kMinTitleEditWidth, 16);
  titleEdit_.Create(topPanel_);
  titleEdit_.OnChange = [this](ui::TCustomEdit&) { TitleChanged(); };
  titleEdit_.OnEnter = [this](ui::TWinControl&) { host_.UpdateActionShortCuts(); };
  titleEdit_.OnExit = [this](ui::TWinControl&) { TitleExited(); };
  titleEdit_.OnKeyDown = [this](ui::TWinControl&, WORD& key, ui::TShiftState) {
    TitleKeyDown(key);
  };
  titleEdit_.OnKeyPress = [](ui::TWinControl&, wchar_t& key) {
    // Enter and Esc end the edit in the key handler; as characters they would only beep.
    if (key == L'\n' || key == L'\r' || key == 27) key = 0;
  };

  titleHelperBox_.SetControlId(ids::idcTitleHelperBox);
  titleHelperBox_.SetVisible(false);
  titleHelperBox_.SetItemHeight(kTitleHelperItemHeight);
  titleHelperBox_.SetTabStop(false);
  titleHelperBox_.Create(panel1_);

  BuildEditorMenu();
}

void TEditForm::CreateInfoPanel() {
  topPanel_.SetControlId(ids::idcTopPanel);
  topPanel_.SetAlign(TAlign::alTop);
  topPanel_.SetHeight(kTopPanelHeight);
  topPanel_.SetBevelOuter(ui::TBevelCut::bvNone);
  topPanel_.SetColor(ui::clInfoBk);
  topPanel_.Create(panel1_);
  const int width = topPanel_.ClientWidth();

  const auto editTitle = [this](ui::TWinControl&) { host_.EditTitle(); };
  titleNameLabel_.SetControlId(ids::idcTitleNameLabel);
  titleNameLabel_.SetBounds(16, 8, 36, 12);
  titleNameLabel_.SetCaption("件名:");
  titleNameLabel_.SetHint("クリックしてリネーム(F2)");
  titleNameLabel_.SetTransparent(true);
  titleNameLabel_.OnClick = editTitle;
  titleNameLabel_.Create(topPanel_);

  titleLabel_.SetControlId(ids::idcTitleLabel);
  titleLabel_.SetAutoSize(false);
  titleLabel_.SetShowAccelChar(false);
  titleLabel_.SetTransparent(true);
  titleLabel_.SetBounds(56, 8, std::max(width - 56 - 4 * kWrapButtonSize, 40), 14);
  titleLabel_.SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  titleLabel_.OnClick = editTitle;
  titleLabel_.Create(topPanel_);

  addedNameLabel_.SetControlId(ids::idcDateNameLabel);
  addedNameLabel_.SetBounds(16, 24, 48, 12);
  addedNameLabel_.SetCaption("作成日:");
  addedNameLabel_.SetTransparent(true);
  addedNameLabel_.Create(topPanel_);

  addedLabel_.SetControlId(ids::idcDateLabel);
  addedLabel_.SetBounds(72, 24, 120, 12);
  addedLabel_.SetShowAccelChar(false);
  addedLabel_.SetTransparent(true);
  addedLabel_.Create(topPanel_);

  ui::TImageList* images = host_.ActionImages();
  ui::TActionList& actions = host_.MainActions();
  const struct {
    ui::TSpeedButton& button;
    int id;
    const char* action;
    int image;
  } buttons[] = {
      {noWrapButton_, ids::idcNoWrapButton, "actNoWrap", kNoWrapImage},
      {wrapButton_, ids::idcWrapButton, "actWrap", kWrapImage},
      {wrapRightButton_, ids::idcWrapRightButton, "actWrapRight", kWrapRightImage},
  };
  int left = width - 3 * (kWrapButtonSize + 2) - 4;
  for (const auto& b : buttons) {
    b.button.SetControlId(b.id);
    b.button.SetFlat(true);
    b.button.SetGroupIndex(1);
    b.button.SetBounds(left, 24, kWrapButtonSize, kWrapButtonSize);
    b.button.SetAnchors(ui::akTop | ui::akRight);
    if (images) b.button.SetGlyph(images->Glyph(b.image));
    b.button.SetAction(actions.Find(b.action));
    b.button.Create(topPanel_);
    left += kWrapButtonSize + 2;
  }
  noWrapButton_.SetDown(true);
}

void TEditForm::BuildEditorMenu() {
  ui::TActionList& actions = host_.MainActions();
  for (const qx::TMenuItemInfo& item : qx::EditorMenuItems()) {
    if (!item.Action) {
      editorMenu_.Items().Add(item.Caption);
    } else if (ui::TAction* action = actions.Find(item.Action)) {
      editorMenu_.Items().AddAction(*action);
    }
  }
  editor_.SetPopupMenu(&editorMenu_);
}

// ---- the memo -------------------------------------------------------------------------------

void TEditForm::SetMemo(qx::TMemoItem* memo) {
  if (memo == memo_) return;
  // A title being typed belongs to the memo shown so far; left open, Enter would give it to the
  // next one. A click on another memo or file reports the selection before the title box loses
  // the focus, so the title goes to its memo here, as leaving the box would give it. (What
  // shows another memo from outside, a second start's hand-over or a plug-in, or the memo going
  // away, drops the edit before.) The main window, told of the title, may show memo itself.
  if (titleEdit_.Visible()) {
    CommitTitleEdit();
    if (memo == memo_) return;
  }
  // What the editor holds belongs to the memo shown so far. The commit when the editor loses
  // the focus comes too late when the memo list reports its new selection first (as a click on
  // another row does), so it is made here too, as Esc makes it.
  qx::TMemoItem* left = nullptr;
  if (memo_ && EditorModel().Modified()) {
    SaveMemo();
    EditorModel().SetModified(false);
    left = memo_;
  }
  const uint64_t serial = ++memoSerial_;
  editor_.SetEnabled(memo != nullptr);
  memo_ = memo;
  ShowMemo(true);
  if (memo_ && config_.ReduceFlicker) editor_.Update();
  // Told after the switch: what the main window selects then is shown as it is.
  if (left) host_.MemoEdited(*left);
  if (serial == memoSerial_) AutoPopup();
}

void TEditForm::DropMemo() {
  CancelTitleEdit();
  EditorModel().SetModified(false);
  SetMemo(nullptr);
}

void TEditForm::ShowMemo(bool toTop) {
  TZvEditorModel& model = EditorModel();
  // Taking the whole text reports no change (and so marks no memo), as the editor's Lines
  // promise; only the clearing without a memo does, which EditorChanged drops.
  if (memo_) {
    titleLabel_.SetCaption(memo_->Title());
    addedLabel_.SetCaption(qx::FormatMemoDateTime(memo_->Date));
    model.Lines().AssignLines(memo_->Lines);
    editor_.SetEnabled(true);
    if (toTop) {
      model.SetRowCol(0, 0);
      SendMessageW(editor_.Handle(), WM_VSCROLL, SB_TOP, 0);
      SendMessageW(editor_.Handle(), WM_HSCROLL, SB_TOP, 0);
    }
    if (config_.ReduceFlicker) {
      titleLabel_.Update();
      addedLabel_.Update();
    }
  } else {
    titleLabel_.SetCaption("");
    addedLabel_.SetCaption("");
    model.Lines().Clear();
    editor_.SetEnabled(false);
  }
  // The editor shows the memo's own text now.
  model.SetModified(false);
  UpdateReadOnly();
}

void TEditForm::UpdateReadOnly() {
  EditorModel().SetReadOnly(memo_ && host_.MemoHeld(*memo_));
}

std::vector<std::string> TEditForm::EditorLines() const {
  auto& lines = const_cast<TZvEditorModel&>(EditorModel()).Lines();
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(lines.Count()));
  for (int i = 0; i < lines.Count(); ++i) out.push_back(lines[i]);
  return out;
}

void TEditForm::SaveMemo() {
  if (!memo_ || !EditorModel().Modified()) return;
  std::vector<std::string> lines = EditorLines();
  // Writing back what the memo holds already would only rewrite its file, and the ".bak"
  // would then hold the same text in place of the real backup.
  if (lines == memo_->Lines) return;
  memo_->Lines = std::move(lines);
  memo_->SetModified(true);
}

bool TEditForm::EditorModified() const {
  return EditorModel().Modified();
}

void TEditForm::AppendLine(const std::string& text) {
  if (!memo_) return;
  EditorModel().Lines().Add(qx::AppendedLine(text));
}

std::string TEditForm::GetTitle() const {
  return memo_ ? memo_->Title() : std::string();
}

void TEditForm::SetTitle(const std::string& text) {
  if (memo_) memo_->SetTitle(qx::TitleFromEdit(text));
}

void TEditForm::SetModified(bool value) {
  if (memo_) memo_->SetModified(value);
}

void TEditForm::EditorChanged() {
  if (!memo_) return;
  memo_->SetModified(true);
}

// ---- the link pop-up ------------------------------------------------------------------------

void TEditForm::ShowPopup(const std::string& fileName, bool mouseMode) {
  if (!popup_ && PopupFactory) popup_ = PopupFactory(*this);
  popupMouseMode_ = mouseMode;
  if (popup_) popup_->ShowPopup(fileName, mouseMode);
}

void TEditForm::HidePopup() {
  if (popup_) popup_->HidePopup();
}

void TEditForm::AutoPopup() {
  std::optional<std::string> file;
  if (memo_ && config_.AutoPopup && Showing() && (popup_ || PopupFactory))
    file = qx::AutoPopupFile(memo_->Lines, host_.DataPath());
  if (!file) {
    HidePopup();
    return;
  }
  // Pending messages run first (the memo list paints its new selection). One of them may show
  // another memo, hide this window or free it: the pop-up then belongs to nobody.
  const uint64_t serial = memoSerial_;
  const std::weak_ptr<bool> alive = alive_;
  ui::TApplication::Instance().ProcessMessages();
  if (alive.expired() || serial != memoSerial_ || !Showing()) return;
  ShowPopup(*file, false);
}

// ---- focus, keys, wheel ---------------------------------------------------------------------

void TEditForm::MemoListEntered() {
  if (config_.EditorReduceFlicker) editor_.SetDoubleBuffered(true);
}

void TEditForm::FocusEditor(bool editTitle) {
  editor_.SetDoubleBuffered(false);
  if (editTitle) {
    BeginTitleEdit(false);
  } else if (editor_.CanFocus()) {
    editor_.SetFocus();
  }
}

bool TEditForm::EditorFocused() const {
  const HWND focus = GetFocus();
  return focus && (focus == editor_.Handle() || focus == titleEdit_.Handle());
}

void TEditForm::FormActivated() {
  host_.UpdateActionShortCuts();
  UpdateTopPanelColor();
}

void TEditForm::Deactivated() {
  TitleExited();
  EditorExited();
  host_.SaveModifiedFiles();
}

void TEditForm::EditorEntered() {
  UpdateTopPanelColor();
  host_.UpdateActionShortCuts();
}

void TEditForm::EditorExited() {
  UpdateTopPanelColor();
  // The pointer may still be over a link, but the link commands and the status bar are the
  // editor's: they let go of it with the focus.
  EndLinkHover();
  SaveMemo();
}

void TEditForm::UpdateTopPanelColor() {
  topPanel_.SetColor(qx::TopPanelColor(config_, EditorHasFocus()));
  RedrawWindow(topPanel_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TEditForm::EditorKeyDown(WORD& key) {
  if (key != VK_ESCAPE) return;
  key = 0;
  CommitEdits();
  if (!config_.EditorDocking) Close();
  host_.FocusMemoList();
}

void TEditForm::EditorWheel(bool down, bool& handled) {
  UINT lines = 0;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  TZvEditorModel& model = EditorModel();
  model.SetTopRow(qx::WheelTopRow(model.TopRow(), qx::WheelScrollLines(lines), down));
  handled = true;
}

// ---- the title edit -------------------------------------------------------------------------

bool TEditForm::TitleEditing() const {
  return titleEdit_.Visible();
}

void TEditForm::SetFocusReturnTargets(ui::TWinControl* onCommit, ui::TWinControl* onCancel) {
  commitTarget_ = onCommit ? onCommit->Handle() : nullptr;
  cancelTarget_ = onCancel ? onCancel->Handle() : nullptr;
}

void TEditForm::FocusReturnTarget(HWND& slot) {
  const HWND target = slot;
  slot = nullptr;
  ui::TWinControl* control = ui::TWinControl::FromHandle(target);
  if (control) control->FocusIfCan();
}

bool TEditForm::MayChangeMemo() {
  if (!memo_) return false;
  if (!host_.MemoHeld(*memo_)) return true;
  ui::MessageDlg(qx::kMemoInAltEditorMessage, ui::TMsgDlgType::mtWarning, false);
  return false;
}

void TEditForm::BeginTitleEdit(bool caretAtEnd) {
  if (!MayChangeMemo()) return;
  titleCancelled_ = false;
  titleLabel_.Hide();
  titleEdit_.SetBounds(titleLabel_.Left(), titleLabel_.Top(), titleEdit_.Width(),
                       titleEdit_.Height());
  titleEdit_.SetText(memo_->Title());
  if (caretAtEnd) {
    const int end = static_cast<int>(memo_->Title().size());
    titleEdit_.SetSelBytes(end, 0);
  } else {
    titleEdit_.SelectAll();
  }
  titleEdit_.Show();
  titleEdit_.SetFocus();
  // Copy, cut, paste and undo belong to the title box meanwhile.
  ui::TActionList& actions = host_.MainActions();
  for (uint16_t id : {ids::cmdEdCopy, ids::cmdEdCut, ids::cmdEdPaste, ids::cmdEdUndo}) {
    if (ui::TAction* action = actions.FindById(id)) {
      action->SetShortCut(0);
      action->SetSecondaryShortCuts({});
    }
  }
}

void TEditForm::CancelTitleEdit() {
  if (titleEdit_.Visible()) EndTitleEdit(true);
  HideTitleHelper();
}

void TEditForm::CommitTitleEdit() {
  if (!titleEdit_.Visible()) return;
  // Whatever the user clicked takes the focus.
  commitTarget_ = nullptr;
  EndTitleEdit(false);
  HideTitleHelper();
}

void TEditForm::EndTitleEdit(bool cancel) {
  host_.UpdateActionShortCuts();
  const bool hadFocus = titleEdit_.Focused();
  titleEdit_.Hide();
  bool changed = false;
  if (cancel) {
    titleCancelled_ = true;
    FocusReturnTarget(cancelTarget_);
  } else {
    FocusReturnTarget(commitTarget_);
    const std::string title = qx::TitleFromEdit(titleEdit_.Text());
    // An unchanged title is no edit: the memo file stays as it is.
    if (memo_ && title != memo_->Title()) {
      SetTitle(title);
      SetModified(true);
      changed = true;
    }
  }
  // Without a target the focus would stay in the hidden box (or fall to the panel).
  const HWND focus = GetFocus();
  if (hadFocus && (!focus || focus == titleEdit_.Handle() || focus == topPanel_.Handle()) &&
      editor_.CanFocus())
    editor_.SetFocus();
  titleLabel_.SetCaption(GetTitle());
  titleLabel_.Show();
  if (changed && memo_) host_.MemoEdited(*memo_);
}

void TEditForm::TitleExited() {
  if (titleEdit_.Visible() && !titleCancelled_) EndTitleEdit(false);
  titleCancelled_ = false;
  HideTitleHelper();
}

void TEditForm::TitleChanged() {
  const int width = TextWidthIn(titleEdit_, titleEdit_.Text() + "幅");
  titleEdit_.SetWidth(std::max(kMinTitleEditWidth, width));
}

void TEditForm::TitleKeyDown(WORD& key) {
  if (titleHelper_.Shown() && key != VK_DOWN && key != VK_UP) HideTitleHelper();
  switch (key) {
    case VK_RETURN:
      key = 0;
      EndTitleEdit(false);
      editor_.SetEnabled(memo_ != nullptr);
      break;
    case VK_ESCAPE:
      key = 0;
      EndTitleEdit(true);
      break;
    case VK_DOWN:
    case VK_UP:
      if (config_.UseTitleHelper) {
        CycleCategory(key == VK_DOWN ? +1 : -1);
        key = 0;
      }
      break;
    default:
      break;
  }
}

void TEditForm::CycleCategory(int delta) {
  const std::string text = titleEdit_.Text();
  const int oldPrefix =
      titleHelper_.Shown()
          ? titleHelper_.PrefixLength()
          : static_cast<int>(qx::TitleCategoryPrefix(text, config_.CategoryDelimiter).size());
  qx::TTitleHelper::TStep step;
  if (!titleHelper_.Cycle(delta, text, config_.CategoryDelimiter, step)) return;
  if (step.Opened) {
    titleHelperBox_.SetItems(titleHelper_.Entries());
    // Directly below the title box, over the editor.
    POINT at{titleEdit_.Left(), titleEdit_.Top() + titleEdit_.Height()};
    MapWindowPoints(topPanel_.Handle(), panel1_.Handle(), &at, 1);
    const int height = qx::TitleHelperBoxHeight(static_cast<int32_t>(titleHelper_.Entries().size()),
                                                kTitleHelperItemHeight, editor_.Height());
    titleHelperBox_.SetBounds(at.x, at.y, titleEdit_.Width(), height);
    titleHelperBox_.Show();
    titleHelperBox_.BringToFront();
  }
  titleHelperBox_.SetItemIndex(step.SelectedIndex);
  // The prefix is replaced as typing would, so the box's undo takes it back.
  titleEdit_.SetSelBytes(0, oldPrefix);
  titleEdit_.SetSelText(titleHelper_.Entries()[static_cast<size_t>(step.SelectedIndex)]);
}

void TEditForm::HideTitleHelper() {
  if (!titleHelper_.Shown()) return;
  titleHelperBox_.Hide();
  titleHelper_.Hide();
}

// ---- settings -------------------------------------------------------------------------------

int32_t TEditForm::LeastDockedHeight() const {
  const qx::editor::TEditorModel& model = editor_.Model();
  const qx::editor::TScrollStyle bars = editor_.ScrollBars();
  const bool sideways =
      bars == qx::editor::TScrollStyle::ssHorizontal || bars == qx::editor::TScrollStyle::ssBoth;
  // The panel's bevels stand as far in however short the panel is.
  const int bevels = 2 * (panel1_.AlignRect().Top - panel1_.ClientRect().Top);
  // Docked, the window has no frame of its own.
  return bevels + topPanel_.OwnBounds().Height() + bevel1_.OwnBounds().Height() +
         editor_.FrameSize().cy + (sideways ? GetSystemMetrics(SM_CYHSCROLL) : 0) +
         model.TopMargin() + model.RowHeight();
}

void TEditForm::ApplySettings() {
  TZvEditorModel& model = EditorModel();
  qx::TEditorSettingsTarget target = SettingsTarget();
  qx::TEditorLook look;
  qx::ApplyEditorSettings(config_, target, look);

  ui::TFont font = editor_.Font();
  font.SetName(look.FontName);
  font.SetSize(look.FontSize);
  font.SetColor(look.FontColor);
  editor_.SetFont(font);
  editor_.SetColor(look.Color);

  model.SetStrongKeywords(look.StrongKeywords);
  qx::TZvKeywordColorList& colors = model.KeywordColors();
  colors.Clear();
  for (const qx::TZvKeywordColor& c : look.KeywordColors)
    colors.Add(std::make_unique<qx::TZvKeywordColor>(c));
  model.Keywords().Assign(look.Keywords);
  qx::editor::TEditorZvMarks& marks = model.ZvMarks();
  const auto setMark = [](qx::editor::TEditorMark& mark, const qx::TMarkLook& l) {
    mark.SetColor(l.Color);
    mark.SetVisible(l.Visible);
  };
  setMark(marks.TabMark, look.TabMark);
  setMark(marks.SpaceMark, look.SpaceMark);
  setMark(marks.WideSpaceMark, look.WideSpaceMark);

  topPanel_.SetColor(look.TopPanelColor);
  SetLabelLook(titleLabel_, look.TitleLabel);
  SetLabelLook(addedLabel_, look.TitleLabel);
  SetLabelLook(titleNameLabel_, look.NameLabel);
  SetLabelLook(addedNameLabel_, look.NameLabel);
  titleLabel_.SetHint(titleNameLabel_.Hint());

  hoverUrl_.clear();
  HideTitleHelper();
  titleHelper_.SetEntries(config_.TitleHelper);
  ApplyWrapMode();
  RepaintEditor();
}

}  // namespace app
