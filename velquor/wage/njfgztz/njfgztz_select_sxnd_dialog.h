#pragma once
// TfrmNjfgztz_SelectSxnd ("选择年度"): the effective year of a wage adjustment outside area "32", picked
// in a years calendar bounded by the tax authority's rules (adjust_year_rules.h), with the year's
// effective months per insurance type below it.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgztz_SelectSxnd_members.h"
#include "velquor/wage/adjust_year_rules.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TfrmNjfgztz_SelectSxnd : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgztz_SelectSxndMembers {
public:
  explicit TfrmNjfgztz_SelectSxnd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing.
  void SetFacts(const AdjustYearFacts& facts);
  std::string Year() const;
  grid::TAdvStringGrid& PeriodGrid() { return *grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void dtSxndSelectDate(vcl::TObject* sender, double date, bool& canSelect);

protected:
  void LoadLayout() override;

private:
  // Shows the refusal; true when the year may be taken.
  bool YearAccepted(const std::string& year);

  AdjustYearFacts facts_;
  AdjustYearBounds bounds_;
  grid::TAdvStringGrid* grid_ = nullptr;
};

// The year picked outside area "32" (also after "取消"); true when the dialog closed with OK. Refused
// before any dialog when the authority's window or rule is missing, or the annual declaration runs.
bool ExecNjfgztzSelectSxnd(std::string& year);

}  // namespace velquor
