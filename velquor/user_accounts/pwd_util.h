#pragma once
// Account names of the company's operators: 4 to 12 bytes in the 8-bit code page, digits and ASCII
// letters only.

#include <string>

namespace velquor {

class TPwdUtil {
public:
  // False with the message to show: too short or too long ends in "。", a wrong character does not.
  static bool CheckAccountName(const std::string& name, std::string& message);
};

}  // namespace velquor
