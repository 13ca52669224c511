/*
 * Pairs a query's result code with its message; the constructor sets "-1", so a new holder already
 * says that no employee was found.
 */
#include "velquor/core/entity_employee.h"

#include "rtl/strings.h"

namespace velquor {

void TDxqy_YgDjxx::SetResultCode(const std::string& code) {
  resultCode_ = code;
  if (rtl::SameText(code, "-1")) message_ = "未查询到该职工信息";
  else if (rtl::SameText(code, "0")) message_.clear();
  else if (rtl::SameText(code, "1")) message_ = "该职工在该单位下不存在有效参保信息。";
  else if (rtl::SameText(code, "9")) message_ = "该职工不存在有效参保信息";
}

}  // namespace velquor
