// TNuvComboBox: the error balloon, owned by the box and following its window.
#include "controls/control_msg_hint.h"
#include "controls/nuv_combo_box.h"

namespace controls {

namespace {

constexpr uint16_t kBalloonOffset = 2;  // a two-pixel shift, no gap

}  // namespace

void TNuvComboBox::ShowErrorBalloon(TArrowDirection direction) {
  if (hintText_.empty()) return;
  if (balloon_ && hintChanged_) ReleaseErrorBalloon();
  hintChanged_ = false;
  if (balloon_) return;
  balloon_ = vcl::Create<TControlMsgHint>(this);
  balloon_->ShowForWindow(hintText_, Handle(), direction, kBalloonOffset);
}

// Freed once the messages queued now are handled, as a form releases itself.
void TNuvComboBox::ReleaseErrorBalloon() {
  ReleaseOwnedBalloon(balloon_);
}

void TNuvComboBox::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TCustomComboBox::Notification(component, operation);
  if (operation == vcl::opRemove && component == balloon_) balloon_ = nullptr;
}

}  // namespace controls
