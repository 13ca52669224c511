#pragma once
// TFrmSbfcfsbSjck ("重复申报数据"): the employees whose items may already be declared for the same period,
// one row per employee, insurance type and period; the user continues the submission or stops it.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSbfcfsbSjck_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmSbfcfsbSjck : public dialogs::Tfrm_CustomedDlg, public forms::FrmSbfcfsbSjckMembers {
public:
  explicit TFrmSbfcfsbSjck(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The caller's array: sorted in place when shown, otherwise only read.
  void SetDuplicates(nlohmann::json& duplicates) { duplicates_ = &duplicates; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnLjtjClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void FillGrid();

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json* duplicates_ = nullptr;
};

// True at once for an empty array; else true exactly when the user pressed 确认提交.
bool ShowSbfcfsbSjck(nlohmann::json& duplicates);

}  // namespace velquor
