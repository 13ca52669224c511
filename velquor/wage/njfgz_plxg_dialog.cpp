/*
 * Asks for one wage change to apply to many rows, either a percentage or a fixed amount, with an
 * optional range of effective months. ShowNjfgz_plxg drives it: Prepare hands over the wage
 * service and the month switch, FormShow resets the fields, Validate guards the OK button, and
 * FillParams copies the fields into the batch parameters once the dialog ended with mrOk. The two
 * WageMonthField objects hold the accepted months, and the date edits report picks and calendar
 * closing to them. The month switch is read again in Validate and FillParams, so hidden month
 * fields are neither checked nor sent.
 */
#include "velquor/wage/njfgz_plxg_dialog.h"

#include <exception>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgz_plxg_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/month_text.h"
#include "velquor/wage/trimmed_paste.h"
#include "velquor/wage/typed_wage_text.h"
#include "velquor/wage/wage_amount_keys.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_month_check.h"
#include "velquor/wage/wage_month_field.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// Index of the ratio entry in cbbUpdateType; it has to match the order in which FormCreate adds
// the items.
constexpr int kByRatio = 0;
constexpr int kHeightWithoutMonths = 200;

}  // namespace

TfrmNjfgz_plxg::TfrmNjfgz_plxg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgz_plxg(*this);
}

TfrmNjfgz_plxg::~TfrmNjfgz_plxg() = default;

const vcl::TComponentClass& TfrmNjfgz_plxg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNjfgz_plxg>("TfrmNjfgz_plxg", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgz_plxg::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgz_plxg::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  monthFrom_ = std::make_unique<WageMonthField>(*dtSxny, false);
  monthTo_ = std::make_unique<WageMonthField>(*dtSxnyz, true);
  cbbUpdateType->Items().Clear();
  // The order is part of the data: FillParams sends the item index as the change kind, 0 for ratio
  // and 1 for fixed amount.
  cbbUpdateType->Items().Add("按比率");
  cbbUpdateType->Items().Add("按固定金额");
  dtSxny->OnSelectDate = [this](vcl::TObject* s, double date, bool& can) { dtSxnySelectDate(s, date, can); };
  dtSxnyz->OnSelectDate = [this](vcl::TObject* s, double date, bool& can) { dtSxnyzSelectDate(s, date, can); };
  // The calendar's closing is passed on to the month field, which keeps its own state beside the
  // edit.
  dtSxny->OnCalendarFormHide = [this](vcl::TObject*) { monthFrom_->CalendarClosed(); };
  dtSxnyz->OnCalendarFormHide = [this](vcl::TObject*) { monthTo_->CalendarClosed(); };
  edtJfgz->OnEnter = [this](vcl::TObject* s) { edtJfgzEnter(s); };
  edtJfgz->OnExit = [this](vcl::TObject* s) { edtJfgzExit(s); };
  UseWageAmountKeys(*edtJfgz);
  // Wraps the key filter, so that Ctrl+V reaches the paste before the filter drops it.
  PasteReplacesTextIn(*this);
}

void TfrmNjfgz_plxg::Prepare(host::InjfgzIntf* wages, bool showMonths) {
  // ParseAmount and Validate call through this pointer, so Prepare has to run before the dialog is
  // shown.
  wages_ = wages;
  showMonths_ = showMonths;
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{lblSxny, lblSxnyz, dtSxny, dtSxnyz}) {
    control->SetVisible(showMonths);
  }
  if (!showMonths) SetClientHeight(kHeightWithoutMonths);
}

void TfrmNjfgz_plxg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  cbbUpdateType->SetItemIndex(kByRatio);
  // The range starts at the current month with an open end; Validate accepts an empty end month.
  monthFrom_->Reset(ThisMonthText());
  monthTo_->Reset("");
  for (controls::TjwQuillonDateEdit* edit : {dtSxny, dtSxnyz}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  // Called directly so that the unit sign, input style and starting value agree with the index set
  // above.
  cbbUpdateTypeChange(cbbUpdateType);
}

// An index of -1, no selection, also counts as a fixed amount, since the test is against the ratio
// entry alone.
bool TfrmNjfgz_plxg::FixedAmount() const { return cbbUpdateType->ItemIndex() != kByRatio; }

void TfrmNjfgz_plxg::cbbUpdateTypeChange(vcl::TObject*) {
  // A switch of kind discards the typed value, because 100 as a percentage and 100 yuan mean
  // different things. The ratio restarts at 100, the amount empty.
  if (FixedAmount()) {
    lblClassifier->SetCaption("元");
    edtJfgz->SetInputStyle(controls::ISText);
    edtJfgz->SetText("");
  } else {
    lblClassifier->SetCaption("%");
    edtJfgz->SetInputStyle(controls::ISNumber);
    edtJfgz->SetText("100");
  }
}

