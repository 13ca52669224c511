/*
 * Holds a control's bounds, appearance and state, and turns each change into its follow-up work: a
 * repaint, a CM_ message through Perform, or a new layout by the parent. Bounds run from SetBounds
 * through StoreBounds to BoundsChanged, which also records the anchor snapshot that ApplyAnchors
 * later computes from. The parent's aligning_ flag keeps this from feeding back into a layout in
 * progress. Setters store the new value before they call Perform, so handlers already read it.
 */
#include "vcl/controls/control.h"

#include <algorithm>

#include "vcl/controls/form.h"
#include "vcl/controls/win_control.h"
#include "win/messages.h"

namespace vcl {

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  // A change to the font object itself arrives here too, so it ends following the parent's font
  // just as SetFont does.
  font_->OnChange = [this] { FontChanged(); };
  margins_.OnChange = [this] {
    if (alignWithMargins_) RequestParentRealign();
  };
  // Setting the present bounds again makes SetBounds clamp them to the new limits.
  constraints_.OnChange = [this] { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  Destroying();
  // Leaves the parent while the members still exist, so that it keeps no pointer to a destroyed
  // control.
  if (parent_) parent_->RemoveControl(this);
}

const TComponentClass& TControl::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TControl>("TControl", &TComponent::StaticClass());
  return cls;
}

TEventSlot TControl::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnClick", &OnClick},
                                         {"OnDblClick", &OnDblClick},
                                         {"OnMouseDown", &OnMouseDown},
                                         {"OnMouseMove", &OnMouseMove},
                                         {"OnMouseUp", &OnMouseUp},
                                         {"OnMouseEnter", &OnMouseEnter},
                                         {"OnMouseLeave", &OnMouseLeave},
                                         {"OnMouseWheel", &OnMouseWheel},
                                         {"OnResize", &OnResize},
                                         {"OnCanResize", &OnCanResize},
                                         {"OnContextPopup", &OnContextPopup}});
  // An empty slot means the name is not in this table, so the base class is asked.
  return std::holds_alternative<std::monostate>(slot) ? TComponent::FindEvent(name) : slot;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  auto* self = dynamic_cast<TWinControl*>(this);
  // A cycle of parents would make the walks up the parent chain, as in ParentForm and
  // ClientOrigin, run without end.
  if (parent && self && self->ContainsControl(parent)) {
    throw EInvalidOperation("A control cannot have one of its children as its parent");
  }
  // parent_ is not assigned here; that is left to RemoveControl and InsertControl, and the old
  // parent must let go first.
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // Only the topmost ancestor is tested, so a form placed inside another control is not the
  // answer.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

bool TControl::StoreBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return false;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(0, constraints_.ConstrainWidth(width));
  height = std::max(0, constraints_.ConstrainHeight(height));
  bool sizeChanged = width != width_ || height != height_;
  // A refusal keeps the old size but not the old position: moving a 50 wide control from left 0 to
  // 10 with width 80 leaves it at 10, still 50 wide.
  if (sizeChanged && !CanResize(width, height)) {
    width = width_;
    height = height_;
    sizeChanged = false;
  }
  if (!StoreBounds(left, top, width, height)) return;
  BoundsChanged(sizeChanged);
}

void TControl::BoundsChanged(bool sizeChanged) {
  // While the parent lays out its children, the new bounds are its own result: recording them
  // would replace the anchor snapshot, and a realign request would start the layout again.
  if (!(parent_ && parent_->aligning_)) {
    UpdateAnchorRules();
    if (align_ != alNone || (parent_ && parent_->PlacesEveryChild())) RequestParentRealign();
  }
  Invalidate();
  if (sizeChanged && !ComponentState().Contains(csLoading)) Resize();
}

// Constraints and OnCanResize still apply here. Realigning and anchor updates are skipped only
// because BoundsChanged sees aligning_, so the parent must have set it before the call.
void TControl::PlaceByParent(int left, int top, int width, int height) { SetBounds(left, top, width, height); }

