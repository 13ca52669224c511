#pragma once
// The rule of a new local login password: 8 to 20 bytes in GBK, with at least two of the classes digit,
// ASCII letter and symbol (any other byte, so a Chinese character counts as symbols).

#include <string>

namespace common {

class TPwdUtil {
public:
  // True with an empty message, or false with "密码8-20位，由字母、数字和符号中的至少两种组成。".
  static bool CheckPassword(const std::string& password, std::string& message);
};

}  // namespace common
