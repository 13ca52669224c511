#pragma once
// A stand-in for the unit-total-wage manager's list operations (dwgzze_list_manager_intf.h), seeded from
// the scenario's "wageServices"."unitTotalWages":
//   {"unitNumbers": [{"sbjbjgdm", "dwbh"}], "rows": [stored rows], "records": [submission records],
//    "details": {"<yblsh>": [detail rows]}, "failingUnitNumbers": ["dwbh"]}
// A detail row still in process may carry "finalSbjg"/"finalSbyy": what fetching its result gives
// (success otherwise). A submission applies its rows to the stored ones, answers every row "in process"
// and files a record in process whose results a later fetch decides (failure for the failing unit
// numbers). An operation scripted under the member (ScriptedOperations steps) answers from its script
// instead. Every call is recorded under "IDwgzzeManager".

#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "host/dwgzze_list_manager_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedDwgzzeBook : public rtl::InterfacedObject<IDwgzzeListManager> {
public:
  explicit ScriptedDwgzzeBook(std::shared_ptr<CallJournal> journal) : script_("IDwgzzeManager", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  bool GetUnitNumbers(nlohmann::json& list) override;
  bool LoadUnitNumbers(nlohmann::json& list, IProgressView* progress) override;
  bool QueryTotalWages(const nlohmann::json& condition, nlohmann::json& rows, IProgressView* progress) override;
  void PrepareRows(nlohmann::json& rows, int32_t flags) override;
  bool SubmitTotalWages(const nlohmann::json& rows, nlohmann::json& results, IProgressView* progress) override;
  bool QueryRecords(const nlohmann::json& condition, nlohmann::json& records, IProgressView* progress) override;
  bool FetchResults(const nlohmann::json& records, nlohmann::json& out, IProgressView* progress) override;
  bool HasFailedResults() override;
  bool QueryRecordDetails(const nlohmann::json& condition, nlohmann::json& rows, IProgressView* progress) override;

  const nlohmann::json& StoredRows() const { return rows_; }

private:
  // The scripted answer when the operation has steps (out value "list" into the given JSON); else none.
  bool Scripted(const char* operation, const nlohmann::json& arguments, nlohmann::json& out, bool& answer);
  void ApplySubmitted(const nlohmann::json& row);
  void FetchRecord(nlohmann::json& record);

  ScriptedOperations script_;
  nlohmann::json unitNumbers_ = nlohmann::json::array();
  nlohmann::json rows_ = nlohmann::json::array();
  nlohmann::json records_ = nlohmann::json::array();
  std::map<std::string, nlohmann::json> details_;
  std::set<std::string> failingUnitNumbers_;
  bool failedResults_ = false;
  int lastId_ = 0;
};

// Makes the stand-in for the journal and keeps it for the life of the process; DwgzzeBookOf finds it
// (null when none was made).
ScriptedDwgzzeBook& MakeDwgzzeBook(const std::shared_ptr<CallJournal>& journal);
ScriptedDwgzzeBook* DwgzzeBookOf(const CallJournal& journal);

}  // namespace host
