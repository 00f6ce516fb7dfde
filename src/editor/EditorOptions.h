// The editor's option objects: each reports a change of its own values to the editor, and
// Assign copies every value with a single notification.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "editor/EditorFountain.h"

namespace qx::editor {

// Base of the option objects. Each setter passes its value through SetValue, clamped first where a
// range applies, and each Assign passes its own class to AssignValues, so the whole object is
// copied in one step.
class TEditorOption : public TNotifyPersistent {
 protected:
  // Out-of-range values are clamped before they are stored. For example, SetLeft(150) stores 100
  // and the left bar's SetColumn(0) stores 1.
  void SetClamped(int& field, int v, int lo, int hi) { SetValue(field, std::clamp(v, lo, hi)); }
  // Copies every value and reports once, changed or not.
  template <class T>
  void AssignValues(const T& source) {
    // The cast to T& makes T's copy assignment run, so every subclass field is copied, including
    // public fields written directly, such as the caret's flags.
    static_cast<T&>(*this) = source;
    // This runs after the copy, so a single notification covers all fields even when none of them
    // differed.
    Changed();
  }
};

using TCursor = int16_t;
// crRightArrow and crDragSelCopy are the numbers that IEditorResources::Cursor maps to the
// program's own cursors.
constexpr TCursor crDefault = 0, crDrag = -12, crIBeam = -4, crRightArrow = 1958,
                  crDragSelCopy = 1959;

// Has no setters, so it changes only through a direct write to TEditorCaret::Cursors or through
// the caret's Assign.
struct TEditorCursors {
  TCursor DefaultCursor = crIBeam;
  TCursor DragSelCursor = crDrag;
  TCursor DragSelCopyCursor = crDragSelCopy;
  TCursor InSelCursor = crDefault;
  TCursor LeftMarginCursor = crRightArrow;
  TCursor TopMarginCursor = crDefault;
  bool operator==(const TEditorCursors&) const = default;
};

enum class TEditorCaretStyle : uint8_t { csDefault, csBrief };
enum class TDragMode : uint8_t { dmManual, dmAutomatic };

class TEditorCaret : public TEditorOption {
 public:
  // Written directly: their change reaches the editor when the whole object is assigned.
  bool AutoCursor = true, AutoIndent = true, BackSpaceUnIndent = true, FreeCaret = true,
       FreeRow = false, InTab = false, KeepCaret = false, LockScroll = false, NextLine = false,
       PrevSpaceIndent = false, RowSelect = true, SelMove = true, SoftTab = false,
       TabIndent = false, TokenEndStop = false;
  TDragMode SelDragMode = TDragMode::dmAutomatic;
  TColor Color = clBlack;
  TEditorCursors Cursors;

  TEditorCaretStyle Style() const { return style_; }
  void SetStyle(TEditorCaretStyle v) { SetValue(style_, v); }
  int TabSpaceCount() const { return tabSpaceCount_; }
  // 2, 4, 6 or 8: tab stops at odd widths are not offered.
  void SetTabSpaceCount(int v) { SetValue(tabSpaceCount_, std::clamp(v, 2, 8) & ~1); }
  void Assign(const TEditorCaret& source) { AssignValues(source); }

 private:
  TEditorCaretStyle style_ = TEditorCaretStyle::csDefault;
  int tabSpaceCount_ = 8;
};

class TEditorMargin : public TEditorOption {
 public:
  int Character() const { return character_; }
  int Left() const { return left_; }
  int Line() const { return line_; }
  int Top() const { return top_; }
  void SetCharacter(int v) { SetClamped(character_, v, 0, 100); }
  void SetLeft(int v) { SetClamped(left_, v, 0, 100); }
  void SetLine(int v) { SetClamped(line_, v, 0, 100); }
  void SetTop(int v) { SetClamped(top_, v, 0, 100); }
  // It is a public field and is written without notifying; the painting code adds it to each text
  // band's height.
  int Underline = 0;  // 1 while the caret-row underline is shown: rows grow by a pixel
  void Assign(const TEditorMargin& source);

