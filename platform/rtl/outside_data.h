#pragma once
// The most bytes that data from outside may take in memory (a reply body, gzip data unpacked): without a
// limit a peer could take all memory with an endless body or a small bomb.

#include <cstddef>

namespace rtl {

inline constexpr size_t kMaxOutsideBytes = size_t{256} << 20;

}  // namespace rtl
