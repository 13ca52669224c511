/*
 * Prepares a kind of wages and guards its staged rows with a yes-no question.
 * ConfirmDroppingStaged only asks and leaves the clearing to its caller, while the close check
 * clears the rows itself after a yes.
 */
#include "velquor/wage/first_month/first_month_staging.h"

#include "common/service_accessors.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_view_texts.h"
#include "velquor/core/host_progress_view.h"

namespace velquor {

bool PrepareFirstMonthKind(host::InjfgzIntf& kind) {
  rtl::ComPtr<host::IDeclareContext> context;
  common::GetInjfgzIntf()->GetDeclareContext(context);
  return kind.PrepareDeclaration(context.Get(), HostProgressView().Get());
}

bool ConfirmDroppingStaged(int32_t shownRows) {
  return shownRows == 0 || common::GetIUIService()->AskYesNo(kClearStagedQuestion, 0);
}

void CanCloseFirstMonthView(host::InjfgzIntf& kind, int32_t shownRows, bool& canClose) {
  // A close refused earlier stays refused without a question.
  if (!canClose || shownRows == 0) return;
  canClose = common::GetIUIService()->AskYesNo(kClearStagedQuestion, 0);
  if (canClose) kind.ClearStagedRows(nullptr);
}

}  // namespace velquor
