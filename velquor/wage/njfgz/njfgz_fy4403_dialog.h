#pragma once
// TfrmNjfgzFy4403 ("复用缴费工资"): in area 4403 the persons without a contribution wage whose former
// wages differ by insurance type; the user chooses each person's new wage among its candidates before
// the rows are staged. The list can be exported; nothing is staged when cancelled.

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgzFy4403_members.h"
#include "host/njfgz_intf.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TfrmNjfgzFy4403 : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgzFy4403Members {
public:
  explicit TfrmNjfgzFy4403(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetRows(host::Injfgz_ryItems* rows) { rows_ = rows; }
  grid::TAdvStringGrid& Grid() { return *grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  rtl::ComPtr<host::Injfgz_ryItem> Row(int gridRow) const;
  void FillCandidates(int gridRow);
  void WageChosen(int gridRow, const std::string& text);

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::Injfgz_ryItems> rows_;
};

// True on "确定", every row then with its chosen wage.
bool ShowNjfgzFy4403(host::Injfgz_ryItems* rows);

}  // namespace velquor
