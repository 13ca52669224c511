#pragma once
// The stand-ins of the annual wage service by insurance type ("Injfgz_nd_axzIntf", staged persons
// "nd_axz") and the wage adjustment by insurance type ("Injfgztz_nd_axzIntf", "tz_nd_axz"): the by-type
// kinds of scripted_new_hire_type_wages.h without effective months. Each entry carries its type's wage
// limits ("typeWageLimits" of "wageServices"); the limits are checked when any type has them. An import
// sets the read wage on every insured entry of the line's person; lines outside the limits are taken
// only when the caller's confirmation says so (a refusal imports nothing). The adjustment's persons
// carry organ code-table wages ("organCodes", the persons' "organWages") and it answers the year it was
// last prepared for. Every call is recorded, with person ids only.

#include <memory>
#include <string>

#include "host/njfgz_annual_intf.h"
#include "host/scripted/scripted_new_hire_type_wages.h"

namespace host {

extern template class ScriptedTypeWages<Injfgz_nd_axzIntf>;
extern template class ScriptedTypeWages<Injfgztz_nd_axzIntf>;

class ScriptedAnnualTypeWages : public ScriptedTypeWages<Injfgz_nd_axzIntf> {
public:
  ScriptedAnnualTypeWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store);

  bool ChecksWageLimits() override;
  bool RowsWithinWageLimits(Injfgz_rykzItems* persons) override;

protected:
  bool ImportChecksLimits() override { return Store().ChecksWageLimits(); }
};

class ScriptedAdjustmentTypeWages : public ScriptedTypeWages<Injfgztz_nd_axzIntf> {
public:
  ScriptedAdjustmentTypeWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store);

  void GetSecondTypeCodes(std::string& codes) override;
  bool PrepareDeclaration(IDeclareContext* context, IProgressView* progress) override;
  void GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) override;

private:
  std::string preparedYear_;
};

}  // namespace host
