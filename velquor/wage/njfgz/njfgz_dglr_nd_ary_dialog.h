#pragma once
// TfrmNjfgzDglr_nd_ary ("添加单个职工"): one employee's annual wage, staged in the annual by-person
// wage service; the former wage is the previous year's.

#include "velquor/wage/annual_wage_entry_dialog.h"

namespace velquor {

class TfrmNjfgzDglr_nd_ary : public TAnnualWageEntryDialog {
public:
  explicit TfrmNjfgzDglr_nd_ary(vcl::TComponent* owner) : TAnnualWageEntryDialog(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
  rtl::ComPtr<host::Injfgz_ryIntf> WageService() override;
};

// True when the dialog closed with "保存".
bool ShowNjfgzDglr_nd_ary();

}  // namespace velquor
