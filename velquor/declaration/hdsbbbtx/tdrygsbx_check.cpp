// The specific work-injury rule over each tax-generated group of the declaration.

#include "common/user_messages.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/tdrygsbx_rule.h"

namespace velquor {

namespace {

// Hands the insurance type codes of each tax-generated group to the rule on mixing specific
// work-injury types. The first group that breaks it brings up the warning and ends the check;
// without a set of specific types everything passes.
std::vector<std::string> XzlxCodes(host::IRcsbMxItems& group) {
  std::vector<std::string> codes;
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = group.GetItem(i);
    // A null item still adds an empty code, so codes and item positions stay in step.
    codes.push_back(item != nullptr ? ItemText(*item, &host::IRcsbMx::GetXzlxDm) : std::string());
  }
  return codes;
}

}  // namespace

bool TfrmHdsbbbtx::CheckTdrygsbx(const host::RcsbMxGroups& groups) {
  const std::optional<std::set<std::string>> specific = SpecificWorkInjuryTypes();
  if (!specific) return true;
  for (const auto& group : groups) {
    rtl::ComPtr<host::IRcsbMx> first = group != nullptr ? FirstItem(*group) : nullptr;
    // The first item's source speaks for the whole group.
    if (first == nullptr || ItemText(*first, &host::IRcsbMx::GetSjly) != "01") continue;
    if (MixesSpecificTypes(XzlxCodes(*group), *specific)) {
      common::Warn("特定工伤险种数据需单独申报，请核对后重新提交。");
      return false;
    }
  }
  return true;
}

}  // namespace velquor
