#pragma once
// The pending-reduction details of an employee who left the unit, matched with the treasury receipts:
// each detail with its principal receipt (row kind 21) and every late-fee receipt of the same voucher
// line as the employee's share (row kind 22). The share is the late fee in the proportion of the
// employee's amount to the principal receipt's, in exact decimals.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// lateFee × employeeAmount ÷ principal as "0.00" (half away from zero); unreadable texts count as 0, an
// unreadable or zero principal as 1.
std::string LateFeeShare(const std::string& lateFee, const std::string& employeeAmount, const std::string& principal);

// The smaller of two amounts as "0.00"; an unreadable one counts as 0.
std::string SmallerAmount(const std::string& a, const std::string& b);

// False with the user's message on the first detail that cannot be matched; rows is then incomplete.
bool MatchPendingReductionReceipts(const nlohmann::json& details, const nlohmann::json& djqcxxList,
                                   nlohmann::json& rows, const nlohmann::json& receipts, std::string& error);

}  // namespace velquor
