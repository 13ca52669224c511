#pragma once
// TFrmGldjDxyzm ("联系人信息采集"): the applicant of association applications gives a name and a mobile
// number and proves the number with an SMS code; CollectAssociationContact hands both back on OK.
// Neither the name nor the number is written to a log.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/custom_dlg_new.h"
#include "forms/FrmGldjDxyzm_members.h"

namespace ostrane {

class TFrmGldjDxyzm : public dialogs::Tfrm_CustomDlgNew, public forms::FrmGldjDxyzmMembers {
public:
  explicit TFrmGldjDxyzm(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnHQYZMClick(vcl::TObject* sender);
  void tmrCountdownTimer(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  std::string djxh, nsrsbh;

protected:
  void LoadLayout() override;

private:
  // Trims the name and reduces the number to its digits; false after telling what is missing.
  bool CheckContact();
  bool Send(std::string& error);
  void ConfirmCode();
  void Refuse(const std::string& text, vcl::TWinControl& focus);
  void CloseForNoSendsLeft();

  nlohmann::json lastReply_;  // null before the first successful send
  int countdown_ = 60;
  std::string codeMobile_;
  bool busy_ = false;
};

// Shows the dialog for the company; true with the contact's name and mobile number when it closes with OK.
bool CollectAssociationContact(const std::string& djxh, const std::string& nsrsbh, std::string& name,
                               std::string& mobile);

}  // namespace ostrane
