#pragma once
// TfrmNjfgzDglr_nd_axz ("添加单个职工"): one employee's annual wages by insurance type, staged in the
// annual by-type wage service. Any insured employee can be picked; the boxes search on every change. A
// wage outside its type's limits is kept only when the user confirms it, except while saving. The fee
// columns open at 160 pixels; "保存并继续" keeps the person picked.

#include "host/njfgz_annual_intf.h"
#include "velquor/wage/njfgz/njfgz_dglr_rc_axz_dialog.h"

namespace velquor {

class TfrmNjfgzDglr_nd_axz : public TfrmNjfgzDglr_rc_axz {
public:
  explicit TfrmNjfgzDglr_nd_axz(vcl::TComponent* owner) : TfrmNjfgzDglr_rc_axz(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  rtl::ComPtr<host::InjfgzIntf> OpenKind() override;
  bool WithMonths() const override { return false; }
  const char* GridSection() const override { return "TfrmNjfgzDglr_nd_axz"; }
  bool MayPick(host::Injfgz_rykzItem&) override { return true; }
  bool KeepsNewWage(host::Injfgz_xzsxnyItem& entry) override;
  bool ValidateEntry(host::Injfgz_xzsxnyItem& entry, bool& skipped) override;
  bool ValidatesPerson() const override { return false; }
  void AdjustQuery(WagePersonQuery& query) override;
  bool ResetsFeeWidths() const override { return true; }
  bool ResetKeepsPerson() const override { return true; }

private:
  host::Injfgz_nd_axzIntf* annual_ = nullptr;
};

// True when the dialog closed with "保存".
bool ShowNjfgzDglr_nd_axz();

}  // namespace velquor
