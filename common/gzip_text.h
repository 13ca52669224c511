#pragma once
// Gzip members of outside data: what the gateway sends compressed, files handed over by other programs.

#include <cstddef>
#include <string>
#include <string_view>

#include "rtl/exception.h"
#include "rtl/outside_data.h"

namespace common {

// The most bytes that gzip data from outside may unpack to; a few hundred kilobytes of zeros packed
// would otherwise take all memory.
constexpr size_t kGunzipLimit = rtl::kMaxOutsideBytes;

// Gzip data that unpacks to more than its limit: refused for its size, which a caller tells the user.
class EGzipTooLarge : public rtl::EConvertError {
public:
  using EConvertError::EConvertError;
};

// The bytes that the gzip data holds; "" for no data. Data that is not a complete gzip member raises
// rtl::EConvertError; data that unpacks to more than limit bytes raises EGzipTooLarge.
std::string GunzipBytes(std::string_view gzipped, size_t limit = kGunzipLimit);

// One gzip member (RFC 1952, no name, no time stamp) of the bytes, at zlib's default level.
std::string GzipBytes(std::string_view bytes);

}  // namespace common
