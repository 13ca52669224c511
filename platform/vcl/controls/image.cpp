/*
 * Shows a picture inside a control and keeps the two in step. Changes to the picture and to the
 * drawing options meet in PictureChanged, which resizes the control if asked, passes the
 * transparency on and requests a repaint. Paint then asks DestRect where the graphic goes, so
 * placement is worked out afresh from the current sizes at each paint and nothing has to be
 * cached.
 */
#include "vcl/controls/image.h"

#include "vcl/graphics/bitmap.h"

namespace vcl {

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(vcl::Create<TPicture>()) {
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
  SetBounds(0, 0, 105, 105);
}

const TComponentClass& TImage::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TImage>("TImage", &TGraphicControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TImage>& TImage::StaticProperties() {
  static const rtl::PropertyTable<TImage> table = [] {
    using C = TImage;
    rtl::PropertyTable<C> t("TImage", TControl::StaticProperties());
    t.AddObject("Picture", TPicture::StaticProperties(), [](C& c) -> TPicture& { return c.Picture(); })
        .AddBoolean("Stretch", &C::Stretch, &C::SetStretch)
        .AddBoolean("Center", &C::Center, &C::SetCenter)
        .AddBoolean("Proportional", &C::Proportional, &C::SetProportional)
        .AddBoolean("Transparent", &C::Transparent, &C::SetTransparent)
        .AddBoolean("AutoSize", &C::AutoSize, &C::SetAutoSize);
    return t;
  }();
  return table;
}

// The option is passed by reference so that the four setters share one path; an unchanged value
// causes no repaint.
void TImage::SetOption(bool& option, bool value) {
  if (option == value) return;
  option = value;
  PictureChanged();
}

void TImage::SetStretch(bool value) { SetOption(stretch_, value); }
void TImage::SetCenter(bool value) { SetOption(center_, value); }
void TImage::SetProportional(bool value) { SetOption(proportional_, value); }
void TImage::SetTransparent(bool value) { SetOption(transparent_, value); }

void TImage::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  // Switching AutoSize off leaves the control at its present size, since SizeToPicture then does
  // nothing.
  SizeToPicture();
}

TRect TImage::DestRect() const {
  int w = picture_->Width();
  int h = picture_->Height();
  int cw = ClientWidth();
  int ch = ClientHeight();
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    // The zero checks keep the division below from failing on an empty picture, which with Stretch
    // simply gets the whole client area.
    if (proportional_ && w > 0 && h > 0) {
      // Fit the longer side first; if the other side then overflows, fit that one instead.
      double aspect = static_cast<double>(w) / h;
      // A 200 by 100 picture has aspect 2. In a 100 by 100 control it becomes 100 by 50; in a 100
      // by 30 control that height overflows, so it becomes 60 by 30.
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / aspect);
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect rect{0, 0, w, h};
  // The offset is negative for a picture larger than the control: 200 pixels in a width of 100
  // start at -50, so both sides are cut equally.
  return center_ ? rect.Offset((cw - w) / 2, (ch - h) / 2) : rect;
}

TCanvas& TImage::Canvas() {
  if (picture_->Graphic() == nullptr) {
    TBitmap& bitmap = picture_->Bitmap();
    bitmap.SetSize(Width(), Height());
  }
  // Graphic is read again because the branch above may just have given the picture its bitmap.
  auto* bitmap = dynamic_cast<TBitmap*>(picture_->Graphic());
  if (bitmap == nullptr) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
  return bitmap->Canvas();
}

void TImage::Paint() {
  TCanvas& canvas = *TPaintTarget::Canvas();
  // The design-time frame is drawn before the check for a graphic, so an empty image still has a
  // visible outline on the form and a picture is drawn over it.
  if (ComponentState().Contains(csDesigning)) {
    TCanvasState saved(canvas);
    canvas.Pen().SetStyle(TPenStyle::psDash);
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(ClientRect());
  }
  const TGraphic* graphic = picture_->Graphic();
  if (graphic == nullptr) return;
  StretchDraw(canvas, DestRect(), *graphic);
}

void TImage::SizeToPicture() {
  // An empty picture leaves the bounds alone; otherwise clearing the picture would shrink the
  // control to nothing.
  if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0) {
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
  }
}

void TImage::PictureChanged() {
  SizeToPicture();
  TGraphic* graphic = picture_->Graphic();
  // The picture's transparency follows the control's; setting it notifies again only on a change.
  if (graphic != nullptr) graphic->SetTransparent(transparent_);
  Invalidate();
}

}  // namespace vcl
