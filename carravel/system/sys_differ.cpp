/*
 * Loads the regional file's text into a list at construction and answers queries from that list. A
 * read that throws is logged and counts as an empty text, so the service is still created.
 */
#include "carravel/system/sys_differ.h"

#include <exception>

#include "carravel/core/carravel_accessors.h"
#include "common/service_accessors.h"
#include "carravel/system/rule_file_paths.h"
#include "carravel/system/rule_file_text.h"
#include "common/log.h"

namespace carravel {

const host::ServiceClassRef kSysDifferClass =
    host::MakeServiceClass<TSysDiffer, common::ISysDifferService>("TSysDiffer");

namespace {

std::string RegionalFileText() {
  try {
    return ReadRuleFile(DifferFilePath());
  } catch (const std::exception& e) {
    common::LogInfo("[TSysDiffer]差异化配置文件读取失败：" + std::string(e.what()));
    return "";
  }
}

}  // namespace

TSysDiffer::TSysDiffer() { list_.LoadFromText(RegionalFileText()); }

const common::BusinessPropertyTableBase& TSysDiffer::PublishedProperties() const {
  static const common::BusinessPropertyTable<TSysDiffer> table("TSysDiffer", TBusinessObject::Table());
  return table;
}

void TSysDiffer::GetDifferValue(const std::string& name, const std::string& areaCode, std::string& value) {
  std::string area = areaCode;
  // An empty area code is filled in from the platform manager on each call, so a changed area
  // takes effect without reloading the list.
  if (area.empty()) common::GetIPlatformManager()->GetAreaCode(area);
  value = list_.Value(name, area);
}

}  // namespace carravel
