#pragma once
// The stand-in of the new hires' by-person wage service ("Injfgz_rc_aryIntf"): its staged rows live in
// the family's store (wage_store.h) under "rc_ary". Persons are the store's insured persons; a saved
// row takes the person's facts. Checks refuse a row without a new wage ("新缴费工资不能为空"), without
// a valid first month, with a last month before the first, and (submit rules) a person's first month
// twice. A submission accepts as many rows as the store's plan says, the first ones: they leave the
// staged list and form a declaration record; the others stay staged. Files in wage_workbook.h; an
// import is all or nothing. Every call is recorded, typed wages as "<text>".

#include <memory>
#include <string>

#include "host/scripted/wage_family.h"

namespace host {

class ScriptedNewHireWages : public ScriptedWageFamily<Injfgz_rc_aryIntf> {
public:
  ScriptedNewHireWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store)
      : ScriptedWageFamily("Injfgz_rc_aryIntf", kNewHireByPerson, std::move(journal), std::move(store)) {}

  void NewPersonItems(rtl::ComPtr<Injfgz_ryItems>& items) override;
  bool QueryStagedRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_ryItems>& rows, IProgressView* progress) override;
  int32_t CountStagedRows(Injfgz_qc* condition) override;
  bool SaveSingleRow(Injfgz_ryItem* row) override;
  bool SaveRows(Injfgz_ryItems* rows, IProgressView* progress) override;
  bool UpdateStagedRow(Injfgz_ryItem* row) override;
  bool SaveBatchModifiedRows(Injfgz_ryItems* rows, IProgressView* progress) override;
  bool DeleteStagedRows(Injfgz_ryItems* rows, IProgressView* progress) override;
  void QueryPersons(rtl::ComPtr<Injfgz_ryItems>& persons, Injfgz_qc* condition, IProgressView* progress,
                    int32_t reserved) override;
  bool HasEmptyWagePersons(IProgressView* progress) override;
  void AddEmptyWagePersons(IProgressView* progress) override;
  bool BatchAddPersons(Injfgz_qc* condition, IProgressView* progress) override;
  bool CheckBeforeSubmit(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                         IProgressView* progress) override;
  bool CheckSubmitRules(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                        IProgressView* progress) override;
  void SubmitDeclaration(Injfgz_ryItems* rows, int32_t& total, int32_t& accepted, IProgressView* progress) override;
  bool ExportInsuredPersons(const std::string& file, IProgressView* progress) override;
  bool ImportWageFile(const std::string& file, std::string& errorFile, int32_t& total, int32_t& imported,
                      IProgressView* progress) override;
  bool ExportRows(const std::string& file, Injfgz_ryItems* rows, IProgressView* progress) override;
  bool ValidateNewHireRow(Injfgz_ryItem* row) override;
  bool ValidateRowWage(Injfgz_ryItem* row) override;
  void ApplyBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_ryItems>& rows,
                        IProgressView* progress) override;

  bool ChecksDuplicateMonths() override;
  void SplitReuseWageRows(Injfgz_ryItems* persons, rtl::ComPtr<Injfgz_ryItems>& listA,
                          rtl::ComPtr<Injfgz_ryItems>& listB, rtl::ComPtr<Injfgz_ryItems>& listC,
                          IProgressView* progress) override;

private:
  std::vector<WageRow>& Staged() { return Store().Staged(Kind()); }
  // Stages the person's row (or replaces the one of the same person and first month); false when
  // the person is not insured.
  bool StageRow(const WageRow& row);
  bool IsStaged(const std::string& personId);
  // Takes the rows' wages and months into their staged rows.
  bool UpdateRows(const std::vector<WageRow>& rows);
  bool Refuse(const std::vector<WageRow>& refused, rtl::ComPtr<Injfgz_ryItems>& errorRows);
};

}  // namespace host
