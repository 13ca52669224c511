#pragma once
// TfrmNjfgz_pltj_nd ("批量添加职工"): the batch add of the annual and adjustment wage views: the new
// hires' dialog with the annual no-wage filter ("是否未申报年度缴费工资") and "是否停保" at "全部" first.

#include "velquor/wage/njfgz_pltj_rc_dialog.h"

namespace velquor {

class TfrmNjfgz_pltj_nd : public TfrmNjfgz_pltj_rc {
public:
  explicit TfrmNjfgz_pltj_nd(vcl::TComponent* owner) : TfrmNjfgz_pltj_rc(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;

protected:
  void LoadLayout() override;
  void SetWageFilter(host::Injfgz_qc& condition, int32_t value) override { condition.SetNoAnnualWageFilter(value); }
};

// 0 cancelled, 1 "保存", 2 "保存并继续"; the condition is filled unless cancelled.
int ShowNjfgz_pltj_nd(host::Injfgz_qc* condition);

}  // namespace velquor
