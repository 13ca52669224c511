/*
 * Adds a border style and its painting to the scrolling container, which does the scrolling and
 * layout. A change of style only repaints, since the border takes no room from the children's
 * layout here.
 */
#include "vcl/controls/scroll_box.h"

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/frame_3d.h"

namespace vcl {

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) { SetBounds(0, 0, 185, 41); }

const TComponentClass& TScrollBox::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TScrollBox>("TScrollBox", &TScrollingWinControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TScrollBox>& TScrollBox::StaticProperties() {
  static const rtl::PropertyTable<TScrollBox> table = [] {
    using S = TScrollBox;
    rtl::PropertyTable<S> t("TScrollBox", TScrollingWinControl::StaticProperties());
    t.AddEnum("BorderStyle", {"bsNone", "bsSingle"}, &S::BorderStyle, &S::SetBorderStyle);
    return t;
  }();
  return table;
}

void TScrollBox::SetBorderStyle(TFormBorderStyle value) {
  // The enum is shared with forms and has further styles, which are refused before anything is
  // changed.
  if (value != bsNone && value != bsSingle) {
    throw EInvalidOperation("A scroll box's border style is bsNone or bsSingle");
  }
  borderStyle_ = value;
  Invalidate();
}

void TScrollBox::Paint() {
  if (borderStyle_ != bsSingle) return;
  // ClientRect leaves out shown scroll bars, so the border runs inside them and not around them.
  TRect r = ClientRect();
  Frame3D(*Canvas(), r, clBtnShadow, clBtnHighlight, 1);
}

}  // namespace vcl
