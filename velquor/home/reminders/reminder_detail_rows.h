#pragma once
// The rows of the two reminder-detail dialogs, from the declaration manager's records: the special-category
// changes of the unit's own tax office, numbered in the whole sorted list, and the unit's pending matters,
// one row per matter with its earliest entry date.

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

struct NumberedRecord {
  int serial;  // from 1, in the whole sorted list (records of other tax offices leave gaps)
  nlohmann::json record;
};

// Sorted by person, type, category and validity; only the records of the tax office (letter case ignored).
std::vector<NumberedRecord> CategoryChangeRows(nlohmann::json records, const std::string& zgswjg);

// Records of the unit's registrations (unit number + "_" + agency), one per matter (kind, agency, unit
// number, type, period) carrying the earliest "lrrq", sorted by "lrrq".
nlohmann::json PendingMatterRows(nlohmann::json records, const std::set<std::string>& registrationKeys);

// The matter kind's text: "01" "已申报未入库", "02" "退费未办结", else "".
std::string PendingMatterKindText(const std::string& jklx);

}  // namespace velquor
