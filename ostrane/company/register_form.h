#pragma once
// TfrmRegister: the registration container, which also runs the company-login flow ("flow_type" "login").
// At most one is open: opening another cancels the first. While closing is not allowed (the staff page)
// neither the close button nor any other close request ends it.

#include <string>

#include "forms/frmRegister_members.h"
#include "ostrane/core/flow_container_form.h"
#include "ostrane/core/register_pages.h"

namespace ostrane {

class TfrmRegister : public TFlowContainerForm, public forms::frmRegisterMembers {
public:
  explicit TfrmRegister(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCloseQuery(vcl::TObject* sender, bool& canClose);
  void btnPrevClick(vcl::TObject* sender) override;
  void lbl_titleClick(vcl::TObject* sender);
  void lblDXYZClick(vcl::TObject* sender);
  void lblDxdlClick(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;

  bool CloseAllowed() const { return closable_; }
  void SetCloseAllowed(bool allowed);

  // The open one, or null.
  static TfrmRegister* Open();

private:
  friend bool ShowRegisterDialog(const std::string& params);
  friend class TRegisterContainer;
  // Leaves the current page for the page, unless it is already that one.
  void SwitchTo(const std::string& pageId);

  bool closable_ = true;
};

// Runs the container for the flow of the parameter text; true when it closed with OK. In the login flow
// with "ENABLE_KXYZ" on, the company service decides between the real-name and the password-check page;
// when it cannot, its error is shown as a warning and the dialog is not shown (false).
bool ShowRegisterDialog(const std::string& params);

}  // namespace ostrane
