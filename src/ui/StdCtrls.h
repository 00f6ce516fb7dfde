#pragma once
// Passive and container controls.
//
// TPanel: a container painted in its colour (clBtnFace unless set) with an outer and an inner
// bevel; aligned children share the area inside the bevels and the border. Tab navigation
// goes through it into its children.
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

}  // namespace ui
