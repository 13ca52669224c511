#include <algorithm>

#include "host/scripted/scripted_company_service.h"

namespace host {

void ScriptedCompanyService::GetSbjbjgCodes(const std::string& djxh, const std::string& zgswjg, int32_t flags,
                                            std::vector<std::string>& codes) {
  const nlohmann::json listed = script_.Answer("GetSbjbjgCodes", {djxh, zgswjg, flags}).Out("codes");
  codes.clear();
  if (listed.is_array()) {
    for (const auto& code : listed) {
      if (code.is_string()) codes.push_back(code.get<std::string>());
    }
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}

}  // namespace host
