#pragma once
// TfrmLogin: the login container, a small modal dialog embedding one login page at a time in pnl_client.

#include <memory>
#include <string>

#include "dialogs/custom_dlg_new.h"
#include "forms/frmLogin_members.h"

namespace ostrane {

class TLoginFlowContainer;

class TfrmLogin : public dialogs::Tfrm_CustomDlgNew, public forms::frmLoginMembers {
public:
  explicit TfrmLogin(vcl::TComponent* owner);
  ~TfrmLogin() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Registers the login pages, shows the one of "login_type" ("0" password, "1" and "2" real-name, any
  // other none) and runs the container modally; true when it closed with OK.
  static bool Execute(const std::string& params);

  void FormShow(vcl::TObject* sender) override;
  void lbl_NetConfigClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);

  TLoginFlowContainer& Container() { return *container_; }

protected:
  void LoadLayout() override;

private:
  void OpenContainer(const std::string& params);

  std::unique_ptr<TLoginFlowContainer> container_;
};

}  // namespace ostrane
