#pragma once
// An employee row of a registration import's first sheet: its 23 cells as typed, and the check every
// row passes before the check of its operation (addition, change, reduction or revocation).

#include <string>
#include <unordered_set>

#include <nlohmann/json_fwd.hpp>

namespace office {
class Sheet;
}

namespace velquor {

inline constexpr int kEmployeeAddition = 1;
inline constexpr int kEmployeeChange = 2;
inline constexpr int kEmployeeReduction = 3;
inline constexpr int kEmployeeRevocation = 6;

// Columns A to W of the row, each trimmed, under their keys ("czlxData", "xm", ...; the birth date and
// stop date also as "csrq" and "tzrq"); false when all 23 are empty. A cell whose text cannot be stored
// (not UTF-8; a name with control characters) is read as empty and named in msg with the row's number.
bool ReadEmployeeRow(const office::Sheet& sheet, int row, nlohmann::json& record);
// Takes czlx, the codes of the coded cells and xb from the cells, then checks the required cells, the
// operation, document type and country and whether the person is staged already (stagedKeys: person
// keys of the staged registrations). Leaves the first failing group's text in msg (the reading's, when it
// left one); true when it passes.
bool CheckEmployeeRowCommon(nlohmann::json& record, const std::unordered_set<std::string>& stagedKeys);

}  // namespace velquor
