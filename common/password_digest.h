#pragma once
// Passwords reach the tax service only as the lower-case hexadecimal MD5 of their GBK bytes. A character
// GBK cannot hold has no byte there: it is refused rather than digested as some other password.

#include <optional>
#include <string>

namespace common {

inline constexpr char kPasswordCharacterRefused[] = "密码含有不支持的字符";

// The digest; nothing when the password holds a character outside GBK (or is no UTF-8).
std::optional<std::string> PasswordDigest(const std::string& password);
// The same for a service call: false with kPasswordCharacterRefused in error when it is refused.
bool DigestOrRefuse(const std::string& password, std::string& digest, std::string& error);

}  // namespace common
