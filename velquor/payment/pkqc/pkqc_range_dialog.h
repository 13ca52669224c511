#pragma once
// TfrmDwdpkqcRng ("同步", caption "单位待批扣清册同步"): the fee-period range of a batch-deduction download,
// last month to this month at first; both ends required, a single month accepted.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmDwdpkqcRng_members.h"

namespace velquor {

class TfrmDwdpkqcRng : public dialogs::Tfrm_CustomedDlg, public forms::frmDwdpkqcRngMembers {
public:
  explicit TfrmDwdpkqcRng(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnEnterClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// True with both months ("yyyy-mm") when the dialog closed with OK.
bool ShowDwdpkqcRng(std::string& from, std::string& to);

}  // namespace velquor
