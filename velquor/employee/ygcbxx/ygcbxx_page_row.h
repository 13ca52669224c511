#pragma once
// An employee of the insured-employee list's page, read once from the employee service's answer: the grid,
// its ticks and the row's dialogs work from these records, not from the answer's objects.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "velquor/employee/employee_sheet.h"

namespace velquor {

struct YgcbxxPageRow {
  std::string key;  // ygdjxh
  EmployeePerson person;
  int groupId = -1;    // fzid, -1 when the employee is in no group
  uint64_t ticks = 0;  // bit i set: the employee holds the company's insurance type i ("xzList")

  bool Ticked(size_t type) const { return type < 64 && (ticks >> type & 1u) != 0; }
};

// Reads rows into records, reusing their texts' buffers; types are the company's insurance types (a
// handful: codes after the 64th get no tick). A member that is absent or of another type reads as empty
// (a number as its JSON text, as RecordText does); no array reads as no rows.
void ReadYgcbxxPageRows(const nlohmann::json& rows, const std::vector<std::string>& types,
                        std::vector<YgcbxxPageRow>& records);
// The record as the employee service gives it: the members read, "xzList" holding the ticked types' codes.
nlohmann::json YgcbxxPageRowJson(const YgcbxxPageRow& record, const std::vector<std::string>& types);

}  // namespace velquor
