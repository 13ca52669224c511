#pragma once
// TPngPictureControl: what the picture buttons and the state picture share. A windowless control that
// shows one of its own PNG pictures with alpha over its parent: the shown picture is one of the
// descendant's pictures (or none), the control grows with AutoSize to a picture that changed, and painting
// is guarded against re-entry. Without a picture to show it draws a dashed outline.

#include <algorithm>
#include <string>

#include "controls/png_picture_paint.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/picture.h"
#include "vcl/graphics/png_image.h"

namespace controls {

class TPngPictureControl : public vcl::TGraphicControl {
public:
  explicit TPngPictureControl(vcl::TComponent* owner);
  static const rtl::PropertyTable<TPngPictureControl>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  vcl::TEventSlot FindEvent(std::string_view name) override;

  vcl::TPicture& Icon() { return icon_; }
  int IconOffsetX() const { return iconOffsetX_; }
  void SetIconOffsetX(int value) { SetAndRepaint(iconOffsetX_, value); }
  int IconOffsetY() const { return iconOffsetY_; }
  void SetIconOffsetY(int value) { SetAndRepaint(iconOffsetY_, value); }
  int FixedHeight() const { return layout_.fixedHeight; }
  void SetFixedHeight(int value) { SetAndRepaint(layout_.fixedHeight, std::max(value, 0)); }
  int FixedWidth() const { return layout_.fixedWidth; }
  void SetFixedWidth(int value) { SetAndRepaint(layout_.fixedWidth, std::max(value, 0)); }
  bool Stretch() const { return layout_.stretch; }
  void SetStretch(bool value) { SetAndRepaint(layout_.stretch, value); }
  bool Tile() const { return layout_.tile; }
  void SetTile(bool value) { SetAndRepaint(layout_.tile, value); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value) { SetAndRepaint(autoSize_, value); }
  // Kept for the forms only; cleared when that control goes away.
  vcl::TControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(vcl::TControl* control);

  // The picture painted now (null: none).
  const vcl::TPngImage* Shown() const { return shown_; }
  void SetParent(vcl::TWinControl* parent) override;
  void Click() override;
  void DblClick() override;

  vcl::TNotifyEvent OnPictureChange;

protected:
  void Paint() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  // The picture shown when nothing else is: the normal one.
  virtual vcl::TPngImage& NormalPicture() = 0;
  // The picture painted while disabled when it has a width.
  virtual const vcl::TPngImage& DisabledPicture() = 0;
  // Drawn over the picture (the pop-up arrow, the caption).
  virtual void PaintOverPicture(vcl::TCanvas&) {}
  // Whether PaintOverPicture draws a caption, which shows even without a picture.
  virtual bool HasCaptionToShow() const { return false; }
  // Makes png one of the control's pictures: its changes run PictureChanged.
  void Watch(vcl::TPngImage& png);
  virtual void PictureChanged(vcl::TPngImage& png);
  void Show(const vcl::TPngImage* png) { shown_ = png; }
  void DrawAt(vcl::TCanvas& canvas, const vcl::TPicture& picture, int x, int y) const;
  // Whether the control only grows to a changed picture (else it takes the normal picture's size).
  virtual bool OnlyGrows() const { return false; }

  template <class T>
  void SetAndRepaint(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }

private:
  void PaintShown(vcl::TCanvas& canvas);

  const vcl::TPngImage* shown_ = nullptr;
  bool painting_ = false;
  vcl::TPicture icon_;
  int iconOffsetX_ = 0;
  int iconOffsetY_ = 0;
  TPictureLayout layout_;
  bool autoSize_ = true;
  vcl::TControl* focusControl_ = nullptr;
};

}  // namespace controls
