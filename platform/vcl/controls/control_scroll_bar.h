#pragma once
// The horizontal or vertical scroll bar of a scrolling control (TScrollingWinControl). Range is the extent of
// what can be scrolled; Position, kept within 0 .. Range - the client extent, is how far the content
// is scrolled; changing it moves the control's children.

#include <functional>

#include "vcl/kernel/object.h"
#include "vcl/controls/scroll_kind.h"

namespace vcl {

class TControlScrollBar : public TPersistent {
public:
  // extent: the client width (height) the bar scrolls; scrollBy moves the content by a delta.
  TControlScrollBar(TScrollBarKind kind, std::function<int()> extent, std::function<void(int)> scrollBy);

  static const rtl::PropertyTable<TControlScrollBar>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TScrollBarKind Kind() const { return kind_; }
  int Position() const { return position_; }
  void SetPosition(int value);
  int Range() const { return range_; }
  void SetRange(int value);  // at least 0
  // Pixels per line step (the arrows, the wheel).
  int Increment() const { return increment_; }
  void SetIncrement(int value);  // at least 1
  // Pixels per page step (a click on the track): the client extent.
  int PageSize() const { return extent_(); }
  // Room left beyond a control scrolled into view, and beyond the children's extent.
  int Margin() const { return margin_; }
  void SetMargin(int value);  // at least 0
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Tracking() const { return tracking_; }
  void SetTracking(bool value) { tracking_ = value; }
  // Whether the bar shows: it is visible and the range passes the client extent.
  bool IsScrollBarVisible() const { return visible_ && range_ > extent_(); }
  // The largest position.
  int MaxPosition() const;
  // Moves as the platform's bar does for code: a line is Increment, a page the client extent;
  // scPosition and scTrack go to position.
  void DoScroll(TScrollCode code, int position = 0);

private:
  TScrollBarKind kind_;
  std::function<int()> extent_;
  std::function<void(int)> scrollBy_;
  int position_ = 0;
  int range_ = 0;
  int increment_ = 8;
  int margin_ = 0;
  bool visible_ = true;
  bool tracking_ = false;
};

}  // namespace vcl
