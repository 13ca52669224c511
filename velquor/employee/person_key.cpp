#include "velquor/employee/person_key.h"

#include "common/common_utils.h"
#include "velquor/employee/record_text.h"

namespace velquor {

std::string PersonKey(const nlohmann::json& record) {
  const std::string zjlxDm = RecordText(record, "zjlxDm");
  return RecordText(record, "xm") + "_" + zjlxDm + "_" +
         common::TCommonUtils::NormalizeIdNumber(zjlxDm, RecordText(record, "zjhm")) + "_" +
         RecordText(record, "sjgghdqDm");
}

}  // namespace velquor
