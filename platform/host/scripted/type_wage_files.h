#pragma once
// The wage files of the by-type stand-ins, in the wage workbook's layout (wage_workbook.h): an import
// line sets its wage on every insured entry of the line's person; an export writes a row per insured
// entry that holds a wage (the person with that wage), and a person without one as a row of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/scripted/wage_store.h"

namespace host {

struct TypeWageFileRead {
  int32_t total = 0;
  std::vector<WageTypePerson> accepted;
  std::vector<WageRow> refused;  // with the reason
  bool outsideLimits = false;    // an accepted wage lies outside its entry's limits
};

// False when no insured entry's wage lies outside its limits.
bool TypePersonWithinLimits(const WageTypePerson& person);

// Reads file's lines against the store's persons; typed makes the kind's by-type person of one. False
// with the reason when the file is no wage workbook.
bool ReadTypeWageFile(const std::string& file, const WageStore& store,
                      const std::function<WageTypePerson(const WageRow&)>& typed, TypeWageFileRead& read,
                      std::string& error);

std::vector<WageRow> TypeWageExportRows(const std::vector<WageTypePerson>& persons);

}  // namespace host
