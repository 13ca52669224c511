/*
 * Turns clicks, scroll messages and calls from code into one bounded position, and works out where
 * the arrows, track and thumb lie. Clicks and messages go through DoScroll, which lets OnScroll
 * adjust the target and hands it to SetPosition. SetMin, SetMax and SetPosition all end in
 * SetParams, which checks the range and raises OnChange. While csLoading is set, values are stored
 * unchecked, and Loaded runs them through SetParams again. The geometry is computed from size and
 * range on each call, so no layout has to be refreshed.
 */
#include "vcl/controls/scroll_bar.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/scroll_bar_painter.h"
#include "win/messages.h"

namespace vcl {

namespace {

// The least thumb length, given up only where the track itself is shorter.
constexpr int kMinThumb = 8;

}  // namespace

TScrollBar::TScrollBar(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 121, 17);
  SetTabStop(true);
  SetColor(clScrollBar);
}

const TComponentClass& TScrollBar::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TScrollBar>("TScrollBar", &TCustomControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TScrollBar>& TScrollBar::StaticProperties() {
  static const rtl::PropertyTable<TScrollBar> table = [] {
    using S = TScrollBar;
    rtl::PropertyTable<S> t("TScrollBar", TWinControl::StaticProperties());
    t.AddEnum("Kind", {"sbHorizontal", "sbVertical"}, &S::Kind, &S::SetKind)
        .AddInteger("Min", &S::Min, &S::SetMin)
        .AddInteger("Max", &S::Max, &S::SetMax)
        .AddInteger("Position", &S::Position, &S::SetPosition)
        .AddInteger("PageSize", &S::PageSize, &S::SetPageSize)
        .AddInteger("SmallChange", &S::SmallChange, &S::SetSmallChange)
        .AddInteger("LargeChange", &S::LargeChange, &S::SetLargeChange);
    return t;
  }();
  return table;
}

TEventSlot TScrollBar::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnChange", &OnChange}});
  return std::holds_alternative<std::monostate>(slot) ? TCustomControl::FindEvent(name) : slot;
}

void TScrollBar::SetKind(TScrollBarKind value) {
  if (value == kind_) return;
  kind_ = value;
  // Bounds read from a layout are kept as stored; a later turn swaps them, 121 by 17 to 17 by 121.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::SetParams(int position, int min, int max) {
  bool loading = ComponentState().Contains(csLoading);
  // Checked before any field is written, so a throw leaves the bar as it was; std::clamp below
  // also needs min <= max.
  if (!loading && (max < min || max < pageSize_)) throw EScrollBar("Scroll bar property out of range");
  if (!loading) position = std::clamp(position, min, max);
  // Compared after clamping: at position 80, lowering Max to 50 moves it to 50 and raises
  // OnChange, while asking for 120 at position 100 of 0..100 raises nothing.
  bool changed = position != position_;
  min_ = min;
  max_ = max;
  position_ = position;
  Invalidate();
  if (changed && !loading) Change();
}

void TScrollBar::SetPageSize(int value) {
  // While loading, the page may be read before Min and Max, so it is not yet held against them.
  if (!ComponentState().Contains(csLoading) && (value < 0 || value > max_ - min_ + 1)) {
    throw EScrollBar("Scroll bar property out of range");
  }
  pageSize_ = value;
  Invalidate();
}

void TScrollBar::Loaded() {
  TCustomControl::Loaded();
  // Runs after the base call, because SetParams checks and clamps only when csLoading is gone.
  // OnChange follows only if clamping moves the position.
  SetParams(position_, min_, max_);
}

