/*
 * Collects one person's new wage and effective months and hands them to the wage service. A search
 * fills results_, completing a suggestion sets picked_, and the two month fields accept a picked
 * date only after a check for that person. Saving validates the wage and both months, then passes
 * a copy of the person to the service. FormCreate has to run before the other handlers, because it
 * obtains the service and builds the month fields they use.
 */
#include "velquor/wage/njfgz/njfgz_dglr_rc_ary_dialog.h"

#include <exception>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "forms/frmNjfgzDglr_rc_ary_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/month_text.h"
#include "velquor/wage/trimmed_paste.h"
#include "velquor/wage/typed_wage_text.h"
#include "velquor/wage/wage_amount_keys.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_entry_boxes.h"
#include "velquor/wage/wage_month_check.h"
#include "velquor/wage/wage_month_field.h"
#include "velquor/wage/wage_view_texts.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/wage/wage_person_search.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

namespace {

constexpr char kBackPayNotice[] = "调增缴费工资时，若生效年月早于当前月份将产生补缴信息，请确认！";

}  // namespace

TfrmNjfgzDglr_rc_ary::TfrmNjfgzDglr_rc_ary(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgzDglr_rc_ary(*this);
}

// Defined here because the header only forward-declares WageMonthField, and the unique_ptr members
// need the complete type to delete it.
TfrmNjfgzDglr_rc_ary::~TfrmNjfgzDglr_rc_ary() = default;

const vcl::TComponentClass& TfrmNjfgzDglr_rc_ary::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgzDglr_rc_ary>(
      "TfrmNjfgzDglr_rc_ary", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgzDglr_rc_ary::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgzDglr_rc_ary::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  UseWageAmountKeys(*edtXjfgz);
  PasteReplacesTextIn(*this);
  wages_ = common::GetInjfgz_rc_aryIntf();
  // One result list is made here and handed to each later search.
  wages_->NewPersonItems(results_);
  edtXm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, true); });
  edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, false); });
  edtXm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  monthFrom_ = std::make_unique<WageMonthField>(*dtSxny, false);
  monthTo_ = std::make_unique<WageMonthField>(*dtSxnyz, true);
  dtSxny->OnSelectDate = [this](vcl::TObject* s, double date, bool& can) { dtSxnySelectDate(s, date, can); };
  dtSxnyz->OnSelectDate = [this](vcl::TObject* s, double date, bool& can) { dtSxnyzSelectDate(s, date, can); };
  dtSxny->OnCalendarFormHide = [this](vcl::TObject* s) { dtSxnyCalendarFormHide(s); };
  dtSxnyz->OnCalendarFormHide = [this](vcl::TObject* s) { dtSxnyzCalendarFormHide(s); };
  edtXjfgz->OnEnter = [this](vcl::TObject* s) { edtXjfgzEnter(s); };
  edtXjfgz->OnExit = [this](vcl::TObject* s) { edtXjfgzExit(s); };
}

void TfrmNjfgzDglr_rc_ary::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  for (controls::TjwQuillonDateEdit* edit : {dtSxny, dtSxnyz}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  ResetInput();
}

// Empties the input; the picked person stays, so that "保存并继续" may save it again.
void TfrmNjfgzDglr_rc_ary::ResetInput() {
  ClearWageEntry(WageEntryBoxesOf(*this), static_cast<bool>(picked_));
  // The first month starts at the current one; the last starts blank, which ValidateInput accepts
  // as no last month.
  monthFrom_->Reset(ThisMonthText());
  monthTo_->Reset("");
}

std::unique_ptr<controls::TStringListW> TfrmNjfgzDglr_rc_ary::SearchPersons(const std::string& typed, bool byName) {
  return SearchWagePersons(*wages_, results_, {typed, byName, /*anyStopped=*/true});
}

void TfrmNjfgzDglr_rc_ary::edtXmCompleteSelect(vcl::TObject*, void* aPointer) {
  auto* person = static_cast<host::Injfgz_ryItem*>(aPointer);
  if (person == nullptr) return;
  // Holds a reference while the form is reset. The reset comes before the new person is set, so
  // the previous wage and months are gone when the new name appears.
  rtl::ComPtr<host::Injfgz_ryItem> kept(person);
  ResetInput();
  picked_ = kept;
  ShowWageEntryPerson(WageEntryBoxesOf(*this), *picked_);
}

void TfrmNjfgzDglr_rc_ary::edtXjfgzEnter(vcl::TObject*) {
  edtXjfgz->SetText(WageFieldEnteredText(edtXjfgz->Text()));
}

