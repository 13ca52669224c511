#include "common/gzip_text.h"

#include <zlib.h>

#include <array>
#include <string>

#include "rtl/exception.h"

namespace common {

namespace {

// Window bits that make zlib read a gzip header and trailer.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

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
        throw rtl::EConvertError("The gzip data unpacks to more than " + std::to_string(limit) + " bytes");
      }
      output.append(chunk.data(), produced);
    }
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
