#pragma once
// The text cipher of sealed texts: DES over whole 8-byte blocks (ECB), a last part under 8 bytes kept as
// it is; the key text is "?"-padded or cut to 8 characters. Only decrypting is offered.

#include <string>
#include <string_view>

namespace ostrane {

class TFileDES {
public:
  static constexpr int kEncrypt = 1;
  static constexpr int kDecrypt = 0;

  TFileDES(std::string key, int mode) : key_(std::move(key)), mode_(mode) {}

  bool Valid() const { return valid_; }
  // False, with plain untouched, when the object is not valid or not in decrypt mode, or when the key
  // text cannot be used (the object is then no longer valid).
  bool Decrypt(std::string_view cipher, std::string& plain);

private:
  std::string key_;
  int mode_;
  bool valid_ = true;
};

// A decrypting TFileDES over cipher; true when it stayed valid.
bool DesDecryptText(std::string_view cipher, const std::string& key, std::string& plain);

// The MD5 digest (16 bytes) of a byte text, and a digest as 32 upper-case hexadecimal digits.
std::string Md5OfText(std::string_view bytes);
std::string Md5Hex(std::string_view digest);

// The text cut to length, then fill added at the end (append) or the front until it is length bytes
// long (the last fill cut to fit); an empty fill counts as one blank.
std::string PadText(std::string_view text, std::string_view fill, size_t length, bool append);

}  // namespace ostrane
