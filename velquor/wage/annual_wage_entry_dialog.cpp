/*
 * Takes one person and a new wage and stages the pair through the kind's service. The searches use
 * wages_ and results_, a completed selection puts its person in picked_, and saving validates the
 * typed wage and hands the service a copy of that person carrying it. FormCreate has to run before
 * any of this, since it fetches the service and the result list. The pick outlives a successful
 * save, so the dialog can stay open and save again.
 */
#include "velquor/wage/annual_wage_entry_dialog.h"

#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "forms/AnnualWageEntryDialog_bind.h"
#include "rtl/strings.h"
#include "velquor/wage/trimmed_paste.h"
#include "velquor/wage/typed_wage_text.h"
#include "velquor/wage/wage_amount_keys.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_entry_boxes.h"
#include "velquor/wage/wage_person_search.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

TAnnualWageEntryDialog::TAnnualWageEntryDialog(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindAnnualWageEntryDialog(*this);
}

void TAnnualWageEntryDialog::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  UseWageAmountKeys(*edtXjfgz);
  PasteReplacesTextIn(*this);
  // Asked here and not in the constructor: WageService is pure virtual, and a derived class's
  // version cannot be reached while the base is still being constructed.
  wages_ = WageService();
  wages_->NewPersonItems(results_);
  edtXm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, true); });
  edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, false); });
  // Both search boxes share one handler, since either one delivers a person of the same type.
  edtXm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtXjfgz->OnEnter = [this](vcl::TObject* s) { edtXjfgzEnter(s); };
  edtXjfgz->OnExit = [this](vcl::TObject* s) { edtXjfgzExit(s); };
}

void TAnnualWageEntryDialog::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  ResetInput();
}

// Empties the input; the picked person stays, so that "保存并继续" may stage it again.
void TAnnualWageEntryDialog::ResetInput() {
  ClearWageEntry(WageEntryBoxesOf(*this), static_cast<bool>(picked_));
  ResetOwnInput();
}

std::unique_ptr<controls::TStringListW> TAnnualWageEntryDialog::SearchPersons(const std::string& typed, bool byName) {
  if (!Searches(typed, byName)) return std::make_unique<controls::TStringListW>();
  // The stopped filter stays unset: the service decides which insured persons it offers.
  WagePersonQuery query{typed, byName, /*anyStopped=*/false};
  query.typedFilters = true;
  return SearchWagePersons(*wages_, results_, query);
}

bool TAnnualWageEntryDialog::Searches(const std::string&, bool) { return true; }

void TAnnualWageEntryDialog::edtXmCompleteSelect(vcl::TObject*, void* aPointer) {
  auto* person = static_cast<host::Injfgz_ryItem*>(aPointer);
  if (person == nullptr) return;
  // Holding a reference first keeps the person alive even if clearing the boxes lets go of the
  // suggestion that carried it. picked_ changes only after the reset, so ResetInput still sees the
  // previous pick.
  rtl::ComPtr<host::Injfgz_ryItem> kept(person);
  ResetInput();
  picked_ = kept;
  // A refused person is dropped again, so a later save stops at the first check of ValidateInput.
  if (!TakePerson(*picked_)) picked_.Reset();
}

bool TAnnualWageEntryDialog::TakePerson(host::Injfgz_ryItem& person) {
  ShowWageEntryPerson(WageEntryBoxesOf(*this), person);
  return true;
}

void TAnnualWageEntryDialog::edtXjfgzEnter(vcl::TObject*) { edtXjfgz->SetText(WageFieldEnteredText(edtXjfgz->Text())); }

void TAnnualWageEntryDialog::edtXjfgzExit(vcl::TObject*) { edtXjfgz->SetText(WageFieldLeftText(edtXjfgz->Text())); }

// Checks run from cheap to specific: a person is picked, the text parses, the service accepts the
// wage for that person. Each failure shows its own message, so SaveRow returns false without
// adding one.
bool TAnnualWageEntryDialog::ValidateInput(double& wage) {
  if (!picked_) {
    common::Inform("信息填写不完整");
    return false;
  }
  if (!ParseNewWage(TypedWageText(edtXjfgz->Text()), wage)) {
    common::Inform("请填写新缴费工资");
    return false;
  }
  return CheckNewWage(*picked_, wage);
}

bool TAnnualWageEntryDialog::ParseNewWage(const std::string& typed, double& wage) {
  return wages_->ParseWageAmount(typed, wage);
}

bool TAnnualWageEntryDialog::CheckNewWage(host::Injfgz_ryItem& person, double wage) {
  // The service is handed only the row, so the wage has to be on the person before the check. A
  // refused wage stays there until the next attempt overwrites it.
  person.SetNewWage(wage);
  if (wages_->ValidateRowWage(&person)) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

bool TAnnualWageEntryDialog::SaveRow() {
  double wage = kNoWage;
  if (!ValidateInput(wage)) return false;
  // The service gets a clone, not picked_ itself: the dialog keeps using the pick after "保存并继续",
  // and the next check writes another wage on it, which must not change the row already staged.
  rtl::ComPtr<host::Injfgz_ryItem> row;
  picked_->Clone(row);
  row->SetNewWage(wage);
  if (wages_->SaveSingleRow(row.Get())) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

void TAnnualWageEntryDialog::btnSaveClick(vcl::TObject*) {
  // A failed save leaves the dialog open with the typed input in place, so the user can correct
  // it.
  if (SaveRow()) SetModalResult(vcl::mrOk);
}

void TAnnualWageEntryDialog::btnSaveContinueClick(vcl::TObject*) {
  if (SaveRow()) ResetInput();
}

void TAnnualWageEntryDialog::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// Owns the dialog from create on and frees it on the normal path and in the handler. The pointer
// is still null when create itself throws, hence the test before Free. An exception gives false,
// just as cancelling does.
bool ShowAnnualWageEntryDialog(const std::function<TAnnualWageEntryDialog*()>& create, const char* routine) {
  TAnnualWageEntryDialog* dialog = nullptr;
  try {
    dialog = create();
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    common::LogError("[" + std::string(routine) + "]" + e.what());
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
