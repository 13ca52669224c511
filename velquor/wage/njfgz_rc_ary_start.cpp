// The start of the new-hire by-person view: the refresh question, the service's preparation, the
// declaration mode (which may switch to the by-type view) and the prompt for persons without a wage.

#include "common/service_accessors.h"
#include "controls/nuv_radio_button.h"
#include "controls/ui_service_ex.h"
#include "host/company_service_intf.h"
#include "velquor/core/area_values.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/wage/frm_njfgz_fy4403.h"
#include "velquor/wage/frm_njfgz_hint_ryxz.h"
#include "velquor/wage/frm_njfgz_rc_ary.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

namespace {

constexpr char kTypeViewFunction[] = "M7300-01-03-01-03";
constexpr char kEmptyWagesQuestion[] = "存在缴费工资为空的职工，是否立即进行缴费工资申报？";
constexpr char kNoModeSupported[] = "该单位不支持按人员（按险种）申报";
constexpr char kNoTypeMode[] = "该单位不支持按险种申报";

// The context comes from the common wage service whichever service is being prepared, so the
// by-person and by-type services start from the same one. On false the caller reads the error from
// the service it passed in.
bool PrepareWith(host::InjfgzIntf& service) {
  rtl::ComPtr<host::IDeclareContext> context;
  common::GetInjfgzIntf()->GetDeclareContext(context);
  return service.PrepareDeclaration(context.Get(), HostProgress().Get());
}

}  // namespace

// With noHint_ set, the refresh, preparation, mode check and prompt are all skipped and the page
// is simply loaded. Otherwise each step needs the one before: the mode is asked only of a prepared
// service, and persons without a wage are offered only once this view is to stay.
void TfrmNjfgz_rc_ary::Start() {
  switched_ = false;
  if (!noHint_) {
    ShowUpdateYgcbxxIfNeeded(true, true, false);
    if (!PrepareWith(*wages_)) {
      common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
      CloseSelf();
      return;
    }
    // False covers a finished switch, a failed switch and a unit with no supported mode; the view
    // closes in all three.
    if (!CheckDeclarationMode()) {
      CloseSelf();
      return;
    }
    PromptEmptyWages();
  }
  // PromptEmptyWages may have switched to the by-type view, and then this closing view needs no
  // rows.
  if (!switched_) LoadStagedPage();
}

// Area "32" goes by the company service's setting alone. Elsewhere by-person wins whenever it is
// supported, even if by-type is too; by-type is the fallback.
bool TfrmNjfgz_rc_ary::CheckDeclarationMode() {
  if (CurrentAreaCode() == "32") {
    if (!common::GetICompanyService()->DeclaresByType()) return true;
    SwitchToTypeView("");
    return false;
  }
  if (wages_->SupportsDeclareByPerson(HostProgress().Get())) return true;
  if (wages_->SupportsDeclareByType(HostProgress().Get())) {
    SwitchToTypeView("");
  } else {
    common::GetIUIService()->ShowInfo(kNoModeSupported, 0);
  }
  return false;
}

// The by-type service is prepared before anything else, so on failure switched_ stays as it was
// and this view remains open. params is taken by value, so the added entry doesn't reach the
// caller's string.
void TfrmNjfgz_rc_ary::SwitchToTypeView(std::string params) {
  rtl::ComPtr<host::Injfgz_rc_axzIntf> byType = common::GetInjfgz_rc_axzIntf();
  if (!PrepareWith(*byType)) {
    common::GetIUIService()->ShowInfo(WageServiceError(*byType), 0);
    return;
  }
  switched_ = true;
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", "NONFUNCTION001");
  common::GetIPlatformManager()->OpenFunction(nullptr, kTypeViewFunction, params);
  CloseSelf();
}

void TfrmNjfgz_rc_ary::rbAxzMouseDown(vcl::TObject*) {
  // The press has been made on the by-type button, so an unsupported mode puts the check back on
  // by-person.
  if (!wages_->SupportsDeclareByType(HostProgress().Get())) {
    rbAry->SetChecked(true);
    common::GetIUIService()->ShowInfo(kNoTypeMode, 0);
    return;
  }
  if (ConfirmClearStaged()) SwitchToTypeView("");
}

// Asks nothing when nobody lacks a wage. Area "4403" has its own question; where by-type is
// supported the user picks a mode; elsewhere a plain yes or no decides.
void TfrmNjfgz_rc_ary::PromptEmptyWages() {
  if (!wages_->HasEmptyWagePersons(HostProgress().Get())) return;
  if (CurrentAreaCode() == "4403") return PromptReuseWages();
  if (wages_->SupportsDeclareByType(HostProgress().Get())) {
    const int answer = AskEmptyWageMode();
    if (answer == TfrmNjfgzHint_ryxz::kByPerson) wages_->AddEmptyWagePersons(HostProgress().Get());
    // The by-person answer has done its work by now and leaves here, as does a dismissed question.
    // By-type goes on only after the staged rows are cleared, and passes "addnulljfgz" to the
    // opened view.
    if (answer != TfrmNjfgzHint_ryxz::kByType || !ConfirmClearStaged()) return;
    std::string params;
    common::GetIBaseFuncs()->SetParamValue(params, "addnulljfgz", "1");
    SwitchToTypeView(params);
    return;
  }
  if (common::GetIUIService()->AskYesNo(kEmptyWagesQuestion, 0)) wages_->AddEmptyWagePersons(HostProgress().Get());
}

// Area 4403: the persons' former wages may be kept; without the tick every one is staged empty.
void TfrmNjfgz_rc_ary::PromptReuseWages() {
  bool reuse = true;
  // Any result but 1 stages nobody, whatever the tick says.
  if (controls::TUIServiceEx::ShowMsgWithCheck(kEmptyWagesQuestion, reuse, "沿用原缴费工资") != 1) return;
  if (!reuse) {
    wages_->AddEmptyWagePersons(HostProgress().Get());
    return;
  }
  rtl::ComPtr<host::Injfgz_qc> condition;
  wages_->NewQueryCondition(condition);
  condition->SetSelectionMode(true);
  condition->SetNoWageFilter(1);
  rtl::ComPtr<host::Injfgz_ryItems> persons, withWages, others, rest;
  wages_->QueryPersons(persons, condition.Get(), HostProgress().Get(), 0);
  wages_->SplitReuseWageRows(persons.Get(), withWages, others, rest, HostProgress().Get());
  // Cancelling here returns before the first save, so none of the three lists is stored. When
  // withWages is null or empty the dialog is skipped and the other lists are still saved.
  if (withWages && withWages->GetCount() > 0 && !ShowNjfgzFy4403(withWages.Get())) return;
  for (const auto& list : {withWages, others, rest}) {
    if (list && list->GetCount() > 0) wages_->SaveRows(list.Get(), HostProgress().Get());
  }
}

}  // namespace velquor
