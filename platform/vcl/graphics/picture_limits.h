#pragma once
// The largest picture the decoders accept. Picture data comes from outside, and a few compressed bytes
// may claim a huge image: larger ones are refused before their pixels are allocated.

#include <cstdint>

namespace vcl {

inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 28;  // 1 GiB as ARGB

}  // namespace vcl
