/*
 * Tells the user why an item's download failed, looking for the time-out code anywhere in the
 * text.
 */
#include "velquor/declaration/zgmx_failure.h"

#include <string>

#include "common/service_accessors.h"
#include "host/rcsb_mx_intf.h"

namespace velquor {

void ShowZgmxFailure(host::IRcsbMx& item) {
  std::string text;
  item.GetErrorText(text);
  common::GetIUIService()->ShowWarning(text.find("10042") != std::string::npos ? text : "获取职工明细数据失败：" + text, 0);
}

}  // namespace velquor
