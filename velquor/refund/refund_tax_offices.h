#pragma once
// The tax offices that two ways of a new application share: the distinct skssswjgDm of the offices'
// answer in first-seen order, or the company's competent office when the answer names none.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// "null" and "" count as no office; elements that are no object are passed over.
nlohmann::json DistinctTaxOffices(const nlohmann::json& answer, const std::string& competentOffice);

}  // namespace velquor
