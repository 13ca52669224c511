// TWinControl: tab order, focus and the keys the focused control receives.
#include <algorithm>

#include "vcl/controls/form.h"
#include "vcl/kernel/shift_state.h"
#include "vcl/controls/win_control.h"
#include "win/messages.h"

namespace vcl {

// The position is looked up in the parent's list on each call and not stored, so it shifts as
// siblings come, go or move. Without a parent it is -1.
int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  const auto& list = parent_->tabList_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  // Placed now as well, for a parent that is not being loaded with it.
  if (ComponentState().Contains(csLoading)) loadedTabOrder_ = order;
  PlaceInTabList(order);
}

// The control is taken out before the order is clamped, so the limit is the number of its
// siblings: among three children, order 5 becomes 2, the last place.
void TWinControl::PlaceInTabList(int order) {
  if (!parent_) return;
  auto& list = parent_->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

// Sorts the children into slots by loaded order, then places them from 0 upwards, so that a later
// insertion cannot shift one already placed. Children A, B, C with orders 2, 1, 0 give the slots
// C, B, A and end up in that sequence. When two children have the same order, the later one in
// tabList_ takes the slot and the other is not moved.
void TWinControl::PlaceLoadedTabOrders() {
  std::vector<TWinControl*> byOrder(tabList_.size(), nullptr);
  for (TWinControl* child : tabList_) {
    const auto order = static_cast<size_t>(child->loadedTabOrder_);
    // The sign is tested on the int, as -1 (no order loaded) turns into a huge size_t.
    if (child->loadedTabOrder_ >= 0 && order < byOrder.size()) byOrder[order] = child;
    child->loadedTabOrder_ = -1;
  }
  // Runs over byOrder rather than tabList_, which PlaceInTabList changes on each call.
  for (size_t order = 0; order < byOrder.size(); ++order) {
    if (byOrder[order]) byOrder[order]->PlaceInTabList(static_cast<int>(order));
  }
}

// This control and each parent below the form must be visible and enabled. The form's own state is
// not looked at, and a control without a form cannot take the focus.
bool TWinControl::CanFocus() const {
  const TCustomForm* form = ParentForm();
  if (!form) return false;
  for (const TControl* c = this; c && c != form; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  if (form && form != this) {
    // A form that is asked to focus itself passes null instead, as it is not one of its own
    // controls.
    form->FocusControl(this);
  } else if (form) {
    form->FocusControl(nullptr);
  }
}

bool TWinControl::Focused() const {
  const TCustomForm* form = ParentForm();
  return form && form != this && form->ActiveControl() == this;
}

void TWinControl::RemoveFocus() {
  if (TCustomForm* form = ParentForm(); form && form != this) form->DefocusControl(this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : tabList_) {
    // A control comes before its own descendants, so tabbing enters a container before going
    // through what it holds.
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  auto n = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  // A current that is null or not in the list starts just outside the end to search from: forward
  // from n - 1, so the first step reaches 0, and backward from 0, so it reaches n - 1.
  if (start == n) start = goForward ? n - 1 : 0;
  // Takes n steps, so current itself is tried last and may be the result. Adding n keeps a
  // backward index in range: with n = 4 and start 0, step 1 gives -1, then 3.
  for (int step = 1; step <= n; ++step) {
    int i = ((goForward ? start + step : start - step) % n + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    if (c->CanFocus() && (!checkTabStop || c->TabStop())) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop)) next->SetFocus();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::WantsKey(uint16_t) const { return false; }

// The key is passed by reference through the form and then the control, so a form handler can
// replace it or set it to 0. In the latter case the control's own KeyDown is not called.
// DoKeyPress and DoKeyUp work the same way.
bool TWinControl::DoKeyDown(uint16_t& key, TShiftState shift) {
  TCustomForm* form = ParentForm();
  if (form && form != this && form->KeyPreview() && form->DoKeyDown(key, shift)) return true;
  KeyDown(key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(char32_t& key) {
  TCustomForm* form = ParentForm();
  if (form && form != this && form->KeyPreview() && form->DoKeyPress(key)) return true;
  KeyPress(key);
  return key == 0;
}

bool TWinControl::DoKeyUp(uint16_t& key, TShiftState shift) {
  TCustomForm* form = ParentForm();
  if (form && form != this && form->KeyPreview() && form->DoKeyUp(key, shift)) return true;
  KeyUp(key, shift);
  return key == 0;
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::HandleKeyMessage(TMessage& message) {
  TShiftState shift = KeyboardShiftState();
  switch (message.Msg) {
    case win::WM_KEYDOWN: {
      auto key = static_cast<uint16_t>(message.WParam);
      if (DoKeyDown(key, shift)) return;
      // A key the control leaves alone drives the form's navigation (Tab) and default buttons.
      if (TCustomForm* form = ParentForm(); form && !WantsKey(key)) {
        // A non-zero result means that the navigation used the key, so it does not reach
        // DefaultHandler.
        if (form->Perform(CM_DIALOGKEY, key, 0) != 0) return;
      }
      // Written back because a handler may have put another key in place of the one received.
      message.WParam = key;
      break;
    }
    case win::WM_CHAR: {
      auto key = static_cast<char32_t>(message.WParam);
      if (DoKeyPress(key)) return;
      message.WParam = key;
      break;
    }
    case win::WM_KEYUP: {
      auto key = static_cast<uint16_t>(message.WParam);
      if (DoKeyUp(key, shift)) return;
      message.WParam = key;
      break;
    }
  }
  DefaultHandler(message);
}

void TWinControl::Broadcast(TMessage& message) {
  // Windowless children get the message too, bottom of the z-order first. The copy keeps the loop
  // valid if a child changes controls_ while handling it.
  for (TControl* c : std::vector<TControl*>(controls_)) {
    c->WndProc(message);
    if (message.Result != 0) return;
  }
}

}  // namespace vcl
