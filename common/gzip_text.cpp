#include "common/gzip_text.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string>

#include "rtl/exception.h"

namespace common {

namespace {

// Window bits that make zlib read a gzip header and trailer.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

// Deflate makes at most 258 bytes of each pair of bits: no input unpacks to more than about 1032 times
// its size.
constexpr size_t kMostDeflateExpansion = 1032;

// The size a gzip member declares in its last four bytes (modulo 2^32, little-endian).
size_t DeclaredSize(std::string_view gzipped) {
  if (gzipped.size() < 4) return 0;
  size_t size = 0;
  const std::string_view trailer = gzipped.substr(gzipped.size() - 4);
  for (size_t i = 0; i < 4; ++i) size |= size_t{static_cast<unsigned char>(trailer[i])} << (8 * i);
  return size;
}

class Inflater {
public:
  Inflater() {
    if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) throw rtl::EConvertError("Cannot start gzip decoding");
  }
  ~Inflater() { inflateEnd(&stream_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  std::string Run(std::string_view input, size_t limit) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = static_cast<uInt>(input.size());
    std::string output;
    // Room for the size the member declares, as far as the limit and what deflate can make of the input
    // allow: no text grown by doubling, and a few bytes that claim a huge size reserve no more than they
    // could unpack to.
    output.reserve(std::min({DeclaredSize(input), limit, input.size() * kMostDeflateExpansion}));
    std::array<char, 16384> chunk;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      stream_.next_out = reinterpret_cast<Bytef*>(chunk.data());
      stream_.avail_out = static_cast<uInt>(chunk.size());
      status = inflate(&stream_, Z_NO_FLUSH);
      // No progress possible: the input ended before the member did.
      if (status == Z_BUF_ERROR) throw rtl::EConvertError("Incomplete gzip data");
      if (status != Z_OK && status != Z_STREAM_END) {
        throw rtl::EConvertError(std::string("Invalid gzip data: ") + (stream_.msg != nullptr ? stream_.msg : "?"));
      }
      const size_t produced = chunk.size() - stream_.avail_out;
      if (produced > limit - output.size()) {
        throw EGzipTooLarge("The gzip data unpacks to more than " + std::to_string(limit) + " bytes");
      }
      output.append(chunk.data(), produced);
    }
    if (output.capacity() > 2 * output.size()) output.shrink_to_fit();  // the member declared too much
    return output;
  }

private:
  z_stream stream_{};
};

}  // namespace

std::string GunzipBytes(std::string_view gzipped, size_t limit) {
  if (gzipped.empty()) return "";
  return Inflater().Run(gzipped, limit);
}

std::string GzipBytes(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw rtl::EConvertError("Cannot start gzip coding");
  }
  std::string output(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  const int status = deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw rtl::EConvertError("gzip coding did not finish");
  return output;
}

}  // namespace common
