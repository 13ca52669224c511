#pragma once
// The identity pages' own pictures, drawn with the canvas: the slider knob of the human check (arrows
// while it waits, a tick once passed), the expired QR code that invites a click for a new one, and the
// links by which the QR page and the account login switch to each other.

#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/png_image.h"

namespace ostrane {

// 40 by 38; passed: the tick on green, else the arrows on white.
void DrawSliderKnob(vcl::TBitmap& picture, bool passed);
// 100 by 24: "账号登录" with an arrow, the way to the account login.
void DrawAccountTip(vcl::TBitmap& picture);
// 100 by 24: "扫码登录" with an arrow, the way to the QR-code login.
void DrawQrCodeTip(vcl::TBitmap& picture);
// 160 by 160: a faded frame with a circular arrow.
void DrawExpiredQr(vcl::TPngImage& png);

}  // namespace ostrane