 private:
  int character_ = 0, left_ = 19, line_ = 0, top_ = 2;
};

// An unset colour (clNone) falls back to the font colour when painted.
class TEditorMark : public TEditorOption {
 public:
  TColor Color() const { return color_; }
  bool Visible() const { return visible_; }
  void SetColor(TColor v) { SetValue(color_, v); }
  void SetVisible(bool v) { SetValue(visible_, v); }
  void Assign(const TEditorMark& source) { AssignValues(source); }

 private:
  TColor color_ = clGray;
  bool visible_ = false;
};

class TEditorMarks : public TEditorOption {
 public:
  TEditorMarks();
  // The painting code reads EofMark, RetMark, WrapMark and HideMark for the marks at row ends, and
  // Underline only for the caret-row underline's colour.
  TEditorMark EofMark, RetMark, WrapMark, HideMark, Underline;
  void Assign(const TEditorMarks& source);
};

// Made with TEditorViewInfo::Create<T>(), so that a subclass's CreateFountain supplies the scheme.
class TEditorViewInfo : public TEditorOption {
 public:
  // The protected constructor means instances come only from here, and static_assert rejects any T
  // that does not derive from TEditorViewInfo.
  template <class T = TEditorViewInfo>
  static std::unique_ptr<T> Create() {
    static_assert(std::is_base_of_v<TEditorViewInfo, T>);
    return CreateOwner<T>();
  }
  ~TEditorViewInfo() override;
  // These accessors read through fountain_ and keep no copies of the values, so they must not be
  // used while fountain_ is empty.
  TEditorFountain& Fountain() { return *fountain_; }
  TEditorBracketCollection& Brackets() { return fountain_->EditorBrackets(); }
  void SetBrackets(const TEditorBracketCollection& v) { fountain_->SetBrackets(v); }
  TEditorColors& Colors() { return fountain_->Colors(); }
  void SetColors(TEditorColors& v) { fountain_->SetColors(v); }
  const std::string& Commenter() const { return fountain_->Commenter(); }
  bool ControlCode() const { return fountain_->ControlCode(); }
  const std::string& HexPrefix() const { return fountain_->HexPrefix(); }
  bool Mail() const { return fountain_->Mail(); }
  const std::string& Quotation() const { return fountain_->Quotation(); }
  bool Url() const { return fountain_->Url(); }
  void SetCommenter(std::string v) { fountain_->SetCommenter(std::move(v)); }
  void SetControlCode(bool v) { fountain_->SetControlCode(v); }
  void SetHexPrefix(std::string v) { fountain_->SetHexPrefix(std::move(v)); }
  void SetMail(bool v) { fountain_->SetMail(v); }
  // Only the first character is kept (both bytes of a double-byte one).
  void SetQuotation(const std::string& v);
  void SetUrl(bool v) { fountain_->SetUrl(v); }
  void Assign(TEditorViewInfo& source);

 protected:
  TEditorViewInfo() = default;
  virtual void Init();
  // Subclasses override this to supply another scheme; the default makes a plain TEditorFountain.
  virtual std::unique_ptr<TEditorFountain> CreateFountain() {
    return TFountain::Create<TEditorFountain>();
  }

 private:
  std::unique_ptr<TEditorFountain> fountain_;
};

class TEditorRuler : public TEditorOption {
 public:
  TColor BkColor() const { return bkColor_; }
  TColor Color() const { return color_; }
  bool Edge() const { return edge_; }
  int GaugeRange() const { return gaugeRange_; }
  TColor MarkColor() const { return markColor_; }
  bool Visible() const { return visible_; }
  void SetBkColor(TColor v) { SetValue(bkColor_, v); }
  void SetColor(TColor v) { SetValue(color_, v); }
  void SetEdge(bool v) { SetValue(edge_, v); }
  // 8 or 10 columns between numbers.
  void SetGaugeRange(int v) { SetValue(gaugeRange_, std::clamp(v, 8, 10) & ~1); }
  void SetMarkColor(TColor v) { SetValue(markColor_, v); }
  void SetVisible(bool v) { SetValue(visible_, v); }
  void Assign(const TEditorRuler& source) { AssignValues(source); }

