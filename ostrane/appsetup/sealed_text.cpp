/*
 * Opens a text that consists of a 32-character MD5 digest and a DES-enciphered body. The digest
 * covers the body as stored, so DecryptCheckedText compares it before Decrypt runs. Failures come
 * back as result codes; no exception leaves.
 */
#include "ostrane/appsetup/sealed_text.h"

#include "common/des.h"
#include "common/file_des.h"
#include "rtl/digest.h"
#include "rtl/exception.h"
#include "rtl/hex.h"
#include "rtl/strings.h"

namespace ostrane {

namespace {

constexpr size_t kDigestLength = 32;

int Decrypt(std::string_view body, const std::string& keyText, std::string& plain) {
  try {
    std::string text;
    try {
      text = common::DesCipherBytes(body, common::TDes(keyText), common::DesFileMode::Decrypt);
    } catch (const rtl::EConvertError&) {
      return kSealedDecryptFailed;
    }
    // Assigned only after deciphering succeeded, so a failure leaves the caller's text unchanged.
    plain = std::move(text);
    return kSealedOpened;
  } catch (...) {
    return kSealedDecryptRaised;
  }
}

}  // namespace

int DecryptCheckedText(std::string_view sealed, const std::string& keyText, std::string& plain) {
  try {
    const std::string_view digest = sealed.substr(0, kDigestLength);
    // The length test is needed because substr throws when it starts past the end.
    const std::string_view body = sealed.size() > kDigestLength ? sealed.substr(kDigestLength) : std::string_view();
    // The computed digest is in upper case, so a stored one in lower case is a mismatch.
    if (rtl::UpperCase(rtl::HexLower(rtl::Md5(body))) != digest) return kSealedDigestMismatch;
    return Decrypt(body, keyText, plain);
  } catch (...) {
    return kSealedFailed;
  }
}

}  // namespace ostrane
