/*
 * Turns the download's result code into a message for the user and into the answer whether the
 * caller may go on.
 */
#include "velquor/declaration/download_outcome.h"

#include <string>

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "velquor/declaration/decl_check_support.h"

namespace velquor {

bool TellDownloadProblem(int32_t result) {
  if (result == -1) {
    std::string error;
    common::GetIHdsbMgr()->GetErrorText(error);
    // An error text containing 10042 is shown as a warning just as it came; others are told as
    // information behind a prefix.
    if (error.find("10042") != std::string::npos) common::Warn(error);
    else common::Inform("获取未申报数据失败：" + error);
    return false;
  }
  if (result == -2) {
    common::Warn("单位信息查询失败，为保证业务正常进行，请尝试关闭菜单后重新打开。");
    return false;
  }
  if (result == -3) {
    common::Warn("控制社保费申报配置信息获取失败，如需进行社保费申报，请核对非本月生成的征集信息是否已在其他系统完成申报缴费，"
             "避免重复缴费。");
  }
  return true;
}

void TellNothingUndeclared() { common::Inform("未查询到未申报信息，可能原因：\r\n1.未生成未申报信息；\r\n2.未申报信息已申报。"); }

}  // namespace velquor