 private:
  TColor bkColor_ = clSilver, color_ = clBlack;
  bool edge_ = true;
  int gaugeRange_ = 10;
  TColor markColor_ = clBlack;
  bool visible_ = false;
};

enum class TEditorShowNumberMode : uint8_t { nmRow, nmLine };

class TEditorLeftbar : public TEditorOption {
 public:
  TColor BkColor() const { return bkColor_; }
  TColor Color() const { return color_; }
  int Column() const { return column_; }
  bool Edge() const { return edge_; }
  int LeftMargin() const { return leftMargin_; }
  int RightMargin() const { return rightMargin_; }
  bool ShowNumber() const { return showNumber_; }
  TEditorShowNumberMode ShowNumberMode() const { return mode_; }
  bool Visible() const { return visible_; }
  bool ZeroBase() const { return zeroBase_; }
  bool ZeroLead() const { return zeroLead_; }
  void SetBkColor(TColor v) { SetValue(bkColor_, v); }
  void SetColor(TColor v) { SetValue(color_, v); }
  void SetColumn(int v) { SetClamped(column_, v, 1, 8); }
  void SetEdge(bool v) { SetValue(edge_, v); }
  void SetLeftMargin(int v) { SetClamped(leftMargin_, v, 0, 100); }
  void SetRightMargin(int v) { SetClamped(rightMargin_, v, 0, 100); }
  void SetShowNumber(bool v) { SetValue(showNumber_, v); }
  // nmRow numbers every row; nmLine numbers only the rows that begin a line, so wrapped
  // continuation rows get no number.
  void SetShowNumberMode(TEditorShowNumberMode v) { SetValue(mode_, v); }
  void SetVisible(bool v) { SetValue(visible_, v); }
  // This sets the first number to 0 instead of 1.
  void SetZeroBase(bool v) { SetValue(zeroBase_, v); }
  // Numbers shorter than the digit count are padded with '0' instead of spaces.
  void SetZeroLead(bool v) { SetValue(zeroLead_, v); }
  void Assign(const TEditorLeftbar& source) { AssignValues(source); }

 private:
  TColor bkColor_ = clSilver, color_ = clBlack;
  int column_ = 4;
  bool edge_ = true;
  int leftMargin_ = 8, rightMargin_ = 4;
  bool showNumber_ = true;
  TEditorShowNumberMode mode_ = TEditorShowNumberMode::nmRow;
  bool visible_ = false, zeroBase_ = false, zeroLead_ = false;
};

class TEditorImagebar : public TEditorOption {
 public:
  int DigitWidth() const { return digitWidth_; }
  int LeftMargin() const { return leftMargin_; }
  int MarkWidth() const { return markWidth_; }
  int RightMargin() const { return rightMargin_; }
  bool Visible() const { return visible_; }
  // The image marks are drawn this many pixels right of the row-mark digits.
  void SetDigitWidth(int v) { SetClamped(digitWidth_, v, 0, 100); }
  void SetLeftMargin(int v) { SetClamped(leftMargin_, v, 0, 100); }
  void SetMarkWidth(int v) { SetClamped(markWidth_, v, 0, 100); }
  void SetRightMargin(int v) { SetClamped(rightMargin_, v, 0, 100); }
  void SetVisible(bool v) { SetValue(visible_, v); }
  void Assign(const TEditorImagebar& source) { AssignValues(source); }

 private:
  // The default digit width of 8 equals EditorMarkImageWidth, the width of the digit images.
  int digitWidth_ = 8, leftMargin_ = 2, markWidth_ = 0, rightMargin_ = 2;
  bool visible_ = true;
};

// Speed settings never notify: they only scale movement when it happens.
struct TEditorSpeed {
  int CaretVerticalAc = 2;
  bool InitBracketsFull = false;
  int PageVerticalRange = 2;
  int PageVerticalRangeAc = 2;
};

}  // namespace qx::editor
