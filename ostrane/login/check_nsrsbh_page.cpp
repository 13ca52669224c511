/*
 * Checks a typed taxpayer id against the stored companies and, on a match, moves on to the page
 * for the new password. The Enter key goes through DoNext; Next reads the companies again at each
 * attempt, so no list is kept between tries. On a failed check the page stays open, with the focus
 * back in the field.
 */
#include "ostrane/login/check_nsrsbh_page.h"

#include "common/user_messages.h"
#include "controls/placeholder_util.h"
#include "forms/frmCheckNsrsbh_bind.h"
#include "ostrane/core/typed_nsrsbh.h"
#include "ostrane/core/prompt_edit.h"
#include "ostrane/login/reset_pwd_form.h"
#include "common/stored_companies.h"
#include "rtl/strings.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/messages.h"

namespace ostrane {

TfrmCheckNsrsbh::TfrmCheckNsrsbh(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmCheckNsrsbh(*this);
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
  const std::string nsrsbh = PromptEditText(*edtNsrsbh, kNsrsbhPrompt);
  if (nsrsbh.empty()) {
    common::Inform("请输入纳税人识别号。");
    return;
  }
  common::TKjywrEntityList companies;
  std::string error;
  const bool listed = common::StoredCompanies(companies, error);
  for (const common::TKjywrEntity& company : companies) {
    // SameText ignores case, so an id typed with small letters still matches. The list is searched
    // even when the load reported failure.
    if (rtl::SameText(company.KJYWRBM, nsrsbh)) {
      MoveTo(kInputPwdPage);
      return;
    }
  }
  // The condition groups as (listed || error.empty()). The load's own error is shown only when the
  // load failed and gave a text; otherwise the id itself is reported as not matching.
  common::Inform(listed || error.empty() ? "纳税人识别号无法通过校验，请确认纳税人识别号。" : error);
  if (edtNsrsbh->CanFocus()) edtNsrsbh->SetFocus();
}

}  // namespace ostrane
