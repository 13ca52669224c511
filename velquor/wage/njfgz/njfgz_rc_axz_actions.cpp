// The new-hire by-type view's actions: the add menu, clearing, the ticked persons, delete, batch modify,
// batch add, submit and the switch to the by-person view.

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_rc_axz_dialog.h"
#include "velquor/wage/njfgz_plxg_dialog.h"
#include "velquor/wage/njfgz/njfgz_rc_axz_view.h"
#include "velquor/wage/wage_row_actions.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_submission.h"
#include "velquor/wage/wage_type_grid.h"
#include "velquor/wage/wage_view_texts.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

constexpr char kNewHireTypeSubmitRoutine[] = "TfrmNjfgz_rc_axz.btnSubmitClick";
constexpr char kNewHirePersonViewFunction[] = "M7300-01-03-01-01";

}  // namespace

// Reached through AddMenuPicked for the entries it does not handle itself. Adding a single person
// keeps the staged rows, while the batch add clears them first.
void TfrmNjfgz_rc_axz::AddMenuSelected(const std::string& entry) {
  if (entry == "add_single") {
    ShowNjfgzDglr_rc_axz();
    LoadStagedPage();
  }
  if (entry == "batch_add") BatchAddPersons();
}

// Returns false only when the user declines, and then nothing has changed. With no persons on the
// loaded page the question is left out, but the service is still told to clear. Callers must stop
// on false, because true means the staged rows have been given up.
bool TfrmNjfgz_rc_axz::ConfirmClearStaged() {
  if (pagePersons_ && pagePersons_->GetCount() > 0 && !common::GetIUIService()->AskYesNo(kClearStagedQuestion, 0)) {
    return false;
  }
  wages_->ClearStagedRows(HostProgressView().Get());
  LoadStagedPage();
  return true;
}

// Gives the actions a list of their own: each ticked person is cloned, so a batch change works on
// the copies and not on the objects behind the grid. With nothing ticked the list is empty rather
// than null, which lets callers read its count directly.
rtl::ComPtr<host::Injfgz_rykzItems> TfrmNjfgz_rc_axz::CollectCheckedPersons() const {
  rtl::ComPtr<host::Injfgz_rykzItems> persons;
  rows_->NewTypeItems(persons);
  for (int32_t index : grid_->TickedPersons()) {
    rtl::ComPtr<host::Injfgz_rykzItem> person = grid_->PersonAt(index), copy;
    // A ticked index without a person behind it is passed over, so the result can be shorter than
    // the list of ticks.
    if (!person) continue;
    person->Clone(copy);
    persons->Add(copy.Get());
  }
  return persons;
}

void TfrmNjfgz_rc_axz::btnDeleteClick(vcl::TObject*) {
  common::LogTrace trace("TfrmNjfgz_rc_axz.btnDeleteClick");
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  // The count goes along separately from the delete step, so RunWageDelete can judge the selection
  // before any row is touched.
  RunWageDelete(*wages_, persons->GetCount(),
                {[&] { return rows_->DeleteStagedTypeRows(persons.Get(), HostProgressView().Get()); },
                 [this] { LoadStagedPage(); }});
}

void TfrmNjfgz_rc_axz::BatchAddPersons(const std::function<int(host::Injfgz_qc*)>& show) {
  // Clearing comes before the dialog, so the staged rows are already gone if the user then cancels
  // the batch add.
  if (!ConfirmClearStaged()) return;
  RunWageBatchAdd(
      *wages_, [this](host::Injfgz_qc* condition) { return rows_->BatchAddTypePersons(condition, HostProgressView().Get()); },
      [this] { LoadStagedPage(); }, show);
}

void TfrmNjfgz_rc_axz::btnBatchUpdateClick(vcl::TObject*) {
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  rtl::ComPtr<host::IWageBatchParams> params;
  wages_->NewBatchModifyParams(params);
  if (!ShowNjfgz_plxg(*wages_, params, true)) return;
  std::string monthFrom;
  params->GetMonthFrom(monthFrom);
  // The month is checked for the unit before the batch values are applied, so a refusal ends here
  // with the persons unmodified and nothing saved.
  if (!wages_->CheckUnitEffectiveMonth(monthFrom, HostProgressView().Get())) {
    common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
    return;
  }
  rows_->ApplyTypeBatchModify(params.Get(), persons, HostProgressView().Get());
  rows_->SaveBatchModifiedTypeRows(persons.Get(), HostProgressView().Get());
  LoadStagedPage();
}

