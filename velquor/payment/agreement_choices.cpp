/*
 * Narrows a list of agreements to those a payment group can use and, as a separate step, orders a
 * list by deduction kind. The filter copies matching entries into a new array, while the sort
 * changes the given one.
 */
#include "velquor/payment/agreement_choices.h"

#include "common/common_utils.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr char kVerified[] = "02";
constexpr char kTerminated[] = "04";

// The batch-deduction kinds in the order the area pays from them: tax-exempt fee accounts first.
std::string PkbzSortKey(int32_t pkbz) {
  // Ascending keys give the kinds the order 5, 3, 1, 0, 4, 2. An unknown or missing kind gets
  // "999" and comes last.
  switch (pkbz) {
    case 0: return "4";
    case 1: return "3";
    case 2: return "6";
    case 3: return "2";
    case 4: return "5";
    case 5: return "1";
    default: return "999";
  }
}

}  // namespace

bool AgreementOffered(const nlohmann::json& agreement, const std::string& hsjg, bool annuityGroup,
                      bool annuityOption) {
  if (!rtl::SameText(rtl::JsonMemberText(agreement, "skssswjgDm"), hsjg)) return false;
  const std::string status = rtl::JsonMemberText(agreement, "sfxyztDm");
  // With the option off, the group type and the agreement's annuity flag play no part.
  if (!annuityOption) return status == kVerified;
  const bool annuityAgreement = rtl::SameText(rtl::JsonMemberText(agreement, "zynjxybz"), "Y");
  // Looser than the other branches: an annuity agreement with status "01", not yet verified, is
  // offered here too.
  if (annuityGroup) return annuityAgreement && status != kTerminated;
  return !annuityAgreement && status == kVerified;
}

nlohmann::json OfferedAgreements(const nlohmann::json& agreements, const std::string& hsjg, bool annuityGroup,
                                 bool annuityOption) {
  nlohmann::json offered = nlohmann::json::array();
  if (!agreements.is_array()) return offered;
  for (const auto& agreement : agreements) {
    if (AgreementOffered(agreement, hsjg, annuityGroup, annuityOption)) offered.push_back(agreement);
  }
  return offered;
}

void SortAgreementsByPkbz(nlohmann::json& agreements) {
  if (!agreements.is_array()) return;
  // The key is written into the entries themselves and stays there after sorting.
  for (auto& agreement : agreements) agreement["sortKey"] = PkbzSortKey(MemberInt(agreement, "pkbz", -1));
  common::TCommonUtils::SortJsonArray(agreements, {"sortKey"}, true);
}

bool AnnuityOptionOn() { return rtl::SameText(AreaDifferValue("EnableZynjJk"), "Y"); }

}  // namespace velquor
