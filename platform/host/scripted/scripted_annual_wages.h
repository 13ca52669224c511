#pragma once
// The stand-ins of the annual wage service by person ("Injfgz_nd_aryIntf", staged rows "nd_ary") and the
// wage adjustment by person ("Injfgztz_nd_aryIntf", "tz_nd_ary"). Their rows carry no months: a person
// has one staged row, a saved row replaces the person's. Persons are the family store's (wage_store.h);
// the settings of these kinds come from the same member "wageServices":
//   {"annualWageLimits": {"lower": 4000, "upper": 30000},
//    "effectivePeriods": {"2026": [{"typeCode": "110", "monthFrom": "2026-07", "monthTo": "2027-06"}]},
//    "Injfgz_nd_aryIntf": {...scripts}, "Injfgztz_nd_aryIntf": {...scripts}}
// ValidateRowWage and the pre-submit check refuse a wage outside the limits (when given) and a row
// without a wage. "With annual wage" is a person with a former wage (oldWage). A submission accepts as
// the store's plan says (the first rows); the refused stay staged. The adjustment answers the year its
// declaration was last prepared for (the current year before). Every call is recorded, typed wages as
// "<text>"; names and numbers never.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/njfgz_annual_intf.h"
#include "host/scripted/wage_family.h"

namespace host {

struct AnnualWagePeriod {
  std::string typeCode;
  std::string monthFrom;
  std::string monthTo;
};

struct AnnualWageSettings {
  double lowerLimit = kNoAmount;  // -1: no limit
  double upperLimit = kNoAmount;
  std::map<std::string, std::vector<AnnualWagePeriod>> periods;  // by year

  // Replaces what the member names; a member of the wrong type raises rtl::Exception naming it.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // Why the wage cannot be declared; "" when it can.
  std::string WageRefusal(double wage) const;
};

template <class I>
class ScriptedAnnualPersonWages : public ScriptedWageFamily<I> {
public:
  ScriptedAnnualPersonWages(const std::string& component, std::string kind, int32_t declareType,
                            std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store,
                            std::shared_ptr<AnnualWageSettings> settings)
      : ScriptedWageFamily<I>(component, std::move(kind), std::move(journal), std::move(store)),
        declareType_(declareType),
        settings_(std::move(settings)) {}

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

protected:
  const AnnualWageSettings& Settings() const { return *settings_; }

private:
  std::vector<WageRow>& Staged() { return this->Store().Staged(this->Kind()); }
  bool IsStaged(const std::string& personId);
  // Stages the person's row or replaces the person's; false when the person is not insured.
  bool StageRow(const WageRow& row);
  bool UpdateRows(const std::vector<WageRow>& rows);
  // The rows that fail the check, with their reasons, as error rows; false when there are any.
  bool Refuse(const std::vector<WageRow>& rows, rtl::ComPtr<Injfgz_ryItems>& errorRows);

  int32_t declareType_;
  std::shared_ptr<AnnualWageSettings> settings_;
};

extern template class ScriptedAnnualPersonWages<Injfgz_nd_aryIntf>;
extern template class ScriptedAnnualPersonWages<Injfgztz_nd_aryIntf>;

// The year an adjustment was prepared for; the current year when it was not.
rtl::ComPtr<IAdjustYearInfo> AdjustYearInfoOf(const std::string& preparedYear);

inline constexpr int32_t kAnnualDeclareType = 2;
inline constexpr int32_t kAdjustmentDeclareType = 3;

class ScriptedAnnualWages : public ScriptedAnnualPersonWages<Injfgz_nd_aryIntf> {
public:
  ScriptedAnnualWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store,
                      std::shared_ptr<AnnualWageSettings> settings)
      : ScriptedAnnualPersonWages("Injfgz_nd_aryIntf", kAnnualByPerson, kAnnualDeclareType, std::move(journal),
                                  std::move(store), std::move(settings)) {}
};

class ScriptedAdjustmentWages : public ScriptedAnnualPersonWages<Injfgztz_nd_aryIntf> {
public:
  ScriptedAdjustmentWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store,
                          std::shared_ptr<AnnualWageSettings> settings)
      : ScriptedAnnualPersonWages("Injfgztz_nd_aryIntf", kAdjustmentByPerson, kAdjustmentDeclareType,
                                  std::move(journal), std::move(store), std::move(settings)) {}

  bool PrepareDeclaration(IDeclareContext* context, IProgressView* progress) override;
  void GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) override;
  void GetTypeEffectivePeriods(const std::string& year, rtl::ComPtr<IWageEffectivePeriods>& periods) override;

private:
  std::string preparedYear_;
};

}  // namespace host
