#pragma once
// The stand-in of the contribution-wage family's common interface (njfgz_intf.h), shared by every
// kind: the start-up progress's annual-wage records (scripted: QueryJfgzSqjl's out value "records" is
// an array of record objects with "sblx", "sbzt" and "nd" for Find; GetAnnualWageState's Refresh is
// recorded as "AnnualWageState.Refresh"), and the preparation, conditions,
// checks, declaration records and details that every kind answers alike from the shared store
// (wage_store.h). The common interface itself ("InjfgzIntf", scripts in member "njfgzIntf") is
// ScriptedNjfgz; the kinds derive from the family with their own interface. Every call is recorded.

#include <memory>
#include <string>

#include "host/njfgz_intf.h"
#include "host/njfgz_type_files_intf.h"
#include "host/njfgz_type_rows_intf.h"
#include "host/scripted/scripted_operations.h"
#include "host/scripted/wage_store.h"
#include "rtl/interfaced_object.h"

namespace host {

// More: further interfaces a kind answers besides I (the by-type kinds' row operations).
template <class I, class... More>
class ScriptedWageFamily : public rtl::InterfacedObject<I, More...> {
public:
  // kind: the key of the kind's staged rows ("" for the common interface, which stages none).
  ScriptedWageFamily(const std::string& component, std::string kind, std::shared_ptr<CallJournal> journal,
                     std::shared_ptr<WageStore> store)
      : script_(component, std::move(journal)), kind_(std::move(kind)), store_(std::move(store)) {}
  ScriptedOperations& Script() { return script_; }
  WageStore& Store() { return *store_; }

  bool QueryJfgzSqjl(const std::string& from, const std::string& to, int32_t reserved,
                     rtl::ComPtr<IJfgzSqjlList>& records) override;
  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  void GetAnnualWageState(rtl::ComPtr<IAnnualWageState>& state) override;

  void GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) override;
  void GetDeclareContext(rtl::ComPtr<IDeclareContext>& context) override;
  bool PrepareDeclaration(IDeclareContext* context, IProgressView* progress) override;
  void NewQueryCondition(rtl::ComPtr<Injfgz_qc>& condition) override;
  void NewBatchModifyParams(rtl::ComPtr<IWageBatchParams>& params) override;
  void NewDeclareRecord(rtl::ComPtr<Injfgz_jlItem>& record) override;
  void GetImportTemplatePath(std::string& file) override;
  bool FillImportTemplate(const std::string& file, IProgressView* progress) override;
  void ClearStagedRows(IProgressView* progress) override;
  bool ParseWageAmount(const std::string& text, double& amount) override;
  bool IsValidEffectiveMonth(const std::string& month) override;
  bool CheckPersonEffectiveMonth(const std::string& month, const std::string& personId,
                                 const std::string& typeCode) override;
  bool CheckUnitEffectiveMonth(const std::string& month, IProgressView* progress) override;
  void PreparePerson(const std::string& personId) override;
  bool SupportsDeclareByPerson(IProgressView* progress) override;
  bool SupportsDeclareByType(IProgressView* progress) override;
  bool ShowsTypeSwitch() override;

  bool SyncDeclareRecords(const std::string& dateFrom, const std::string& dateTo, IProgressView* progress) override;
  bool QueryDeclareRecords(rtl::ComPtr<Injfgz_jlItems>& records, Injfgz_qc* condition,
                           IProgressView* progress) override;
  int32_t CountDeclareRecords(Injfgz_qc* condition) override;
  void FetchDeclareResults(Injfgz_jlItems* records, int32_t& fetched, int32_t& secondCount,
                           IProgressView* progress) override;
  void GetResultSyncTask(rtl::ComPtr<IResultSyncTask>& task) override;
  bool SyncRecordDetails(const std::string& yblsh, IProgressView* progress) override;
  bool FetchRecordPeriods(const std::string& recordKey, std::string& text, IProgressView* progress) override;
  void FormatEffectivePeriods(const std::string& periodData, std::string& text) override;
  void QueryRecordPersonDetails(rtl::ComPtr<Injfgz_mxItems>& details, Injfgz_qc* condition,
                                IProgressView* progress) override;
  void QueryRecordTypeDetails(rtl::ComPtr<Injfgz_mxItems>& details, Injfgz_qc* condition,
                              IProgressView* progress) override;
  int32_t CountRecordPersonDetails(Injfgz_qc* condition) override;
  int32_t CountRecordTypeDetails(Injfgz_qc* condition) override;
  void CountRecordTypeDetailsByStatus(const std::string& yblsh, int32_t& total, int32_t& firstCount,
                                      int32_t& secondCount) override;
  void DeclareTypeText(int32_t code, std::string& text) override;
  void DeclareStateText(int32_t code, std::string& text) override;
  void DetailResultText(const std::string& code, std::string& text) override;

protected:
  // Records the call; false, with the step's error as the family's last failure, when its script
  // fails it.
  bool Asked(const char* operation, nlohmann::json arguments);
  // Fails the call with that reason.
  bool Fail(std::string reason);
  const std::string& Kind() const { return kind_; }

private:
  ScriptedOperations script_;
  std::string kind_;
  std::shared_ptr<WageStore> store_;
};

extern template class ScriptedWageFamily<InjfgzIntf>;
extern template class ScriptedWageFamily<Injfgz_rc_aryIntf>;
extern template class ScriptedWageFamily<Injfgz_rc_axzIntf, Injfgz_rc_axzRowsIntf, Injfgz_xzFilesIntf>;

class ScriptedNjfgz : public ScriptedWageFamily<InjfgzIntf> {
public:
  ScriptedNjfgz(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store)
      : ScriptedWageFamily("InjfgzIntf", "", std::move(journal), std::move(store)) {}
};

}  // namespace host
