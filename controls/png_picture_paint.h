#pragma once
// The drawing shared by the picture buttons and the state picture: the disabled look made from the normal
// picture, the three-band stretch that keeps the ends of a picture unstretched, and the painting of a
// picture into a control (centred, stretched or tiled, with an icon on top).

#include <memory>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/png_image.h"

namespace controls {

// disabled becomes a copy of normal with an alpha channel whose alpha is divided by 3; palette pictures
// stay unchanged.
void MakeDisabledPicture(const vcl::TPngImage& normal, vcl::TPngImage& disabled);

// picture resized to size: the first and last fixedHeight rows and then fixedWidth columns are kept and
// the middle band stretched, each step only when twice the fixed part is less than the new size.
std::unique_ptr<vcl::TPngImage> StretchThreeBands(const vcl::TPngImage& picture, vcl::TSize size, int fixedWidth, int fixedHeight);

struct TPictureLayout {
  bool stretch = false;
  bool tile = false;
  int fixedWidth = 0;
  int fixedHeight = 0;
};

// The rectangle the picture takes in a control of the size: all of it when stretched, else the picture's
// own size centred and cut to the control.
vcl::TRect PictureTarget(vcl::TSize control, const vcl::TPngImage& picture, bool stretch);

// The black dashed outline drawn for a control with no picture.
void DrawDashedOutline(vcl::TCanvas& canvas, vcl::TSize control);

// Paints picture over what canvas already shows of the control.
void PaintPicture(vcl::TCanvas& canvas, vcl::TSize control, const vcl::TPngImage& picture,
                  const TPictureLayout& layout);

}  // namespace controls
