/*
 * Decides the channel's visibility from two chains of tax-office codes, each built by climbing
 * from an office to its parents in the dictionary table. The answer is kept as text under the
 * company's djxh, so the services are asked only when the cache has no value.
 */
#include "pellidor/menu/znnf_visible.h"

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"

namespace pellidor {

namespace {

// Counts the start code too, so at most 20 parents follow; this also ends a loop such as A, B, A.
constexpr size_t kMaxChainCodes = 21;

// djxh=1 or djxh=0, one line per company asked; it goes with the plug-in.
rtl::StringList& Cache() {
  static rtl::StringList cache;
  return cache;
}

// The parent code of the tax office; "" when the table lacks the office or gives no parent.
std::string ParentOffice(common::DictTable& table, const std::string& code, bool& found) {
  std::string row;
  table->GetRow(code, row);
  found = !row.empty();
  if (!found) return "";
  const nlohmann::json parsed = rtl::ParseJson(row);
  return rtl::JsonStringMember(parsed, "sjdm");
}

}  // namespace

nlohmann::json BuildTaxOfficeChain(const std::string& code) {
  nlohmann::json chain = nlohmann::json::array({code});
  common::DictTable table;
  common::GetDictSwjg(table);
  // Without the table the chain is just the start code.
  if (table == nullptr) return chain;
  while (chain.size() < kMaxChainCodes) {
    bool found = false;
    const std::string parent = ParentOffice(table, chain.back().get<std::string>(), found);
    if (!found || parent.empty() || rtl::SameText(parent, "null")) break;
    chain.push_back(parent);
  }
  return chain;
}

bool ZnnfVisibleForCurrentCompany() {
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  // An unknown djxh yields an empty text, which is distinct from a cached "0".
  std::string value = Cache().Values(djxh);
  if (value.empty()) {
    nlohmann::json record;
    common::GetIKjywrService()->getDataByDjxh(djxh, record);
    const bool visible = common::GetISyspzxxIntf()->ZnnfVisible(
        BuildTaxOfficeChain(rtl::JsonStringMember(record, "ZGSWJG")), BuildTaxOfficeChain(rtl::JsonStringMember(record, "ZGSWSKFJDM")));
    value = visible ? "1" : "0";
    // Stored after the services have answered, so an exception on the way leaves nothing cached.
    Cache().Add(djxh + "=" + value);
  }
  return value == "1";
}

void ForgetZnnfAnswersForTesting() { Cache().Clear(); }

}  // namespace pellidor
