/*
 * Reaches the list manager with failures turned into null, and names the numeric codes of the unit
 * total wage through one shared, range-checked lookup.
 */
#include "velquor/wage/dwgzze/dwgzze_accessor.h"

#include <exception>

#include "common/log.h"
#include "common/released_service_accessor.h"
#include "velquor/core/last_error_text.h"

namespace velquor {

namespace {

std::string ListedCodeName(int code, std::initializer_list<const char*> names) {
  // Codes start at 1 and the list at 0, so code 2 reads the second name. Zero, negative codes and
  // codes past the end give "".
  if (code < 1 || code > static_cast<int>(names.size())) return "";
  return *(names.begin() + (code - 1));
}

}  // namespace

rtl::ComPtr<host::IDwgzzeListManager> GetIDwgzzeListManager() {
  try {
    // An exception ends in this function, so callers test for null instead of catching.
    return common::AccessReleasedService<host::IDwgzzeListManager>("创建平台组件接口失败！");
  } catch (const std::exception& e) {
    common::LogError(std::string("[DwgzzeManager]") + e.what());
    return nullptr;
  }
}

std::string DwgzzeLastError(host::IDwgzzeListManager& manager) { return LastErrorText(manager); }

std::string TotalWageRecordStatusName(int code) { return ListedCodeName(code, {"处理中", "申报成功", "部分成功", "申报失败"}); }
std::string TotalWageChangeKindName(int code) { return ListedCodeName(code, {"新增", "作废", "修改"}); }
std::string TotalWageResultName(int code) { return ListedCodeName(code, {"处理中", "成功", "失败"}); }

}  // namespace velquor
