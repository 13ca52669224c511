/*
 * Asks for a start and an end date in a modal dialog and hands them back as text. FormShow presets
 * the range; OK sends both texts through RangeRefusal, and a refusal is shown as a warning while
 * the dialog stays open. An accepted range is stored in the dialog, from which
 * SelectDeclarationDateRange copies it before freeing the dialog.
 */
#include "velquor/widgets/select_sbrqqz_dialog.h"

#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSelectSbrqqz_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// An average month; a range is refused from 13 of them on.
constexpr double kDaysPerMonth = 30.4375;
constexpr int kMonthLimit = 13;

// "2024-03-05" becomes 20240305, so comparing numbers compares dates. Text that is no number gives
// 0.
int64_t DateNumber(const std::string& text) {
  return rtl::StrToInt64Def(rtl::StringReplace(text, "-", "", rtl::ReplaceAll), 0);
}

}  // namespace

TFrmSelectSbrqqz::TFrmSelectSbrqqz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSelectSbrqqz(*this);
}

const vcl::TComponentClass& TFrmSelectSbrqqz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSelectSbrqqz>("TFrmSelectSbrqqz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSelectSbrqqz::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSelectSbrqqz::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  fieldWord_ = "申报日期";
}

void TFrmSelectSbrqqz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  const rtl::TDateTime today = rtl::StartOfTheDay(rtl::Now());
  // From the first of last month to today: opened on 15 March, it offers 1 February to 15 March.
  dtSbrqq->SetDate(rtl::StartOfTheMonth(rtl::IncMonth(today, -1)));
  dtSbrqz->SetDate(today);
  for (controls::TjwQuillonDateEdit* edit : {dtSbrqq, dtSbrqz}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  lbl1->SetCaption(fieldWord_ + "：");
}

std::string TFrmSelectSbrqqz::RangeRefusal(const std::string& start, const std::string& end) const {
  if (start.empty()) return "请选择" + fieldWord_ + "起。";
  if (end.empty()) return "请选择" + fieldWord_ + "止。";
  // Equal dates pass, so a range of a single day is allowed.
  if (DateNumber(end) < DateNumber(start)) return fieldWord_ + "起不能大于" + fieldWord_ + "止。";
  const auto days = static_cast<double>(rtl::DaysBetween(dtSbrqz->Date(), dtSbrqq->Date()));
  // The quotient is cut to whole months: 395 days give 12.98, so 12, and pass; 396 give 13.01 and
  // are refused. From 1 January 2023 the last end accepted is 31 January 2024.
  if (static_cast<int64_t>(days / kDaysPerMonth) >= kMonthLimit) return fieldWord_ + "起到止不能超过12个月。";
  return {};
}

void TFrmSelectSbrqqz::btnOkClick(vcl::TObject*) {
  const std::string start = dtSbrqq->Text();
  const std::string end = dtSbrqz->Text();
  const std::string refusal = RangeRefusal(start, end);
  if (!refusal.empty()) {
    common::GetIUIService()->ShowWarning(refusal, 0);
    return;
  }
  start_ = start;
  end_ = end;
  SetModalResult(vcl::mrOk);
}

void TFrmSelectSbrqqz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool SelectDeclarationDateRange(std::string& start, std::string& end) {
  // Created without an owner, so it is freed by hand below, after the texts have been copied out.
  auto* dialog = vcl::Create<TFrmSelectSbrqqz>(nullptr);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  if (ok) {
    start = dialog->StartText();
    end = dialog->EndText();
  }
  dialog->Free();
  return ok;
}

}  // namespace velquor
