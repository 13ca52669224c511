// The by-person views' declaration mode: the mode check, "按险种申报" and the empty-wage prompt, each of
// which may switch to the kind's by-type view.

#include "common/service_accessors.h"
#include "controls/nuv_radio_button.h"
#include "host/company_service_intf.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/wage/wage_person_view.h"
#include "velquor/wage/njfgz_hint_ryxz_form.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

namespace {

constexpr char kEmptyWagesQuestion[] = "存在缴费工资为空的职工，是否立即进行缴费工资申报？";
constexpr char kNoModeSupported[] = "该单位不支持按人员（按险种）申报";
constexpr char kNoTypeMode[] = "该单位不支持按险种申报";

}  // namespace

bool TWagePersonView::PrepareDeclaration(host::InjfgzIntf& service, const std::string& year) {
  rtl::ComPtr<host::IDeclareContext> context;
  common::GetInjfgzIntf()->GetDeclareContext(context);
  // An empty year leaves the context with the year it came with.
  if (!year.empty()) context->SetEffectiveYear(year);
  if (service.PrepareDeclaration(context.Get(), HostProgressView().Get())) return true;
  common::GetIUIService()->ShowInfo(WageServiceError(service), 0);
  return false;
}

// Preparation comes first: when it fails, its message has been shown, nothing is opened and this
// view stays. params is a copy, so the added value does not reach the caller's text.
bool TWagePersonView::SwitchToTypeView(const TypeView& typeView, std::string params) {
  if (!PrepareDeclaration(*typeView.service, typeView.year)) return false;
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", "NONFUNCTION001");
  common::GetIPlatformManager()->OpenFunction(nullptr, typeView.function, params);
  if (typeView.closes) CloseSelf();
  return true;
}

// True lets this view carry on. False means the user was told why not or sent to the by-type view,
// and it stays false when that switch fails.
bool TWagePersonView::CheckDeclarationMode() {
  const TypeView typeView = ByTypeView();
  if (CurrentAreaCode() == "32") {
    if (!typeView.service || !common::GetICompanyService()->DeclaresByType()) return true;
    SwitchToTypeView(typeView, "");
    return false;
  }
  if (wages_->SupportsDeclareByPerson(HostProgressView().Get())) return true;
  if (typeView.service && wages_->SupportsDeclareByType(HostProgressView().Get())) {
    SwitchToTypeView(typeView, "");
  } else {
    common::GetIUIService()->ShowInfo(kNoModeSupported, 0);
  }
  return false;
}

void TWagePersonView::rbAxzMouseDown(vcl::TObject*) {
  const TypeView typeView = ByTypeView();
  if (!typeView.service || !wages_->SupportsDeclareByType(HostProgressView().Get())) {
    rbAry->SetChecked(true);
    common::GetIUIService()->ShowInfo(kNoTypeMode, 0);
    return;
  }
  // Clearing is confirmed before the switch is tried, and a no skips the preparation. Each way of
  // staying here ticks rbAry again, since the click has already moved the choice.
  if (!ConfirmClearStaged() || !SwitchToTypeView(typeView, "")) rbAry->SetChecked(true);
}

// False only when the by-type view was opened; a declined question, a refused clearing or a failed
// switch all return true, and this view carries on.
bool TWagePersonView::PromptEmptyWages() {
  if (!wages_->HasEmptyWagePersons(HostProgressView().Get())) return true;
  const TypeView typeView = ByTypeView();
  if (typeView.service && wages_->SupportsDeclareByType(HostProgressView().Get())) {
    const int answer = AskEmptyWageMode();
    // Only the by-type answer goes on to the clearing question; adding the persons here keeps the
    // rows already staged.
    if (answer == TfrmNjfgzHint_ryxz::kByPerson) wages_->AddEmptyWagePersons(HostProgressView().Get());
    if (answer != TfrmNjfgzHint_ryxz::kByType || !ConfirmClearStaged()) return true;
    std::string params;
    common::GetIBaseFuncs()->SetParamValue(params, "addnulljfgz", "1");
    return !SwitchToTypeView(typeView, params);
  }
  if (common::GetIUIService()->AskYesNo(kEmptyWagesQuestion, 0)) wages_->AddEmptyWagePersons(HostProgressView().Get());
  return true;
}

}  // namespace velquor
