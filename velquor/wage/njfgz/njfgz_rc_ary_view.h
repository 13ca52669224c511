#pragma once
// TfrmNjfgz_rc_ary ("缴费工资申报", view "mirex_view_01-03-01-01"): the new hires' contribution wages
// person by person, with the effective months of each wage. The rows are staged in the new-hire wage
// service; after a fully accepted submission the view opens the declaration records (or first offers
// the unit total wage); the radio buttons switch to the by-type view of the same kind. In area "4403"
// the persons without a wage may keep their former wages.

#include <string>

#include "velquor/wage/wage_person_view.h"

namespace velquor {

inline constexpr char kNjfgzRcAryMenuCode[] = "01-03-01-01";

class TfrmNjfgz_rc_ary : public TWagePersonView {
public:
  TfrmNjfgz_rc_ary(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_rc_ary(vcl::TComponent* owner) : TfrmNjfgz_rc_ary(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  rtl::ComPtr<host::Injfgz_ryIntf> WageService() override;
  bool StartUp() override;
  void AddSingle() override;
  TypeView ByTypeView() override;
  bool MonthEdited(host::Injfgz_ryItem& row, bool firstMonth, std::string& text) override;

private:
  // Area "4403": the empty-wage question with "沿用原缴费工资".
  void PromptReuseWages();

  rtl::ComPtr<host::Injfgz_rc_aryIntf> newHires_;
};

}  // namespace velquor
