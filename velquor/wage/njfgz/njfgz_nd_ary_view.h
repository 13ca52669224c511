#pragma once
// TfrmNjfgz_nd_ary ("缴费工资申报", view "mirex_view_01-03-01-02"): the annual contribution wages person
// by person, within the annual declaration window of the company's tax authority (checked before
// anything else, also with "nohint"). "全量提交申报" submits every staged row, ticked or not.

#include "forms/frmNjfgz_nd_ary_members.h"
#include "velquor/wage/wage_person_view.h"

namespace velquor {

inline constexpr char kNjfgzNdAryMenuCode[] = "01-03-01-02";

class TfrmNjfgz_nd_ary : public TWagePersonView, public forms::frmNjfgz_nd_aryMembers {
public:
  TfrmNjfgz_nd_ary(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_nd_ary(vcl::TComponent* owner) : TfrmNjfgz_nd_ary(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnSubmitAllClick(vcl::TObject* sender);

protected:
  rtl::ComPtr<host::Injfgz_ryIntf> WageService() override;
  bool StartUp() override;
  std::vector<vcl::TControl*> ToolbarControls() override;
  void AddSingle() override;
  void EndSubmission(WageSubmissionEnding& ending) override;
  TypeView ByTypeView() override;
};

}  // namespace velquor
