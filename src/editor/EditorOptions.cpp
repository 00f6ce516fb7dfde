#include "EditorOptions.h"

namespace qx::editor {

void TEditorCaret::Assign(const TEditorCaret& source) {
  UpdateGuard<TNotifyPersistent> guard(*this);
  AutoCursor = source.AutoCursor;
  AutoIndent = source.AutoIndent;
  BackSpaceUnIndent = source.BackSpaceUnIndent;
  FreeCaret = source.FreeCaret;
  FreeRow = source.FreeRow;
  InTab = source.InTab;
  KeepCaret = source.KeepCaret;
  LockScroll = source.LockScroll;
  NextLine = source.NextLine;
  PrevSpaceIndent = source.PrevSpaceIndent;
  RowSelect = source.RowSelect;
  SelMove = source.SelMove;
  SoftTab = source.SoftTab;
  TabIndent = source.TabIndent;
  TokenEndStop = source.TokenEndStop;
  SelDragMode = source.SelDragMode;
  Color = source.Color;
  Cursors = source.Cursors;
  style_ = source.style_;
  tabSpaceCount_ = source.tabSpaceCount_;
  Changed();
}

void TEditorMargin::Assign(const TEditorMargin& source) {
  character_ = source.character_;
  left_ = source.left_;
  line_ = source.line_;
  top_ = source.top_;
  Changed();
}

void TEditorMark::Assign(const TEditorMark& source) {
  color_ = source.color_;
  visible_ = source.visible_;
  Changed();
}

TEditorMarks::TEditorMarks() {
  for (TEditorMark* m : {&EofMark, &RetMark, &WrapMark, &HideMark, &Underline}) {
    m->OnChange = [this](TObject* s) { ChangedProc(s); };
  }
}

void TEditorMarks::Assign(const TEditorMarks& source) {
  UpdateGuard<TNotifyPersistent> guard(*this);
  EofMark.Assign(source.EofMark);
  RetMark.Assign(source.RetMark);
  WrapMark.Assign(source.WrapMark);
  HideMark.Assign(source.HideMark);
  Underline.Assign(source.Underline);
}

void TEditorViewInfo::Init() {
  fountain_ = CreateFountain();
  fountain_->NotifyEventList().Add(this, [this](TObject* s) { ChangedProc(s); });
}

TEditorViewInfo::~TEditorViewInfo() {
  // A failed Init may leave no scheme behind.
  if (fountain_) fountain_->NotifyEventList().Remove(this);
}

void TEditorViewInfo::SetQuotation(const std::string& v) { fountain_->SetQuotation(std::string(FirstChar(v))); }

void TEditorViewInfo::Assign(TEditorViewInfo& source) {
  UpdateGuard<TNotifyEventList> guard(fountain_->NotifyEventList());
  SetBrackets(source.Brackets());
  SetColors(source.Colors());
  SetCommenter(source.Commenter());
  SetControlCode(source.ControlCode());
  SetHexPrefix(source.HexPrefix());
  SetMail(source.Mail());
  SetQuotation(source.Quotation());
  SetUrl(source.Url());
}

void TEditorRuler::Assign(const TEditorRuler& source) {
  bkColor_ = source.bkColor_;
  color_ = source.color_;
  edge_ = source.edge_;
  gaugeRange_ = source.gaugeRange_;
  markColor_ = source.markColor_;
  visible_ = source.visible_;
  Changed();
}

void TEditorLeftbar::Assign(const TEditorLeftbar& source) {
  bkColor_ = source.bkColor_;
  color_ = source.color_;
  column_ = source.column_;
  edge_ = source.edge_;
  leftMargin_ = source.leftMargin_;
  rightMargin_ = source.rightMargin_;
  showNumber_ = source.showNumber_;
  mode_ = source.mode_;
  visible_ = source.visible_;
  zeroBase_ = source.zeroBase_;
  zeroLead_ = source.zeroLead_;
  Changed();
}

void TEditorImagebar::Assign(const TEditorImagebar& source) {
  digitWidth_ = source.digitWidth_;
  leftMargin_ = source.leftMargin_;
  markWidth_ = source.markWidth_;
  rightMargin_ = source.rightMargin_;
  visible_ = source.visible_;
  Changed();
}

}  // namespace qx::editor
