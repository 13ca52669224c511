#pragma once
// The stand-in of the first-month wage service by person ("Injfgz_syfqe_aryIntf"): rows staged in the
// family's store under "syfqe_ary", persons from the store with their declared first-month wage and month
// (first_month_book.h). Only a person with a first-month wage can be staged, with that month; a row is
// declared with a new wage above 0 and below the first-month wage. A submission accepts the store's
// planned count (the first rows) and forms a first-month declaration record (type 3). The operations the
// first-month views never use (imports, batch changes, empty-wage persons) fail naming themselves. Every
// call is recorded with person ids, never names or wages.

#include <memory>
#include <string>
#include <vector>

#include "host/njfgz_syfqe_intf.h"
#include "host/scripted/first_month_book.h"
#include "host/scripted/wage_family.h"

namespace host {

inline constexpr char kFirstMonthByPerson[] = "syfqe_ary";
inline constexpr char kFirstMonthByType[] = "syfqe_axz";
inline constexpr int32_t kFirstMonthDeclareType = 3;

extern template class ScriptedWageFamily<Injfgz_syfqe_aryIntf>;

// Why a first-month wage cannot be declared over the person's first-month wage; "" when it can.
std::string FirstMonthWageRefusal(double newWage, double firstMonthWage);

class ScriptedFirstMonthWages : public ScriptedWageFamily<Injfgz_syfqe_aryIntf> {
public:
  ScriptedFirstMonthWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store,
                          std::shared_ptr<FirstMonthBook> book)
      : ScriptedWageFamily("Injfgz_syfqe_aryIntf", kFirstMonthByPerson, std::move(journal), std::move(store)),
        book_(std::move(book)) {}

  // The first-month kinds fill the by-person import template's layout.
  void GetImportTemplatePath(std::string& file) override;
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

private:
  std::vector<WageRow>& Staged() { return Store().Staged(Kind()); }
  bool Unsupported(const char* operation);

  std::shared_ptr<FirstMonthBook> book_;
};

}  // namespace host
