/*
 * Declares new hires' wages person by person, adding effective months and a special start for area
 * 4403 to the inherited person view. WageService keeps the new-hire interface in newHires_, which
 * the month check and the reuse prompt need later. In area 4403 persons without a wage are either
 * staged empty or split by their former wages, with a dialog for those that need a choice, and
 * then saved list by list.
 */
#include "velquor/wage/njfgz/njfgz_rc_ary_view.h"

#include "common/service_accessors.h"
#include "controls/ui_service_ex.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/njfgz/njfgz_dglr_rc_ary_dialog.h"
#include "velquor/wage/njfgz/njfgz_fy4403_dialog.h"
#include "velquor/wage/wage_month_check.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool njfgzRcAryViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_rc_ary::StaticClass(), ViewId(kNjfgzRcAryMenuCode));
  return true;
}();

constexpr WagePersonViewLook kNewHireLook{"TfrmNjfgz_rc_ary", "原缴费工资（元）", "TfrmNjfgz_rc_ary", 14, true};
constexpr char kNewHireTypeView[] = "M7300-01-03-01-03";
constexpr char kReuseQuestion[] = "存在缴费工资为空的职工，是否立即进行缴费工资申报？";

}  // namespace

TfrmNjfgz_rc_ary::TfrmNjfgz_rc_ary(vcl::TComponent* owner, const std::string& params)
    : TWagePersonView(owner, params, kNewHireLook) {}

const TViewClass& TfrmNjfgz_rc_ary::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgz_rc_ary>("TfrmNjfgz_rc_ary", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::Injfgz_ryIntf> TfrmNjfgz_rc_ary::WageService() {
  // Kept under its own type because CheckWageMonth and PromptReuseWages use newHires_ directly;
  // this method therefore has to run before either of them.
  newHires_ = common::GetInjfgz_rc_aryIntf();
  return newHires_;
}

// The refresh question, the service's preparation, the declaration mode (which may switch to the
// by-type view) and the prompt for persons without a wage.
bool TfrmNjfgz_rc_ary::StartUp() {
  if (NoHint()) return true;
  ShowUpdateYgcbxxIfNeeded(true, true, false);
  // The mode check is reached only after a successful preparation; either failure closes the view.
  if (!PrepareDeclaration(Wages()) || !CheckDeclarationMode()) {
    CloseSelf();
    return false;
  }
  if (CurrentAreaCode() != "4403") return PromptEmptyWages();
  // In this area the start succeeds whatever the user answers, since PromptReuseWages returns
  // nothing; elsewhere PromptEmptyWages decides the result.
  if (Wages().HasEmptyWagePersons(HostProgressView().Get())) PromptReuseWages();
  return true;
}

TWagePersonView::TypeView TfrmNjfgz_rc_ary::ByTypeView() {
  return {kNewHireTypeView, common::GetInjfgz_rc_axzIntf()};
}

void TfrmNjfgz_rc_ary::AddSingle() { ShowNjfgzDglr_rc_ary(); }

bool TfrmNjfgz_rc_ary::MonthEdited(host::Injfgz_ryItem& row, bool firstMonth, std::string& text) {
  std::string old;
  firstMonth ? row.GetMonthFrom(old) : row.GetMonthTo(old);
  // An emptied month keeps the old one.
  if (text.empty() || text == old) {
    // text goes back to the caller, so an emptied cell shows the stored month again. An unchanged
    // month also ends here, without a check or an update of the staged row.
    text = old;
    return true;
  }
  std::string personId;
  row.GetPersonId(personId);
  // The check comes before the setters, so a refused month leaves the row and the staged data as
  // they were.
  if (!CheckWageMonth(*newHires_, {text, personId, firstMonth})) return false;
  NoticeBackPay(text);
  firstMonth ? row.SetMonthFrom(text) : row.SetMonthTo(text);
  Wages().UpdateStagedRow(&row);
  return true;
}

// Without the tick every person is staged empty; with it the former wages may be kept.
void TfrmNjfgz_rc_ary::PromptReuseWages() {
  bool reuse = true;
  // An answer other than 1 leaves without staging anyone, whatever the state of the tick.
  if (controls::TUIServiceEx::ShowMsgWithCheck(kReuseQuestion, reuse, "沿用原缴费工资") != 1) return;
  if (!reuse) {
    newHires_->AddEmptyWagePersons(HostProgressView().Get());
    return;
  }
  rtl::ComPtr<host::Injfgz_qc> condition;
  newHires_->NewQueryCondition(condition);
  condition->SetSelectionMode(true);
  condition->SetNoWageFilter(1);
  rtl::ComPtr<host::Injfgz_ryItems> persons, withWages, others, rest;
  newHires_->QueryPersons(persons, condition.Get(), HostProgressView().Get(), 0);
  newHires_->SplitReuseWageRows(persons.Get(), withWages, others, rest, HostProgressView().Get());
  // Cancelling the dialog returns before the loop below, so the persons in others and rest are not
  // saved either. With an empty withWages list the dialog is skipped and those two lists are saved
  // directly.
  if (withWages && withWages->GetCount() > 0 && !ShowNjfgzFy4403(withWages.Get())) return;
  for (const auto& list : {withWages, others, rest}) {
    if (list && list->GetCount() > 0) newHires_->SaveRows(list.Get(), HostProgressView().Get());
  }
}

}  // namespace velquor
