/*
 * Runs the login as a modal dialog and reports whether it ended with OK. Execute creates the form,
 * opens a container over its client panel, registers the linked pages and shows the first one.
 * From then on the pages drive the container, and its Finish or the close button sets the modal
 * result.
 */
#include "ostrane/login/login_dialog.h"

#include "common/intf/data_vo_intf.h"
#include "common/network_settings.h"
#include "controls/brel_panel.h"
#include "controls/png_image_button.h"
#include "forms/frmLogin_bind.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/login/login_flow_container.h"
#include "ostrane/core/login_page_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/container_banner.h"
#include "vcl/controls/image.h"

namespace ostrane {

TfrmLogin::TfrmLogin(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner) {
  forms::BindfrmLogin(*this);
}

// Defined here because the unique_ptr needs the complete TLoginFlowContainer to delete it, and the
// header only declares that class.
TfrmLogin::~TfrmLogin() = default;

const vcl::TComponentClass& TfrmLogin::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmLogin>("TfrmLogin", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmLogin::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmLogin::OpenContainer(const std::string& params) {
  // Must run before Container, which dereferences container_ without a check.
  container_ = std::make_unique<TLoginFlowContainer>(*this, *pnl_client, params);
}

void TfrmLogin::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormShow(sender);
  LoadTopLogo(imgTitle);
}

void TfrmLogin::lbl_NetConfigClick(vcl::TObject*) { common::OpenNetworkSettings(); }

// Ends the run with cancel, so Execute returns false.
void TfrmLogin::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool TfrmLogin::Execute(const std::string& params) {
  std::unique_ptr<TfrmLogin, vcl::Freer> form(vcl::Create<TfrmLogin>(nullptr));
  form->OpenContainer(params);
  TLoginFlowContainer& container = form->Container();
  // Registration comes before ShowPage, which ignores an id it cannot find.
  for (const auto& [pageId, pageClass] : Links().loginPages) container.RegisterPage(pageId, pageClass);
  // Parameters without a login type count as "0" and so lead to the password page.
  const std::string loginType = container.GetDataVO()->GetString(kLoginTypeKey, "0");
  if (loginType == "0") {
    container.ShowPage(kPwdLoginPage);
  } else if (loginType == "1" || loginType == "2") {
    container.ShowPage(kRealnameLoginPage);
  }
  return form->ShowModal() == vcl::mrOk;
}

}  // namespace ostrane
