/*
 * Enciphers first and hashes the result, so the 32-character digest in front can be checked
 * against the stored bytes without the key.
 */
#include "des_stored_form.h"

#include <cctype>

#include "common/file_des.h"
#include "rtl/digest.h"
#include "rtl/hex.h"

namespace m7prep {

std::string DesStoredForm(std::string_view plain, const std::string& keyText) {
  const std::string cipher = common::DesCipherBytes(plain, common::TDes(keyText), common::DesFileMode::Encrypt);
  std::string digest = rtl::HexLower(rtl::Md5(cipher));
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return digest + cipher;
}

}  // namespace m7prep
