/*
 * Turns the new-hire by-type view into the annual one by overriding its hooks: the service that is
 * opened, the grid layout, the limits on wages and the target of the switch to the by-person view.
 * OpenKind has to run before the limit checks, because it sets the annual_ pointer they go
 * through. Both submit buttons end in SubmitAnnual, one with copies of the ticked persons, the
 * other with the staged persons queried from the service. The inherited SubmitPersons then checks
 * and sends them.
 */
#include "velquor/wage/njfgz/njfgz_nd_axz_form.h"

#include "common/annual_wage_accessors.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/frmNjfgz_nd_axz_bind.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/njfgz/njfgz_dglr_nd_axz_form.h"
#include "velquor/wage/njfgz_pltj_nd_form.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/wage/wage_limit_question.h"
#include "velquor/wage/wage_type_grid.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool njfgzNdAxzViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_nd_axz::StaticClass(), ViewId(kNjfgzNdAxzMenuCode));
  return true;
}();

constexpr char kAnnualTypeSubmitRoutine[] = "TfrmNjfgz_nd_axz.btnSubmitClick";
constexpr char kAnnualTypeSubmitAllRoutine[] = "TfrmNjfgz_nd_axz.btnSubmitAllClick";
constexpr char kAnnualPersonViewFunction[] = "M7300-01-03-01-02";
constexpr char kBatchLimitQuestion[] = "存在职工缴费工资超出缴费工资上下限范围，请确认是否继续修改？";
constexpr char kImportLimitQuestion[] = "存在职工缴费工资超出缴费工资上下限范围，请确认是否继续导入？";

// The import's question about wages outside their limits (data: unused, the view).
bool ConfirmImportOutsideLimits(void*) { return common::Ask(kImportLimitQuestion); }

}  // namespace

TfrmNjfgz_nd_axz::TfrmNjfgz_nd_axz(vcl::TComponent* owner, const std::string& params)
    : TfrmNjfgz_rc_axz(owner, params) {
  forms::BindfrmNjfgz_nd_axz(*this);
}

const TViewClass& TfrmNjfgz_nd_axz::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgz_nd_axz>("TfrmNjfgz_nd_axz", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::InjfgzIntf> TfrmNjfgz_nd_axz::OpenKind() {
  rtl::ComPtr<host::Injfgz_nd_axzIntf> annual = common::GetInjfgz_nd_axzIntf();
  // annual_ is a raw pointer without a reference of its own; it stays valid only while a holder of
  // the returned pointer keeps the service alive.
  annual_ = annual.Get();
  return annual;
}

WageTypeGridLayout TfrmNjfgz_nd_axz::GridLayout(const std::string&) {
  WageTypeGridLayout layout;
  layout.withMonths = false;
  layout.withLineColumn = Rows().ShowsFeeAmounts();
  layout.typeColumnWidth = kWageTypeColumnWidth;
  return layout;
}

// Has to follow the same switch as withLineColumn in GridLayout, or the row count and the columns
// no longer match. With fee amounts ten persons take thirty grid rows, without them ten.
int TfrmNjfgz_nd_axz::RowsPerPerson() { return Rows().ShowsFeeAmounts() ? 3 : 1; }

std::vector<vcl::TControl*> TfrmNjfgz_nd_axz::ToolbarControls() {
  std::vector<vcl::TControl*> controls = TfrmNjfgz_rc_axz::ToolbarControls();
  controls.insert(controls.begin(), btnSubmitAll);
  return controls;
}

void TfrmNjfgz_nd_axz::AddMenuSelected(const std::string& entry) {
  if (entry == "add_single") {
    ShowNjfgzDglr_nd_axz();
    LoadStagedPage();
  }
  // Hands the annual batch dialog to the inherited BatchAddPersons, which clears the staged rows
  // before the dialog shows. The entries for import and template download are handled in
  // AddMenuPicked and do not reach this method.
  if (entry == "batch_add") BatchAddPersons(ShowNjfgz_pltj_nd);
}

bool TfrmNjfgz_nd_axz::KeepsNewWage(host::Injfgz_xzsxnyItem& entry) { return KeepsWageWithinLimits(*annual_, entry); }

const char* TfrmNjfgz_nd_axz::PersonViewFunction() const { return kAnnualPersonViewFunction; }

void TfrmNjfgz_nd_axz::btnBatchUpdateClick(vcl::TObject*) {
  ModifyWithoutMonths([this](host::Injfgz_rykzItems& persons) {
    // Evaluated left to right: a service that does not check limits lets the rows be stored at
    // once, rows within the limits are stored without a question, and otherwise the user's answer
    // decides. ModifyWithoutMonths calls this after applying the batch values, so the new wages
    // are judged, not the old ones.
    return !annual_->ChecksWageLimits() || annual_->RowsWithinWageLimits(&persons) ||
           common::Ask(kBatchLimitQuestion);
  });
}

host::WageImportConfirm TfrmNjfgz_nd_axz::ImportConfirm() { return ConfirmImportOutsideLimits; }

void TfrmNjfgz_nd_axz::SubmitAnnual(host::Injfgz_rykzItems& persons, const char* routine) {
  WageSubmissionEnding ending;
  // SubmitPersons works with btnSubmit by itself; the second button has to be passed along in the
  // ending.
  ending.otherButton = btnSubmitAll;
  SubmitPersons(persons, routine, ending);
}

void TfrmNjfgz_nd_axz::btnSubmitClick(vcl::TObject*) {
  common::LogEnter(kAnnualTypeSubmitRoutine);
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  SubmitAnnual(*persons, kAnnualTypeSubmitRoutine);
}

void TfrmNjfgz_nd_axz::btnSubmitAllClick(vcl::TObject*) {
  common::LogEnter(kAnnualTypeSubmitAllRoutine);
  rtl::ComPtr<host::Injfgz_qc> everything;
  rtl::ComPtr<host::Injfgz_rykzItems> persons;
  Kind().NewQueryCondition(everything);
  Rows().QueryStagedTypeRows(everything.Get(), persons, HostProgressView().Get());
  // Stops before SubmitAnnual on a null or empty result, so the dereference below has a list
  // behind it.
  if (!persons || persons->GetCount() == 0) {
    common::GetIUIService()->ShowInfo("没有可以申报的数据", 0);
    return;
  }
  SubmitAnnual(*persons, kAnnualTypeSubmitAllRoutine);
}

}  // namespace velquor
