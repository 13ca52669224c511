#pragma once
// TfrmQRCodeLogin_SH ("ostrane_qrcode_login_sh"): the company's login by a scanned QR code, by the
// electronic business licence (method 1) or the regional tax app (method 2), one tab each. Each method
// waits for its scan in a worker thread of its own (qr_code_login.h); the page answers its requests
// for a code and its state from the QR-code source and reacts to its notifications. A confirmed scan
// ends the login as the real-name page does.

#include <array>
#include <memory>

#include "forms/frmQRCodeLogin_SH_members.h"
#include "ostrane/core/flow_page.h"
#include "ostrane/identity/company_login_end.h"
#include "ostrane/identity/qr_code_login.h"
#include "ostrane/identity/qr_code_source.h"

namespace controls {
class TPNGImageState;
}

namespace ostrane {

class TfrmQRCodeLogin_SH : public TFlowPage, public forms::frmQRCodeLogin_SHMembers {
public:
  explicit TfrmQRCodeLogin_SH(vcl::TComponent* owner);
  ~TfrmQRCodeLogin_SH() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void plDZYYZZSMClick(vcl::TObject* sender);
  void plSHSWAPPSMClick(vcl::TObject* sender);
  void imgQRCodeClick(vcl::TObject* sender);
  void imgAccountTipClick(vcl::TObject* sender);
  void lblSYSMClick(vcl::TObject* sender);
  void lblXZClick(vcl::TObject* sender);

  void WndProc(vcl::TMessage& message) override;

  int CurrentMethod() const { return method_; }
  // The method's login object (1 licence, 2 tax app).
  TQRCodeLogin& Login(int method);

protected:
  void Prepare() override;
  void Next() override {}

private:
  controls::TPNGImageState& Picture(int method) const;
  void ChooseMethod(int method);
  void SupplyCode(int method);
  void SupplyState(int method);
  void React(int method, int code);
  void CompleteLogin();

  TIdentityParams params_;
  int method_ = 1;
  std::array<TQrCode, 2> codes_;
  std::array<std::unique_ptr<TQRCodeLogin>, 2> logins_;
};

}  // namespace ostrane
