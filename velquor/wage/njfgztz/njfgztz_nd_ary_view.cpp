/*
 * Adapts the shared by-person wage view to adjusting wages for one effective year. StartUp empties
 * the staged rows, has a year chosen, prepares the service for it and then offers the persons
 * without a wage. The year isn't kept here: later uses read it back from the service. Closing the
 * view and leaving it after a submission both go through CanCloseQuery.
 */
#include "velquor/wage/njfgztz/njfgztz_nd_ary_view.h"

#include "common/annual_wage_accessors.h"
#include "common/service_accessors.h"
#include "forms/frmNjfgztz_nd_ary_bind.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_registry.h"
#include "velquor/wage/njfgztz/njfgztz_dglr_nd_ary_dialog.h"
#include "velquor/wage/njfgztz/njfgztz_select_sxnd_dialog.h"
#include "velquor/wage/njfgztz/njfgztz_select_sxnd32_dialog.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_submission.h"
#include "velquor/wage/wage_view_texts.h"

namespace velquor {

namespace {

// The initializer registers the view class before the program's own code asks for it by menu code;
// the value itself is not read.
[[maybe_unused]] const bool njfgztzNdAryViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgztz_nd_ary::StaticClass(), ViewId(kNjfgztzNdAryMenuCode));
  return true;
}();

constexpr WagePersonViewLook kAdjustPersonLook{"TfrmNjfgztz_nd_ary", "原申报工资（元）", "TfrmNjfgztz_nd_ary", 108};
constexpr char kAdjustTypeViewFunction[] = "M7300-01-03-01-06";

}  // namespace

TfrmNjfgztz_nd_ary::TfrmNjfgztz_nd_ary(vcl::TComponent* owner, const std::string& params)
    : TWagePersonView(owner, params, kAdjustPersonLook) {
  forms::BindfrmNjfgztz_nd_ary(*this);
}

const TViewClass& TfrmNjfgztz_nd_ary::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgztz_nd_ary>("TfrmNjfgztz_nd_ary", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::Injfgz_ryIntf> TfrmNjfgztz_nd_ary::WageService() { return common::GetInjfgztz_nd_aryIntf(); }

// Gives "" when the service returns no year information.
std::string TfrmNjfgztz_nd_ary::PreparedYear() {
  rtl::ComPtr<host::IAdjustYearInfo> info;
  Wages().GetAdjustYearInfo(info);
  std::string year;
  if (info) info->GetYear(year);
  return year;
}

void TfrmNjfgztz_nd_ary::ShowYear() { lblJfnd->SetCaption("生效年度：" + PreparedYear()); }

void TfrmNjfgztz_nd_ary::Shown() { ShowYear(); }

// The year must be in the context before PrepareDeclaration, which receives it only that way.
// False means either a cancelled choice, which is silent, or a failed preparation, which shows the
// service's error.
bool TfrmNjfgztz_nd_ary::ChooseYearAndPrepare() {
  std::string year;
  const bool chosen = CurrentAreaCode() == "32" ? ExecNjfgztzSelectSxnd32(year) : ExecNjfgztzSelectSxnd(year);
  if (!chosen) return false;
  rtl::ComPtr<host::IDeclareContext> context;
  common::GetInjfgzIntf()->GetDeclareContext(context);
  context->SetEffectiveYear(year);
  if (!Wages().PrepareDeclaration(context.Get(), HostProgressView().Get())) {
    common::GetIUIService()->ShowInfo(WageServiceError(Wages()), 0);
    return false;
  }
  lblJfnd->SetCaption("生效年度：" + year);
  // In this area the type switch follows the annual by-person service, not the adjustment service;
  // elsewhere the panel is left alone.
  if (CurrentAreaCode() == "2102") pnlSbly->SetVisible(common::GetInjfgz_nd_aryIntf()->ShowsTypeSwitch());
  return true;
}

bool TfrmNjfgztz_nd_ary::StartUp() {
  // Comes before the NoHint test, so rows left from earlier are emptied on that path too.
  Wages().ClearStagedRows(nullptr);
  if (NoHint()) return true;
  ShowUpdateYgcbxxIfNeeded(true, true, false);
  // The mode check runs only after a successful preparation, and area "32" skips it.
  if (!ChooseYearAndPrepare() || (CurrentAreaCode() != "32" && !CheckDeclarationMode())) {
    CloseSelf();
    return false;
  }
  PromptEmptyWages();
  return true;
}

void TfrmNjfgztz_nd_ary::AddSingle() { ExecNjfgztzDglrNdAry(); }

// The by-type service is prepared for the year this view's service was prepared for.
TWagePersonView::TypeView TfrmNjfgztz_nd_ary::ByTypeView() {
  return {kAdjustTypeViewFunction, common::GetInjfgztz_nd_axzIntf(), false, PreparedYear()};
}

// Leaving after a submission asks the same question as closing, so staged rows aren't dropped
// unasked.
void TfrmNjfgztz_nd_ary::EndSubmission(WageSubmissionEnding& ending) {
  ending.mayLeave = [this] {
    bool canClose = true;
    CanCloseQuery(this, canClose);
    return canClose;
  };
}

// A refusal by the base stands without a further question, and an empty page closes unasked.
// Otherwise the staged rows are cleared only on "yes"; "no" keeps both the view and the rows.
void TfrmNjfgztz_nd_ary::CanCloseQuery(vcl::TObject* sender, bool& canClose) {
  TWagePersonView::CanCloseQuery(sender, canClose);
  if (!canClose || PageRowCount() == 0) return;
  canClose = common::GetIUIService()->AskYesNo(kClearStagedQuestion, 0);
  if (canClose) Wages().ClearStagedRows(nullptr);
}

}  // namespace velquor
