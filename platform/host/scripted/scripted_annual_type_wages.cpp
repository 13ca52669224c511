#include "host/scripted/scripted_annual_type_wages.h"

#include "host/scripted/scripted_annual_wages.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_type_items.h"
#include "host/scripted/wage_workbook.h"

namespace host {

namespace {

bool WithinLimits(const WageTypeEntry& entry) {
  if (entry.insured != 1 || entry.wage < 0) return true;
  return (entry.lowerLimit < 0 || entry.wage >= entry.lowerLimit) &&
         (entry.upperLimit < 0 || entry.wage <= entry.upperLimit);
}

bool PersonWithinLimits(const WageTypePerson& person) {
  for (const WageTypeEntry& entry : person.entries) {
    if (!WithinLimits(entry)) return false;
  }
  return true;
}

const WageRow* ImportedPerson(const std::vector<WageRow>& persons, const WageRow& line) {
  for (const WageRow& candidate : persons) {
    if (candidate.idType == line.idType && candidate.idNumber == line.idNumber) return &candidate;
  }
  return nullptr;
}

}  // namespace

ScriptedAnnualTypeWages::ScriptedAnnualTypeWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store)
    : ScriptedTypeWages("Injfgz_nd_axzIntf", kAnnualByType, kAnnualDeclareType, false, std::move(journal),
                        std::move(store)) {}

bool ScriptedAnnualTypeWages::ChecksWageLimits() {
  Script().Record("ChecksWageLimits", nlohmann::json::array());
  return Store().ChecksWageLimits();
}

bool ScriptedAnnualTypeWages::RowsWithinWageLimits(Injfgz_rykzItems* persons) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  nlohmann::json ids = nlohmann::json::array();
  for (const WageTypePerson& person : given) ids.push_back(person.person.personId);
  Script().Record("RowsWithinWageLimits", nlohmann::json::array({ids}));
  for (const WageTypePerson& person : given) {
    if (!PersonWithinLimits(person)) return false;
  }
  return true;
}

int32_t ScriptedAnnualTypeWages::ImportTypeWageFile(const std::string& file, std::string& errorFile, int32_t& total,
                                                    int32_t& imported, IProgressView*, WageImportConfirm confirm,
                                                    void* data) {
  errorFile.clear();
  total = imported = 0;
  if (!Asked("ImportTypeWageFile", {file})) return -1;
  std::vector<WageImportLine> lines;
  std::string error;
  if (!ReadWageWorkbook(file, lines, error)) {
    Fail(error);
    return -1;
  }
  total = static_cast<int32_t>(lines.size());
  std::vector<WageTypePerson> accepted;
  std::vector<WageRow> refused;
  bool outsideLimits = false;
  for (const WageImportLine& line : lines) {
    WageRow row = line.wage;
    const WageRow* person = ImportedPerson(Store().Persons(), row);
    double wage = kNoAmount;
    const bool read = ParseWageText(line.newWageText, wage) && wage > 0;
    row.newWage = wage;
    row.errorReason = person == nullptr ? "未找到该职工的参保信息" : !read ? "新缴费工资格式不正确" : "";
    if (!row.errorReason.empty()) {
      refused.push_back(row);
      continue;
    }
    WageTypePerson typed = TypePersonFor(*person);
    for (WageTypeEntry& entry : typed.entries) {
      if (entry.insured == 1) entry.wage = wage;
    }
    outsideLimits = outsideLimits || (Store().ChecksWageLimits() && !PersonWithinLimits(typed));
    accepted.push_back(std::move(typed));
  }
  if (!refused.empty()) {
    // All or nothing, as the by-person kinds: the error file lists the refused lines.
    errorFile = FreeErrorFileName(file);
    if (!WriteWageWorkbook(errorFile, refused, error)) errorFile.clear();
    return total;
  }
  if (outsideLimits && (confirm == nullptr || !confirm(data))) {
    Script().Record("ImportTypeWageFile.refused", nlohmann::json::array());
    return 0;
  }
  for (const WageTypePerson& person : accepted) {
    std::vector<WageTypePerson>& staged = Staged();
    std::erase_if(staged, [&](const WageTypePerson& kept) { return kept.person.personId == person.person.personId; });
    Store().StageTypes(Kind(), person);
  }
  imported = static_cast<int32_t>(accepted.size());
  return total;
}

ScriptedAdjustmentTypeWages::ScriptedAdjustmentTypeWages(std::shared_ptr<CallJournal> journal,
                                                         std::shared_ptr<WageStore> store)
    : ScriptedTypeWages("Injfgztz_nd_axzIntf", kAdjustmentByType, kAdjustmentDeclareType, false, std::move(journal),
                        std::move(store)) {}

void ScriptedAdjustmentTypeWages::GetSecondTypeCodes(std::string& codes) {
  Script().Record("GetSecondTypeCodes", nlohmann::json::array());
  codes.clear();
  for (const std::string& code : Store().OrganCodes()) codes += (codes.empty() ? "" : ";") + code;
}

bool ScriptedAdjustmentTypeWages::PrepareDeclaration(IDeclareContext* context, IProgressView* progress) {
  if (!ScriptedTypeWages::PrepareDeclaration(context, progress)) return false;
  if (context != nullptr) context->GetEffectiveYear(preparedYear_);
  return true;
}

void ScriptedAdjustmentTypeWages::GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) {
  info = AdjustYearInfoOf(preparedYear_);
}

}  // namespace host
