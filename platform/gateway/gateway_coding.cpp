/*
 * Turns bodies into their coded forms and back, with OpenSSL for AES and zlib for gzip. Both AES
 * directions run through one routine, and the decoders report bad input as nullopt. The functions
 * share no state, so the caller picks the order in which codings are stacked.
 */
#include "gateway/gateway_coding.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

#include "rtl/base64.h"

namespace gateway {

namespace {

constexpr unsigned char kZeroIv[16] = {};
// zlib reads and writes the gzip wrapper with these window bits.
constexpr int kGzipWindow = 16 + MAX_WBITS;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::optional<std::string> RunAes(std::string_view input, const AesKey128& key, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so 16 bytes of input encrypt to 32. The buffer has room for that
  // and is cut to the real length at the end.
  std::string output(input.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), kZeroIv, encrypt) != 1 ||
      EVP_CipherUpdate(context.get(), out, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
    return std::nullopt;
  }
  output.resize(static_cast<size_t>(written + last));
  return output;
}

}  // namespace

AesKey128 AesKeyFromBase64(std::string_view keyText) {
  AesKey128 key{};
  // A text that does not decode counts as no bytes, so the caller is not told of it.
  std::string bytes = rtl::Base64Decode(keyText).value_or("");
  std::copy_n(bytes.begin(), std::min(bytes.size(), key.size()), key.begin());
  return key;
}

// A failure inside OpenSSL surfaces here as std::bad_optional_access, not as an empty result.
std::string AesEncrypt(std::string_view plain, const AesKey128& key) { return RunAes(plain, key, true).value(); }

std::optional<std::string> AesDecrypt(std::string_view cipher, const AesKey128& key) {
  // Padding makes even an empty text one full block, so an empty cipher text cannot be valid.
  if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
  return RunAes(cipher, key, false);
}

std::string Gzip(std::string_view bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
  // The bound is asked for after the stream is set up, so it covers the gzip wrapper and the
  // single Z_FINISH call below has room to complete.
  std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = const_cast<Bytef*>(Bytes(bytes));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

std::optional<std::string> Gunzip(std::string_view bytes, size_t cap) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(Bytes(bytes));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string plain;
  char buffer[16384];
  int status = Z_OK;
  // Input that breaks off ends the loop too: once inflate can make no progress it returns
  // Z_BUF_ERROR. The cap is tested between rounds, so plain outgrows it by at most one buffer.
  while (status == Z_OK && plain.size() <= cap) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    plain.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  // Exactly cap bytes are still accepted.
  if (status != Z_STREAM_END || plain.size() > cap) return std::nullopt;
  return plain;
}

}  // namespace gateway
