#pragma once
// Gzip members of outside data: what the gateway sends compressed, files handed over by other programs.

#include <cstddef>
#include <string>
#include <string_view>

#include "rtl/outside_data.h"

namespace common {

// The most bytes that gzip data from outside may unpack to; a few hundred kilobytes of zeros packed
// would otherwise take all memory.
constexpr size_t kGunzipLimit = rtl::kMaxOutsideBytes;

// The bytes that the gzip data holds; "" for no data. Data that is not a complete gzip member, or that
// unpacks to more than limit bytes, raises rtl::EConvertError.
std::string GunzipBytes(std::string_view gzipped, size_t limit = kGunzipLimit);

// One gzip member (RFC 1952, no name, no time stamp) of the bytes, at zlib's default level.
std::string GzipBytes(std::string_view bytes);

}  // namespace common
