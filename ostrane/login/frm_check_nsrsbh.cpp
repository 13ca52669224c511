/*
 * Asks for a taxpayer id and lets the password reset go on when a stored company has it. The
 * constructor ties the field and the event handlers to their layout names; Enter then reaches Next
 * through DoNext. Next loads the companies for each attempt and either moves to the password page
 * or reports why it did not.
 */
#include "ostrane/login/frm_check_nsrsbh.h"

#include "controls/placeholder_util.h"
#include "ostrane/company/typed_nsrsbh.h"
#include "ostrane/login/prompt_edit.h"
#include "ostrane/login/frm_reset_pwd.h"
#include "common/stored_companies.h"
#include "rtl/strings.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/messages.h"

namespace ostrane {

namespace {


}  // namespace

TfrmCheckNsrsbh::TfrmCheckNsrsbh(vcl::TComponent* owner) : TFlowPage(owner) {
  // These names are plain strings, so renaming a member or handler does not update them and the
  // compiler will not notice a mismatch.
  BindMember("edtNsrsbh", edtNsrsbh);
  RegisterHandler("FormShow", &TfrmCheckNsrsbh::FormShow);
  RegisterHandler("edtNsrsbhEnter", &TfrmCheckNsrsbh::edtNsrsbhEnter);
  RegisterHandler("edtNsrsbhExit", &TfrmCheckNsrsbh::edtNsrsbhExit);
  RegisterHandler("edtNsrsbhKeyDown", &TfrmCheckNsrsbh::edtNsrsbhKeyDown);
}

const vcl::TComponentClass& TfrmCheckNsrsbh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCheckNsrsbh>("TfrmCheckNsrsbh", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmCheckNsrsbh::FormShow(vcl::TObject*) {
  if (edtNsrsbh->CanFocus()) edtNsrsbh->SetFocus();
}

void TfrmCheckNsrsbh::edtNsrsbhEnter(vcl::TObject*) { EnterPromptEdit(*edtNsrsbh, kNsrsbhPrompt); }

void TfrmCheckNsrsbh::edtNsrsbhExit(vcl::TObject*) { LeavePromptEdit(*edtNsrsbh, kNsrsbhPrompt); }

void TfrmCheckNsrsbh::edtNsrsbhKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_RETURN) DoNext();
}

void TfrmCheckNsrsbh::Next() {
  // Read with the same prompt that the enter and exit handlers use, so the prompt text is not
  // taken for a typed id.
  const std::string nsrsbh = PromptEditText(*edtNsrsbh, kNsrsbhPrompt);
  if (nsrsbh.empty()) {
    Inform("请输入纳税人识别号。");
    return;
  }
  common::TKjywrEntityList companies;
  std::string error;
  const bool listed = common::StoredCompanies(companies, error);
  for (const common::TKjywrEntity& company : companies) {
    // The first match ends the search; letter case makes no difference.
    if (rtl::SameText(company.KJYWRBM, nsrsbh)) {
      MoveTo(kInputPwdPage);
      return;
    }
  }
  // A failed load with an error text shows that text. A successful load, or a failure without a
  // text, gives the general message about the id.
  Inform(listed || error.empty() ? "纳税人识别号无法通过校验，请确认纳税人识别号。" : error);
  if (edtNsrsbh->CanFocus()) edtNsrsbh->SetFocus();
}

}  // namespace ostrane
