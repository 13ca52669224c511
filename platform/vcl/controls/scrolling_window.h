#pragma once
// TScrollingWinControl: a windowed control whose children may reach beyond its client area. With
// AutoScroll the scroll ranges follow the children (the right-most and bottom-most edge of those held to
// the left and top, plus the width and height of those aligned to the right and bottom). Scrolling moves
// the children; aligned children are laid out over the whole scrollable area.
//
// A bar shows where its range passes the client extent. A shown bar takes kScrollBarSize pixels off the
// client area, at the right for the vertical bar and at the bottom for the horizontal one, which may in
// turn make the other bar needed. The bars lie outside the client area: the children never cover them.
// A click on an arrow scrolls by the bar's Increment, a click on the track beside the thumb by a page;
// WM_HSCROLL and WM_VSCROLL do the same. The mouse wheel scrolls vertically, three increments a notch,
// and passes on to the parent when there is nothing to scroll.

#include "vcl/controls/control_scroll_bar.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/scroll_bar_parts.h"

namespace vcl {

class TScrollingWinControl : public TCustomControl {
public:
  explicit TScrollingWinControl(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TScrollingWinControl>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);

  // Scrolls so that control (a descendant) lies within the client area, with the bars' margins.
  void ScrollInView(TControl* control);
  // Moves every child by (dx, dy) without changing the scroll positions.
  void ScrollBy(int dx, int dy);

  // The bounds less the shown bars.
  TRect ClientRect() const override;
  // Where a bar lies, in the control's coordinates; empty when it does not show.
  TRect ScrollBarRect(TScrollBarKind kind) const;
  // The arrows, track and thumb of a bar, in the control's coordinates.
  TScrollBarParts ScrollBarParts(TScrollBarKind kind) const;

  void WndProc(TMessage& message) override;

protected:
  void AdjustClientRect(TRect& rect) const override;
  void AlignControls(TControl* control, TRect& rect) override;
  bool PlacesEveryChild() const override { return true; }
  bool DoMouseWheel(TShiftState shift, int wheelDelta, int x, int y) override;
  void PaintNonClient(TCanvas& canvas) override;

private:
  struct TShownBars {
    bool horz = false;
    bool vert = false;
    bool operator==(const TShownBars&) const = default;
  };
  // Which bars show for the current size and ranges; worked out from the bounds, not the client area
  // (which depends on it).
  TShownBars ShownBars() const;
  const TControlScrollBar& Bar(TScrollBarKind kind) const { return kind == sbHorizontal ? horz_ : vert_; }
  TControlScrollBar& Bar(TScrollBarKind kind) { return kind == sbHorizontal ? horz_ : vert_; }
  // Scrolls as a left click at p (control coordinates) on a bar does; false when p is on no bar.
  bool ClickScrollBar(TPoint p);
  void CalcAutoRange();

  TControlScrollBar horz_;
  TControlScrollBar vert_;
  bool autoScroll_ = true;
};

}  // namespace vcl
