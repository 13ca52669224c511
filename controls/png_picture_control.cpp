/*
 * Holds the pointer to the picture being shown and turns changes of the pictures into resizing,
 * repainting and an event. Descendants register their pictures with Watch and choose one with
 * Show; a picture's OnChange then runs PictureChanged, and Paint later draws whatever shown_
 * points to. A null shown_ is valid at any time, because painting falls back to NormalPicture.
 */
#include "controls/png_picture_control.h"

#include "vcl/kernel/component_reference.h"
#include "vcl/graphics/graphic.h"
#include "vcl/controls/win_control.h"

namespace controls {

TPngPictureControl::TPngPictureControl(vcl::TComponent* owner) : vcl::TGraphicControl(owner) {
  // Not opaque: the parent shows through transparent pixels.
  SetControlStyle(ControlStyle().Exclude(vcl::csOpaque));
  SetBounds(0, 0, 50, 50);
  SetShowHint(false);
  icon_.OnChange = [this](vcl::TObject*) { Invalidate(); };
}

void TPngPictureControl::SetFocusControl(vcl::TControl* control) {
  // The old control's notification is dropped before the new one is requested. The request is what
  // brings opRemove to Notification, which clears the pointer before it can dangle.
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = control;
  if (control) control->FreeNotification(this);
}

void TPngPictureControl::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TGraphicControl::Notification(component, operation);
  if (operation == vcl::opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TPngPictureControl::SetParent(vcl::TWinControl* parent) {
  vcl::TGraphicControl::SetParent(parent);
  // Affects the whole parent, and stays on when this control later moves to another one.
  if (parent) parent->SetDoubleBuffered(true);
}

void TPngPictureControl::Click() {
  if (IsEnabled()) vcl::TGraphicControl::Click();
}

void TPngPictureControl::DblClick() {
  if (IsEnabled()) vcl::TGraphicControl::DblClick();
}

void TPngPictureControl::Watch(vcl::TPngImage& png) {
  // The handler keeps the picture's address, so png must live as long as its handler can run; the
  // descendants pass their own members.
  png.OnChange = [this, &png](vcl::TObject*) { PictureChanged(png); };
}

void TPngPictureControl::PictureChanged(vcl::TPngImage& png) {
  if (png.Width() == 0 || png.Empty()) {
    // An emptied picture must not stay selected; the next paint then picks the normal one. The
    // control keeps its size.
    if (shown_ == &png) shown_ = nullptr;
  } else if (autoSize_) {
    // A 50 x 50 control takes the size of a 32 x 20 normal picture exactly. A hover picture of 40
    // x 16 then widens it to 40 x 20, as each side keeps the larger value. With OnlyGrows the
    // first step would leave 50 x 50.
    if (&png == &NormalPicture() && !OnlyGrows()) {
      SetBounds(Left(), Top(), png.Width(), png.Height());
    } else {
      SetBounds(Left(), Top(), std::max(Width(), png.Width()), std::max(Height(), png.Height()));
    }
  }
  Invalidate();
  if (OnPictureChange) OnPictureChange(this);
}

void TPngPictureControl::Paint() {
  if (painting_ || !Canvas()) return;
  painting_ = true;
  try {
    PaintShown(*Canvas());
  } catch (...) {
    // A picture that cannot be drawn leaves the control unpainted rather than failing its parent's paint.
  }
  // Reached after an exception as well, since the handler above swallows it; otherwise the control
  // would never paint again.
  painting_ = false;
}

void TPngPictureControl::PaintShown(vcl::TCanvas& canvas) {
  if (!shown_ || shown_->Width() == 0) shown_ = &NormalPicture();
  const vcl::TPngImage* picture = shown_;
  // Replaces only the local choice, not shown_, so enabling the control brings back the picture
  // selected before.
  if (!IsEnabled() && DisabledPicture().Width() > 0) picture = &DisabledPicture();
  vcl::TSize size{Width(), Height()};
  if (picture->Empty() && !HasCaptionToShow()) {
    // Leaves before PaintOverPicture and the icon, so a control with neither picture nor caption
    // shows the outline alone.
    DrawDashedOutline(canvas, size);
    return;
  }
  // A captioned button without a picture (a dialog's "×") shows its caption, not the dashed box.
  if (!picture->Empty()) PaintPicture(canvas, size, *picture, layout_);
  PaintOverPicture(canvas);
  // Width 50, an icon 16 wide and an offset of 3 give x = 17 + 3 = 20.
  DrawAt(canvas, icon_, (Width() - icon_.Width()) / 2 + iconOffsetX_, (Height() - icon_.Height()) / 2 + iconOffsetY_);
  if (ComponentState().Contains(vcl::csDesigning)) DrawDashedOutline(canvas, size);
}

void TPngPictureControl::DrawAt(vcl::TCanvas& canvas, const vcl::TPicture& picture, int x, int y) const {
  if (picture.Graphic() && !picture.Graphic()->Empty()) vcl::Draw(canvas, x, y, *picture.Graphic());
}

vcl::TEventSlot TPngPictureControl::FindEvent(std::string_view name) {
  vcl::TEventSlot slot = vcl::FindEventSlot(name, {{"OnPictureChange", &OnPictureChange}});
  // An empty slot means the name is not one of this class's events, so the ancestor is asked.
  return std::holds_alternative<std::monostate>(slot) ? vcl::TGraphicControl::FindEvent(name) : slot;
}

const rtl::PropertyTable<TPngPictureControl>& TPngPictureControl::StaticProperties() {
  static const rtl::PropertyTable<TPngPictureControl> table = [] {
    using C = TPngPictureControl;
    rtl::PropertyTable<C> t("TPngPictureControl", vcl::TControl::StaticProperties());
    t.AddObject("Icon", vcl::TPicture::StaticProperties(), [](C& c) -> vcl::TPicture& { return c.Icon(); })
        .AddInteger("IconOffsetX", &C::IconOffsetX, &C::SetIconOffsetX)
        .AddInteger("IconOffsetY", &C::IconOffsetY, &C::SetIconOffsetY)
        .AddInteger("FixedHeight", &C::FixedHeight, &C::SetFixedHeight)
        .AddInteger("FixedWidth", &C::FixedWidth, &C::SetFixedWidth)
        .AddBoolean("Stretch", &C::Stretch, &C::SetStretch)
        .AddBoolean("Tile", &C::Tile, &C::SetTile)
        .AddBoolean("AutoSize", &C::AutoSize, &C::SetAutoSize)
        .AddText(
            "FocusControl", rtl::PropertyKind::Object,
            [](const C& c) { return vcl::ReferenceName(c.FocusControl()); },
            [](C& c, std::string_view name) {
              // The reference travels as a component name and is resolved to a control here.
              c.SetFocusControl(vcl::FindReference<vcl::TControl>(c, name, "control"));
            });
    return t;
  }();
  return table;
}

}  // namespace controls
