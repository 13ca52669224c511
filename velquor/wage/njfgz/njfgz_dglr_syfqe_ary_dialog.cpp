#include "velquor/wage/njfgz/njfgz_dglr_syfqe_ary_dialog.h"

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "forms/frmNjfgzDglr_syfqe_ary_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/first_month/first_month_accessors.h"
#include "velquor/wage/first_month/first_month_person.h"
#include "velquor/wage/trimmed_paste.h"
#include "velquor/wage/wage_amount_keys.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_dialog_run.h"
#include "velquor/wage/wage_person_search.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

TfrmNjfgzDglr_syfqe_ary::TfrmNjfgzDglr_syfqe_ary(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgzDglr_syfqe_ary(*this);
}

const vcl::TComponentClass& TfrmNjfgzDglr_syfqe_ary::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgzDglr_syfqe_ary>(
      "TfrmNjfgzDglr_syfqe_ary", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgzDglr_syfqe_ary::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgzDglr_syfqe_ary::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  UseWageAmountKeys(*edtXjfgz);
  PasteReplacesTextIn(*this);
  wages_ = GetInjfgz_syfqe_aryIntf();
  wages_->NewPersonItems(results_);
  edtXm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, true); });
  edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, false); });
  edtXm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtXjfgz->OnEnter = [this](vcl::TObject* s) { edtXjfgzEnter(s); };
  edtXjfgz->OnExit = [this](vcl::TObject* s) { edtXjfgzExit(s); };
}

void TfrmNjfgzDglr_syfqe_ary::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  ResetInput();
}

// Empties the input; the picked person stays, so that "保存并继续" may save it again.
void TfrmNjfgzDglr_syfqe_ary::ResetInput() {
  edtXm->SetText("");
  edtZjhm->SetText("");
  edtYjfgz->SetText(rtl::Format("%.2f", {0.0}));
  edtXjfgz->SetText("");
  edtSxny->SetText("");
  btnSave->SetEnabled(static_cast<bool>(picked_));
  btnSaveContinue->SetEnabled(static_cast<bool>(picked_));
}

std::unique_ptr<controls::TStringListW> TfrmNjfgzDglr_syfqe_ary::SearchPersons(const std::string& typed,
                                                                              bool byName) {
  // The name is searched as typed once it holds more than blanks, the id number by its untrimmed length.
  if (!byName && rtl::Length(typed) <= 3) return std::make_unique<controls::TStringListW>();
  return SearchWagePersons(*wages_, results_, {typed, byName, /*anyStopped=*/false});
}

void TfrmNjfgzDglr_syfqe_ary::edtXmCompleteSelect(vcl::TObject*, void* aPointer) {
  auto* person = static_cast<host::Injfgz_ryItem*>(aPointer);
  if (person == nullptr) return;
  rtl::ComPtr<host::Injfgz_ryItem> kept(person);
  ResetInput();
  picked_ = kept;
  std::string name, idNumber, month;
  picked_->GetName(name);
  picked_->GetIdNumber(idNumber);
  edtXm->SetText(name);
  edtZjhm->SetText(idNumber);
  if (!AcceptFirstMonthPerson(picked_->GetOldWage())) {
    picked_.Reset();
    return;
  }
  picked_->GetMonthFrom(month);
  edtYjfgz->SetText(OldWageText(picked_->GetOldWage()));
  edtSxny->SetText(month);
  btnSave->SetEnabled(true);
  btnSaveContinue->SetEnabled(true);
}

void TfrmNjfgzDglr_syfqe_ary::edtXjfgzEnter(vcl::TObject*) { edtXjfgz->SetText(WageFieldEnteredText(edtXjfgz->Text())); }

void TfrmNjfgzDglr_syfqe_ary::edtXjfgzExit(vcl::TObject*) { edtXjfgz->SetText(WageFieldLeftText(edtXjfgz->Text())); }

bool TfrmNjfgzDglr_syfqe_ary::SaveRow() {
  if (!picked_) {
    common::Inform("信息填写不完整");
    return false;
  }
  double wage = kNoWage;
  const std::string typed = rtl::StringReplace(rtl::Trim(edtXjfgz->Text()), ",", "", rtl::ReplaceAll);
  if (!common::GetInjfgzIntf()->ParseWageAmount(typed, wage)) {
    common::Inform("请填写新缴费工资");
    return false;
  }
  rtl::ComPtr<host::Injfgz_ryItem> row;
  picked_->Clone(row);
  row->SetNewWage(wage);
  if (wages_->SaveSingleRow(row.Get())) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

void TfrmNjfgzDglr_syfqe_ary::btnSaveClick(vcl::TObject*) {
  if (SaveRow()) SetModalResult(vcl::mrOk);
}

void TfrmNjfgzDglr_syfqe_ary::btnSaveContinueClick(vcl::TObject*) {
  if (SaveRow()) ResetInput();
}

void TfrmNjfgzDglr_syfqe_ary::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowNjfgzDglr_syfqe_ary() { return RunWageDialog<TfrmNjfgzDglr_syfqe_ary>("ShowNjfgzDglr_syfqe_ary"); }

}  // namespace velquor
