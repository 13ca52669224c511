#pragma once
// The contribution-wage services, outside components: the common interface of the wage family (the
// start-up progress's annual-wage records and state, then what every declaration kind answers alike:
// preparation, conditions, month and wage checks, declaration records and their details) and the
// by-person kinds. Each kind stages its own rows. Rows and records in njfgz_items_intf.h; a failing
// operation keeps its reason for GetLastError. Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/host_error_intf.h"
#include "host/njfgz_items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// Declared annual-wage application records.
struct IJfgzSqjlList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{BC0AA911-EF28-47DB-B2EF-C9DA4D2ECA3F}");

  virtual int32_t GetCount() = 0;
  // The record (a JSON object) of the year with that declaration kind and state; false when none.
  virtual bool Find(const std::string& kind, const std::string& state, nlohmann::json& record,
                    int32_t year) = 0;
};

struct IAnnualWageState : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F7A7F179-2DC7-4ECF-8C11-54B7F54D87C1}");

  virtual void Refresh() = 0;
};

struct InjfgzIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{37388DB0-517E-420E-9378-BD193DE1EA31}");

  // From "yyyy-mm-dd 00:00:00" to "yyyy-mm-dd 23:59:59".
  virtual bool QueryJfgzSqjl(const std::string& from, const std::string& to, int32_t reserved,
                             rtl::ComPtr<IJfgzSqjlList>& records) = 0;
  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual void GetAnnualWageState(rtl::ComPtr<IAnnualWageState>& state) = 0;

  virtual void GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) = 0;
  virtual void GetDeclareContext(rtl::ComPtr<IDeclareContext>& context) = 0;
  // Whether the kind's declaration may start now.
  virtual bool PrepareDeclaration(IDeclareContext* context, IProgressView* progress) = 0;
  virtual void NewQueryCondition(rtl::ComPtr<Injfgz_qc>& condition) = 0;
  virtual void NewBatchModifyParams(rtl::ComPtr<IWageBatchParams>& params) = 0;
  virtual void NewDeclareRecord(rtl::ComPtr<Injfgz_jlItem>& record) = 0;
  virtual void GetImportTemplatePath(std::string& file) = 0;
  // Writes the insured employees into a copy of the import template; false (the reason kept) when it
  // could not.
  virtual bool FillImportTemplate(const std::string& file, IProgressView* progress) = 0;
  virtual void ClearStagedRows(IProgressView* progress) = 0;
  // A typed wage ("12,345.6") as an amount; false for no amount.
  virtual bool ParseWageAmount(const std::string& text, double& amount) = 0;
  virtual bool IsValidEffectiveMonth(const std::string& month) = 0;
  // typeCode "0": every insurance type of the person.
  virtual bool CheckPersonEffectiveMonth(const std::string& month, const std::string& personId,
                                         const std::string& typeCode) = 0;
  virtual bool CheckUnitEffectiveMonth(const std::string& month, IProgressView* progress) = 0;
  virtual void PreparePerson(const std::string& personId) = 0;
  virtual bool SupportsDeclareByPerson(IProgressView* progress) = 0;
  virtual bool SupportsDeclareByType(IProgressView* progress) = 0;
  virtual bool ShowsTypeSwitch() = 0;

  // Declaration records of every kind, newest first.
  virtual bool SyncDeclareRecords(const std::string& dateFrom, const std::string& dateTo,
                                  IProgressView* progress) = 0;
  virtual bool QueryDeclareRecords(rtl::ComPtr<Injfgz_jlItems>& records, Injfgz_qc* condition,
                                   IProgressView* progress) = 0;
  virtual int32_t CountDeclareRecords(Injfgz_qc* condition) = 0;
  // fetched: the records whose results came back.
  virtual void FetchDeclareResults(Injfgz_jlItems* records, int32_t& fetched, int32_t& secondCount,
                                   IProgressView* progress) = 0;
  virtual void GetResultSyncTask(rtl::ComPtr<IResultSyncTask>& task) = 0;
  virtual bool SyncRecordDetails(const std::string& yblsh, IProgressView* progress) = 0;
  virtual bool FetchRecordPeriods(const std::string& recordKey, std::string& text, IProgressView* progress) = 0;
  virtual void FormatEffectivePeriods(const std::string& periodData, std::string& text) = 0;
  // Details of the declaration the condition's serial number names.
  virtual void QueryRecordPersonDetails(rtl::ComPtr<Injfgz_mxItems>& details, Injfgz_qc* condition,
                                        IProgressView* progress) = 0;
  virtual void QueryRecordTypeDetails(rtl::ComPtr<Injfgz_mxItems>& details, Injfgz_qc* condition,
                                      IProgressView* progress) = 0;
  virtual int32_t CountRecordPersonDetails(Injfgz_qc* condition) = 0;
  virtual int32_t CountRecordTypeDetails(Injfgz_qc* condition) = 0;
  // total, accepted, refused.
  virtual void CountRecordTypeDetailsByStatus(const std::string& yblsh, int32_t& total, int32_t& firstCount,
                                              int32_t& secondCount) = 0;
  virtual void DeclareTypeText(int32_t code, std::string& text) = 0;
  virtual void DeclareStateText(int32_t code, std::string& text) = 0;
  virtual void DetailResultText(const std::string& code, std::string& text) = 0;
};

