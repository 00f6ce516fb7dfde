#pragma once
// Passive and container controls.
//
// TPanel: a container painted in its colour (clBtnFace unless set) with an outer and an inner
// bevel; aligned children share the area inside the bevels and the border. Tab navigation
// goes through it into its children.
//
// TBevel: lines or a frame in the 3-D colours, nothing else.
//
// TLabel: text painted by the label itself in its font and colour. What callers rely on:
// - WM_GETTEXT answers the caption (programs and tests read labels as any window).
// - With AutoSize (the default) the label's size follows its text and font.
// - Transparent: the label shows its parent's colour instead of its own.
// - A mnemonic ("(&F)") focuses the FocusControl; without one, the control after the label.
//   Without ShowAccelChar a "&" is shown as it is and is no mnemonic.
// - OnClick (the base's) fires on a left click.
//
// TGroupBox: a container with an etched frame and a caption; its mnemonic focuses the first
// control inside.
//
// TImage: a picture (any graphic of the bitmap model, or an icon) drawn at the top-left,
// centred or stretched; with AutoSize the image takes the picture's size.
#include <windows.h>

#include <memory>
#include <string_view>

#include "rtl/graphics/Graphics.h"
#include "ui/WinControl.h"

namespace ui {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
 public:
  TPanel();

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  // Space between the bevels and the children.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);

  TRect AlignRect() const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint(TCanvas& canvas) override;

 private:
  void BevelsChanged();

  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TWinControl {
 public:
  TBevel();
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint(TCanvas& canvas) override;

 private:
  TBevelShape shape_ = TBevelShape::bsBox;
  TBevelStyle style_ = TBevelStyle::bsLowered;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TWinControl {
 public:
  TLabel();

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  void SetAlignment(TAlignment value);
  void SetLayout(TTextLayout value);
  void SetWordWrap(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  TWinControl* FocusControl() const { return FromHandle(focusControl_); }
  // The control must exist already.
  void SetFocusControl(TWinControl* control);

  // Width of text (the caption by default) in the label's font.
  int TextWidth() const;
  int TextWidth(std::string_view text) const;
  // Sizes the label to its text now (AutoSize does it on every change).
  void AdjustSize();

 protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void Paint(TCanvas& canvas) override;
  bool DialogChar(wchar_t ch) override;

 private:
  UINT TextFormat() const;
  void TextChanged();

  bool autoSize_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TTextLayout layout_ = TTextLayout::tlTop;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  HWND focusControl_ = nullptr;
};

class TGroupBox : public TWinControl {
 public:
  TGroupBox();
  TRect AlignRect() const override;
  // The width that shows the whole caption in the frame's top line.
  int FitWidth() const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint(TCanvas& canvas) override;
  bool DialogChar(wchar_t ch) override;
};

class TImage : public TWinControl {
 public:
  TImage();
  ~TImage() override;

  const qx::TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<qx::TGraphic> graphic);
  // An icon drawn at its own size; owned icons are destroyed with the image.
  void SetIcon(HICON icon, bool owned);
  void SetAutoSize(bool value);
  void SetStretch(bool value);
  void SetCenter(bool value);
  void SetTransparent(bool value);

 protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void Paint(TCanvas& canvas) override;

 private:
  void PictureChanged();
  void DropIcon();
  SIZE PictureSize() const;

  std::unique_ptr<qx::TGraphic> graphic_;
  HICON icon_ = nullptr;
  bool ownsIcon_ = false;
  bool autoSize_ = false, stretch_ = false, center_ = false, transparent_ = false;
};

// The colour a control shows: its own, else the nearest parent's that has one, else the face
// colour.
TColor EffectiveColor(const TWinControl& control);

}  // namespace ui
