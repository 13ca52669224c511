// TBrelCustomPanel as a dock site, and its AutoSize, which docking holds off.
#include <algorithm>

#include "controls/brel_panel.h"
#include "controls/brel_panel_dock_manager.h"
#include "vcl/controls/docking.h"

namespace controls {

using vcl::TRect;

std::unique_ptr<vcl::TDockTree> TBrelCustomPanel::CreateDockManager() {
  SetDoubleBuffered(true);
  return std::make_unique<TBrelPanelDockManager>(this);
}

// An AutoSize panel with no extent along its alignment grows to the arriving client's size, towards
// the inside of its parent; AutoSize stays off until the client is in.
void TBrelCustomPanel::DockClientArriving(vcl::TMessage& message) {
  auto* source = reinterpret_cast<vcl::TDragDockObject*>(message.WParam);
  if (!autoSize_ || !source) {
    DefaultHandler(message);
  } else {
    docking_ = true;
    try {
      SizeToDockRect(source->DockRect);
      DefaultHandler(message);
    } catch (...) {
      docking_ = false;
      throw;
    }
    docking_ = false;
  }
  if (source && OnDockDrop) {
    auto* drop = reinterpret_cast<const vcl::TPoint*>(message.LParam);
    vcl::TPoint at = drop ? ScreenToClient(*drop) : vcl::TPoint{};
    OnDockDrop(this, *source, at.X, at.Y);
  }
}

void TBrelCustomPanel::SizeToDockRect(const TRect& dockRect) {
  switch (Align()) {
    case vcl::alTop:
      if (Height() == 0) SetHeight(dockRect.Height());
      break;
    case vcl::alBottom:
      if (Height() == 0) SetBounds(Left(), Top() - dockRect.Height(), Width(), dockRect.Height());
      break;
    case vcl::alLeft:
      if (Width() == 0) SetWidth(dockRect.Width());
      break;
    case vcl::alRight:
      if (Width() == 0) SetBounds(Left() - dockRect.Width(), Top(), dockRect.Width(), Height());
      break;
    default:
      break;
  }
}

void TBrelCustomPanel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  if (value) Realign();
}

bool TBrelCustomPanel::CanAutoSize(int& newWidth, int& newHeight) {
  if (docking_) return false;
  bool any = false;
  int right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const vcl::TControl* child = Controls(i);
    if (!child->Visible()) continue;
    any = true;
    right = std::max(right, child->Left() + child->Width());
    bottom = std::max(bottom, child->Top() + child->Height());
  }
  if (!any) return true;
  TRect inner = InnerRect();
  newWidth = right + (ClientWidth() - inner.Right);
  newHeight = bottom + (ClientHeight() - inner.Bottom);
  return true;
}

void TBrelCustomPanel::AlignControls(vcl::TControl* control, TRect& rect) {
  vcl::TCustomControl::AlignControls(control, rect);
  if (!autoSize_) return;
  int width = Width(), height = Height();
  if (!CanAutoSize(width, height) || (width == Width() && height == Height())) return;
  SetBounds(Left(), Top(), width, height);
  // The new size is in place only now: lay the children out in it.
  rect = ClientRect();
  vcl::TCustomControl::AlignControls(control, rect);
}

}  // namespace controls
