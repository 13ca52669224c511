#pragma once
// The details of a construction project, read-only in a five-row label-and-value grid:
// TfrmCjdwcbjfxxgl_xq for an associated project, TfrmCjdwcbjfxxgl_ck31 for one found by the area-"31"
// search (both "承建单位参保缴费信息关联_查看", titled "工程项目参保详情").

#include <vector>

#include "common/intf/cbjfxxgl_intf.h"
#include "dialogs/customed_dlg.h"
#include "forms/ProjectDetailsDlg_members.h"
#include "velquor/employee/association_dialog_grids.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TProjectDetailsDlg : public dialogs::Tfrm_CustomedDlg, public forms::ProjectDetailsDlgMembers {
public:
  explicit TProjectDetailsDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetRows(std::vector<LabelValueRow> rows) { rows_ = std::move(rows); }
  grid::TAdvStringGrid* InfoGrid() const { return grid_; }

  void FormShow(vcl::TObject* sender) override;
  void btnCloseClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<LabelValueRow> rows_;
};

class TfrmCjdwcbjfxxgl_xq : public TProjectDetailsDlg {
public:
  using TProjectDetailsDlg::TProjectDetailsDlg;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

class TfrmCjdwcbjfxxgl_ck31 : public TProjectDetailsDlg {
public:
  using TProjectDetailsDlg::TProjectDetailsDlg;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

// The rows of an unassociated project as the area-"31" details and the adding dialog show them; the
// division as its name in the dictionary or as the record's own text.
std::vector<LabelValueRow> UnassociatedProjectRows(common::IGcxmwgljcxxItem& project, bool divisionFromDictionary);

}  // namespace velquor
