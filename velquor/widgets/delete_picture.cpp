/*
 * Computes the picture pixel by pixel from each point's offset to the centre, then hands it to the
 * image.
 */
#include "velquor/widgets/delete_picture.h"

#include "vcl/controls/image.h"
#include "vcl/graphics/png_image.h"

namespace velquor {

void DrawDeletePicture(vcl::TImage& image) {
  constexpr int size = kDeletePictureSize;
  vcl::TPngImage picture(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = x - size / 2, dy = y - size / 2;
      // Each diagonal is two pixels thick: dx 3 takes dy 3 and 4, and 9 + 16 stays within 36.
      const bool cross = (dx == dy || dx == -dy || dx + 1 == dy || dx == -dy - 1) && dx > -4 && dx < 4;
      const bool disc = dx * dx + dy * dy <= 36;
      picture.SetArgb(x, y, !disc ? 0 : cross ? 0xFF888888 : 0xFFEEEEEE);
    }
  }
  picture.Changed();
  image.Picture().SetGraphic(&picture);
}

}  // namespace velquor
