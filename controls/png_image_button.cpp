/*
 * Picks which of a button's PNG pictures is shown as the mouse enters, leaves, presses and
 * releases and as the button is enabled or disabled. The handlers only move the base class's shown
 * pointer with Show and ask for a repaint; the base class paints later and calls PaintOverPicture
 * for the arrow and the caption. The toggle variant steers the same handlers through down_: while
 * it is set, hovering and releasing leave the picture alone.
 */
#include "controls/png_image_button.h"

#include "vcl/controls/win_control.h"

namespace controls {

TPNGImageButton::TPNGImageButton(vcl::TComponent* owner) : TPngPictureControl(owner) {
  for (vcl::TPngImage* png : {&pngImg_, &pngOver_, &pngDown_, &pngUp_, &pngDisabled_}) Watch(*png);
  popupArrow_.OnChange = [this](vcl::TObject*) { Invalidate(); };
}

const vcl::TComponentClass& TPNGImageButton::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TPNGImageButton>("TPNGImageButton", &vcl::TGraphicControl::StaticClass());
  return cls;
}

void TPNGImageButton::WndProc(vcl::TMessage& message) {
  bool entering = message.Msg == vcl::CM_MOUSEENTER, leaving = message.Msg == vcl::CM_MOUSELEAVE;
  // A disabled button hands both messages to the base class. An enabled one finishes them here,
  // and its events fire even when FollowsMouse is false.
  if ((entering || leaving) && IsEnabled()) {
    if (FollowsMouse()) {
      if (entering && !pngOver_.Empty()) Show(&pngOver_);
      if (leaving && pngImg_.Width() > 0) Show(&pngImg_);
      Invalidate();
    }
    vcl::TNotifyEvent& event = entering ? OnMouseEnter : OnMouseLeave;
    if (event) event(this);
    return;
  }
  TPngPictureControl::WndProc(message);
}

void TPNGImageButton::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft && IsEnabled() && !pngDown_.Empty()) {
    Show(&pngDown_);
    Invalidate();
  }
  TPngPictureControl::MouseDown(button, shift, x, y);
}

void TPNGImageButton::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft && IsEnabled()) ShowReleased();
  TPngPictureControl::MouseUp(button, shift, x, y);
}

void TPNGImageButton::ShowReleased() {
  // After a press PngDown is shown, so PngUp wins if it has a width, then PngOver, then PngImg. If
  // PngUp is already shown, the search moves on to PngOver.
  for (vcl::TPngImage* png : {&pngUp_, &pngOver_, &pngImg_}) {
    if (png->Width() > 0 && Shown() != png) {
      Show(png);
      break;
    }
  }
  Invalidate();
}

void TPNGImageButton::SetEnabled(bool enabled) {
  TPngPictureControl::SetEnabled(enabled);
  if (enabled) {
    Show(&pngImg_);
  } else {
    // Built only while PngDisabled has no width, so a picture that was given is kept.
    if (pngDisabled_.Width() == 0) MakeDisabledPicture(pngImg_, pngDisabled_);
    Show(&pngDisabled_);
  }
  Repaint();
}

void TPNGImageButton::PaintOverPicture(vcl::TCanvas& canvas) {
  if (!IsEnabled() || !PopupMenu() || !popupArrow_.Graphic() || popupArrow_.Graphic()->Empty()) return;
  // In a button 100 wide, an arrow 9 wide at offset 0 starts at 100 - 9 - 5 = 86, which keeps 5
  // pixels free on its right.
  DrawAt(canvas, popupArrow_, Width() + arrowOffsetX_ - popupArrow_.Width() - 5,
         (Height() - popupArrow_.Height()) / 2 + arrowOffsetY_);
}

TPNGImageButtonEx::TPNGImageButtonEx(vcl::TComponent* owner) : TPNGImageButton(owner) {}

const vcl::TComponentClass& TPNGImageButtonEx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TPNGImageButtonEx>("TPNGImageButtonEx", &TPNGImageButton::StaticClass());
  return cls;
}

void TPNGImageButtonEx::SetDown(bool value) {
  // Group 0 means no group: such a button releases nobody.
  if (value && groupIndex_ != 0) ReleaseOthersOfGroup();
  SetAndRepaint(down_, value);
}

void TPNGImageButtonEx::ReleaseOthersOfGroup() {
  if (!Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TPNGImageButtonEx*>(Parent()->Controls(i));
    if (!other || other == this || other->groupIndex_ != groupIndex_) continue;
    // The picture has to be reset along with the flag, since down_ alone selects no picture.
    other->down_ = false;
    other->Show(&other->PngImg());
    other->Invalidate();
  }
}

void TPNGImageButtonEx::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  // Latches before the inherited handler shows PngDown. Without a PngDown picture a click does not
  // latch the button, and clicking a latched one does not release it.
  if (button == vcl::mbLeft && IsEnabled() && !PngDown().Empty() && groupIndex_ != 0 && !down_) SetDown(true);
  TPNGImageButton::MouseDown(button, shift, x, y);
}

void TPNGImageButtonEx::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  // A button held down by its group ignores the release.
  if (down_) return;
  TPNGImageButton::MouseUp(button, shift, x, y);
}

void TPNGImageButtonEx::PaintOverPicture(vcl::TCanvas& canvas) {
  TPNGImageButton::PaintOverPicture(canvas);
  if (Caption().empty()) return;
  vcl::TCanvasState state(canvas);
  canvas.Font().Assign(Font());
  if (!IsEnabled()) canvas.Font().SetColor(vcl::clGrayText);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  vcl::TSize text = canvas.TextExtent(Caption());
  // Width 80 and a caption 30 wide give x = 2, 48 or 25 for left, right and centre, before the
  // offset is added.
  int x = alignment_ == vcl::taLeftJustify    ? 2
          : alignment_ == vcl::taRightJustify ? Width() - text.cx - 2
                                              : (Width() - text.cx) / 2;
  int y = (Height() - text.cy) / 2;
  canvas.TextRect(ClientRect(), x + captionOffsetX_, y + captionOffsetY_, Caption());
}

}  // namespace controls
