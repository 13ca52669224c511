#pragma once
// TPanel: a container with a bevelled frame and a caption. From the outside in: a one-pixel window frame
// (BorderStyle bsSingle), the outer bevel, a BorderWidth band in the panel's colour, the inner bevel;
// children are aligned inside all of them. There are no visual themes here, so the panel always fills
// itself with its own colour; ParentBackground is kept for layouts.

#include "vcl/controls/alignment.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/frame_3d.h"

namespace vcl {

using TBorderStyle = TFormBorderStyle;  // bsNone or bsSingle

class TCustomPanel : public TCustomControl {
public:
  explicit TCustomPanel(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomPanel>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value) { ChangeFrame(bevelOuter_, value); }
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value) { ChangeFrame(bevelInner_, value); }
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);  // at least 1
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);  // at least 0
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);  // bsNone or bsSingle
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
  void SetVerticalAlignment(TVerticalAlignment value);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool value);
  bool ParentBackground() const { return parentBackground_; }
  void SetParentBackground(bool value) { parentBackground_ = value; }
  bool FullRepaint() const { return fullRepaint_; }
  void SetFullRepaint(bool value) { fullRepaint_ = value; }

  // The area inside the frames, where the caption goes.
  TRect InnerRect() const;

protected:
  void AdjustClientRect(TRect& rect) const override;
  void Paint() override;
  // Draws the frames and the fill; rect becomes the area inside them.
  void PaintFrame(TRect& rect);
  void PaintCaption(TRect rect);

private:
  void ChangeFrame(TBevelCut& bevel, TBevelCut value);
  void FrameChanged();
  int FrameWidth() const;

  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
  TVerticalAlignment verticalAlignment_ = taVerticalCenter;
  bool showCaption_ = true;
  bool parentBackground_ = true;
  bool fullRepaint_ = true;
};

class TPanel : public TCustomPanel {
public:
  using TCustomPanel::TCustomPanel;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
