/*
 * Keeps the child controls of a windowed control and lays them out. InsertControl and
 * RemoveControl keep three things in step: controls_ (z-order), tabList_ (windowed children only)
 * and each child's parent_. A change that affects the layout ends in AlignControl, which either
 * runs AlignControls at once or sets alignPending_ for EnableAlign or Loaded to pick up. A layout
 * takes the client rectangle less the padding, lets each aligned group cut its strip from it, and
 * then applies the anchors of the unaligned children.
 */
#include "vcl/controls/win_control.h"

#include <algorithm>

#include "vcl/controls/dock_tree.h"
#include "vcl/controls/form.h"

namespace vcl {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  padding_.OnChange = [this] { Realign(); };
}

TWinControl::~TWinControl() {
  // Comes first because DestroyHandle, RemoveControl and AlignControl act differently once
  // csDestroying is set.
  Destroying();
  // While this is still a TWinControl, so that the parent drops it from its tab order as well.
  if (parent_) parent_->RemoveControl(this);
  // ManagesDocking() is false from here on, while the children are taken out below.
  dockManager_.reset();
  RemoveFocus();
  DestroyHandle();
  // Children go with their parent, whoever owns them.
  while (!controls_.empty()) {
    // RemoveControl shortens controls_, which is what ends the loop. It must come before Free: a
    // windowed child whose parent_ was still set would call RemoveControl again from its own
    // destructor.
    TControl* child = controls_.back();
    RemoveControl(child);
    child->Free();
  }
}

const TComponentClass& TWinControl::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TWinControl>("TWinControl", &TControl::StaticClass());
  return cls;
}

TEventSlot TWinControl::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnEnter", &OnEnter},
                                         {"OnExit", &OnExit},
                                         {"OnKeyDown", &OnKeyDown},
                                         {"OnKeyPress", &OnKeyPress},
                                         {"OnKeyUp", &OnKeyUp}});
  // A name not listed here is looked up in TControl, so the events of the base stay reachable.
  return std::holds_alternative<std::monostate>(slot) ? TControl::FindEvent(name) : slot;
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) {
    throw rtl::EOutOfRange("Control index out of bounds (" + std::to_string(index) + ")");
  }
  return controls_[static_cast<size_t>(index)];
}

void TWinControl::InsertControl(TControl* control) {
  // control must already be out of any earlier parent: only parent_ is overwritten here, and the
  // lists of another parent are not touched.
  if (!control || control->parent_ == this) return;
  // Added at the end, so a new child is on top of the z-order and, when windowed, last in the tab
  // order.
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* win = dynamic_cast<TWinControl*>(control)) tabList_.push_back(win);
  control->ParentColorChanged();
  control->ParentFontChanged();
  control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  control->UpdateAnchorRules();
  if (control->Align() != alNone) AlignControl(control);
  // The last argument tells the two uses of CM_CONTROLCHANGE apart: 1 for a child just added, 0
  // for one about to leave.
  Perform(CM_CONTROLCHANGE, reinterpret_cast<win::WPARAM>(control), 1);
  Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  if (!control || control->parent_ != this) return;
  // Sent while control is still in the lists and parent_ is set, so a handler sees it in place.
  Perform(CM_CONTROLCHANGE, reinterpret_cast<win::WPARAM>(control), 0);
  ForgetDockClient(control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    // Needs parent_ still set, as the form to take the focus from is found through ParentForm().
    win->RemoveFocus();
    win->DestroyHandle();
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), win), tabList_.end());
  }
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  control->parent_ = nullptr;
  if (control->Align() != alNone && !ComponentState().Contains(csDestroying)) Realign();
  Invalidate();
}

// Walks up from control until it meets this one or runs out of parents; a null control gives
// false.
bool TWinControl::ContainsControl(const TControl* control) const {
  while (control && control != this) control = control->Parent();
  return control != nullptr;
}

void TWinControl::SetChildZOrder(TControl* control, int index) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  // Clamped after the erase, when ControlCount() is one less. With three children, index 9 becomes
  // 2, which puts control back at the end, on top.
  index = std::clamp(index, 0, ControlCount());
  controls_.insert(controls_.begin() + index, control);
  if (control->Align() != alNone) Realign();
  Invalidate();
}

// Calls nest: only the one that brings the level back to 0 lays out, and only if a layout was put
// off meanwhile. A surplus call does not take the level below 0.
void TWinControl::EnableAlign() {
  if (alignLevel_ > 0) --alignLevel_;
  if (alignLevel_ == 0 && alignPending_) Realign();
}

