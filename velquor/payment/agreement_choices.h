#pragma once
// Which tripartite agreements a payment group may be debited from, and their order in area "31".

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The first entry of an agreement drop-down list: no agreement chosen yet.
inline constexpr char kChooseAgreementPrompt[] = "请选择付款银行信息";

// The agreement serves the tax office (case ignored) and its status fits the group: with the annuity
// option on, an annuity group takes annuity agreements that are not terminated ("04") and a basic group
// verified ("02") non-annuity ones; without it only verified agreements count.
bool AgreementOffered(const nlohmann::json& agreement, const std::string& hsjg, bool annuityGroup,
                      bool annuityOption);
// The offered agreements of the array, in its order; an empty array for a null one.
nlohmann::json OfferedAgreements(const nlohmann::json& agreements, const std::string& hsjg, bool annuityGroup,
                                 bool annuityOption);
// Gives each agreement a "sortKey" from its batch-deduction kind "pkbz" and sorts by it, ascending.
void SortAgreementsByPkbz(nlohmann::json& agreements);
// The regional annuity option ("EnableZynjJk" is "Y") of the current area.
bool AnnuityOptionOn();

}  // namespace velquor
