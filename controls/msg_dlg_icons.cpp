/*
 * Paints an icon into the picture's own bitmap: a filled disc on white, then a centred sign, with
 * white made transparent at the end.
 */
#include "controls/msg_dlg_icons.h"

#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/canvas.h"

namespace controls {

namespace {

constexpr int kSize = 24;

struct IconLook {
  vcl::TColor disc;  // 0x00BBGGRR
  const char* sign;
};

IconLook LookOf(MsgDlgIcon icon) {
  switch (icon) {
    case MsgDlgIcon::Info: return {0xF48542, "i"};
    case MsgDlgIcon::Error: return {0x4343E5, "×"};
    case MsgDlgIcon::Warn: return {0x1BA5F5, "!"};
    case MsgDlgIcon::Confirm: return {0xDB7435, "?"};
  }
  // Reached only by a value outside the enum, which then looks like Info.
  return {0xF48542, "i"};
}

}  // namespace

void DrawMsgDlgIcon(vcl::TPicture& picture, MsgDlgIcon icon) {
  const IconLook look = LookOf(icon);
  vcl::TBitmap& bitmap = picture.Bitmap();
  bitmap.SetSize(kSize, kSize);
  vcl::TCanvas& canvas = bitmap.Canvas();
  // The box is white: white corners blend in, and the transparent colour takes them out elsewhere.
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.FillRect({0, 0, kSize, kSize});
  canvas.Brush().SetColor(look.disc);
  // The pen draws the disc's rim, so it takes the same colour to leave no outline.
  canvas.Pen().SetColor(look.disc);
  canvas.Ellipse(0, 0, kSize, kSize);
  canvas.Font().SetName("微软雅黑");
  canvas.Font().SetHeight(-16);
  canvas.Font().SetStyle({vcl::TFontStyle::fsBold});
  canvas.Font().SetColor(vcl::clWhite);
  // Without a clear brush the text would paint a box behind itself.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  const vcl::TSize extent = canvas.TextExtent(look.sign);
  // A sign measuring 8 by 20 goes to 8, 2.
  canvas.TextOut((kSize - extent.cx) / 2, (kSize - extent.cy) / 2, look.sign);
  bitmap.SetTransparentColor(vcl::clWhite);
  bitmap.SetTransparent(true);
}

}  // namespace controls
