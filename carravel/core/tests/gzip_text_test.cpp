/*
 * Checks that unpacking gzip data is bounded: output of exactly the limit passes, one byte more
 * raises rtl::EConvertError, and a Base64 reply that would grow to 300 MiB is refused. Both tests
 * pack their input with GzipOfZeros, because zeros shrink so far that a small input stands for a
 * huge output.
 */
#include "carravel/core/gzip_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "carravel/core/common_utils.h"
#include "rtl/base64.h"
#include "rtl/exception.h"

namespace {

// A gzip member of `size` zero bytes, packed here with zlib a chunk at a time.
std::string GzipOfZeros(size_t size) {
  z_stream stream{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::string zeros(1 << 20, '\0');
  std::string packed;
  char out[65536];
  size_t left = size;
  int status = Z_OK;
  do {
    const size_t take = std::min(left, zeros.size());
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(take);
    left -= take;
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled buffer means deflate may hold more output, so it is called again until
    // it leaves room.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      status = deflate(&stream, flush);
      packed.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
  } while (left > 0);
  EXPECT_EQ(status, Z_STREAM_END);
  deflateEnd(&stream);
  return packed;
}

TEST(GzipTextTest, UnpackingStopsAtTheLimit) {
  const std::string packed = GzipOfZeros(100000);
  EXPECT_EQ(carravel::GunzipBytes(packed, 100000), std::string(100000, '\0'));
  try {
    carravel::GunzipBytes(packed, 99999);
    FAIL() << "unpacked past the limit";
  } catch (const rtl::EConvertError& error) {
    EXPECT_STREQ(error.what(), "The gzip data unpacks to more than 99999 bytes");
  }
}

TEST(GzipTextTest, APackedReplyOfThreeHundredMebibytesIsRefused) {
  const std::string packed = GzipOfZeros(size_t{300} << 20);
  ASSERT_LT(packed.size(), 2u << 20);  // a small reply
  EXPECT_THROW(carravel::TCommonUtils::DecodeZipBase64(rtl::Base64Encode(packed), true), rtl::EConvertError);
}

}  // namespace
