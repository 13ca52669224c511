/*
 * Converts the password to GBK, then hashes it; a failed conversion travels as an empty optional,
 * which DigestOrRefuse turns into a message.
 */
#include "common/password_digest.h"

#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/hex.h"

namespace common {

std::optional<std::string> PasswordDigest(const std::string& password) {
  std::string gbk;
  try {
    gbk = rtl::Utf8ToGbk(password);
  } catch (const rtl::Exception&) {
    return std::nullopt;
  }
  return rtl::HexLower(rtl::Md5(gbk));
}

// Success writes digest alone and refusal writes error alone; the other keeps its earlier content.
bool DigestOrRefuse(const std::string& password, std::string& digest, std::string& error) {
  std::optional<std::string> made = PasswordDigest(password);
  if (!made) {
    error = kPasswordCharacterRefused;
    return false;
  }
  digest = std::move(*made);
  return true;
}

}  // namespace common
