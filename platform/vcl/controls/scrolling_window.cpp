/*
 * Scrolls a window by moving its children, with two bar objects holding the range and position of
 * each axis. Layout places the children, works out the ranges from them, and repeats when that
 * changes which bars show. The client area, hit testing and painting of the bars all derive from
 * ShownBars, so they agree without any stored bar state. Clicks, scroll messages, the wheel and
 * ScrollInView go through the bar objects, which are given ScrollBy as their way to move the
 * children.
 */
#include "vcl/controls/scrolling_window.h"

#include <algorithm>

#include "vcl/controls/scroll_bar_painter.h"
#include "win/messages.h"

namespace vcl {

// Each bar gets a callback for the client extent along its axis and one that moves the children by
// a delta along that axis alone.
TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TCustomControl(owner),
      horz_(sbHorizontal, [this] { return ClientWidth(); }, [this](int delta) { ScrollBy(delta, 0); }),
      vert_(sbVertical, [this] { return ClientHeight(); }, [this](int delta) { ScrollBy(0, delta); }) {}

const TComponentClass& TScrollingWinControl::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TScrollingWinControl>("TScrollingWinControl", &TCustomControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TScrollingWinControl>& TScrollingWinControl::StaticProperties() {
  static const rtl::PropertyTable<TScrollingWinControl> table = [] {
    using S = TScrollingWinControl;
    rtl::PropertyTable<S> t("TScrollingWinControl", TWinControl::StaticProperties());
    t.AddObject("HorzScrollBar", TControlScrollBar::StaticProperties(),
                [](S& s) -> TControlScrollBar& { return s.HorzScrollBar(); })
        .AddObject("VertScrollBar", TControlScrollBar::StaticProperties(),
                   [](S& s) -> TControlScrollBar& { return s.VertScrollBar(); })
        .AddBoolean("AutoScroll", &S::AutoScroll, &S::SetAutoScroll);
    return t;
  }();
  return table;
}

void TScrollingWinControl::SetAutoScroll(bool value) {
  if (value == autoScroll_) return;
  autoScroll_ = value;
  // Realigning recomputes the ranges when the value is now true. When it is now false,
  // AlignControls skips CalcAutoRange and the last ranges stay.
  Realign();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // Layout is held back until all children have moved, so that it does not run on a half-moved
  // set. The catch block lifts the hold too, which keeps the disable and enable calls paired.
  DisableAlign();
  try {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
      c->UpdateAnchorRules();  // also when moved while the control lays out
    }
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
  Invalidate();
}

TScrollingWinControl::TShownBars TScrollingWinControl::ShownBars() const {
  // A bar that shows can only make the other one needed, so two rounds settle it.
  TShownBars shown;
  // In a 100 by 100 control with ranges 90 across and 150 down, the first round shows just the
  // vertical bar. That leaves a width of 83, so the second round shows the horizontal one as well.
  for (int round = 0; round < 2; ++round) {
    shown.horz = horz_.Visible() && horz_.Range() > Width() - (shown.vert ? kScrollBarSize : 0);
    shown.vert = vert_.Visible() && vert_.Range() > Height() - (shown.horz ? kScrollBarSize : 0);
  }
  return shown;
}

TRect TScrollingWinControl::ClientRect() const {
  TShownBars shown = ShownBars();
  // A control smaller than its bars gets an empty client area, not a negative one.
  return {0, 0, std::max(0, Width() - (shown.vert ? kScrollBarSize : 0)),
          std::max(0, Height() - (shown.horz ? kScrollBarSize : 0))};
}

TRect TScrollingWinControl::ScrollBarRect(TScrollBarKind kind) const {
  TShownBars shown = ShownBars();
  TRect client = ClientRect();
  if (kind == sbHorizontal) return shown.horz ? Rect(0, client.Bottom, client.Right, Height()) : TRect{};
  return shown.vert ? Rect(client.Right, 0, Width(), client.Bottom) : TRect{};
}

TScrollBarParts TScrollingWinControl::ScrollBarParts(TScrollBarKind kind) const {
  const TControlScrollBar& bar = Bar(kind);
  return LayOutScrollBar(ScrollBarRect(kind), kind, bar.Range(), bar.PageSize(), bar.Position());
}

void TScrollingWinControl::AdjustClientRect(TRect& rect) const {
  // The layout area starts at minus the scroll position and is at least as large as the client
  // area. Aligned children therefore span the whole range and stay scrolled when the layout runs
  // again.
  rect = Bounds(-horz_.Position(), -vert_.Position(), std::max(horz_.Range(), ClientWidth()),
                std::max(vert_.Range(), ClientHeight()));
  TCustomControl::AdjustClientRect(rect);
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
  // A bar that comes or goes changes the client area, so the layout runs again on the new one.
  for (int round = 0; round < 3; ++round) {
    // The round ends the layout if the bars are the same after it as before. The limit of three
    // rounds stops a layout whose bars keep coming and going from looping forever.
    TShownBars before = ShownBars();
    TCustomControl::AlignControls(control, rect);
    if (autoScroll_) CalcAutoRange();
    if (ShownBars() == before) return;
    rect = ClientRect();
  }
}

// Works out how far the children reach. Those stretched between opposite edges, or aligned to the
// client area, add nothing along that axis: their size follows the area, and counting them would
// feed the range back into itself.
void TScrollingWinControl::CalcAutoRange() {
  int right = 0, bottom = 0, rightAligned = 0, bottomAligned = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    TAnchors a = c->Anchors();
    bool heldLeft = c->Align() == alLeft || (c->Align() == alNone && a.Contains(akLeft) && !a.Contains(akRight));
    bool heldTop = c->Align() == alTop || (c->Align() == alNone && a.Contains(akTop) && !a.Contains(akBottom));
    // Left is relative to the scrolled view, so the position is added back. A child 50 wide at 300
    // has Left 260 when scrolled by 40, and still gives 40 + 260 + 50 = 350.
    if (heldLeft) right = std::max(right, horz_.Position() + c->Left() + c->Width());
    if (heldTop) bottom = std::max(bottom, vert_.Position() + c->Top() + c->Height());
    // Children aligned to the far edge sit side by side there, so their sizes add up and are
    // reserved beyond the furthest held child.
    if (c->Align() == alRight) rightAligned += c->Width();
    if (c->Align() == alBottom) bottomAligned += c->Height();
  }
  horz_.SetRange(right + rightAligned + horz_.Margin());
  vert_.SetRange(bottom + bottomAligned + vert_.Margin());
}

void TScrollingWinControl::ScrollInView(TControl* control) {
  if (!control || !ContainsControl(control) || control == this) return;
  // Going through screen coordinates handles a control nested several parents deep, whose own Left
  // and Top refer to its direct parent.
  TPoint topLeft = ScreenToClient(control->ClientToScreen({0, 0}));
  TRect r = Bounds(topLeft.X, topLeft.Y, control->Width(), control->Height())
                .Inflate(horz_.Margin(), vert_.Margin());
  if (r.Left < 0) {
    horz_.SetPosition(horz_.Position() + r.Left);
  } else if (r.Right > ClientWidth()) {
    // When the control is wider than the view, its left edge wins. With a client width of 100 and
    // r from 150 to 280, Right becomes 250 and the position moves by 150, which brings the left
    // edge to 0.
    if (r.Width() > ClientWidth()) r.Right = r.Left + ClientWidth();
    horz_.SetPosition(horz_.Position() + r.Right - ClientWidth());
  }
  if (r.Top < 0) {
    vert_.SetPosition(vert_.Position() + r.Top);
  } else if (r.Bottom > ClientHeight()) {
    if (r.Height() > ClientHeight()) r.Bottom = r.Top + ClientHeight();
    vert_.SetPosition(vert_.Position() + r.Bottom - ClientHeight());
  }
}

bool TScrollingWinControl::DoMouseWheel(TShiftState shift, int wheelDelta, int x, int y) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, x, y)) return true;
  if (vert_.MaxPosition() == 0) return false;
  constexpr int kLinesPerNotch = 3;
  // A full notch is 120, so with an increment of 8 it moves the position by 24. Multiplying before
  // dividing lets a part of a notch count: 30 moves it by 6. A positive delta scrolls up.
  vert_.SetPosition(vert_.Position() - wheelDelta * kLinesPerNotch * vert_.Increment() / 120);
  return true;
}

