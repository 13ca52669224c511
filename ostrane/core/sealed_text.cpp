/*
 * Compares the digest before deciphering, so a changed body never reaches the cipher. The separate
 * try blocks let the result tell an error during decryption from one before it.
 */
#include "ostrane/core/sealed_text.h"

#include "ostrane/core/text_des.h"

namespace ostrane {

namespace {

constexpr size_t kDigestLength = 32;

int Decrypt(std::string_view body, const std::string& keyText, std::string& plain) {
  try {
    return DesDecryptText(body, keyText, plain) ? kSealedOpened : kSealedDecryptFailed;
  } catch (...) {
    return kSealedDecryptRaised;
  }
}

}  // namespace

int DecryptCheckedText(std::string_view sealed, const std::string& keyText, std::string& plain) {
  try {
    // 40 bytes split into 32 of digest and 8 of body.
    const std::string_view digest = sealed.substr(0, kDigestLength);
    const std::string_view body = sealed.size() > kDigestLength ? sealed.substr(kDigestLength) : std::string_view();
    if (Md5Hex(Md5OfText(body)) != digest) return kSealedDigestMismatch;
    return Decrypt(body, keyText, plain);
  } catch (...) {
    return kSealedFailed;
  }
}

}  // namespace ostrane
