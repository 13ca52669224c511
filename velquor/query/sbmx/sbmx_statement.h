#pragma once
// The area-4403 statement of the declaration details: the details summed per person into rows of three
// sections, one rate and amount pair per levy sub-item at the columns the control file names, with row,
// section and overall totals. Two passes over the store's cursor: the first counts each section's rows so
// that they can be inserted before the second writes them.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {
struct IPkqcList;
}
namespace office {
class Sheet;
}

namespace velquor {

// What the control file "申报明细导出对照表.json" prescribes.
struct StatementControl {
  nlohmann::json columns = nlohmann::json::array();      // "pm-header" "list"
  std::map<std::string, std::string> levyColumns;        // "zspmdm" → "col_start" as text
  std::map<std::string, std::string> categorySections;   // "rycbtslbdm" → "zzzt"
};

// The control file's text; raises rtl::Exception when it is no JSON or its lists are not arrays.
StatementControl ParseStatementControl(const std::string& text);
// A "col_start" text as a column: -1 unless a whole number a sheet can hold (0..16383).
int StatementColumn(const std::string& text);

using StatementSections = std::array<int, 3>;
// Called once per record read, for the progress window.
using StatementStep = std::function<void()>;
// The levy item, sub-item and detail names joined, for the message of an unmapped record.
using LevyNamesText = std::function<std::string(const std::string& zsxm, const std::string& zspm,
                                                const std::string& zszm)>;

// The first pass: the rows each section needs (a record whose category has no section counts nowhere).
StatementSections CountStatementRows(host::IPkqcList& cursor, const StatementControl& control,
                                     const StatementStep& step);

// The second pass over the sheet holding the template; answers the messages of the unmapped records.
std::vector<std::string> WriteStatement(host::IPkqcList& cursor, const StatementControl& control,
                                        const StatementSections& counts, office::Sheet& sheet,
                                        const LevyNamesText& levyNames, const StatementStep& step);

}  // namespace velquor