// The bars are hit tested in control coordinates. A click on the thumb, or on a track without one,
// is taken but scrolls nothing.
bool TScrollingWinControl::ClickScrollBar(TPoint p) {
  for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
    if (!ScrollBarRect(kind).Contains(p)) continue;
    TScrollBarParts parts = ScrollBarParts(kind);
    int along = kind == sbHorizontal ? p.X : p.Y;
    int thumbStart = kind == sbHorizontal ? parts.thumb.Left : parts.thumb.Top;
    TControlScrollBar& bar = Bar(kind);
    if (parts.lowArrow.Contains(p)) {
      bar.DoScroll(scLineUp);
    } else if (parts.highArrow.Contains(p)) {
      bar.DoScroll(scLineDown);
    } else if (!parts.thumb.Contains(p) && !parts.thumb.IsEmpty()) {
      bar.DoScroll(along < thumbStart ? scPageUp : scPageDown);
    }
    return true;
  }
  // The corner between two bars takes the click and does nothing.
  return Rect(0, 0, Width(), Height()).Contains(p) && !ClientRect().Contains(p);
}

void TScrollingWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case win::WM_LBUTTONDOWN:
    // The second press of a fast pair arrives as a double click, and handling it alike lets quick
    // clicking on an arrow scroll every time.
    case win::WM_LBUTTONDBLCLK:
      if (Enabled() && ClickScrollBar({win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)})) {
        message.Result = 0;
        return;
      }
      break;
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
      // Codes above scEndScroll are ignored, though the message still counts as handled. The
      // position is read as a signed 16-bit number, so it cannot carry values above 32767.
      if (int code = win::LOWORD(message.WParam); code <= scEndScroll) {
        Bar(message.Msg == win::WM_HSCROLL ? sbHorizontal : sbVertical)
            .DoScroll(static_cast<TScrollCode>(code), static_cast<int16_t>(win::HIWORD(message.WParam)));
      }
      message.Result = 0;
      return;
    default: break;
  }
  TCustomControl::WndProc(message);
}

void TScrollingWinControl::PaintNonClient(TCanvas& canvas) {
  for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
    if (!ScrollBarRect(kind).IsEmpty()) PaintScrollBar(canvas, ScrollBarParts(kind), kind, Enabled());
  }
  TShownBars shown = ShownBars();
  // With both bars shown, each stops short of the corner square, which would otherwise be left
  // unpainted.
  if (shown.horz && shown.vert) {
    TRect client = ClientRect();
    PaintScrollBarCorner(canvas, Rect(client.Right, client.Bottom, Width(), Height()));
  }
}

}  // namespace vcl
