/*
 * Tells whether insurance types that are declared apart are mixed with others, working on plain
 * type codes. The caller first fetches the set of specific types and, only when one is returned,
 * passes it with the items' codes to the mix check.
 */
#include "velquor/declaration/tdrygsbx_rule.h"

#include "common/service_accessors.h"
#include "velquor/core/hdsbbbtx_switches.h"

namespace velquor {

namespace {

std::set<std::string> SplitCodes(const std::string& text) {
  std::set<std::string> codes;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    codes.insert(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return codes;
}

}  // namespace

std::optional<std::set<std::string>> SpecificWorkInjuryTypes() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  const std::string types = SystemValue("TDRYGSBX_XZLXDM", "");
  if (area != "4403" || types.empty()) return std::nullopt;
  return SplitCodes(types);
}

// Empty codes count on neither side, so an empty list, or one of empty codes only, is never a
// mixture.
bool MixesSpecificTypes(const std::vector<std::string>& xzlxCodes, const std::set<std::string>& specific) {
  bool inList = false, outside = false;
  for (const std::string& xzlx : xzlxCodes) {
    if (xzlx.empty()) continue;
    (specific.count(xzlx) != 0 ? inList : outside) = true;
  }
  return inList && outside;
}

}  // namespace velquor
