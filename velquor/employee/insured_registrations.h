#pragma once
// The answer of the real-time insured-registration query as the query view uses it: only the company's own
// insurance accounts kept, a person's payment state, and the registrations handed to the insurance detail.
// A person record: {"xm", "zjlx", "zjhm", "xb", "csrq", "units": [{"dwbh", "sbjbjgDm", "grbh",
// "periods": [{"xzlxDm", "tslbDm", "ksny", "zzny"}]}]}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// Removes, from every person of the array, the units whose dwbh + "_" + sbjbjgDm is not an account key,
// and then the persons left without units.
void KeepOwnAccounts(nlohmann::json& persons, const std::vector<std::string>& accountKeys);
// "正常缴费" when some period runs in thisMonth ("yyyy-mm"), else "停止缴费".
std::string PaymentState(const nlohmann::json& person, const std::string& thisMonth);
// One registration per unit and period, each distinct set of values once, sorted by insurance type.
nlohmann::json DetailRegistrations(const nlohmann::json& person);

}  // namespace velquor
