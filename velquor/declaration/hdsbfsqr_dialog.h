#pragma once
// TFrmHdsbfsqr ("提交申报确认"): the groups about to be declared, one declaration per group, submitted by
// 立即提交 in order until the first failure. Other declaration views pass their own declaration mode;
// mode 4 asks for a tick before submitting.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmHdsbfsqr_members.h"
#include "host/rcsb_mx_intf.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr int kTickedDeclarationMode = 4;

class TFrmHdsbfsqr : public dialogs::Tfrm_CustomedDlg, public forms::FrmHdsbfsqrMembers {
public:
  explicit TFrmHdsbfsqr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The submitted declarations are appended to the caller's array itself.
  void SetUp(const host::RcsbMxGroups& groups, nlohmann::json& submitted, int mode);
  int SubmittedCount() const { return submittedCount_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnLjtjClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void chkInsureClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void FillGrid();
  void TellOutcome();

  grid::TAdvStringGrid* grid_ = nullptr;
  host::RcsbMxGroups groups_;
  nlohmann::json* submitted_ = nullptr;
  int mode_ = 0;
  int submittedCount_ = 0;
};

// Shows the dialog modally; the number of declarations submitted (0 when cancelled or the first failed).
int ShowHdsbfsqr(const host::RcsbMxGroups& groups, nlohmann::json& submitted, int mode);

}  // namespace velquor
