/*
 * Turns a mouse drag into a new size for the neighbouring control. MouseDown finds the neighbour
 * and fixes the drag's limits, MouseMove works out a size for each mouse position, and MouseUp
 * applies the last one. sizing_ is non-null just while a drag is on, so the later handlers test it
 * before they do anything. SplitSize and MaxControlSize dereference it unchecked and may be called
 * only during a drag.
 */
#include "vcl/controls/splitter.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/frame_3d.h"
#include "vcl/controls/win_control.h"

namespace vcl {

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
}

const TComponentClass& TSplitter::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TSplitter>("TSplitter", &TGraphicControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TSplitter>& TSplitter::StaticProperties() {
  static const rtl::PropertyTable<TSplitter> table = [] {
    using S = TSplitter;
    rtl::PropertyTable<S> t("TSplitter", TControl::StaticProperties());
    t.AddInteger("MinSize", &S::MinSize, &S::SetMinSize)
        .AddBoolean("AutoSnap", &S::AutoSnap, &S::SetAutoSnap)
        .AddEnum("ResizeStyle", {"rsNone", "rsLine", "rsUpdate", "rsPattern"}, &S::ResizeStyle, &S::SetResizeStyle)
        .AddBoolean("Beveled", &S::Beveled, &S::SetBeveled);
    return t;
  }();
  return table;
}

TEventSlot TSplitter::FindEvent(std::string_view name) {
  // The splitter's own event is looked up first; an empty slot (monostate) means the name is not
  // its own and goes on to the base class.
  TEventSlot slot = FindEventSlot(name, {{"OnMoved", &OnMoved}});
  return std::holds_alternative<std::monostate>(slot) ? TGraphicControl::FindEvent(name) : slot;
}

void TSplitter::SetMinSize(int value) { minSize_ = std::max(1, value); }

void TSplitter::SetBeveled(bool value) {
  if (value == beveled_) return;
  beveled_ = value;
  Invalidate();
}

// Probes the single point one pixel outside the splitter's top-left corner. With Left 100 and
// Width 3, alLeft probes x = 99 and alRight x = 103.
TControl* TSplitter::FindControl() const {
  if (!Parent()) return nullptr;
  TPoint p{Left(), Top()};
  switch (Align()) {
    case alLeft: --p.X; break;
    case alRight: p.X += Width(); break;
    case alTop: --p.Y; break;
    case alBottom: p.Y += Height(); break;
    default: return nullptr;
  }
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this || !c->Visible() || !c->Enabled()) continue;
    TRect r = c->BoundsRect();
    // A control closed to nothing still counts on the splitter's side.
    if (r.Width() == 0) (Align() == alLeft || Align() == alTop) ? --r.Left : ++r.Right;
    // With alTop and the splitter at Top 50, a closed control spans 50 to 50 and could not hold
    // the probe at y = 49; widened to 49 to 50 it does, so a snapped control can be dragged open
    // again.
    if (r.Height() == 0) (Align() == alLeft || Align() == alTop) ? --r.Top : ++r.Bottom;
    if (r.Contains(p)) return c;
  }
  return nullptr;
}

// Takes every visible control aligned along the same axis off the room, the splitter and the sized
// control included, then gives the sized control's own length back. With a client width of 300,
// MinSize 30, a control of 100 and a splitter of 3: 300 - 30 - 100 - 3 + 100 = 267.
int TSplitter::MaxControlSize() const {
  bool horizontal = Horizontal();
  int size = (horizontal ? Parent()->ClientWidth() : Parent()->ClientHeight()) - minSize_;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (!c->Visible()) continue;
    TAlign a = c->Align();
    if (horizontal && (a == alLeft || a == alRight)) size -= c->Width();
    if (!horizontal && (a == alTop || a == alBottom)) size -= c->Height();
  }
  return size + (horizontal ? sizing_->Width() : sizing_->Height());
}

// Adds the mouse's distance from the press point to the control's current size, not to its size at
// the press: x and y are relative to the splitter, which moves along under rsUpdate. Pressed at x
// = 1 and now at 21, a control 100 wide becomes 120 with alLeft and 80 with alRight.
int TSplitter::SplitSize(int x, int y) const {
  int split = Horizontal() ? x - downPos_.X : y - downPos_.Y;
  int size = 0;
  switch (Align()) {
    case alLeft: size = sizing_->Width() + split; break;
    case alRight: size = sizing_->Width() - split; break;
    case alTop: size = sizing_->Height() + split; break;
    case alBottom: size = sizing_->Height() - split; break;
    default: break;
  }
  // In a cramped parent maxSize_ can fall below minSize_, and std::clamp is undefined when its
  // bounds are reversed, hence the inner max.
  size = std::clamp(size, minSize_, std::max(minSize_, maxSize_));
  // The clamp has already lifted smaller sizes to minSize_, so with MinSize 30 a drag to 10 and
  // one to exactly 30 both give 0.
  if (autoSnap_ && size <= minSize_) size = 0;
  return size;
}

// Alignment is held off during the change, so the parent lays out its controls after the new
// bounds are complete. An unchanged size returns early and fires no OnMoved.
void TSplitter::ResizeControl(int size) {
  int old = Horizontal() ? sizing_->Width() : sizing_->Height();
  if (size == old) return;
  TWinControl* parent = Parent();
  parent->DisableAlign();
  try {
    switch (Align()) {
      case alLeft: sizing_->SetWidth(size); break;
      case alTop: sizing_->SetHeight(size); break;
      // Growing towards the splitter: the far edge stays where it is.
      case alRight: sizing_->SetBounds(sizing_->Left() + old - size, sizing_->Top(), size, sizing_->Height()); break;
      case alBottom: sizing_->SetBounds(sizing_->Left(), sizing_->Top() + old - size, sizing_->Width(), size); break;
      default: break;
    }
  } catch (...) {
    // Balances DisableAlign when a setter throws; otherwise the parent would stop aligning its
    // controls.
    parent->EnableAlign();
    throw;
  }
  parent->EnableAlign();
  if (OnMoved) OnMoved(this);
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Parent()) return;
  sizing_ = FindControl();
  if (!sizing_) return;
  // Asks to be told if the control is destroyed in mid-drag; Notification then drops the pointer.
  sizing_->FreeNotification(this);
  downPos_ = {x, y};
  maxSize_ = MaxControlSize();
  // Starting from the present size makes a click without a move change nothing.
  newSize_ = Horizontal() ? sizing_->Width() : sizing_->Height();
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!sizing_) return;
  newSize_ = SplitSize(x, y);
  if (resizeStyle_ == rsUpdate) ResizeControl(newSize_);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl* sized = sizing_;
  if (sized && button == mbLeft) {
    ResizeControl(newSize_);
    sizing_ = nullptr;
    sized->RemoveFreeNotification(this);
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSplitter::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == sizing_) sizing_ = nullptr;
}

void TSplitter::Paint() {
  TCanvas& canvas = *Canvas();
  TRect r = ClientRect();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  if (beveled_) Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
}

}  // namespace vcl
