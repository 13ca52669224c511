#pragma once
// TfrmCheckCaptcha ("ostrane_check_captcha", "安全认证"): a code sent by SMS to the company's legal
// representative or financial officer. In a registration flow it proves the operator's link and stores
// the company; in a login flow it resets the declaration password. Areas "63" and "65" only, each
// through its own gateway tasks.

#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_intf.h"
#include "forms/frmCheckCaptcha_members.h"
#include "ostrane/core/flow_page.h"

namespace ostrane {

class TfrmCheckCaptcha : public TFlowPage, public forms::frmCheckCaptchaMembers {
public:
  explicit TfrmCheckCaptcha(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void trmQYXXTimer(vcl::TObject* sender);
  void tmrCountdownTimer(vcl::TObject* sender);
  void cbbDXJSRChange(vcl::TObject* sender);
  void btnHQYZMClick(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);
  void edtPasswordExit(vcl::TObject* sender);
  void edtPasswordKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  void imgSBMMMMTailClick(vcl::TObject* sender);
  void DoPrev() override;

  bool RegisterFlow() const;

protected:
  void Prepare() override;
  void Next() override;

private:
  std::string Area() const;
  bool Validate();
  void CheckArea63();
  void CheckArea65();
  // The registration flow's end once the code was accepted: the company stored, the association asked.
  void StoreCompany();
  std::string NewPassword() const;
  void ShowEye(int index);

  std::string djxh_, nsrsbh_, nsrmc_, item_, flowType_;
  common::TKjywrEntityList records_;
  std::string mobile_;
  nlohmann::json sms63_;
  std::string smsId65_;
  int countdown_ = 60;
  int eyeIndex_ = 0;
};

}  // namespace ostrane
