#pragma once
// TfrmNjfgztz_nd_axz ("缴费工资调整", view "mirex_view_01-03-01-06"): the wage adjustment by insurance
// type for the effective year the by-person adjustment view chose and prepared. As the annual by-type
// grid, plus the organ code-table wages: grey, read-only columns that stay hidden until
// "加载机关码表工资" (shown only with "ENABLE_JFGZ_FILTER_JGSYDWXZ" = "Y"). Every first load empties the
// staged persons; the view stays open after a submission and asks before letting staged persons go.

#include <string>
#include <vector>

#include "forms/frmNjfgztz_nd_axz_members.h"
#include "velquor/wage/njfgz/njfgz_rc_axz_view.h"

namespace velquor {

inline constexpr char kNjfgztzNdAxzMenuCode[] = "01-03-01-06";

class TfrmNjfgztz_nd_axz : public TfrmNjfgz_rc_axz, public forms::frmNjfgztz_nd_axzMembers {
public:
  TfrmNjfgztz_nd_axz(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgztz_nd_axz(vcl::TComponent* owner) : TfrmNjfgztz_nd_axz(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnSubmitClick(vcl::TObject* sender) override;
  void btnBatchUpdateClick(vcl::TObject* sender) override;
  void btnLoadJggzClick(vcl::TObject* sender);
  void CanCloseQuery(vcl::TObject* sender, bool& canClose) override;

protected:
  rtl::ComPtr<host::InjfgzIntf> OpenKind() override;
  WageTypeGridLayout GridLayout(const std::string& typeCodes) override;
  int RowsPerPerson() override;
  std::vector<vcl::TControl*> ToolbarControls() override;
  void AddMenuSelected(const std::string& entry) override;
  const char* PersonViewFunction() const override;
  // Any insured person may be picked: there is no new-hire test here.
  bool MayPickPerson(host::Injfgz_rykzItem&, bool) override { return true; }
  void Shown() override;
  void BeforeFirstLoad() override;
  bool ChecksEachWage() const override { return false; }
  int ToolbarLeft() const override { return 108; }
};

}  // namespace velquor
