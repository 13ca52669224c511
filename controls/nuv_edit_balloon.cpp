// TNuvEdit: the error balloon. Shown below or above the edit while it has the focus and an error text is
// set, owned by the edit, released when the focus leaves.
#include "controls/control_msg_hint.h"
#include "controls/nuv_edit.h"
#include "win/message_queue.h"

namespace controls {

void TNuvEdit::ShowErrorBalloon() {
  if (hintType_ == htNull || hintText_.empty()) return;
  if (balloon_ && hintChanged_) ReleaseErrorBalloon();
  if (!balloon_) balloon_ = vcl::Create<TControlMsgHint>(this);
  hintChanged_ = false;
  vcl::TPoint topLeft = ClientToScreen({0, 0});
  balloon_->ShowAtRect({topLeft.X, topLeft.Y, topLeft.X + Width(), topLeft.Y + Height()}, hintText_, fixHint_, 0);
}

// Freed once the messages queued now are handled, as a form releases itself.
void TNuvEdit::ReleaseErrorBalloon() {
  ReleaseOwnedBalloon(balloon_);
}

void TNuvEdit::BalloonFollows() {
  if (balloon_ && balloon_->Visible() && Visible()) {
    win::PostMessage(balloon_->Handle(), TControlMsgHint::kFollowMessage, static_cast<win::WPARAM>(Handle()), 0);
  }
}

void TNuvEdit::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TCustomEdit::Notification(component, operation);
  if (operation == vcl::opRemove && component == balloon_) balloon_ = nullptr;
}

}  // namespace controls
