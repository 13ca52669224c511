#pragma once
// TPNGImageButton: a button made of PNG pictures with alpha: normal, hovered, pressed, released and
// disabled (made from the normal one at a third of its opacity when not given), with an optional icon over
// it and a drop-down arrow while it has a pop-up menu. TPNGImageButtonEx adds a caption and toggle
// groups: a pressed button of a group stays down and releases the others of its parent and group.

#include <string>

#include "controls/png_picture_control.h"
#include "vcl/controls/alignment.h"

namespace controls {

class TPNGImageButton : public TPngPictureControl {
public:
  explicit TPNGImageButton(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPNGImageButton>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  vcl::TPngImage& PngImg() { return pngImg_; }
  vcl::TPngImage& PngOver() { return pngOver_; }
  vcl::TPngImage& PngDown() { return pngDown_; }
  vcl::TPngImage& PngUp() { return pngUp_; }
  vcl::TPngImage& PngDisabled() { return pngDisabled_; }
  // Copy the picture into the control's own one.
  void SetPngImg(const vcl::TPngImage& png) { pngImg_.Assign(png); }
  void SetPngOver(const vcl::TPngImage& png) { pngOver_.Assign(png); }
  void SetPngDown(const vcl::TPngImage& png) { pngDown_.Assign(png); }
  void SetPngUp(const vcl::TPngImage& png) { pngUp_.Assign(png); }
  void SetPngDisabled(const vcl::TPngImage& png) { pngDisabled_.Assign(png); }
  vcl::TPicture& PopupArrow() { return popupArrow_; }
  int PopupArrowOffsetX() const { return arrowOffsetX_; }
  void SetPopupArrowOffsetX(int value) { SetAndRepaint(arrowOffsetX_, value); }
  int PopupArrowOffsetY() const { return arrowOffsetY_; }
  void SetPopupArrowOffsetY(int value) { SetAndRepaint(arrowOffsetY_, value); }

  void SetEnabled(bool enabled) override;
  void WndProc(vcl::TMessage& message) override;

protected:
  vcl::TPngImage& NormalPicture() override { return pngImg_; }
  const vcl::TPngImage& DisabledPicture() override { return pngDisabled_; }
  void PaintOverPicture(vcl::TCanvas& canvas) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  // Entering and leaving change the picture unless the button is held down.
  virtual bool FollowsMouse() const { return true; }
  // Released: the first of PngUp, PngOver and PngImg with a width that is not already shown.
  void ShowReleased();

private:
  vcl::TPngImage pngImg_, pngOver_, pngDown_, pngUp_, pngDisabled_;
  vcl::TPicture popupArrow_;
  int arrowOffsetX_ = 0;
  int arrowOffsetY_ = 0;
};

class TPNGImageButtonEx : public TPNGImageButton {
public:
  explicit TPNGImageButtonEx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPNGImageButtonEx>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  vcl::TAlignment Alignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value) { SetAndRepaint(alignment_, value); }
  int CaptionOffsetX() const { return captionOffsetX_; }
  void SetCaptionOffsetX(int value) { SetAndRepaint(captionOffsetX_, value); }
  int CaptionOffsetY() const { return captionOffsetY_; }
  void SetCaptionOffsetY(int value) { SetAndRepaint(captionOffsetY_, value); }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { SetAndRepaint(groupIndex_, value); }
  bool Down() const { return down_; }
  // True releases the other buttons of the group.
  void SetDown(bool value);
  // Stored only.
  int FontSpace() const { return fontSpace_; }
  void SetFontSpace(int value) { fontSpace_ = value; }

protected:
  void PaintOverPicture(vcl::TCanvas& canvas) override;
  bool HasCaptionToShow() const override { return !Caption().empty(); }
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  bool FollowsMouse() const override { return !down_; }

private:
  void ReleaseOthersOfGroup();

  vcl::TAlignment alignment_ = vcl::taCenter;
  int captionOffsetX_ = 0;
  int captionOffsetY_ = 0;
  int groupIndex_ = 0;
  bool down_ = false;
  int fontSpace_ = 0;
};

}  // namespace controls
