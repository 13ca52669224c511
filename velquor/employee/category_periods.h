#pragma once
// An employee's insurance registrations split into the spans of the special categories (参保人员特殊类别)
// that applied to the employee during them. Months are "yyyy-mm" texts, compared as texts.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The month before or after "yyyy-mm"; none for a text that is no month.
std::optional<std::string> MonthBefore(const std::string& month);
std::optional<std::string> MonthAfter(const std::string& month);

// The first registration of each agency + unit number + personal number + insurance type.
nlohmann::json DistinctRegistrations(const nlohmann::json& registrations);

// The registration in spans: before, within and after each matching special period, walking the periods in
// order until one does not match after some did. A month that is no date leaves it in one span.
nlohmann::json SplitByCategoryPeriods(const nlohmann::json& registration, const nlohmann::json& periods);

}  // namespace velquor