void TScrollBar::Scroll(TScrollCode code, int& scrollPos) {
  if (OnScroll) OnScroll(this, code, scrollPos);
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::DoScroll(TScrollCode code, int position) {
  int next = position_;
  switch (code) {
    case scLineUp: next -= smallChange_; break;
    case scLineDown: next += smallChange_; break;
    case scPageUp: next -= largeChange_; break;
    case scPageDown: next += largeChange_; break;
    case scPosition:
    case scTrack: next = position; break;
    case scTop: next = min_; break;
    case scBottom: next = max_; break;
    case scEndScroll: break;
  }
  // Position 95 plus a LargeChange of 10 is 105, cut to a Max of 100 before OnScroll sees it.
  // SetPosition clamps again, since a handler may leave any value.
  next = std::clamp(next, min_, max_);
  Scroll(code, next);
  SetPosition(next);
}

void TScrollBar::WndProc(TMessage& message) {
  if (message.Msg == win::WM_HSCROLL || message.Msg == win::WM_VSCROLL) {
    int code = win::LOWORD(message.WParam);
    // The high word is read as signed, so a message carries positions from -32768 to 32767. A code
    // above scEndScroll moves nothing, but the message still counts as handled.
    if (code <= scEndScroll) DoScroll(static_cast<TScrollCode>(code), static_cast<int16_t>(win::HIWORD(message.WParam)));
    message.Result = 0;
    return;
  }
  TCustomControl::WndProc(message);
}

TRect TScrollBar::LowArrowRect() const {
  // Half the length is the limit, so that on a short bar the arrows meet instead of overlapping:
  // 20 by 17 gives two arrows of 10.
  int side = std::min(Thickness(), (Horizontal() ? Width() : Height()) / 2);
  return Horizontal() ? Bounds(0, 0, side, Height()) : Bounds(0, 0, Width(), side);
}

TRect TScrollBar::HighArrowRect() const {
  int side = std::min(Thickness(), (Horizontal() ? Width() : Height()) / 2);
  return Horizontal() ? Rect(Width() - side, 0, Width(), Height()) : Rect(0, Height() - side, Width(), Height());
}

TRect TScrollBar::TrackRect() const {
  TRect low = LowArrowRect(), high = HighArrowRect();
  return Horizontal() ? Rect(low.Right, 0, high.Left, Height()) : Rect(0, low.Bottom, Width(), high.Top);
}

TRect TScrollBar::ThumbRect() const {
  TRect track = TrackRect();
  int length = Horizontal() ? track.Width() : track.Height();
  long long span = static_cast<long long>(max_) - min_ + 1;
  // The default 121 by 17 bar has a track of 121 - 2 * 17 = 87. A page of 20 in 0..100 gives 87 *
  // 20 / 101 = 17; without a page the thumb is as long as the bar is thick.
  int thumb = pageSize_ > 0 ? static_cast<int>(length * pageSize_ / span) : Thickness();
  thumb = std::clamp(thumb, std::min(kMinThumb, length), std::max(0, length));
  // The thumb travels the free length as the position goes from Min to the last position that shows a
  // whole page.
  long long travel = std::max<long long>(1, span - std::max(pageSize_, 1));
  // With that page, travel is 101 - 20 = 81, so position 81 gives (87 - 17) * 81 / 81 = 70, the
  // end of the track. Positions 82 to 100 would go beyond it and are held there by the clamp.
  int offset = static_cast<int>((length - thumb) * (static_cast<long long>(position_) - min_) / travel);
  offset = std::clamp(offset, 0, std::max(0, length - thumb));
  return Horizontal() ? Bounds(track.Left + offset, 0, thumb, Height())
                      : Bounds(0, track.Top + offset, Width(), thumb);
}

void TScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    TPoint p{x, y};
    TRect thumb = ThumbRect();
    int along = Horizontal() ? x : y, thumbStart = Horizontal() ? thumb.Left : thumb.Top;
    if (LowArrowRect().Contains(p)) {
      DoScroll(scLineUp);
    } else if (HighArrowRect().Contains(p)) {
      DoScroll(scLineDown);
    } else if (!thumb.Contains(p)) {
      // A press on the thumb itself moves nothing.
      DoScroll(along < thumbStart ? scPageUp : scPageDown);
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TScrollBar::Paint() {
  TScrollBarParts parts{LowArrowRect(), HighArrowRect(), TrackRect(), {}};
  bool scrolls = Enabled() && max_ > min_;
  // A disabled bar, or one with an empty range, keeps an empty thumb rectangle.
  if (scrolls) parts.thumb = ThumbRect();
  PaintScrollBar(*Canvas(), parts, Horizontal() ? sbHorizontal : sbVertical, scrolls);
}

}  // namespace vcl
