#pragma once
// Test support: a gzip member that unpacks one byte past the cap on outside data, made a megabyte of
// zeros at a time (some 260 KB packed), so that neither the test nor the packing holds the unpacked bytes.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "carravel/core/gzip_text.h"

namespace carravel::testing {

inline std::string GzipBombPastTheCap() {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::string zeros(1 << 20, '\0');
  std::string packed;
  char out[1 << 16];
  size_t left = kGunzipLimit + 1;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    const size_t take = std::min(left, zeros.size());
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(take);
    left -= take;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      status = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      packed.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return packed;
}

}  // namespace carravel::testing
