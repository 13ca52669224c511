/*
 * Folds three identity fields into one key; the marker before each keeps "ab", "c" apart from "a",
 * "bc".
 */
#include "host/employee_key.h"

#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"

namespace host {

std::string EmployeeKey(const std::string& xm, const std::string& zjlx, const std::string& zjhm) {
  return rtl::HexLower(rtl::Md5(rtl::Utf8ToGbk("!@#" + xm + "!@#" + zjlx + "!@#" + zjhm)));
}

}  // namespace host