// The batch change for a view without effective months: the dialog is opened with false and no
// unit month is checked. mayStore sees the persons with the new values already applied and decides
// whether they are saved.
void TfrmNjfgz_rc_axz::ModifyWithoutMonths(const std::function<bool(host::Injfgz_rykzItems& persons)>& mayStore) {
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  rtl::ComPtr<host::IWageBatchParams> params;
  wages_->NewBatchModifyParams(params);
  if (!ShowNjfgz_plxg(*wages_, params, false)) return;
  rows_->ApplyTypeBatchModify(params.Get(), persons, HostProgressView().Get());
  if (mayStore(*persons)) rows_->SaveBatchModifiedTypeRows(persons.Get(), HostProgressView().Get());
  // Reloads after a refusal as well, so the grid shows what the service has staged in both cases.
  LoadStagedPage();
}

// Runs two service checks and reports the failure itself, so a caller only has to stop on false.
// Refused rows land in errorRows_, which the error dialog lists and ExportErrorPersons later
// reads.
bool TfrmNjfgz_rc_axz::CheckPersonsForSubmit(host::Injfgz_rykzItems& persons) {
  // The submit rules are not asked when the first check fails, so errorRows_ then still holds that
  // check's rows.
  bool passed = rows_->CheckBeforeSubmit(&persons, errorRows_, HostProgressView().Get()) &&
                rows_->CheckSubmitRules(&persons, errorRows_, HostProgressView().Get());
  if (passed) return true;
  // Rows to show mean that particular persons were refused; without them the only explanation is
  // the service's own error text.
  if (errorRows_ && errorRows_->GetCount() > 0) {
    ShowNjfgz_cwjl(persons.GetCount(), errorRows_.Get(),
                   [this, &persons](vcl::TObject*) { ExportErrorPersons(persons); });
  } else {
    common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
  }
  return false;
}

void TfrmNjfgz_rc_axz::btnSubmitClick(vcl::TObject*) {
  common::LogEnter(kNewHireTypeSubmitRoutine);
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  SubmitPersons(*persons, kNewHireTypeSubmitRoutine);
}

// The common end of the ticked and the submit-all paths. The persons are checked first, then
// RunWageSubmission gets the steps as callbacks: send, fetch the error text, reload the page. The
// total and accepted counts are filled in by the service during the send.
void TfrmNjfgz_rc_axz::SubmitPersons(host::Injfgz_rykzItems& persons, const char* routine,
                                     const WageSubmissionEnding& ending) {
  if (!CheckPersonsForSubmit(persons)) return;
  const bool leave = RunWageSubmission(
      *btnSubmit, {routine, persons.GetCount(),
                   [&](int32_t& total, int32_t& accepted) {
                     rows_->SubmitDeclaration(&persons, total, accepted, HostProgressView().Get());
                   },
                   [this] { return WageServiceError(*wages_); }, [this] { LoadStagedPage(); }},
      ending);
  if (leave) CloseSelf();
}

// Switches to the by-person view in three steps: the unit must support it, the staged rows must be
// given up, and only then is the other view opened and this one closed.
void TfrmNjfgz_rc_axz::rbAryMouseDown(vcl::TObject*) {
  if (!wages_->SupportsDeclareByPerson(HostProgressView().Get())) {
    // The by-type button is set again on each refusal, so the radio buttons keep matching the view
    // that stays open.
    rbAxz->SetChecked(true);
    common::GetIUIService()->ShowInfo("该单位不支持按人员申报", 0);
    return;
  }
  if (!ConfirmClearStaged()) {
    rbAxz->SetChecked(true);
    return;
  }
  std::string params;
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", "NONFUNCTION001");
  // With this parameter the opened view's start skips its refresh question, preparation and
  // empty-wage prompt, which the user need not go through again on a mere switch.
  common::GetIBaseFuncs()->SetParamValue(params, "nohint", "1");
  common::GetIPlatformManager()->OpenFunction(nullptr, PersonViewFunction(), params);
  CloseSelf();
}

const char* TfrmNjfgz_rc_axz::PersonViewFunction() const { return kNewHirePersonViewFunction; }

// The frame lets go of the view once its queued messages have run; the opened view stays in front.
void TfrmNjfgz_rc_axz::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

}  // namespace velquor
