// Docking: controls docked into a dock site, and the site's dock manager.
#include "vcl/controls/docking.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/dock_tree.h"
#include "vcl/controls/win_control.h"

namespace vcl {

// A null target undocks by taking the parent away, but only if the control is docked; an ordinary
// child stays where it is. Docking to the present host does nothing.
void TControl::ManualDock(TWinControl* target) {
  TWinControl* host = HostDockSite();
  if (!target) {
    if (host) SetParent(nullptr);
    return;
  }
  if (target == host) return;
  TDragDockObject source;
  source.Control = this;
  // The dock rectangle is in screen coordinates. Without a parent, left_ and top_ are used as they
  // are.
  TPoint origin = parent_ ? parent_->ClientToScreen({left_, top_}) : TPoint{left_, top_};
  source.DockRect = Bounds(origin.X, origin.Y, width_, height_);
  target->DockDrop(source);
}

TWinControl* TControl::HostDockSite() const {
  if (!parent_) return nullptr;
  // Being docked is read from the parent's list, not stored in the control, so a plain child of a
  // dock site has no host.
  const auto& clients = parent_->dockClients_;
  return std::find(clients.begin(), clients.end(), this) != clients.end() ? parent_ : nullptr;
}

void TWinControl::SetDockSite(bool value) {
  dockSite_ = value;
  UpdateDockManager();
}

void TWinControl::SetUseDockManager(bool value) {
  useDockManager_ = value;
  UpdateDockManager();
}

void TWinControl::UpdateDockManager() {
  bool wanted = dockSite_ && useDockManager_ && !ComponentState().Contains(csDesigning);
  // Only a change between having and not having a manager goes on, so setting the same value again
  // keeps the existing manager and causes no new layout.
  if (wanted == (dockManager_ != nullptr)) return;
  if (wanted) {
    dockManager_ = CreateDockManager();
  } else {
    dockManager_.reset();
  }
  Realign();
  Invalidate();
}

std::unique_ptr<TDockTree> TWinControl::CreateDockManager() {
  doubleBuffered_ = true;
  return std::make_unique<TDockTree>(this);
}

TControl* TWinControl::DockClients(int index) const {
  if (index < 0 || index >= DockClientCount()) {
    throw rtl::EOutOfRange("Dock client index out of bounds (" + std::to_string(index) + ")");
  }
  return dockClients_[static_cast<size_t>(index)];
}

void TWinControl::DockDrop(TDragDockObject& source) {
  if (!source.Control) throw EDockError("Nothing to dock into " + ClassName());
  if (!dockSite_) throw EDockError(ClassName() + " " + Name() + " is not a dock site");
  auto* windowed = dynamic_cast<TWinControl*>(source.Control);
  // Docking into itself or into something it contains would make the control its own ancestor.
  if (source.Control == this || (windowed && windowed->ContainsControl(this))) {
    throw EDockError("A control cannot be docked into itself");
  }
  TPoint dropPoint{source.DockRect.Left, source.DockRect.Top};
  // Alignment is held off while the client changes parent and bounds. Both ways out call
  // EnableAlign once, so a throwing handler does not leave it disabled.
  DisableAlign();
  try {
    // Sent as a message so that a window procedure can step in. The parameters are addresses of
    // the caller's source and a local point, so a handler must not keep them after it returns.
    Perform(CM_DOCKCLIENT, reinterpret_cast<win::WPARAM>(&source), reinterpret_cast<win::LPARAM>(&dropPoint));
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

// The standard handling of CM_DOCKCLIENT: the control moves here, to the dock rectangle, until the dock
// manager (if any) places it.
void TWinControl::DockClient(TMessage& message) {
  auto* source = reinterpret_cast<TDragDockObject*>(message.WParam);
  if (!source || !source->Control) return;
  TControl* client = source->Control;
  client->SetParent(this);
  TPoint topLeft = ScreenToClient({source->DockRect.Left, source->DockRect.Top});
  // An alignment of its own would compete with the zone the manager gives the client.
  if (dockManager_ && useDockManager_) client->SetAlign(alNone);
  client->SetBounds(topLeft.X, topLeft.Y, source->DockRect.Width(), source->DockRect.Height());
  // A client docked here again must not be listed twice, or TDockTree::Zones would give it two
  // zones.
  if (std::find(dockClients_.begin(), dockClients_.end(), client) == dockClients_.end()) {
    dockClients_.push_back(client);
  }
  message.Result = 1;
  LayoutDockClients();  // in place before anything measures the children
  Realign();
  Invalidate();
}

void TWinControl::ForgetDockClient(TControl* control) {
  auto found = std::find(dockClients_.begin(), dockClients_.end(), control);
  if (found == dockClients_.end()) return;
  // Removed before the notice goes out, so a CM_UNDOCKCLIENT handler already sees the list without
  // this control.
  dockClients_.erase(found);
  // A site being destroyed only drops the entry and sends no message or layout through itself.
  if (ComponentState().Contains(csDestroying)) return;
  Perform(CM_UNDOCKCLIENT, 0, reinterpret_cast<win::LPARAM>(control));
  Realign();
}

void TWinControl::LayoutDockClients() {
  if (ManagesDocking()) dockManager_->ResetBounds();
}

void TWinControl::PaintDockSite(TCanvas& canvas) {
  if (!ManagesDocking() || dockClients_.empty()) return;
  // Painting the frames changes the brush colour, so state is taken before PaintSite and lives
  // until it is done.
  TCanvasState state(canvas);
  dockManager_->PaintSite(canvas);
}

}  // namespace vcl
