#pragma once
// TImage: a windowless control that shows a picture, at its own size from the top-left corner, centred,
// stretched to the control or scaled keeping its proportions. A new picture repaints it and, with
// AutoSize, sizes the control to the picture; the picture's transparency follows Transparent.

#include <memory>

#include "vcl/controls/custom_control.h"
#include "vcl/graphics/picture.h"

namespace vcl {

class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TImage>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TPicture& Picture() { return *picture_; }
  const TPicture& Picture() const { return *picture_; }
  void SetPicture(const TPicture& picture) { picture_->Assign(picture); }

  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  // Scales the picture to the control keeping its width-to-height ratio: always with Stretch, otherwise
  // only pictures larger than the control (shrinking them).
  bool Proportional() const { return proportional_; }
  void SetProportional(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);

  // Where the picture is drawn, in client coordinates.
  TRect DestRect() const;

  // The canvas of the picture's bitmap, for drawing into the picture: an empty picture first becomes a
  // bitmap of the control's size. EInvalidOperation when the picture holds another kind of graphic.
  // (While the control paints, the paint canvas is TPaintTarget::Canvas().)
  TCanvas& Canvas();

protected:
  void Paint() override;

private:
  void PictureChanged();
  void SizeToPicture();
  void SetOption(bool& option, bool value);

  std::unique_ptr<TPicture, Freer> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool proportional_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

}  // namespace vcl
