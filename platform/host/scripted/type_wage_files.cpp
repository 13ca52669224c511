/*
 * Turns the lines of a wage workbook into by-type persons and such persons back into workbook
 * rows. On reading, each line is matched to a stored person, its wage is parsed, and the line ends
 * in either the accepted or the refused list. Limits do not refuse a line; they raise a flag for
 * the caller.
 */
#include "host/scripted/type_wage_files.h"

#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_workbook.h"

namespace host {

namespace {

// An entry that is not insured or has no wage passes. A negative limit means none: with a lower
// limit of 3000 and an upper of -1, 2999 fails and 50000 passes.
bool WithinLimits(const WageTypeEntry& entry) {
  if (entry.insured != 1 || entry.wage < 0) return true;
  return (entry.lowerLimit < 0 || entry.wage >= entry.lowerLimit) &&
         (entry.upperLimit < 0 || entry.wage <= entry.upperLimit);
}

const WageRow* ImportedPerson(const std::vector<WageRow>& persons, const WageRow& line) {
  for (const WageRow& candidate : persons) {
    if (candidate.idType == line.idType && candidate.idNumber == line.idNumber) return &candidate;
  }
  return nullptr;
}

}  // namespace

bool TypePersonWithinLimits(const WageTypePerson& person) {
  for (const WageTypeEntry& entry : person.entries) {
    if (!WithinLimits(entry)) return false;
  }
  return true;
}

bool ReadTypeWageFile(const std::string& file, const WageStore& store,
                      const std::function<WageTypePerson(const WageRow&)>& typed, TypeWageFileRead& read,
                      std::string& error) {
  std::vector<WageImportLine> lines;
  if (!ReadWageWorkbook(file, lines, error)) return false;
  read.total = static_cast<int32_t>(lines.size());
  for (const WageImportLine& line : lines) {
    WageRow row = line.wage;
    const WageRow* person = ImportedPerson(store.Persons(), row);
    double wage = kNoAmount;
    // Zero parses as a wage but is refused here, as is a negative amount.
    const bool parsed = ParseWageText(line.newWageText, wage) && wage > 0;
    row.newWage = wage;
    // A missing person takes precedence over a bad wage, so a line with both faults reports the
    // person. An empty reason means accepted, which also guarantees that person is not null below.
    row.errorReason = person == nullptr ? "未找到该职工的参保信息" : !parsed ? "新缴费工资格式不正确" : "";
    if (!row.errorReason.empty()) {
      read.refused.push_back(row);
      continue;
    }
    WageTypePerson taken = typed(*person);
    for (WageTypeEntry& entry : taken.entries) {
      if (entry.insured == 1) entry.wage = wage;
    }
    // Once set, the flag stays set for the rest of the file.
    read.outsideLimits = read.outsideLimits || !TypePersonWithinLimits(taken);
    read.accepted.push_back(std::move(taken));
  }
  return true;
}

std::vector<WageRow> TypeWageExportRows(const std::vector<WageTypePerson>& persons) {
  std::vector<WageRow> rows;
  for (const WageTypePerson& person : persons) {
    const size_t before = rows.size();
    for (const WageTypeEntry& entry : person.entries) {
      if (entry.insured != 1 || entry.wage < 0) continue;
      WageRow row = person.person;
      row.newWage = entry.wage;
      row.monthFrom = entry.monthFrom;
      row.monthTo = entry.monthTo;
      rows.push_back(row);
    }
    // No row was added for this person, so one is written without an entry's wage; the person
    // still appears in the export.
    if (rows.size() == before) rows.push_back(person.person);
  }
  return rows;
}

}  // namespace host
