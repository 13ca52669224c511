#pragma once
// TfrmCheckNsrsbh ("ostrane_check_nsrsbh"): the other editions' proof for the password reset: the taxpayer
// id of a stored company.

#include "forms/frmCheckNsrsbh_members.h"
#include "ostrane/core/flow_page.h"

namespace ostrane {

class TfrmCheckNsrsbh : public TFlowPage, public forms::frmCheckNsrsbhMembers {
public:
  explicit TfrmCheckNsrsbh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void edtNsrsbhEnter(vcl::TObject* sender);
  void edtNsrsbhExit(vcl::TObject* sender);
  void edtNsrsbhKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);

protected:
  void Prepare() override { info_.Caption = "找回登录密码"; }
  void Next() override;
};

}  // namespace ostrane