void TWinControl::AlignControl(TControl* control) {
  // Placing a child can lead back here; such a nested request is dropped, not put off, since the
  // running layout is already placing the children.
  if (aligning_) return;
  if (alignLevel_ > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) {
    alignPending_ = true;
    return;
  }
  alignPending_ = false;
  aligning_ = true;
  // Makes AlignDisabled() true during the layout. Both exits below lower the level directly,
  // because EnableAlign could start another layout.
  DisableAlign();
  try {
    TRect rect = ClientRect();
    AlignControls(control, rect);
    LayoutDockClients();
  } catch (...) {
    aligning_ = false;
    --alignLevel_;
    throw;
  }
  aligning_ = false;
  --alignLevel_;
}

void TWinControl::AdjustClientRect(TRect& rect) const {
  rect.Left += padding_.Left();
  rect.Top += padding_.Top();
  rect.Right -= padding_.Right();
  rect.Bottom -= padding_.Bottom();
}

namespace {

// Whether c1 goes before c2 in the order in which the group is placed from the edge inwards.
bool InsertBefore(const TControl* c1, const TControl* c2, TAlign align) {
  // Top and left compare near edges strictly, so a control that ties goes after those already in
  // the group. Bottom and right compare far edges with >=, so a control that ties goes before
  // them, nearer the edge.
  switch (align) {
    case alTop: return c1->Top() < c2->Top();
    case alBottom: return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case alLeft: return c1->Left() < c2->Left();
    case alRight: return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    default: return false;
  }
}

// Places control at the edge of rect given by align, and takes the space it uses from rect.
void PlaceAligned(TControl* c, TAlign align, TRect& rect) {
  // With rect (0, 0, 200, 100), alTop, height 20 and margins of 3, the control is placed at (3, 3)
  // with size 194 x 20, and rect.Top becomes 26.
  const TMargins& m = c->Margins();
  bool useMargins = c->AlignWithMargins();
  int ml = useMargins ? m.Left() : 0, mt = useMargins ? m.Top() : 0;
  int mr = useMargins ? m.Right() : 0, mb = useMargins ? m.Bottom() : 0;
  // Kept at 0 or more, for when earlier strips have used up the space.
  int innerWidth = std::max(0, static_cast<int>(rect.Right - rect.Left) - ml - mr);
  int innerHeight = std::max(0, static_cast<int>(rect.Bottom - rect.Top) - mt - mb);
  switch (align) {
    case alTop:
      c->PlaceByParent(rect.Left + ml, rect.Top + mt, innerWidth, c->Height());
      // Height() is read again after PlaceByParent, so the strip taken is the height the control
      // really ended up with.
      rect.Top += c->Height() + mt + mb;
      break;
    case alBottom:
      c->PlaceByParent(rect.Left + ml, rect.Bottom - mb - c->Height(), innerWidth, c->Height());
      rect.Bottom -= c->Height() + mt + mb;
      break;
    case alLeft:
      c->PlaceByParent(rect.Left + ml, rect.Top + mt, c->Width(), innerHeight);
      rect.Left += c->Width() + ml + mr;
      break;
    case alRight:
      c->PlaceByParent(rect.Right - mr - c->Width(), rect.Top + mt, c->Width(), innerHeight);
      rect.Right -= c->Width() + ml + mr;
      break;
    // Takes nothing from rect, so several alClient children get the same area and overlap.
    case alClient:
      c->PlaceByParent(rect.Left + ml, rect.Top + mt, innerWidth, innerHeight);
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<TControl*> TWinControl::AlignedGroup(TControl* control, TAlign align) const {
  std::vector<TControl*> group;
  // control enters the group first, whatever its z-order, and the loop skips it. Under alTop it
  // therefore goes ahead of a sibling with the same Top, as when it is moved to that sibling's
  // place.
  if (control && control->Align() == align && control->Visible() && control->Parent() == this) {
    group.push_back(control);
  }
  for (TControl* c : controls_) {
    if (c == control || c->Align() != align || !c->Visible()) continue;
    size_t j = 0;
    while (j < group.size() && !InsertBefore(c, group[j], align)) ++j;
    group.insert(group.begin() + static_cast<long>(j), c);
  }
  return group;
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
  AdjustClientRect(rect);
  // Earlier groups get the longer strips: top and bottom span the full width, while left and right
  // get only the height these leave.
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : AlignedGroup(control, align)) PlaceAligned(c, align, rect);
  }
  for (TControl* c : controls_) {
    // Anchors are measured against the whole client area, not what the aligned children left of
    // rect.
    if (c->Align() == alNone) c->ApplyAnchors(ClientWidth(), ClientHeight());
  }
}

void TWinControl::NotifyChildren(win::UINT msg) {
  // Iterates over a copy, as a handler may insert or remove children.
  for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(msg, 0, 0);
}

void TWinControl::Loaded() {
  // Comes first, since AlignControl only postpones the layout while csLoading is set.
  TControl::Loaded();
  PlaceLoadedTabOrders();
  if (alignPending_) Realign();
}

}  // namespace vcl
