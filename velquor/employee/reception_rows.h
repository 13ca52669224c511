#pragma once
// A month's reception rows of the employees' insurance information: the raw rows the tax side received
// become one display row per person, unit, agency and special category, each with its insurance types'
// latest stop dates, and the month's person and new-employee counts; the display rows are then filtered
// in memory by the query fields.

#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

struct ReceptionMonth {
  nlohmann::json rows = nlohmann::json::array();  // display rows, each with "xzList" [{"xzlxDm", "tzjfrq", "cbcssjc"}]
  int persons = 0;
  int newcomers = 0;
};

// The raw rows in their order; rows of registrations ("dwbh" + "_" + "sbjbjgDm") not among the company's
// keys, rows of status "20" and rows of transfer type "0" are left out. A raw row that is no object is
// skipped; a member missing or of another type reads as "". The first raw row of each display row is
// taken over as it: hand the rows over (std::move) where they are not needed after.
ReceptionMonth AggregateReception(nlohmann::json raw, const std::unordered_set<std::string>& registrationKeys);

struct ReceptionFilter {
  std::string xm, zjlx, zjhm, dwbh;  // trimmed; "" matches every row
};

// The indexes of the display rows whose name holds xm, whose number holds zjhm, and whose document type
// and unit number equal zjlx and dwbh.
std::vector<size_t> FilterReception(const nlohmann::json& rows, const ReceptionFilter& filter);

// "更新类型" of a transfer type: "0" 空, "1" 新增人员, "2" 变更人员, "4" 终止人员, others "".
std::string TransferTypeText(const std::string& code);

}  // namespace velquor
