/*
 * Collects one employee's identity and contribution months, starting from the caller's DjyzgInput
 * and writing back to it on OK. ShowTjdjyzg drives the order: Prefill before the dialog is shown,
 * the checks in btnOKClick while it is open, Chosen before it is freed. The date boxes hold full
 * dates, which become the first and last day of their months on the way out.
 */
#include "velquor/refund/tjdjyzg_dialog.h"

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmTjdjyzg_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/month_bounds.h"
#include "velquor/core/refund_combo.h"

namespace velquor {

namespace {

// The date of a "yyyy-mm-dd" text, else the default.
double DateOrDefault(const std::string& text, double defaultDate) {
  // A parse result of 0 counts as "no date", so unreadable text falls back to the default.
  const double date = common::GetIBaseFuncs()->ParseDate(text, nullptr, 0);
  return date == 0 ? defaultDate : date;
}

std::string EditedMonth(const controls::TjwQuillonDateEdit& month) {
  return rtl::FormatDateTime("yyyy-mm", month.Date());
}

}  // namespace

TFrmTjdjyzg::TFrmTjdjyzg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmTjdjyzg(*this);
}

const vcl::TComponentClass& TFrmTjdjyzg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmTjdjyzg>("TFrmTjdjyzg", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmTjdjyzg::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmTjdjyzg::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  const double today = rtl::DateOf(rtl::Now());
  for (controls::TjwQuillonDateEdit* month : {dtFkssqq, dtFkssqz}) {
    month->SetCalendarMode(controls::cmMonths);
    month->SetDateFmt("yyyy-mm");
    // Months come from the calendar only.
    month->EditControl().SetEnabled(false);
    month->Font().SetName("微软雅黑");
    month->Font().SetSize(11);
    month->Font().SetColor(3355443);
  }
  // The default range is last month to this month: opened in May 2024 it shows 2024-04 to 2024-05.
  dtFkssqq->SetDate(rtl::IncMonth(today, -1));
  dtFkssqz->SetDate(today);
  cbbXzlx->Items().Clear();
  cbbXzlx->Items().Add(kRefundChoose);
  cbbXzlx->SetItemIndex(0);
}

void TFrmTjdjyzg::Prefill(const DjyzgInput& input) {
  const double today = rtl::DateOf(rtl::Now());
  FillCombo(*cbbZjlx, IdTypeEntries(), true);
  edtXm->SetText(input.name);
  ChooseCode(*cbbZjlx, input.sfzjlxDm);
  edtZjhm->SetText(input.sfzjhm);
  // An empty start or end leaves the date the box already has; text that doesn't parse sets the
  // same default as FormCreate.
  if (!input.start.empty()) dtFkssqq->SetDate(DateOrDefault(input.start, rtl::IncMonth(today, -1)));
  if (!input.end.empty()) dtFkssqz->SetDate(DateOrDefault(input.end, today));
  ChooseCode(*cbbXzlx, input.xzlxDm);
}

DjyzgInput TFrmTjdjyzg::Chosen() const {
  // The velquor:: prefix is needed because this member hides the namespace function of the same
  // name. With both boxes at 2024-02, start is 2024-02-01 and end 2024-02-29.
  return {.name = rtl::Trim(edtXm->Text()),
          .sfzjhm = rtl::Trim(edtZjhm->Text()),
          .sfzjlxDm = velquor::Chosen(*cbbZjlx),
          .start = FirstDayOfMonth(EditedMonth(*dtFkssqq)),
          .end = LastDayOfMonth(EditedMonth(*dtFkssqz)),
          .xzlxDm = velquor::Chosen(*cbbXzlx)};
}

// Stops at the first failed check and leaves the modal result unset, so the dialog stays open for
// a correction.
void TFrmTjdjyzg::btnOKClick(vcl::TObject*) {
  if (rtl::Trim(edtXm->Text()).empty()) {
    common::Warn("请输入姓名");
    edtXm->SetFocus();
    return;
  }
  if (velquor::Chosen(*cbbZjlx).empty()) {
    common::Warn("请选择证件类型");
    cbbZjlx->SetFocus();
    return;
  }
  if (rtl::Trim(edtZjhm->Text()).empty()) {
    common::Warn("请输入证件号码");
    edtZjhm->SetFocus();
    return;
  }
  if (dtFkssqz->Date() < dtFkssqq->Date()) {
    common::Warn("费款所属期起不能大于费款所属期止");
    return;
  }
  SetModalResult(vcl::mrOk);
}

void TFrmTjdjyzg::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// The input is overwritten only after OK; on cancel or an exception before that the caller's
// values stay. Without an owner the dialog must be freed by hand on both paths.
bool ShowTjdjyzg(DjyzgInput& input) {
  auto* dialog = vcl::Create<TFrmTjdjyzg>(nullptr);
  bool chosen = false;
  try {
    dialog->Prefill(input);
    chosen = dialog->ShowModal() == vcl::mrOk;
    if (chosen) input = dialog->Chosen();
  } catch (...) {
    dialog->Free();
    throw;
  }
  dialog->Free();
  return chosen;
}

}  // namespace velquor