void TfrmNjfgz_plxg::edtJfgzEnter(vcl::TObject*) {
  // The entered and left forms of the text apply to amounts; a ratio stays as typed.
  if (!FixedAmount()) return;
  edtJfgz->SetText(WageFieldEnteredText(edtJfgz->Text()));
}

void TfrmNjfgz_plxg::edtJfgzExit(vcl::TObject*) {
  if (!FixedAmount()) return;
  edtJfgz->SetText(WageFieldLeftText(edtJfgz->Text()));
}

void TfrmNjfgz_plxg::dtSxnySelectDate(vcl::TObject*, double date, bool& canSelect) {
  canSelect = MonthPicked(*monthFrom_, date);
}

void TfrmNjfgz_plxg::dtSxnyzSelectDate(vcl::TObject*, double date, bool& canSelect) {
  canSelect = MonthPicked(*monthTo_, date);
}

// No check of the persons here: only the past-year switch.
bool TfrmNjfgz_plxg::MonthPicked(WageMonthField& field, double date) {
  const std::string month = rtl::FormatDateTime(kMonthTextFormat, date);
  if (RefusePastYearMonth(month)) {
    // Puts the field back to its earlier month, and the false result tells the calendar not to
    // take the date.
    field.Restore();
    return false;
  }
  field.Accept(month);
  // The month is already accepted at this point, so the message informs without blocking. The
  // comparison is between texts, which orders months correctly as long as the format is
  // fixed-width with the year first.
  if (month < ThisMonthText()) common::Inform("生效年月早于当前月份将产生补缴信息，请确认。");
  return true;
}

bool TfrmNjfgz_plxg::ParseAmount(const std::string& text, double& amount) {
  return wages_->ParseWageAmount(text, amount);
}

bool TfrmNjfgz_plxg::Validate() {
  double amount = kNoWage;
  // The parsed number serves the check alone; FillParams reads the text again.
  if (FixedAmount() && !ParseAmount(TypedWageText(edtJfgz->Text()), amount)) {
    common::Inform("请填写新缴费工资");
    return false;
  }
  if (!showMonths_) return true;
  const std::string from = monthFrom_->Text();
  const std::string to = monthTo_->Text();
  if (!wages_->IsValidEffectiveMonth(from)) {
    common::Inform("请选择生效年月起");
    return false;
  }
  // An empty end month is a valid answer and skips the range check; FillParams passes it on empty.
  if (to.empty()) return true;
  if (!wages_->IsValidEffectiveMonth(to)) {
    common::Inform("请选择生效年月止");
    return false;
  }
  // Equal months pass, giving a range of a single month.
  if (to < from) {
    common::Inform("生效年月止须大于等于生效年月起");
    return false;
  }
  return true;
}

void TfrmNjfgz_plxg::btnOkClick(vcl::TObject*) {
  // A failed check has already told the user why, and the dialog stays open with the input intact.
  if (Validate()) SetModalResult(vcl::mrOk);
}

void TfrmNjfgz_plxg::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmNjfgz_plxg::FillParams(host::IWageBatchParams& params) const {
  params.SetChangeKind(cbbUpdateType->ItemIndex());
  common::Currency amount;
  const bool valid = common::TCommonUtils::TryStrToAmount(TypedWageText(edtJfgz->Text()), amount);
  // Text that does not parse is sent as kNoWage. A ratio goes out as the percentage itself, so the
  // default "100" is sent as 100 and not as 1.
  params.SetChangeValue(valid ? amount.ToDouble() : kNoWage);
  // With the months hidden, the parameters keep whatever months they already held.
  if (!showMonths_) return;
  params.SetMonthFrom(monthFrom_->Text());
  params.SetMonthTo(monthTo_->Text());
}

bool ShowNjfgz_plxg(host::InjfgzIntf& wages, rtl::ComPtr<host::IWageBatchParams>& params, bool showMonths) {
  // Declared outside the try so that the handler can free a dialog that was created before the
  // exception.
  TfrmNjfgz_plxg* dialog = nullptr;
  try {
    // Parameters brought by the caller are reused. New ones are made before the dialog opens, so
    // after a cancel the caller may hold an object that was not filled.
    if (!params) wages.NewBatchModifyParams(params);
    dialog = vcl::Create<TfrmNjfgz_plxg>(nullptr);
    dialog->Prepare(&wages, showMonths);
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    // Must come before Free, since it reads the dialog's controls.
    if (ok) dialog->FillParams(*params);
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    // A failure is logged and returned as false, which the caller sees the same way as a cancel.
    common::LogError(std::string("[ShowNjfgz_plxg]") + e.what());
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
