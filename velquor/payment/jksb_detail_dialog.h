#pragma once
// TFrmJksbDetail ("提示信息"): the outcome of an agreement debit that did not fully succeed: the counts and
// the failed rows with their reasons.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmJksbDetail_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmJksbDetail : public dialogs::Tfrm_CustomedDlg, public forms::FrmJksbDetailMembers {
public:
  explicit TFrmJksbDetail(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);

  void Fill(int total, int processing, const nlohmann::json& failures);
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
};

// Shows the counts (succeeded never below 0) and the failures, modally.
void ShowJksbDetail(int total, int processing, const nlohmann::json& failures);

}  // namespace velquor
