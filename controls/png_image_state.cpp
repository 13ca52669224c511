/*
 * Maps StateIndex to one of three pictures and hands the chosen one to the base class, which
 * paints it or, while the control is disabled, the disabled picture.
 */
#include "controls/png_image_state.h"

namespace controls {

TPNGImageState::TPNGImageState(vcl::TComponent* owner) : TPngPictureControl(owner) {
  for (vcl::TPngImage* png : {&state1_, &state2_, &state3_, &stateDisabled_}) Watch(*png);
  SetShowHint(true);
}

const vcl::TComponentClass& TPNGImageState::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TPNGImageState>("TPNGImageState", &vcl::TGraphicControl::StaticClass());
  return cls;
}

void TPNGImageState::SetStateIndex(int index) {
  vcl::TPngImage& chosen = index == 2 ? state2_ : index == 3 ? state3_ : state1_;
  // A refused index leaves both stateIndex_ and the shown picture as they were, so a state's
  // picture must be loaded before the state is chosen.
  if (chosen.Width() == 0 || chosen.Empty()) return;
  stateIndex_ = index;
  Show(&chosen);
  Invalidate();
}

void TPNGImageState::WndProc(vcl::TMessage& message) {
  bool entering = message.Msg == vcl::CM_MOUSEENTER, leaving = message.Msg == vcl::CM_MOUSELEAVE;
  // Both messages end here, and the events fire for a disabled control too.
  if (entering || leaving) {
    vcl::TNotifyEvent& event = entering ? OnMouseEnter : OnMouseLeave;
    if (event) event(this);
    return;
  }
  TPngPictureControl::WndProc(message);
}

}  // namespace controls
