#pragma once
// TScrollBox: a container whose children may reach beyond its client area. With AutoScroll the scroll
// ranges follow the children (the right-most and bottom-most edge of those held to the left and top,
// plus the width and height of those aligned to the right and bottom). Scrolling moves the children;
// aligned children are laid out over the whole scrollable area. The mouse wheel scrolls vertically,
// three increments a notch, and passes on to the parent when there is nothing to scroll.

#include "vcl/control_scroll_bar.h"
#include "vcl/custom_control.h"
#include "vcl/form.h"

namespace vcl {

class TScrollBox : public TCustomControl {
public:
  explicit TScrollBox(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TScrollBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);  // bsNone or bsSingle

  // Scrolls so that control (a descendant) lies within the client area, with the bars' margins.
  void ScrollInView(TControl* control);
  // Moves every child by (dx, dy) without changing the scroll positions.
  void ScrollBy(int dx, int dy);

protected:
  void AdjustClientRect(TRect& rect) const override;
  void AlignControls(TControl* control, TRect& rect) override;
  bool PlacesEveryChild() const override { return true; }
  bool DoMouseWheel(TShiftState shift, int wheelDelta, int x, int y) override;
  void Paint() override;

private:
  void CalcAutoRange();

  TControlScrollBar horz_;
  TControlScrollBar vert_;
  bool autoScroll_ = true;
  TFormBorderStyle borderStyle_ = bsSingle;
};

}  // namespace vcl
