#pragma once
// A stand-in for the existing employees' regional annual wage service (jfgz_nd_zjnb_intf.h), seeded from
// the scenario's "wageServices"."existingAnnual": {"rows": [rows as existing_annual_row_json.h reads
// them]} and operation scripts (an operation with steps answers from its script). Queries keep the rows
// of the condition's person type whose name holds the name filter or whose id number holds the id filter
// (plain substrings), a person's periods together; typed wages are stored into the kept rows; last year's
// wages are taken over where a wage may be entered; a submission takes the rows out. The template is the
// generic export template in the folder the host sets; the export writes existing_annual_workbook.h's
// layout. The import answers only from its script (its files are the outside service's own). Every call
// is recorded under "IJfgz_Nd_Zjnb_ServiceIntf", with person keys and counts only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/jfgz_nd_zjnb_intf.h"
#include "host/scripted/existing_annual_row_json.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedExistingAnnualWages : public rtl::InterfacedObject<IJfgz_Nd_Zjnb_ServiceIntf> {
public:
  explicit ScriptedExistingAnnualWages(std::shared_ptr<CallJournal> journal)
      : script_("IJfgz_Nd_Zjnb_ServiceIntf", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  bool Prepare(const std::string& typeCode, IProgressView* progress) override;
  void NewQueryCondition(ExistingAnnualCondition& condition) override;
  void NewRows(ExistingAnnualWageRows& rows) override;
  void GetTemplatePath(const std::string& typeCode, int32_t mode, std::string& path) override;
  bool QueryRows(const ExistingAnnualCondition& condition, ExistingAnnualWageRows& rows,
                 IProgressView* progress) override;
  bool CompleteRows(ExistingAnnualWageRows& rows, IProgressView* progress) override;
  bool SaveRow(const ExistingAnnualWageRow& row) override;
  bool ImportFile(const std::string& typeCode, int32_t mode, const ExistingAnnualCondition& condition,
                  const std::string& file, std::string& errorFile, ExistingAnnualWageRows& rows, int32_t& read,
                  int32_t& imported, IProgressView* progress) override;
  bool ApplyLastYearWages(const std::string& typeCode, ExistingAnnualWageRows& rows, IProgressView* progress) override;
  bool SubmitRows(const ExistingAnnualWageRows& rows, IProgressView* progress) override;
  bool ExportRows(const std::string& typeCode, int32_t mode, const ExistingAnnualCondition& condition,
                  const std::string& file, const ExistingAnnualWageRows& rows, IProgressView* progress) override;
  void GetPersonTypes(std::string& codes) override;
  int32_t CountPersons(const ExistingAnnualCondition& condition) override;
  int64_t TotalWage(const ExistingAnnualCondition& condition) override;
  int64_t TotalSocialWage(const ExistingAnnualCondition& condition) override;
  int64_t TotalMedicalWage(const ExistingAnnualCondition& condition) override;

  void SetTemplateFolder(std::string folder) { templateFolder_ = std::move(folder); }
  const ExistingAnnualWageRows& Submitted() const { return submitted_; }

private:
  // Records the call; the scripted answer when the operation has steps.
  bool Scripted(const char* operation, nlohmann::json arguments, bool& answer);
  ExistingAnnualWageRows RowsOf(const ExistingAnnualCondition& condition) const;
  TypedExistingAnnualRow* Find(const ExistingAnnualWageRow& row);
  int64_t Sum(const ExistingAnnualCondition& condition, int64_t ExistingAnnualWageRow::*amount);

  ScriptedOperations script_;
  std::vector<TypedExistingAnnualRow> book_;
  ExistingAnnualWageRows submitted_;
  std::string templateFolder_;
};

}  // namespace host
