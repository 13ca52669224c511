#pragma once
// TfrmSqxys ("授权协议书"): the authorisation a company accepts before its fees are debited automatically,
// shown from the sub-application's template with the company's and the agreement's values.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSqxys_members.h"

namespace velquor {

// The template with "companyname", "nsrsbh", "sfxyh", "bankname" and "bankaccount" replaced, in one pass
// (a value holding a placeholder word stays as it is), each value HTML-escaped.
std::string FillAuthorisationPage(const std::string& page, const std::string& companyName, const std::string& nsrsbh,
                                  const nlohmann::json& agreement);

class TfrmSqxys : public dialogs::Tfrm_CustomedDlg, public forms::FrmSqxysMembers {
public:
  explicit TfrmSqxys(vcl::TComponent* owner);
  ~TfrmSqxys() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void chkAgreeClick(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  void SetAgreement(const nlohmann::json& agreement) { agreement_ = agreement; }
  // The filled page's temporary file while the dialog lives; "" when no page was written.
  const std::string& PageFile() const { return pageFile_; }

protected:
  void LoadLayout() override;

private:
  void ShowPage();
  void RemovePage();

  nlohmann::json agreement_ = nlohmann::json::object();
  std::string pageFile_;
};

// True when the user accepted the authorisation for the agreement.
bool ShowSqxys(const nlohmann::json& agreement);

}  // namespace velquor
