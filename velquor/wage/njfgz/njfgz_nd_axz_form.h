#pragma once
// TfrmNjfgz_nd_axz ("缴费工资申报", view "mirex_view_01-03-01-04"): the annual contribution wages by
// insurance type, the new-hire by-type view without effective months. A person takes one row (wage) or
// three (and the fee amounts), a type one column. A wage outside its type's limits is kept only when the
// user confirms it; a batch modification outside the limits is stored only when confirmed. "全量提交申报"
// submits every staged person, ticked or not. "按人员申报" opens the annual by-person view.

#include <string>
#include <utility>
#include <vector>

#include "forms/frmNjfgz_nd_axz_members.h"
#include "host/njfgz_annual_intf.h"
#include "velquor/wage/njfgz/njfgz_rc_axz_view.h"

namespace velquor {

inline constexpr char kNjfgzNdAxzMenuCode[] = "01-03-01-04";

class TfrmNjfgz_nd_axz : public TfrmNjfgz_rc_axz, public forms::frmNjfgz_nd_axzMembers {
public:
  TfrmNjfgz_nd_axz(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_nd_axz(vcl::TComponent* owner) : TfrmNjfgz_nd_axz(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnSubmitClick(vcl::TObject* sender) override;
  void btnSubmitAllClick(vcl::TObject* sender);
  void btnBatchUpdateClick(vcl::TObject* sender) override;

protected:
  rtl::ComPtr<host::InjfgzIntf> OpenKind() override;
  WageTypeGridLayout GridLayout(const std::string& typeCodes) override;
  int RowsPerPerson() override;
  std::vector<vcl::TControl*> ToolbarControls() override;
  void AddMenuSelected(const std::string& entry) override;
  host::WageImportConfirm ImportConfirm() override;
  bool KeepsNewWage(host::Injfgz_xzsxnyItem& entry) override;
  const char* PersonViewFunction() const override;
  // Any insured person may be picked: there is no new-hire test here.
  bool MayPickPerson(host::Injfgz_rykzItem&, bool) override { return true; }

private:
  void SubmitAnnual(host::Injfgz_rykzItems& persons, const char* routine);

  host::Injfgz_nd_axzIntf* annual_ = nullptr;  // the kind, as its own interface
};

}  // namespace velquor
