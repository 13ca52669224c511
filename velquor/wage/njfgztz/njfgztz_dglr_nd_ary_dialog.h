#pragma once
// TfrmNjfgztzDglr_nd_ary ("添加单个职工"): one employee's adjusted wage, staged in the adjustment
// by-person wage service; the former wage is the one declared so far.

#include "velquor/wage/annual_wage_entry_dialog.h"

namespace velquor {

class TfrmNjfgztzDglr_nd_ary : public TAnnualWageEntryDialog {
public:
  explicit TfrmNjfgztzDglr_nd_ary(vcl::TComponent* owner) : TAnnualWageEntryDialog(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
  rtl::ComPtr<host::Injfgz_ryIntf> WageService() override;
};

// True when the dialog closed with "保存"; the name as the adjustment views call it.
bool ExecNjfgztzDglrNdAry();

}  // namespace velquor
