/*
 * Computes digests and a keyed MAC through OpenSSL and returns them as raw bytes, which may
 * include zero bytes. The one-shot digests pass through one helper that picks an algorithm fetched
 * once per process and another that runs it; failure there throws. Hashing a file streams its
 * content through a context instead and reports failure by returning false.
 */
#include "rtl/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

#include "rtl/exception.h"

namespace rtl {

namespace {

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr) != 1) {
    throw Exception("Digest failed");
  }
  return std::string(reinterpret_cast<const char*>(digest), length);
}

using DigestRef = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;

// The values index the kinds array in Digest, so both must keep the same order.
enum DigestKind { kMd5, kSha1, kSha256 };

DigestRef Fetch(const char* name) { return DigestRef(EVP_MD_fetch(nullptr, name, nullptr), &EVP_MD_free); }

// Fetched once: an implicit fetch on every digest costs about as much as hashing a short text. The first
// fetch initializes OpenSSL, so these are given back before OpenSSL's own clean-up at exit.
std::string Digest(std::string_view bytes, DigestKind kind) {
  static const std::array<DigestRef, 3> kinds = {Fetch("MD5"), Fetch("SHA1"), Fetch("SHA256")};
  // A fetch that failed stays null for the rest of the process: that kind throws on each call,
  // while the others go on working.
  if (kinds[kind] == nullptr) throw Exception("Digest failed");
  return Digest(bytes, kinds[kind].get());
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(bytes, kMd5); }

std::string Sha1(std::string_view bytes) { return Digest(bytes, kSha1); }

std::string Sha256(std::string_view bytes) { return Digest(bytes, kSha256); }

std::string HmacSha256(std::string_view key, std::string_view text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(text), text.size(), mac, &length) ==
      nullptr) {
    throw Exception("HMAC failed");
  }
  return std::string(reinterpret_cast<const char*>(mac), length);
}

// digest is assigned only after the last step has succeeded, so a false return leaves it as it
// was. An empty file succeeds with the digest of no bytes.
bool Sha256OfFile(const std::string& fileName, std::string& digest) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return false;
  std::vector<char> piece(1 << 16);
  while (file) {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // The last read usually comes up short and puts the stream in a failed state, yet gcount still
    // tells how many bytes arrived. They must be hashed before the loop tests the stream.
    if (file.gcount() > 0 && EVP_DigestUpdate(context.get(), piece.data(), static_cast<size_t>(file.gcount())) != 1) {
      return false;
    }
  }
  // Reaching the end of the file is the normal way out of the loop; only a real read error sets
  // bad.
  if (file.bad()) return false;
  unsigned char bytes[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), bytes, &length) != 1) return false;
  digest.assign(reinterpret_cast<const char*>(bytes), length);
  return true;
}

}  // namespace rtl