void TfrmNjfgzDglr_rc_ary::edtXjfgzExit(vcl::TObject*) {
  edtXjfgz->SetText(WageFieldLeftText(edtXjfgz->Text()));
}

void TfrmNjfgzDglr_rc_ary::dtSxnySelectDate(vcl::TObject*, double date, bool& canSelect) {
  canSelect = MonthPicked(*monthFrom_, date, true);
}

void TfrmNjfgzDglr_rc_ary::dtSxnyzSelectDate(vcl::TObject*, double date, bool& canSelect) {
  canSelect = MonthPicked(*monthTo_, date, false);
}

bool TfrmNjfgzDglr_rc_ary::MonthPicked(WageMonthField& field, double date, bool firstMonth) {
  // Without a person there is no id to check the month against, so the date is refused silently.
  if (!picked_) return false;
  const std::string month = rtl::FormatDateTime(kMonthTextFormat, date);
  std::string personId;
  picked_->GetPersonId(personId);
  if (!CheckWageMonth(*wages_, {month, personId, firstMonth, /*testDuplicates=*/false})) {
    field.Restore();
    return false;
  }
  field.Accept(month);
  // The months are compared as text, which relies on a year-first, fixed-width format. The notice
  // only informs; the month has already been accepted.
  if (month < ThisMonthText()) common::Inform(kBackPayNotice);
  return true;
}

void TfrmNjfgzDglr_rc_ary::dtSxnyCalendarFormHide(vcl::TObject*) { monthFrom_->CalendarClosed(); }

void TfrmNjfgzDglr_rc_ary::dtSxnyzCalendarFormHide(vcl::TObject*) { monthTo_->CalendarClosed(); }

bool TfrmNjfgzDglr_rc_ary::ValidateInput(double& wage) {
  if (!picked_) {
    common::Inform(kIncompleteEntryText);
    return false;
  }
  if (!wages_->ParseWageAmount(TypedWageText(edtXjfgz->Text()), wage)) {
    common::Inform("请填写新缴费工资");
    return false;
  }
  const std::string from = monthFrom_->Text();
  const std::string to = monthTo_->Text();
  std::string personId;
  picked_->GetPersonId(personId);
  // Returns true when the month is refused and the user has been told. The general validity test
  // comes first, so the check for the person runs only on a month that passed it.
  auto monthRefused = [&](const std::string& month, const char* invalidText) {
    if (!wages_->IsValidEffectiveMonth(month)) {
      common::Inform(invalidText);
      return true;
    }
    if (wages_->CheckPersonEffectiveMonth(month, personId, "0")) return false;
    common::Inform(WageServiceError(*wages_));
    return true;
  };
  if (monthRefused(from, "请选择生效年月起")) return false;
  if (!to.empty()) {
    if (monthRefused(to, "请选择生效年月止")) return false;
    // Equal months pass, so a period may cover a single month.
    if (to < from) {
      common::Inform("生效年月止须大于等于生效年月起");
      return false;
    }
  }
  // The service validates the item itself, so the months must be on it before the call; they stay
  // there even when it is refused.
  picked_->SetMonthFrom(from);
  picked_->SetMonthTo(to);
  if (wages_->ValidateNewHireRow(picked_.Get())) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

bool TfrmNjfgzDglr_rc_ary::SaveRow() {
  double wage = kNoWage;
  if (!ValidateInput(wage)) return false;
  rtl::ComPtr<host::Injfgz_ryItem> row;
  // The wage goes onto a clone, so picked_ does not receive it and can serve for another save.
  picked_->Clone(row);
  row->SetNewWage(wage);
  row->SetMonthFrom(monthFrom_->Text());
  row->SetMonthTo(monthTo_->Text());
  if (wages_->SaveSingleRow(row.Get())) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

void TfrmNjfgzDglr_rc_ary::btnSaveClick(vcl::TObject*) {
  // A refused save leaves the dialog open with its input, as the modal result is set only on
  // success.
  if (SaveRow()) SetModalResult(vcl::mrOk);
}

void TfrmNjfgzDglr_rc_ary::btnSaveContinueClick(vcl::TObject*) {
  if (SaveRow()) ResetInput();
}

void TfrmNjfgzDglr_rc_ary::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowNjfgzDglr_rc_ary() {
  // Declared outside the try block so that the handler can free a dialog that failed after its
  // creation; it is still null when creation itself threw. A failure returns false, as a cancel
  // does.
  TfrmNjfgzDglr_rc_ary* dialog = nullptr;
  try {
    dialog = vcl::Create<TfrmNjfgzDglr_rc_ary>(nullptr);
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowNjfgzDglr_rc_ary]") + e.what());
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
