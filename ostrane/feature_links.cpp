// Ostrane's root binds each feature into the links of its base (ostrane/core/feature_links.h) when the
// plug-in loads: the features themselves include none of one another.

#include "ostrane/core/feature_links.h"

#include "ostrane/association/contribution/cjdwcbjfxxgl_page.h"
#include "ostrane/association/contribution/yrdwcbjfxxgl_page.h"
#include "ostrane/association/gldj_tjshcl_dialog.h"
#include "ostrane/association/view_gldj_result_dialog.h"
#include "ostrane/appsetup/zxzx_web.h"
#include "ostrane/bootstrap/aqts_form.h"
#include "ostrane/company/add_company_page.h"
#include "ostrane/company/company_account_queries.h"
#include "ostrane/company/company_login_action.h"
#include "ostrane/company/confirm/glgxqr_page.h"
#include "ostrane/company/confirm/qrdw_page.h"
#include "ostrane/company/register_company_action.h"
#include "ostrane/core/association_links.h"
#include "ostrane/core/register_pages.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/identity/auth_util.h"
#include "ostrane/identity/bind_page.h"
#include "ostrane/identity/captcha_page.h"
#include "ostrane/identity/check_captcha_page.h"
#include "ostrane/identity/check_pwd_page.h"
#include "ostrane/identity/modify_pwd_page.h"
#include "ostrane/identity/qrcode_login_form.h"
#include "ostrane/identity/qrcode_login_sh_page.h"
#include "ostrane/identity/realname_login_page.h"
#include "ostrane/identity/set_pwd_page.h"
#include "ostrane/login/login_action.h"
#include "ostrane/login/pwd_login_form.h"
#include "ostrane/staff/bsry_xxcj_page.h"

namespace ostrane {

namespace {

// Lets code that knows only IAssociationLinks reach the association dialogs and the company
// registration. It holds no data, so the one registrationLinks object serves all callers.
class RegistrationLinks : public IAssociationLinks {
public:
  bool ShowAssociationResults(const std::string& djxh) override {
    ViewAssociationResults(djxh);
    // True says that the view was run; it carries no result of it.
    return true;
  }
  bool ShowAssociationRegistration(const common::TKjywrEntity& registration, int mode) override {
    // The interface passes mode as a plain int and the cast does not check it, so callers must
    // hand over the number of a TGldjMode value.
    return ShowAssociationRegistrationForCompany(registration, static_cast<TGldjMode>(mode));
  }
  // Runs on a temporary action, apart from the shared registerCompanyAction, so the two share no
  // member state.
  bool RegisterAndEnter(const std::string& params) override { return TRegisterCompanyAction().Execute(params); }
};

// FeatureLinks receives the plain addresses of these objects, which therefore live at namespace
// scope. They must stay above ostrane_features_linked: objects of one source file are initialised
// in the order of their definition, so they are built before their addresses are handed out.
TLoginAction loginAction;
TCompanyLoginAction companyLoginAction;
TRegisterCompanyAction registerCompanyAction;
TCompanyAccountQueries companyAccountQueries;
RegistrationLinks registrationLinks;

void LinkStartupSteps(FeatureLinks& links) {
  links.loginAction = &loginAction;
  links.companyLoginAction = &companyLoginAction;
  links.registerCompanyAction = &registerCompanyAction;
  links.companyAccountQueries = &companyAccountQueries;
}

// Ties page names to form classes in three tables. A page moves on by name, so a name it asks for
// must be found in the tables its container uses.
void LinkPages(FeatureLinks& links) {
  // TfrmBind returns to kRealnameLoginPage, so a table that lists the bind page needs the
  // real-name page too; both this one and firstRegisterPages have the pair.
  links.loginPages = {
      {kPwdLoginPage, &TfrmPwdLogin::StaticClass()},
      {kRealnameLoginPage, &TfrmRealnameLogin::StaticClass()},
      {kQRCodeLoginPage, &TfrmQRCodeLogin::StaticClass()},
      {kQRCodeLoginShPage, &TfrmQRCodeLogin_SH::StaticClass()},
      {kBindLoginPage, &TfrmBind::StaticClass()},
  };
  links.firstRegisterPages = {
      {kAddCompanyPage, &TfrmAddCompany::StaticClass()},
      {kCheckPwdPage, &TfrmCheckPwd::StaticClass()},
      {kModifyPwdPage, &TfrmModifyPwd::StaticClass()},
      {kGlqrPage, &TfrmGlgxqr::StaticClass()},
      {kRealnameLoginPage, &TfrmRealnameLogin::StaticClass()},
      {kQRCodeLoginShPage, &TfrmQRCodeLogin_SH::StaticClass()},
      {kBindLoginPage, &TfrmBind::StaticClass()},
      {kCheckCaptchaPage, &TfrmCheckCaptcha::StaticClass()},
  };
  // TAuthUtil::ChoosePage can ask for kCaptchaPage, which stands here, or for kCheckPwdPage and
  // kRealnameLoginPage, which stand in firstRegisterPages. Moving one of them affects that choice.
  links.laterRegisterPages = {
      {kStaffCollectionPage, &TfrmBsryXxcj::StaticClass()},
      {kCaptchaPage, &TfrmCaptcha::StaticClass()},
      {kSetPwdPage, &TfrmSetPwd::StaticClass()},
      {kQrdwPage, &TfrmQrdw::StaticClass()},
      {kYrdwcbjfxxglPage, &TfrmYrdwcbjfxxgl::StaticClass()},
      {kCjdwcbjfxxglPage, &TfrmCjdwcbjfxxgl::StaticClass()},
  };
}

// Hands over addresses, functions and class records; no page or form is opened here. The
// assignments do not depend on one another, so their order is free.
void LinkFeatures(FeatureLinks& links) {
  LinkStartupSteps(links);
  links.associationLinks = &registrationLinks;
  links.chooseIdentityPage = TAuthUtil::ChoosePage;
  links.openConsultation = zxzx::OpenOnlineConsultation;
  links.closeConsultation = zxzx::CloseZxzxWeb;
  LinkPages(links);
  links.formClasses = {&TfrmAqts::StaticClass()};
}

}  // namespace

}  // namespace ostrane

// Reached by no call: the plug-in's code names it for the linker (ostrane/CMakeLists.txt), so that every
// program linking that code binds the features as the plug-in does.
extern "C" {
// The comma expression calls LinkFeatures for its effect and then yields true. As the initialiser
// needs a call at run time, it runs with the static initialisation of the plug-in. The C linkage
// keeps the name plain, so the linker option can spell it as it stands here.
bool ostrane_features_linked = (ostrane::LinkFeatures(ostrane::Links()), true);
}
