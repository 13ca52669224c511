/*
 * Groups ticked items into one declaration per tax office, with its items, total and distinct
 * project ids. BuildCjdwDeclarations first distributes the items and adds their amounts as whole
 * cents, then writes the totals and the ids in a second pass. HoldsSeveralProjects relies on that
 * second pass having run.
 */
#include "velquor/construction/cjdw_sbf_sb/cjdw_declarations.h"

#include <algorithm>

#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr int64_t kScaledPerCent = common::Currency::kScale / 100;

nlohmann::json NewDeclaration(const nlohmann::json& item, const OfficeNameOf& officeName) {
  const std::string office = rtl::JsonMemberText(item, "zgswjgDm");
  std::string name = rtl::JsonMemberText(item, "zgswjgMc");
  if (rtl::Trim(name).empty()) name = officeName(office);
  return {{"zgswjgDm", office}, {"zgswjgMc", name},  {"zje", 0.0},  {"sjly", rtl::JsonMemberText(item, "sjly")},
          {"hdxxList", nlohmann::json::array()},     {"sbzt", -1},  {"jkzt", 0}, {"dzzt", 0}};
}

nlohmann::json ProjectIds(const nlohmann::json& items) {
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& item : items) {
    const std::string id = rtl::JsonMemberText(item, "gcxmId");
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

}  // namespace

int64_t DueAmountCents(const nlohmann::json& item) {
  const int64_t scaled = MemberAmount(item, "yjfe").Scaled();
  // Integer division truncates toward zero, so the half takes the sign of the amount. With a
  // kScale of 10000, 12.345 is 123450, plus 50 is 123500, giving 1235 cents, and -12.345 gives
  // -1235.
  const int64_t half = scaled < 0 ? -kScaledPerCent / 2 : kScaledPerCent / 2;
  return (scaled + half) / kScaledPerCent;
}

nlohmann::json BuildCjdwDeclarations(const nlohmann::json& items, const std::vector<size_t>& ticked,
                                     const OfficeNameOf& officeName) {
  nlohmann::json declarations = nlohmann::json::array();
  std::vector<int64_t> cents;
  for (size_t position : ticked) {
    if (!items.is_array() || position >= items.size()) continue;
    const nlohmann::json& item = items[position];
    const std::string office = rtl::JsonMemberText(item, "zgswjgDm");
    auto found = std::find_if(declarations.begin(), declarations.end(), [&](const nlohmann::json& declaration) {
      return rtl::SameText(rtl::JsonMemberText(declaration, "zgswjgDm"), office);
    });
    // Taken before push_back, which may invalidate the iterator. When no office matched, the
    // iterator is the end, so index equals the old size and names the declaration about to be
    // added.
    size_t index = static_cast<size_t>(found - declarations.begin());
    if (found == declarations.end()) {
      declarations.push_back(NewDeclaration(item, officeName));
      cents.push_back(0);
    }
    cents[index] += DueAmountCents(item);
    declarations[index]["hdxxList"].push_back(item);
  }
  for (size_t i = 0; i < declarations.size(); ++i) {
    // Dividing once at the end keeps the rounding errors of binary fractions from piling up: 1010
    // and 2020 cents give 30.3.
    declarations[i]["zje"] = static_cast<double>(cents[i]) / 100.0;
    declarations[i]["gcxmIdList"] = ProjectIds(declarations[i]["hdxxList"]);
  }
  return declarations;
}

bool HoldsSeveralProjects(const nlohmann::json& declarations) {
  return std::any_of(declarations.begin(), declarations.end(),
                     [](const nlohmann::json& declaration) { return declaration["gcxmIdList"].size() > 1; });
}

}  // namespace velquor
