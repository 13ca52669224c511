// Area "4403": the insurance types named by "TDRYGSBX_XZLXDM" (specific work injury) are declared apart
// from the others.

#include <set>

#include "common/service_accessors.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbbbtx_switches.h"
#include "velquor/declaration/hdsbbbtx_view.h"
#include "velquor/declaration/row_names.h"

namespace velquor {

namespace {

// The pieces are kept untrimmed, and an empty piece becomes an empty code: "410," gives "410" and
// "". MixesSpecificTypes skips empty types, so that entry never matches.
std::set<std::string> SplitCodes(const std::string& text) {
  std::set<std::string> codes;
  size_t start = 0;
  // Equality is allowed so that a comma at the very end still yields its last, empty piece; substr
  // accepts a start equal to the size.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    codes.insert(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return codes;
}

// A null item or one without a type counts on neither side. With 410 listed, the types 410 and 110
// give true, two items of 410 give false.
bool MixesSpecificTypes(host::IRcsbMxItems& group, const std::set<std::string>& specific) {
  bool inList = false, outside = false;
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = group.GetItem(i);
    const std::string xzlx = item != nullptr ? ItemText(*item, &host::IRcsbMx::GetXzlxDm) : std::string();
    if (xzlx.empty()) continue;
    (specific.count(xzlx) != 0 ? inList : outside) = true;
  }
  return inList && outside;
}

}  // namespace

// True lets the declaration go on; the first mixed group warns once and ends the check.
bool TfrmHdsbbbtx::CheckTdrygsbx(const host::RcsbMxGroups& groups) {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  const std::string switchValue = SystemValue("TDRYGSBX_XZLXDM", "");
  if (area != "4403" || switchValue.empty()) return true;
  const std::set<std::string> specific = SplitCodes(switchValue);
  for (const auto& group : groups) {
    rtl::ComPtr<host::IRcsbMx> first = group != nullptr ? FirstItem(*group) : nullptr;
    // The first item's source stands for the whole group, so a group that starts with a source
    // other than "01" is not examined.
    if (first == nullptr || ItemText(*first, &host::IRcsbMx::GetSjly) != "01") continue;
    if (MixesSpecificTypes(*group, specific)) {
      WarnUser("特定工伤险种数据需单独申报，请核对后重新提交。");
      return false;
    }
  }
  return true;
}

}  // namespace velquor
