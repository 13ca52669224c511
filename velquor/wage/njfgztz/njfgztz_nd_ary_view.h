#pragma once
// TfrmNjfgztz_nd_ary ("缴费工资调整", view "mirex_view_01-03-01-05"): declared contribution wages adjusted
// person by person for one effective year, chosen first (adjust_year_rules.h, area "32":
// adjust_year_levels.h) and prepared in the adjustment service. Every first load empties the staged
// rows; after a submission the view stays open and reports.

#include <string>

#include "forms/frmNjfgztz_nd_ary_members.h"
#include "velquor/wage/wage_person_view.h"

namespace velquor {

inline constexpr char kNjfgztzNdAryMenuCode[] = "01-03-01-05";

class TfrmNjfgztz_nd_ary : public TWagePersonView, public forms::frmNjfgztz_nd_aryMembers {
public:
  TfrmNjfgztz_nd_ary(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgztz_nd_ary(vcl::TComponent* owner) : TfrmNjfgztz_nd_ary(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Staged rows go only when the user lets them.
  void CanCloseQuery(vcl::TObject* sender, bool& canClose) override;

protected:
  rtl::ComPtr<host::Injfgz_ryIntf> WageService() override;
  void Shown() override;
  bool StartUp() override;
  void AddSingle() override;
  void EndSubmission(WageSubmissionEnding& ending) override;
  TypeView ByTypeView() override;

private:
  // The effective year chosen and the service prepared for it; false when the view closes.
  bool ChooseYearAndPrepare();
  void ShowYear();
  // The year the adjustment service was last prepared for.
  std::string PreparedYear();
};

}  // namespace velquor
