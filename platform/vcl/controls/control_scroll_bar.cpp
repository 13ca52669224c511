/*
 * Keeps a scroll position within its limits and turns each change into a movement of the content.
 * Scroll codes, range changes and visibility changes all end in SetPosition, which clamps, stores
 * and then reports the difference through scrollBy_. The client extent is asked for at each use
 * and not stored, so a resize affects the position only at the next SetPosition.
 */
#include "vcl/controls/control_scroll_bar.h"

#include <algorithm>

namespace vcl {

TControlScrollBar::TControlScrollBar(TScrollBarKind kind, std::function<int()> extent,
                                     std::function<void(int)> scrollBy)
    : kind_(kind), extent_(std::move(extent)), scrollBy_(std::move(scrollBy)) {}

const rtl::PropertyTable<TControlScrollBar>& TControlScrollBar::StaticProperties() {
  static const rtl::PropertyTable<TControlScrollBar> table = [] {
    using B = TControlScrollBar;
    rtl::PropertyTable<B> t("TControlScrollBar", TPersistent::StaticProperties());
    t.AddInteger("Position", &B::Position, &B::SetPosition)
        .AddInteger("Range", &B::Range, &B::SetRange)
        .AddInteger("Increment", &B::Increment, &B::SetIncrement)
        .AddInteger("Margin", &B::Margin, &B::SetMargin)
        .AddBoolean("Visible", &B::Visible, &B::SetVisible)
        .AddBoolean("Tracking", &B::Tracking, &B::SetTracking);
    return t;
  }();
  return table;
}

int TControlScrollBar::MaxPosition() const {
  // Range 500 in a client extent of 200 gives 300. A range of 150 would give -50; the max keeps it
  // at 0, as std::clamp needs an upper bound not below the lower.
  return visible_ ? std::max(0, range_ - extent_()) : 0;
}

void TControlScrollBar::SetPosition(int value) {
  value = std::clamp(value, 0, MaxPosition());
  if (value == position_) return;
  // Old less new, since content moves against the position: going from 10 to 30 moves it by -20.
  int delta = position_ - value;
  // Stored before the callback, so code run by scrollBy_ already reads the new position.
  position_ = value;
  scrollBy_(delta);
}

void TControlScrollBar::DoScroll(TScrollCode code, int position) {
  switch (code) {
    case scLineUp: SetPosition(position_ - increment_); break;
    case scLineDown: SetPosition(position_ + increment_); break;
    case scPageUp: SetPosition(position_ - PageSize()); break;
    case scPageDown: SetPosition(position_ + PageSize()); break;
    case scPosition:
    case scTrack: SetPosition(position); break;
    case scTop: SetPosition(0); break;
    case scBottom: SetPosition(MaxPosition()); break;
    case scEndScroll: break;
  }
}

void TControlScrollBar::SetRange(int value) {
  range_ = std::max(0, value);
  SetPosition(position_);  // the content may have shrunk under the current position
}

void TControlScrollBar::SetIncrement(int value) { increment_ = std::max(1, value); }

void TControlScrollBar::SetMargin(int value) { margin_ = std::max(0, value); }

void TControlScrollBar::SetVisible(bool value) {
  visible_ = value;
  // Hiding the bar makes the largest position 0, so this scrolls the content back to its start.
  SetPosition(position_);
}

}  // namespace vcl
