/*
 * Runs the password reset as a modal form whose container holds three registered pages. Execute
 * registers the pages, picks the first one by the platform's application code and reports whether
 * the modal result was OK.
 */
#include "ostrane/login/reset_pwd_form.h"

#include "ostrane/login/check_dwbh_page.h"
#include "ostrane/login/check_nsrsbh_page.h"
#include "ostrane/login/input_pwd_page.h"
#include "ostrane/core/open_container.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/strings.h"

namespace ostrane {

namespace {

// Execute hands this slot to TOpenContainer, and Open returns whatever it holds.
TfrmResetPwd* openReset = nullptr;

}  // namespace

TfrmResetPwd::TfrmResetPwd(vcl::TComponent* owner) : TFlowContainerForm(owner) {}

const vcl::TComponentClass& TfrmResetPwd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmResetPwd>("TfrmResetPwd", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

TfrmResetPwd* TfrmResetPwd::Open() { return openReset; }

bool TfrmResetPwd::Execute(const std::string& params) {
  TOpenContainer<TfrmResetPwd> form(openReset);
  form->SetContainer(std::make_unique<TFlowContainer>(form->Controls(), params));
  TFlowContainer& container = form->Container();
  container.RegisterPage(kCheckDwbhPage, &TfrmCheckDwbh::StaticClass());
  container.RegisterPage(kCheckNsrsbhPage, &TfrmCheckNsrsbh::StaticClass());
  container.RegisterPage(kInputPwdPage, &TfrmInputPwd::StaticClass());
  std::string appCode;
  GetIPlatformManager()->GetAppCode(appCode);
  // The comparison ignores case, so "m7" also starts at kCheckDwbhPage. Any other code, an empty
  // one included, starts at kCheckNsrsbhPage.
  container.ShowPage(rtl::SameText(appCode, "M7") ? kCheckDwbhPage : kCheckNsrsbhPage);
  // Pages still embedded go with the form's controls.
  return form->ShowModal() == vcl::mrOk;
}

}  // namespace ostrane
