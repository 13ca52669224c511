/*
 * Scrolls by moving the children themselves: a bar's position change reaches ScrollBy, which
 * shifts each child by the same distance. Layout runs the other way, from the children to the
 * bars: AlignControls places the children, then CalcAutoRange derives the ranges from where they
 * ended up. Child coordinates therefore include the scroll offset, and code that needs a position
 * within the whole area has to add the bar's position back.
 */
#include "vcl/scroll_box.h"

#include <algorithm>

#include "vcl/canvas.h"
#include "vcl/frame_3d.h"

namespace vcl {

TScrollBox::TScrollBox(TComponent* owner)
    : TCustomControl(owner),
      horz_(sbHorizontal, [this] { return ClientWidth(); }, [this](int delta) { ScrollBy(delta, 0); }),
      vert_(sbVertical, [this] { return ClientHeight(); }, [this](int delta) { ScrollBy(0, delta); }) {
  SetBounds(0, 0, 185, 41);
}

const TComponentClass& TScrollBox::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TScrollBox>("TScrollBox", &TCustomControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TScrollBox>& TScrollBox::StaticProperties() {
  static const rtl::PropertyTable<TScrollBox> table = [] {
    using S = TScrollBox;
    rtl::PropertyTable<S> t("TScrollBox", TWinControl::StaticProperties());
    t.AddObject("HorzScrollBar", TControlScrollBar::StaticProperties(),
                [](S& s) -> TControlScrollBar& { return s.HorzScrollBar(); })
        .AddObject("VertScrollBar", TControlScrollBar::StaticProperties(),
                   [](S& s) -> TControlScrollBar& { return s.VertScrollBar(); })
        .AddBoolean("AutoScroll", &S::AutoScroll, &S::SetAutoScroll)
        .AddEnum("BorderStyle", {"bsNone", "bsSingle"}, &S::BorderStyle, &S::SetBorderStyle);
    return t;
  }();
  return table;
}

void TScrollBox::SetAutoScroll(bool value) {
  if (value == autoScroll_) return;
  autoScroll_ = value;
  // Realigning computes the ranges when the value turned true; when it turned false they stay as
  // they were.
  Realign();
}

void TScrollBox::SetBorderStyle(TFormBorderStyle value) {
  // Checked before anything is stored, so a refused value leaves the old style in place.
  if (value != bsNone && value != bsSingle) {
    throw EInvalidOperation("A scroll box's border style is bsNone or bsSingle");
  }
  borderStyle_ = value;
  Invalidate();
}

void TScrollBox::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // Alignment is held off so that moving one child does not lay out the others halfway through the
  // loop. Each disable needs its enable, hence the catch block.
  DisableAlign();
  try {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
      c->UpdateAnchorRules();  // also when moved while the box lays out
    }
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
  Invalidate();
}

void TScrollBox::AdjustClientRect(TRect& rect) const {
  // The layout area is the whole range shifted by the position: a range of 500 at position 50 in a
  // client width of 200 spans -50 to 450. A range smaller than the client area is widened to it.
  rect = Bounds(-horz_.Position(), -vert_.Position(), std::max(horz_.Range(), ClientWidth()),
                std::max(vert_.Range(), ClientHeight()));
  TCustomControl::AdjustClientRect(rect);
}

void TScrollBox::AlignControls(TControl* control, TRect& rect) {
  TCustomControl::AlignControls(control, rect);
  // Must follow the inherited call, because the ranges are read from the children's final bounds.
  if (autoScroll_) CalcAutoRange();
}

void TScrollBox::CalcAutoRange() {
  int right = 0, bottom = 0, rightAligned = 0, bottomAligned = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    TAnchors a = c->Anchors();
    // Children that stretch or follow the right edge are left out here, since their place depends
    // on the range being computed. Those aligned right add just their width below.
    bool heldLeft = c->Align() == alLeft || (c->Align() == alNone && a.Contains(akLeft) && !a.Contains(akRight));
    bool heldTop = c->Align() == alTop || (c->Align() == alNone && a.Contains(akTop) && !a.Contains(akBottom));
    // Adding the position undoes the scrolling: a child at left 180, 75 wide, at position 40
    // reaches 295, and still does after scrolling on to 60, when its left is 160.
    if (heldLeft) right = std::max(right, horz_.Position() + c->Left() + c->Width());
    if (heldTop) bottom = std::max(bottom, vert_.Position() + c->Top() + c->Height());
    if (c->Align() == alRight) rightAligned += c->Width();
    if (c->Align() == alBottom) bottomAligned += c->Height();
  }
  horz_.SetRange(right + rightAligned + horz_.Margin());
  vert_.SetRange(bottom + bottomAligned + vert_.Margin());
}

void TScrollBox::ScrollInView(TControl* control) {
  if (!control || !ContainsControl(control) || control == this) return;
  // Goes through screen coordinates because the control may sit several parents deep.
  TPoint topLeft = ScreenToClient(control->ClientToScreen({0, 0}));
  TRect r = Bounds(topLeft.X, topLeft.Y, control->Width(), control->Height())
                .Inflate(horz_.Margin(), vert_.Margin());
  if (r.Left < 0) {
    horz_.SetPosition(horz_.Position() + r.Left);
  } else if (r.Right > ClientWidth()) {
    // Something wider than the client area is cut to fit, so its left edge wins: in a width of
    // 200, 50 to 300 becomes 50 to 250 and scrolls by 50, bringing the left edge to 0.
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

bool TScrollBox::DoMouseWheel(TShiftState shift, int wheelDelta, int x, int y) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, x, y)) return true;
  if (vert_.MaxPosition() == 0) return false;
  constexpr int kLinesPerNotch = 3;
  // A notch is a delta of 120, and turning the wheel forward lowers the position. Multiplying
  // before dividing keeps part notches: with an increment of 8, a delta of 30 moves 30 * 3 * 8 /
  // 120 = 6.
  vert_.SetPosition(vert_.Position() - wheelDelta * kLinesPerNotch * vert_.Increment() / 120);
  return true;
}

void TScrollBox::Paint() {
  if (borderStyle_ != bsSingle) return;
  TRect r = ClientRect();
  Frame3D(*Canvas(), r, clBtnShadow, clBtnHighlight, 1);
}

}  // namespace vcl
