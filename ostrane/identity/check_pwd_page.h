#pragma once
// TfrmCheckPwd ("ostrane_check_pwd", "安全认证"): the operator proves the right to act for the company
// of the flow with a password of the company (declaration password, CA, IA or online tax-hall
// password, as the area offers), in a login flow also with an SMS code sent to one of the company's
// tax-handling staff (check_pwd_sms.cpp) or with a client user of a role. A passed check
// stores the company (registration flow), refreshes it, hands the password on under "sbmm" and moves
// the flow on.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/bsryxx_intf.h"
#include "forms/frmCheckPwd_members.h"
#include "ostrane/core/flow_page.h"
#include "ostrane/identity/verification_kinds.h"

namespace vcl {
class TImage;
class TLabel;
}  // namespace vcl

namespace ostrane {

class TfrmCheckPwd : public TFlowPage, public forms::frmCheckPwdMembers {
public:
  explicit TfrmCheckPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void DoPrev() override;
  void FormShow(vcl::TObject* sender);
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  void WndProc(vcl::TMessage& message) override;
  void switchSoft(vcl::TObject* sender);
  void cbbYzfsChange(vcl::TObject* sender);
  void lblModifyPasswordClick(vcl::TObject* sender);
  void cbbXMListChange(vcl::TObject* sender);
  void btnHQYZMClick(vcl::TObject* sender);
  void tmrCountdownTimer(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);
  void edtPasswordExit(vcl::TObject* sender);
  void edtPasswordKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  void edtUsernameEnter(vcl::TObject* sender);
  void edtUsernameExit(vcl::TObject* sender);
  void edtUserpwdEnter(vcl::TObject* sender);
  void edtUserpwdExit(vcl::TObject* sender);
  void pnl2Paint(vcl::TObject* sender);
  void pnl3Paint(vcl::TObject* sender);
  void imgPwdVisilbeMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void imgPwdVisilbeMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);

protected:
  void Prepare() override;
  void Next() override;

private:
  bool UserTabActive() const;
  bool SmsTabActive() const;
  void LayOutTabs();
  void ShowTab(vcl::TLabel& tab);
  // The selected kind's value; 0 without one.
  int SelectedKind() const;
  bool PasswordRowShown() const;
  void FillKinds();
  void ShowCompany();
  void ShowHint(const std::string& text);
  // The typed password of the active tab, "" while its prompt shows.
  std::string TypedPassword() const;
  bool Validate();
  // The check of the active tab with the kind; the kind is remembered for the company whatever the
  // outcome, and the clock is checked only after a pass.
  bool RunCheck(int kind, std::string& error);
  bool CheckPasswordTab(int kind, const std::string& password, std::string& error);
  bool CheckUser(std::string& error);
  // The SMS tab.
  void OpenSmsTab();
  bool LoadStaff();
  bool CheckSmsCode(std::string& error);
  void OfferSmsLink(bool shown);
  void SmsLinkClicked();
  void CollectStaff();
  void MoveFlowOn();
  void ShowEye(vcl::TImage& eye, int index);

  std::string djxh_, nsrsbh_, item_, flowType_;
  bool caPasswordInput_ = false;
  bool temporaryPassword_ = false;
  bool associationConfirmed_ = false;
  bool offerMobileLogin_ = false;
  std::vector<TVerificationKind> kinds_;
  rtl::ComPtr<common::IBsryxxInf> staff_;
  std::vector<std::string> staffMobiles_;  // the full number of each name in cbbXMList
  std::string codeMobile_;                 // the number the last code went to
  nlohmann::json smsReply_;                // the last send's reply: "smsId", "sycs"
  int countdown_ = 60;
};

}  // namespace ostrane
