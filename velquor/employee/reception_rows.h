#pragma once
// A month's reception rows of the employees' insurance information: the raw rows the tax side received
// become one display row per person, unit, agency and special category, each with its insurance types'
// latest stop dates, and the month's person and new-employee counts; the display rows are then filtered
// in memory by the query fields.

#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// An insurance type of a display row: the stop date of its latest stamp.
struct ReceptionType {
  std::string code;   // "xzlxDm" as its first row wrote it
  std::string stop;   // "tzjfrq"
  std::string stamp;  // "cbcssjc"
};

// A display row: the texts its first raw row shows and is filtered by, the transfer type the rules leave,
// and its insurance types in the order they came.
struct ReceptionRow {
  std::string xm, sex, zjlx, zjhm, dwbh, sbjbjgMc, cbrytslbMc;
  std::string transferType;  // "cbsjcslx"
  std::vector<ReceptionType> types;
};

struct ReceptionMonth {
  std::vector<ReceptionRow> rows;
  int persons = 0;
  int newcomers = 0;
};

// The raw rows in their order; rows of registrations ("dwbh" + "_" + "sbjbjgDm") not among the company's
// keys, rows of status "20" and rows of transfer type "0" are left out. A raw row that is no object is
// skipped; a member missing or of another type reads as "".
ReceptionMonth AggregateReception(const nlohmann::json& raw, const std::unordered_set<std::string>& registrationKeys);

struct ReceptionFilter {
  std::string xm, zjlx, zjhm, dwbh;  // trimmed; "" matches every row
};

// The indexes of the display rows whose name holds xm, whose number holds zjhm, and whose document type
// and unit number equal zjlx and dwbh.
std::vector<size_t> FilterReception(const std::vector<ReceptionRow>& rows, const ReceptionFilter& filter);

// "更新类型" of a transfer type: "0" 空, "1" 新增人员, "2" 变更人员, "4" 终止人员, others "".
std::string TransferTypeText(const std::string& code);

}  // namespace velquor