// The by-person base of the wage family.
struct Injfgz_ryIntf : InjfgzIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3D486F5C-847B-41CB-A0B6-9EA8B1100DE3}");
  using BaseInterface = InjfgzIntf;

  virtual void NewPersonItems(rtl::ComPtr<Injfgz_ryItems>& items) = 0;
  // rows is replaced by the page (or every row) the condition selects.
  virtual bool QueryStagedRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_ryItems>& rows, IProgressView* progress) = 0;
  virtual int32_t CountStagedRows(Injfgz_qc* condition) = 0;
  // Adds the person's staged row, or replaces the one of the same person and first month.
  virtual bool SaveSingleRow(Injfgz_ryItem* row) = 0;
  virtual bool SaveRows(Injfgz_ryItems* rows, IProgressView* progress) = 0;
  virtual bool UpdateStagedRow(Injfgz_ryItem* row) = 0;
  virtual bool SaveBatchModifiedRows(Injfgz_ryItems* rows, IProgressView* progress) = 0;
  virtual bool DeleteStagedRows(Injfgz_ryItems* rows, IProgressView* progress) = 0;
  // Insured persons (search boxes, prompts); progress may be null.
  virtual void QueryPersons(rtl::ComPtr<Injfgz_ryItems>& persons, Injfgz_qc* condition, IProgressView* progress,
                            int32_t reserved) = 0;
  virtual bool HasEmptyWagePersons(IProgressView* progress) = 0;
  virtual void AddEmptyWagePersons(IProgressView* progress) = 0;
  virtual bool BatchAddPersons(Injfgz_qc* condition, IProgressView* progress) = 0;
  // False with the refused rows (their ErrorReason set) in errorRows, or with no error rows and the
  // reason kept.
  virtual bool CheckBeforeSubmit(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                 IProgressView* progress) = 0;
  virtual bool CheckSubmitRules(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                IProgressView* progress) = 0;
  // The accepted rows leave the staged list and form a declaration record; the refused stay staged.
  virtual void SubmitDeclaration(Injfgz_ryItems* rows, int32_t& total, int32_t& accepted, IProgressView* progress) = 0;
  virtual bool ExportInsuredPersons(const std::string& file, IProgressView* progress) = 0;
  // All or nothing: a bad file stages no row.
  virtual bool ImportWageFile(const std::string& file, std::string& errorFile, int32_t& total, int32_t& imported,
                              IProgressView* progress) = 0;
  virtual bool ExportRows(const std::string& file, Injfgz_ryItems* rows, IProgressView* progress) = 0;
  virtual bool ValidateNewHireRow(Injfgz_ryItem* row) = 0;
  virtual bool ValidateRowWage(Injfgz_ryItem* row) = 0;
  virtual void ApplyBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_ryItems>& rows,
                                IProgressView* progress) = 0;
};

// New hires by person.
struct Injfgz_rc_aryIntf : Injfgz_ryIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{374DA4C9-B76B-45DB-BCEE-CF73EE41AE95}");
  using BaseInterface = Injfgz_ryIntf;

  virtual bool ChecksDuplicateMonths() = 0;
  // The empty-wage persons split: A those with wages to reuse (the reuse dialog), B and C the others.
  virtual void SplitReuseWageRows(Injfgz_ryItems* persons, rtl::ComPtr<Injfgz_ryItems>& listA,
                                  rtl::ComPtr<Injfgz_ryItems>& listB, rtl::ComPtr<Injfgz_ryItems>& listC,
                                  IProgressView* progress) = 0;
};

}  // namespace host

namespace host {

// The by-type base of the wage family; its type rows join with the by-type views.
struct Injfgz_xzIntf : InjfgzIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{1727E681-0BAA-4BA5-BEF6-A5FCFC2479EC}");
  using BaseInterface = InjfgzIntf;
};

// New hires by insurance type.
struct Injfgz_rc_axzIntf : Injfgz_xzIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{304E778D-C4D1-4199-8EFE-B237AF31C1B9}");
  using BaseInterface = Injfgz_xzIntf;
};

}  // namespace host
