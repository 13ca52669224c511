#pragma once
// TFrmYljkcgqr ("提示"): after paying a voucher through online banking, did the payment succeed?

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmYljkcgqr_members.h"

namespace velquor {

inline constexpr char kConfirmOnlinePayment[] =
    "        支付完成后请确认缴费结果，支付成功请点击“缴费成功”按钮，如果支付失败请点击“缴费失败”按钮";

class TFrmYljkcgqr : public dialogs::Tfrm_CustomedDlg, public forms::FrmYljkcgqrMembers {
public:
  explicit TFrmYljkcgqr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnSuccessClick(vcl::TObject* sender);
  void btnFailClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// True when 缴费成功 was pressed.
bool ShowYljkcgqr(const std::string& text);

}  // namespace velquor
