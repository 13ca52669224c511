#pragma once
// TfrmNjfgzDglr_syfqe_ary ("添加单个职工"): one employee's smaller first-month wage, staged in the
// first-month by-person service. The person is picked from the name or id-number search and must have a
// declared first-month wage, which the dialog shows with its month; only the new wage is typed.
// "保存并继续" stays open for the next person.

#include "forms/frmNjfgzDglr_syfqe_ary_members.h"
#include "velquor/wage/annual_wage_entry_dialog.h"

namespace velquor {

class TfrmNjfgzDglr_syfqe_ary : public TAnnualWageEntryDialog, public forms::frmNjfgzDglr_syfqe_aryMembers {
public:
  explicit TfrmNjfgzDglr_syfqe_ary(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
  rtl::ComPtr<host::Injfgz_ryIntf> WageService() override;
  bool Searches(const std::string& typed, bool byName) override;
  bool TakePerson(host::Injfgz_ryItem& person) override;
  void ResetOwnInput() override;
  bool ParseNewWage(const std::string& typed, double& wage) override;
  bool CheckNewWage(host::Injfgz_ryItem& person, double wage) override;
};

// True when the dialog closed with "保存".
bool ShowNjfgzDglr_syfqe_ary();

}  // namespace velquor
