#include "ui/StdCtrls.h"

#include "ui/Canvas.h"

namespace ui {

namespace {

int BevelSize(TBevelCut cut, int width) {
  return cut == TBevelCut::bvNone ? 0 : width;
}

void DrawBevel(TCanvas& canvas, TRect& r, TBevelCut cut, int width) {
  if (cut == TBevelCut::bvNone) return;
  const bool raised = cut == TBevelCut::bvRaised;
  canvas.Frame3D(r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight,
                 width);
}

}  // namespace

TPanel::TPanel() {
  SetColor(clBtnFace);
}

void TPanel::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TPanel";
  p.Style |= WS_CLIPCHILDREN;
  p.ExStyle |= WS_EX_CONTROLPARENT;
  p.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

TRect TPanel::AlignRect() const {
  TRect r = ClientRect();
  const int inset =
      BevelSize(bevelOuter_, bevelWidth_) + borderWidth_ + BevelSize(bevelInner_, bevelWidth_);
  r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

void TPanel::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  DrawBevel(canvas, r, bevelOuter_, bevelWidth_);
  r = {r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_,
       r.Bottom - borderWidth_};
  DrawBevel(canvas, r, bevelInner_, bevelWidth_);
  TWinControl::Paint(canvas);
}

void TPanel::BevelsChanged() {
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
  bevelOuter_ = value;
  BevelsChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
  bevelInner_ = value;
  BevelsChanged();
}

void TPanel::SetBevelWidth(int value) {
  bevelWidth_ = value < 1 ? 1 : value;
  BevelsChanged();
}

void TPanel::SetBorderWidth(int value) {
  borderWidth_ = value < 0 ? 0 : value;
  BevelsChanged();
}

}  // namespace ui
