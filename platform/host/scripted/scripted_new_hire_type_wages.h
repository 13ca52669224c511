#pragma once
// The stand-ins of the by-type wage services (their row operations on Injfgz_rc_axzRowsIntf): by-type
// persons staged in the family's store under the kind's key, one entry per type code of the unit
// (wage_store.h). ScriptedTypeWages holds what the by-type kinds share; ScriptedNewHireTypeWages is the
// new hires' ("Injfgz_rc_axzIntf", "rc_axz"): a new hire is an insured person without a former wage. A
// wage of 0 or less is refused ("新缴费工资须大于0"); a person is declared with the insured entries that
// hold a wage, and needs one at least; with months, each of those needs a valid first month and a last
// month not before it. A submission accepts the store's planned count (the first persons) and records
// their entries as type details. The kinds import and export in the wage workbook's layout
// (type_wage_files.h); only the annual kind asks before taking imported wages outside their limits.
// Every call is recorded with person ids and type codes, never names or wages.

#include <memory>
#include <string>

#include "host/scripted/wage_family.h"

namespace host {

template <class I>
class ScriptedTypeWages : public ScriptedWageFamily<I, Injfgz_rc_axzRowsIntf, Injfgz_xzFilesIntf> {
public:
  // withMonths: the kind's entries carry effective months, which a declaration needs.
  ScriptedTypeWages(const std::string& component, std::string kind, int32_t declareType, bool withMonths,
                    std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store)
      : ScriptedWageFamily<I, Injfgz_rc_axzRowsIntf, Injfgz_xzFilesIntf>(component, std::move(kind), std::move(journal),
                                                     std::move(store)),
        declareType_(declareType),
        withMonths_(withMonths) {}

  void NewTypeItems(rtl::ComPtr<Injfgz_rykzItems>& items) override;
  void GetInsuranceTypeCodes(std::string& codes) override;
  bool ShowsFeeAmounts() override;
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

  void GetTypeTemplatePath(std::string& file) override;
  bool ExportTypeRows(const std::string& file, Injfgz_rykzItems* persons, IProgressView* progress) override;
  bool ExportInsuredPersons(const std::string& file, IProgressView* progress) override;
  int32_t ImportTypeWageFile(const std::string& file, std::string& errorFile, int32_t& total, int32_t& imported,
                             IProgressView* progress, WageImportConfirm confirm, void* data) override;

protected:
  // Whether an import asks before taking wages outside their limits (the annual kind's).
  virtual bool ImportChecksLimits() { return false; }
  // The person as a new staged row of this kind has it.
  virtual WageTypePerson TypePersonFor(const WageRow& person) { return this->Store().TypePersonOf(person); }
  // Why the person cannot be declared; "" when it can.
  virtual std::string PersonRefusal(const WageTypePerson& person) const;
  std::vector<WageTypePerson>& Staged() { return this->Store().StagedTypes(this->Kind()); }

private:
  WageTypePerson* FindStaged(const std::string& personId);
  bool IsStaged(const std::string& personId) { return FindStaged(personId) != nullptr; }
  // Takes the persons' entries into their staged rows.
  bool UpdateRows(const std::vector<WageTypePerson>& persons);

  int32_t declareType_;
  bool withMonths_;
};

extern template class ScriptedTypeWages<Injfgz_rc_axzIntf>;

class ScriptedNewHireTypeWages : public ScriptedTypeWages<Injfgz_rc_axzIntf> {
public:
  ScriptedNewHireTypeWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store)
      : ScriptedTypeWages("Injfgz_rc_axzIntf", kNewHireByType, kNewHireDeclareType, true, std::move(journal),
                          std::move(store)) {}
};

}  // namespace host
