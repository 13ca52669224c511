#pragma once
// TFrmKjsbjfQr ("确认申报缴费"): the total and the account debited, before quick declare-and-pay submits.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmKjsbjfQr_members.h"

namespace velquor {

class TFrmKjsbjfQr : public dialogs::Tfrm_CustomedDlg, public forms::FrmKjsbjfQrMembers {
public:
  explicit TFrmKjsbjfQr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnLjtjClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// True exactly when the user confirms; the account is shown in full.
bool ConfirmQuickDeclare(const nlohmann::json& agreement, double total);

}  // namespace velquor