bool TControl::CanResize(int& newWidth, int& newHeight) {
  bool resize = true;
  if (OnCanResize) OnCanResize(this, newWidth, newHeight, resize);
  return resize;
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::RequestParentRealign() {
  if (parent_) parent_->AlignControl(this);
}

// Adds up the offsets to the topmost control: a control at (10, 5) in a parent whose origin is
// (100, 50) gives (110, 55).
TPoint TControl::ClientOrigin() const {
  TPoint origin{left_, top_};
  if (parent_) {
    TPoint p = parent_->ClientOrigin();
    origin.X += p.X;
    origin.Y += p.Y;
  }
  return origin;
}

TPoint TControl::ClientToScreen(TPoint point) const {
  TPoint origin = ClientOrigin();
  return {point.X + origin.X, point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint point) const {
  TPoint origin = ClientOrigin();
  return {point.X - origin.X, point.Y - origin.Y};
}

void TControl::BringToFront() {
  // The last index is the top of the z-order and index 0 the bottom.
  if (parent_) parent_->SetChildZOrder(this, parent_->ControlCount() - 1);
}

void TControl::SendToBack() {
  if (parent_) parent_->SetChildZOrder(this, 0);
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  TAlign old = align_;
  align_ = align;
  if (old != alNone || align != alNone) RequestParentRealign();
}

void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  UpdateAnchorRules();
}

void TControl::SetAlignWithMargins(bool value) {
  if (value == alignWithMargins_) return;
  alignWithMargins_ = value;
  RequestParentRealign();
}

// Takes the snapshot of bounds and parent size that ApplyAnchors starts from. Working from it
// rather than from the current bounds keeps rounding from adding up over repeated parent resizes.
void TControl::UpdateAnchorRules() {
  if (!parent_) return;
  anchorRect_ = BoundsRect();
  anchorParentSize_ = {parent_->ClientWidth(), parent_->ClientHeight()};
  anchorsRecorded_ = true;
}

namespace {

// Position and extent along one axis after the parent's extent changed from oldParent to newParent.
void AnchorAxis(bool nearSide, bool farSide, int oldParent, int newParent, int& pos, int& extent) {
  // With the parent growing from 200 to 260, delta is 60: anchored on both sides, an extent of 50
  // becomes 110; on the far side only, position 140 becomes 200; on the near side only, nothing
  // changes.
  int delta = newParent - oldParent;
  if (farSide) {
    if (nearSide) {
      extent = std::max(0, extent + delta);
    } else {
      pos += delta;
    }
  } else if (!nearSide && oldParent > 0) {
    // With neither side anchored the centre keeps its proportion: position 80 and extent 40 have
    // centre 100, which moves to 130, so the position becomes 110. The product is taken in long
    // long so that it cannot overflow int, and the oldParent test prevents a division by zero.
    int centre = pos + extent / 2;
    pos = static_cast<int>(static_cast<long long>(centre) * newParent / oldParent) - extent / 2;
  }
}

}  // namespace

void TControl::ApplyAnchors(int parentWidth, int parentHeight) {
  // Without a snapshot, as before the control has had a parent, there is nothing to compute from.
  if (!anchorsRecorded_) return;
  int left = anchorRect_.Left, width = anchorRect_.Right - anchorRect_.Left;
  int top = anchorRect_.Top, height = anchorRect_.Bottom - anchorRect_.Top;
  AnchorAxis(anchors_.Contains(akLeft), anchors_.Contains(akRight), anchorParentSize_.X, parentWidth, left, width);
  AnchorAxis(anchors_.Contains(akTop), anchors_.Contains(akBottom), anchorParentSize_.Y, parentHeight, top, height);
  PlaceByParent(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
  if (align_ != alNone || (parent_ && parent_->PlacesEveryChild())) RequestParentRealign();
  // The parent is repainted, not just the control, because hiding uncovers what lies behind it.
  if (parent_) parent_->Invalidate();
}

bool TControl::Showing() const { return visible_ && (!parent_ || parent_->Showing()); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED, 0, 0);
  Invalidate();
}

bool TControl::IsEnabled() const { return enabled_ && (!parent_ || parent_->IsEnabled()); }

void TControl::SetColor(TColor color) {
  // Cleared before the comparison, so setting even the colour already in use stops the control
  // following its parent.
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  Perform(CM_COLORCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  if (value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_) return;
  SetColor(parent_->Color());
  // SetColor has just cleared the flag, as it does for a colour set directly; without this line
  // the control would follow its parent only once.
  parentColor_ = true;
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  font_->Assign(parent_->Font());
  // Assign can reach FontChanged through the font's OnChange, which clears the flag, so it is set
  // again.
  parentFont_ = true;
}

void TControl::FontChanged() {
  parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Perform(CM_TEXTCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetName(const std::string& name) {
  // The caption follows the name only while the two are equal, so this must be worked out before
  // the name changes. Renaming Button1 to OkButton changes a caption of Button1 but leaves one of
  // Save alone.
  bool followName = controlStyle_.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                    Name() == text_;
  TComponent::SetName(name);
  if (followName) SetText(name);
}

void TControl::SetShowHint(bool value) {
  // As with the colour, setting the value explicitly ends following the parent even when it is
  // unchanged.
  parentShowHint_ = false;
  if (value == showHint_) return;
  showHint_ = value;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value) {
  parentShowHint_ = value;
  if (value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* menu) {
  // The notification asked of the old menu is withdrawn before the new one is stored; the new
  // menu's notification lets Notification clear the pointer when that menu is removed.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  // Takes the snapshot afresh, since the parent's size may have been set after this control's
  // bounds during loading.
  UpdateAnchorRules();
  if (parentColor_) ParentColorChanged();
  if (parentFont_) ParentFontChanged();
}

void TControl::Invalidate() {
  needsPaint_ = true;
  // The request climbs to the parent, while needsPaint_ stays set until ClearNeedsPaint is called.
  if (parent_) parent_->Invalidate();
}

}  // namespace vcl
