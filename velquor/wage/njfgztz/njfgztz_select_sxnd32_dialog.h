#pragma once
// TfrmNjfgztz_SelectSxnd32 ("选择年度"): in area "32", the effective year of a wage adjustment chosen
// among the years configured for the tax authority or its nearest superior that lists any
// (adjust_year_levels.h), with the year's effective months per insurance type below it.

#include <string>
#include <vector>

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgztz_SelectSxnd32_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TfrmNjfgztz_SelectSxnd32 : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgztz_SelectSxnd32Members {
public:
  explicit TfrmNjfgztz_SelectSxnd32(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing, ascending; the first is selected.
  void SetYears(const std::vector<std::string>& years);
  std::string Year() const;
  grid::TAdvStringGrid& PeriodGrid() { return *grid_; }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void cbbSxndChange(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
};

// The year configured in area "32": a single year is taken without a dialog; several are offered.
// False (after "调整年度未配置，请先配置再调整") when no level lists one, or when the dialog is cancelled.
bool ExecNjfgztzSelectSxnd32(std::string& year);

}  // namespace velquor
