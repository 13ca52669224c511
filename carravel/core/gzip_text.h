#pragma once
// Gzip members as the gateway sends compressed data.

#include <string>
#include <string_view>

namespace carravel {

// The bytes that the gzip data holds; "" for no data. Data that is not a complete gzip member raises
// rtl::EConvertError.
std::string GunzipBytes(std::string_view gzipped);

}  // namespace carravel
