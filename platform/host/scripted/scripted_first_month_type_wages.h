#pragma once
// The stand-in of the first-month wage service by insurance type ("Injfgz_syfqe_axzIntf", its row
// operations on Injfgz_rc_axzRowsIntf): by-type persons staged in the family's store under "syfqe_axz",
// one entry per type code of the unit, each with the person's first-month wage of that type
// (first_month_book.h). Only a person with a first-month wage can be staged; an entry takes a wage only
// when it is insured and has a first-month wage. A person is declared with at least one such wage, each
// above 0 and below the type's first-month wage. A submission accepts the store's planned count and forms
// a first-month declaration record by type. Unused row operations fail naming themselves. Every call is
// recorded with person ids, never names or wages.

#include <memory>
#include <string>
#include <vector>

#include "host/njfgz_syfqe_intf.h"
#include "host/scripted/first_month_book.h"
#include "host/scripted/wage_family.h"

namespace host {

extern template class ScriptedWageFamily<Injfgz_syfqe_axzIntf, Injfgz_rc_axzRowsIntf>;

class ScriptedFirstMonthTypeWages : public ScriptedWageFamily<Injfgz_syfqe_axzIntf, Injfgz_rc_axzRowsIntf> {
public:
  ScriptedFirstMonthTypeWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store,
                              std::shared_ptr<FirstMonthBook> book);

  // The first-month kinds fill the by-person import template's layout.
  void GetImportTemplatePath(std::string& file) override;
  bool ExportTypeRows(const std::string& file, Injfgz_rykzItems* persons, IProgressView* progress) override;

  void NewTypeItems(rtl::ComPtr<Injfgz_rykzItems>& items) override;
  void GetInsuranceTypeCodes(std::string& codes) override;
  bool ShowsFeeAmounts() override { return false; }
  bool QueryStagedTypeRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_rykzItems>& rows,
                           IProgressView* progress) override;
  int32_t CountStagedTypeRows(Injfgz_qc* condition) override;
  void QueryTypePersons(rtl::ComPtr<Injfgz_rykzItems>& persons, Injfgz_qc* condition,
                        IProgressView* progress) override;
  void NewTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) override;
  bool SaveSingleTypeRow(Injfgz_rykzItem* person) override;
  bool UpdateStagedTypeRow(Injfgz_rykzItem* person) override;
  bool DeleteStagedTypeRows(Injfgz_rykzItems* persons, IProgressView* progress) override;
  void AddEmptyWageTypePersons(IProgressView* progress) override;
  bool BatchAddTypePersons(Injfgz_qc* condition, IProgressView* progress) override;
  void GetCurrentTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) override;
  void ApplyTypeCellChange(rtl::ComPtr<Injfgz_rykzItem>& person, Injfgz_xzsxnyItem* entry) override;
  bool CheckTypeWage(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry) override;
  bool ValidateTypePerson(Injfgz_rykzItem* person) override;
  void PrepareTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) override;
  void UpdateTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) override;
  void RecalcTypeEntry(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry, bool fees) override;
  bool FilterNewHires(rtl::ComPtr<Injfgz_rykzItems>& persons, std::string& information,
                      IProgressView* progress) override;
  void ApplyTypeBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_rykzItems>& persons,
                            IProgressView* progress) override;
  bool SaveBatchModifiedTypeRows(Injfgz_rykzItems* persons, IProgressView* progress) override;
  bool CheckBeforeSubmit(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                         IProgressView* progress) override;
  bool CheckSubmitRules(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                        IProgressView* progress) override;
  void SubmitDeclaration(Injfgz_rykzItems* persons, int32_t& total, int32_t& accepted,
                         IProgressView* progress) override;

private:
  std::vector<WageTypePerson>& Staged() { return Store().StagedTypes(Kind()); }
  WageTypePerson* FindStaged(const std::string& personId);
  // The person's first-month form, its wages taken from the given entries where they may be declared.
  bool FirstMonthPerson(const WageTypePerson& given, WageTypePerson& person);
  bool Unsupported(const char* operation);

  std::shared_ptr<FirstMonthBook> book_;
};

}  // namespace host
