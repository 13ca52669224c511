/*
 * Carries two staged-row actions from the question or dialog to the closing message, with the view
 * supplying the operation and the page query as callbacks. On failure the service's error is read
 * at once and the page is not reloaded; on success the reload comes before the message.
 */
#include "velquor/wage/wage_row_actions.h"

#include "common/service_accessors.h"
#include "rtl/format.h"
#include "velquor/wage/njfgz_pltj_rc_dialog.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

void RunWageDelete(host::InjfgzIntf& wages, int32_t count, const WageRowAction& action) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (!ui->AskYesNo(rtl::Format("是否确认删除选择的 %d 条数据？", {count}), 0)) return;
  if (!action.run()) {
    ui->ShowInfo("删除失败。" + WageServiceError(wages), 0);
    return;
  }
  action.reload();
  ui->ShowInfo("删除成功。", 0);
}

void RunWageBatchAdd(host::InjfgzIntf& wages, const std::function<bool(host::Injfgz_qc* condition)>& add,
                     const std::function<void()>& reload,
                     const std::function<int(host::Injfgz_qc* condition)>& show) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  // Each round starts from a new condition. Result 0 leaves, 2 adds and then shows the dialog
  // again, and another value adds once; a failed add ends the loop.
  for (;;) {
    rtl::ComPtr<host::Injfgz_qc> condition;
    wages.NewQueryCondition(condition);
    const int result = show ? show(condition.Get()) : ShowNjfgz_pltj_rc(condition.Get());
    if (result == 0) return;
    if (!add(condition.Get())) {
      ui->ShowInfo("添加失败：" + WageServiceError(wages), 0);
      return;
    }
    reload();
    ui->ShowInfo("添加成功。", 0);
    if (result != 2) return;
  }
}

}  // namespace velquor
