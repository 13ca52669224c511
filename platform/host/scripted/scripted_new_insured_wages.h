#pragma once
// A stand-in for the newly insured employees' wage manager (xcbyg_gzsb_intf.h), seeded from the
// scenario's "wageServices"."newInsured": {"rows": [rows as new_insured_row_json.h reads them]} and
// operation scripts (an operation with steps answers from its script). LoadRows keeps the rows whose
// name or id number holds the query's "xmzjhm" (a plain substring), split by their type; typed wages are
// stored into the kept rows; a submission takes the rows out of the list; an import sets the wages of the
// rows its lines name (id number and month from) in the list of the request's "zbry"; an export writes a
// new workbook (new_insured_workbook.h). Every call is recorded under "IXcbygGzsbMgr", with person keys
// and counts only.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/scripted/new_insured_row_json.h"
#include "host/scripted/scripted_operations.h"
#include "host/xcbyg_gzsb_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedNewInsuredWages : public rtl::InterfacedObject<IXcbygGzsbMgr> {
public:
  explicit ScriptedNewInsuredWages(std::shared_ptr<CallJournal> journal) : script_("IXcbygGzsbMgr", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void NewRows(NewInsuredWageRows& rows) override;
  bool QueryTotals(const std::string& query, std::string& result, IProgressView* progress) override;
  bool LoadRows(const std::string& query, IProgressView* progress) override;
  bool SaveRow(const NewInsuredWageRow& row, const std::string& text) override;
  bool SubmitRows(const NewInsuredWageRows& rows, IProgressView* progress) override;
  bool ImportFile(const std::string& request, std::string& message, IProgressView* progress) override;
  bool ExportRows(const std::string& request, const NewInsuredWageRows& rows, IProgressView* progress) override;
  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  void GetEstablishedRows(NewInsuredWageRows& rows) override;
  void GetRows(NewInsuredWageRows& rows) override;
  void GetRetiredRows(NewInsuredWageRows& rows) override;
  void GetPersonSegments(NewInsuredSegments& segments) override;
  int64_t NormalizeAmount(int64_t amount) override;
  std::string FormatAmount(int64_t amount) override;
  void PrepareTypeLists(IProgressView* progress) override;

  const std::vector<TypedNewInsuredRow>& Book() const { return book_; }
  const NewInsuredWageRows& Submitted() const { return submitted_; }

private:
  // Records the call; the scripted answer when the operation has steps.
  bool Scripted(const char* operation, nlohmann::json arguments, bool& answer);
  bool Fail(std::string reason);
  TypedNewInsuredRow* FindInBook(const NewInsuredWageRow& row);
  void Split();
  NewInsuredWageRows& ListOf(const std::string& type);

  ScriptedOperations script_;
  std::vector<TypedNewInsuredRow> book_;
  std::string filter_;
  NewInsuredWageRows established_, plain_, retired_, submitted_;
};

}  // namespace host
