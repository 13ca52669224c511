/*
 * Runs the annual wage declaration person by person on top of the inherited person view, which
 * carries the submission itself. The overrides supply the annual service, the start checks and a
 * second submit button. StartUp goes through its checks in a fixed order and closes the view when
 * the declaration window, the preparation or the mode check refuses. The submit-all path takes its
 * rows from the service instead of from ticks, then joins the inherited SubmitRows under its own
 * routine name.
 */
#include "velquor/wage/njfgz/njfgz_nd_ary_view.h"

#include "common/annual_wage_accessors.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/frmNjfgz_nd_ary_bind.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_registry.h"
#include "velquor/wage/annual_declare_window.h"
#include "velquor/wage/njfgz/njfgz_dglr_nd_ary_dialog.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_submission.h"

namespace velquor {

namespace {

// Runs during static initialisation. StaticClass() builds its class object in a function-local
// static, so the registration does not depend on the order in which translation units are
// initialised.
[[maybe_unused]] const bool njfgzNdAryViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_nd_ary::StaticClass(), ViewId(kNjfgzNdAryMenuCode));
  return true;
}();

constexpr WagePersonViewLook kAnnualPersonLook{"TfrmNjfgz_nd_ary", "上年工资（元）", "TfrmNjfgz_nd_ary", 14};
constexpr char kAnnualPersonSubmitAllRoutine[] = "TfrmNjfgz_nd_ary.btnSubmitAllClick";
constexpr char kAnnualTypeViewFunction[] = "M7300-01-03-01-04";

}  // namespace

TfrmNjfgz_nd_ary::TfrmNjfgz_nd_ary(vcl::TComponent* owner, const std::string& params)
    : TWagePersonView(owner, params, kAnnualPersonLook) {
  forms::BindfrmNjfgz_nd_ary(*this);
}

const TViewClass& TfrmNjfgz_nd_ary::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgz_nd_ary>("TfrmNjfgz_nd_ary", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::Injfgz_ryIntf> TfrmNjfgz_nd_ary::WageService() { return common::GetInjfgz_nd_aryIntf(); }

std::vector<vcl::TControl*> TfrmNjfgz_nd_ary::ToolbarControls() {
  std::vector<vcl::TControl*> controls = TWagePersonView::ToolbarControls();
  controls.insert(controls.begin(), btnSubmitAll);
  return controls;
}

bool TfrmNjfgz_nd_ary::StartUp() {
  // This test stands before NoHint(), so a view opened without hints is still refused outside the
  // window. An empty refusal text means the declaration may go on.
  const std::string refusal = AnnualWindowRefusal(common::GetIKjywrInfo()->GetZgswjg(), TodayText());
  if (!refusal.empty()) {
    common::GetIUIService()->ShowInfo(refusal, 0);
    CloseSelf();
    return false;
  }
  if (NoHint()) return true;
  ShowUpdateYgcbxxIfNeeded(true, true, false);
  if (!PrepareDeclaration(Wages())) {
    CloseSelf();
    return false;
  }
  // Area "2102" lets the service decide whether the switch panel shows.
  if (CurrentAreaCode() == "2102") pnlSbly->SetVisible(Wages().ShowsTypeSwitch());
  if (!CheckDeclarationMode()) {
    CloseSelf();
    return false;
  }
  // The prompt's result becomes the result of the start; unlike the failures above, a false here
  // is returned without a CloseSelf() in this method.
  return PromptEmptyWages();
}

TWagePersonView::TypeView TfrmNjfgz_nd_ary::ByTypeView() {
  return {kAnnualTypeViewFunction, common::GetInjfgz_nd_axzIntf()};
}

void TfrmNjfgz_nd_ary::AddSingle() { ShowNjfgzDglr_nd_ary(); }

void TfrmNjfgz_nd_ary::EndSubmission(WageSubmissionEnding& ending) { ending.otherButton = btnSubmitAll; }

void TfrmNjfgz_nd_ary::btnSubmitAllClick(vcl::TObject*) {
  common::LogEnter(kAnnualPersonSubmitAllRoutine);
  rtl::ComPtr<host::Injfgz_qc> everything;
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  // The condition is used as created, with no page or filter set on it, so the query is not tied
  // to the page on show.
  Wages().NewQueryCondition(everything);
  Wages().QueryStagedRows(everything.Get(), rows, HostProgressView().Get());
  // A null list and an empty one are treated alike, which also keeps the dereference in the
  // SubmitRows call valid.
  if (!rows || rows->GetCount() == 0) {
    common::GetIUIService()->ShowInfo("没有可以申报的数据", 0);
    return;
  }
  SubmitRows(*rows, kAnnualPersonSubmitAllRoutine);
}

}  // namespace velquor
