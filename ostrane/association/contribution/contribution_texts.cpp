/*
 * Turns an agency code into its name and the counts of one pass into a hint sentence, for display.
 */
#include "ostrane/association/contribution/contribution_texts.h"

#include <exception>

#include "common/log.h"
#include "ostrane/core/base_dict_access.h"
#include "rtl/format.h"

namespace ostrane {

std::string AgencyName(const std::string& sbjbjgDm) {
  std::string name;
  try {
    rtl::ComPtr<common::IBaseDictItems> agencies = GetAgencyDict();
    if (agencies != nullptr) agencies->GetMcOfDm(sbjbjgDm, name);
  } catch (const std::exception& e) {
    // The exception ends here, so a caller still gets a string.
    common::LogError(std::string("[AgencyName]") + e.what());
  }
  return name;
}

std::string PassResultHint(int submitted, int failed) {
  // With 10 submitted and 3 failed the sentence gives 10, 7 and 3.
  return rtl::Format(
      "本次共提交 %d 条参保信息，其中 %d 条处理成功，%d 条处理失败，点击【重新提交】按钮可将处理失败的数据再次提交关联，"
      "点击【关闭】按钮将不再继续关联。",
      {submitted, submitted - failed, failed});
}

}  // namespace ostrane
