/*
 * Takes a stored company and a unit number, has the service check the pair, and then moves on to
 * the page for the new password. Prepare loads companies_ and the combo box together; Selected
 * maps the chosen row back to a company for both the label and Next. Row 0 of the combo box is a
 * hint, so row n stands for companies_[n - 1], and the two lists must change together.
 */
#include "ostrane/login/check_dwbh_page.h"

#include "common/user_messages.h"
#include "controls/nuv_combo_box.h"
#include "controls/placeholder_util.h"
#include "forms/frmCheckDwbh_bind.h"
#include "ostrane/core/prompt_edit.h"
#include "controls/clear_clipboard.h"
#include "ostrane/login/reset_pwd_form.h"
#include "common/stored_companies.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/messages.h"

namespace ostrane {

namespace {

constexpr char kDwbhPrompt[] = "请输入单位编号";

}  // namespace

TfrmCheckDwbh::TfrmCheckDwbh(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmCheckDwbh(*this);
}

const vcl::TComponentClass& TfrmCheckDwbh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCheckDwbh>("TfrmCheckDwbh", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmCheckDwbh::Prepare() {
  controls::GuardAgainstPaste(*edtDwbh);
  std::string error;
  common::StoredCompanies(companies_, error);
  cbbSelectCompany->Items().Clear();
  for (const common::TKjywrEntity& company : companies_) cbbSelectCompany->Items().Add(company.KJYWRMC);
  // Put in after the companies, which pushes each of them down one row; Selected undoes this
  // shift.
  cbbSelectCompany->Items().Insert(0, "请选择");
  // With a single company the rows are the hint and that company, so row 1 is chosen for the user.
  // The handler is called directly so that the label is filled without relying on SetItemIndex to
  // raise the change event.
  if (companies_.size() == 1) {
    cbbSelectCompany->SetItemIndex(1);
    cbbSelectCompanyChange(cbbSelectCompany);
  }
  info_.Caption = "找回登录密码";
}

const common::TKjywrEntity* TfrmCheckDwbh::Selected() const {
  const int index = cbbSelectCompany->ItemIndex();
  // An index of -1 (no row) or 0 (the hint) gives null. With two companies, 1 and 2 are valid and
  // 3 is refused. The pointer returned leads into companies_ and holds only until that list
  // changes.
  if (index < 1 || index > static_cast<int>(companies_.size())) return nullptr;
  return &companies_[index - 1];
}

void TfrmCheckDwbh::cbbSelectCompanyChange(vcl::TObject*) {
  const common::TKjywrEntity* company = Selected();
  lblNsrsbh->SetCaption(company != nullptr ? company->KJYWRBM : "");
}

void TfrmCheckDwbh::FormShow(vcl::TObject*) {
  if (cbbSelectCompany->CanFocus()) cbbSelectCompany->SetFocus();
}

void TfrmCheckDwbh::edtDwbhEnter(vcl::TObject*) { EnterPromptEdit(*edtDwbh, kDwbhPrompt); }

void TfrmCheckDwbh::edtDwbhExit(vcl::TObject*) { LeavePromptEdit(*edtDwbh, kDwbhPrompt); }

void TfrmCheckDwbh::edtDwbhKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_RETURN) DoNext();
}

void TfrmCheckDwbh::Next() {
  const common::TKjywrEntity* company = Selected();
  if (company == nullptr) {
    common::Inform("请选择企业。");
    if (cbbSelectCompany->CanFocus()) cbbSelectCompany->SetFocus();
    return;
  }
  // The prompt counts as an empty field.
  const std::string dwbh = PromptEditText(*edtDwbh, kDwbhPrompt);
  std::string error;
  if (dwbh.empty()) error = "请输入单位编号。";
  // An empty number has already set the error, so the service is not asked, and the one message
  // below serves both cases.
  if (error.empty() && GetIKjywrService()->checkDwbh(company->DJXH, dwbh, error)) {
    MoveTo(kInputPwdPage);
    return;
  }
  common::Inform(error);
  if (edtDwbh->CanFocus()) edtDwbh->SetFocus();
}

}  // namespace ostrane
