#pragma once
// How large a picture a use accepts. Picture data comes from outside, and a few compressed bytes may claim
// a huge image: every reader checks the size its header claims against the cap before it allocates pixels,
// and holds the decoder's own working memory within the cap too. Each use names its cap where it loads the
// picture (a captcha or a QR code is small); the general cap is for pictures of any other use.

#include <cstdint>

namespace vcl {

struct PictureCap {
  int64_t pixels = 0;  // width x height at most

  // What a decoder may keep besides the pixels (JPEG's coefficients of a multi-scan image: two bytes per
  // pixel for each of up to four channels), with room for its tables.
  int64_t WorkingBytes() const { return pixels * 8 + (int64_t{1} << 22); }
};

inline constexpr PictureCap kGeneralPictureCap{int64_t{1} << 28};  // 1 GiB as ARGB
// The longest side an image surface holds.
inline constexpr int64_t kMaxPictureSide = 32767;

// EInvalidGraphic ("Invalid <kind>: the image is too large") when the claimed size is past the cap or a
// side is past kMaxPictureSide; also for a side of no pixels.
void CheckPictureSize(const char* kind, int64_t width, int64_t height, PictureCap cap);

}  // namespace vcl
