#pragma once
// TfrmNjfgztzDglr_nd_axz ("添加单个职工"): one employee's adjusted wages by insurance type, staged in the
// adjustment by-type wage service. As the annual by-type dialog, without the service's wage check and the
// limit question; the id-number box searches from its fourth character.

#include "velquor/wage/njfgz/njfgz_dglr_nd_axz_form.h"

namespace velquor {

class TfrmNjfgztzDglr_nd_axz : public TfrmNjfgzDglr_nd_axz {
public:
  explicit TfrmNjfgztzDglr_nd_axz(vcl::TComponent* owner) : TfrmNjfgzDglr_nd_axz(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  rtl::ComPtr<host::InjfgzIntf> OpenKind() override;
  const char* GridSection() const override { return "TfrmNjfgztzDglr_nd_axz"; }
  bool KeepsNewWage(host::Injfgz_xzsxnyItem&) override { return true; }
  bool ChecksEachWage() const override { return false; }
  void AdjustQuery(WagePersonQuery& query) override {
    query.anyStopped = false;
    query.typedFilters = true;
  }
};

// True when the dialog closed with "保存".
bool ExecNjfgztzDglrNdAxz();

}  // namespace velquor
