#pragma once
// The small delete picture of removable entries (an attachment chip, a choice that can be cleared): a grey
// cross on a light disc, drawn at run time.

namespace vcl {
class TImage;
}

namespace velquor {

// The picture's width and height in pixels.
inline constexpr int kDeletePictureSize = 14;

// Puts the picture into the image.
void DrawDeletePicture(vcl::TImage& image);

}  // namespace velquor
