/*
 * Gives a box up to two scroll bars: decides which ones show, lays them out, paints them and turns
 * the mouse into scroll calls. The size and the content's range and position come from callbacks
 * that are asked afresh each time, so a change counts from the next call. Between calls the
 * frame's own state is the drag, held in dragged_ and grab_: Press starts it, Drag follows the
 * pointer and Release ends it, all reached from TakeMouse.
 */
#include "vcl/controls/scroll_bar_frame.h"

#include <algorithm>

#include "vcl/controls/scroll_bar_painter.h"
#include "win/messages.h"

namespace vcl {

TScrollBarFrame::TScrollBarFrame(std::function<TSize()> size, TContent content)
    : size_(std::move(size)), content_(std::move(content)) {}

TScrollBarFrame::TShown TScrollBarFrame::Shown() const {
  // A bar that shows can only make the other one wanted, so two rounds settle it.
  TSize size = size_();
  TShown shown;
  // Take a 100 by 100 box, bars 17 thick and content 95 by 200. Round one finds 95 fits in 100,
  // then wants the vertical bar; round two has only 83 left across, so the horizontal bar is
  // wanted too.
  for (int round = 0; round < 2; ++round) {
    shown.horz = content_.wantsBar(sbHorizontal, size.cx - (shown.vert ? kScrollBarSize : 0));
    shown.vert = content_.wantsBar(sbVertical, size.cy - (shown.horz ? kScrollBarSize : 0));
  }
  return shown;
}

TRect TScrollBarFrame::ClientRect() const {
  TSize size = size_();
  TShown shown = Shown();
  // A box smaller than a bar gets an empty client area, not a negative one.
  return {0, 0, std::max(0, size.cx - (shown.vert ? kScrollBarSize : 0)),
          std::max(0, size.cy - (shown.horz ? kScrollBarSize : 0))};
}

TRect TScrollBarFrame::BarRect(TScrollBarKind kind) const {
  TSize size = size_();
  TShown shown = Shown();
  TRect client = ClientRect();
  if (kind == sbHorizontal) return shown.horz ? Rect(0, client.Bottom, client.Right, size.cy) : TRect{};
  return shown.vert ? Rect(client.Right, 0, size.cx, client.Bottom) : TRect{};
}

TScrollBarParts TScrollBarFrame::Parts(TScrollBarKind kind) const {
  TAxis axis = content_.axis(kind);
  return LayOutScrollBar(BarRect(kind), kind, axis.range, axis.page, axis.position, axis.proportional);
}

void TScrollBarFrame::Paint(TCanvas& canvas, bool enabled) const {
  for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
    if (BarRect(kind).IsEmpty()) continue;
    TAxis axis = content_.axis(kind);
    PaintScrollBar(canvas, Parts(kind), kind, enabled && axis.range > axis.page);
  }
  TRect horz = BarRect(sbHorizontal), vert = BarRect(sbVertical);
  // Each bar stops at the client area's edge, which leaves this square to neither of them.
  if (!horz.IsEmpty() && !vert.IsEmpty()) PaintScrollBarCorner(canvas, Rect(vert.Left, horz.Top, vert.Right, horz.Bottom));
}

bool TScrollBarFrame::Press(TPoint p) {
  for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
    if (!BarRect(kind).Contains(p)) continue;
    TScrollBarParts parts = Parts(kind);
    if (parts.thumb.Contains(p)) {
      dragged_ = kind;
      // Keeps the thumb from jumping to the pointer: a press at 46 on a thumb starting at 40
      // stores 6, so a move to 60 asks for a start of 54.
      grab_ = kind == sbHorizontal ? p.X - parts.thumb.Left : p.Y - parts.thumb.Top;
    } else if (TScrollCode code = ScrollCodeAt(parts, kind, p); code != scEndScroll) {
      content_.scroll(kind, code, 0);
    }
    return true;
  }
  // The corner between two bars takes the press and does nothing.
  TSize size = size_();
  return Rect(0, 0, size.cx, size.cy).Contains(p) && !ClientRect().Contains(p);
}

bool TScrollBarFrame::Drag(TPoint p) {
  if (!Dragging()) return false;
  auto kind = static_cast<TScrollBarKind>(dragged_);
  TAxis axis = content_.axis(kind);
  int thumbStart = (kind == sbHorizontal ? p.X : p.Y) - grab_;
  content_.scroll(kind, scTrack, PositionAtThumb(Parts(kind), kind, axis.range, axis.page, thumbStart));
  return true;
}

bool TScrollBarFrame::Release() {
  if (!Dragging()) return false;
  dragged_ = -1;
  return true;
}

bool TScrollBarFrame::TakeMouse(const TMessage& message, bool enabled) {
  TPoint p{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
  switch (message.Msg) {
    case win::WM_LBUTTONDOWN:
    // Windows sends a double-click message in place of the second press, so fast clicks on an
    // arrow each scroll. Only a press asks for enabled, so a drag under way can still end after
    // the box is disabled.
    case win::WM_LBUTTONDBLCLK: return enabled && Press(p);
    case win::WM_MOUSEMOVE: return Drag(p);
    case win::WM_LBUTTONUP: return Release();
    default: return false;
  }
}

}  // namespace vcl
