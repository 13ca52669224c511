// 提交申报 of the confirm-and-declare view: the checked groups pass the manager's and the declaration
// checks, then the submit-confirm dialog declares them under kind 5; afterwards the list is reloaded,
// the results are fetched and the user goes on or is led to the declaration records.

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/declaration_results.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/declaration/qrsb_groups.h"
#include "velquor/declaration/qrsb/qrsb_view.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

bool RunQrsbChecks(host::IHdsbMgr& manager, const QrsbSelection& s) {
  if (!ManagerAcceptsGroups(manager, s.groups)) return false;
  // The deadline check runs only where the system switches it on, as in the assessed declaration.
  if (IsYes(SystemValue("ENABLE_SBJFQXJK", "")) && !TfrmHdsbbbtx::CheckSbjfqx(s.groups)) return false;
  if (!TfrmHdsbbbtx::CheckNdjfgz(s.groups) ||
      !TfrmHdsbbbtx::CheckTdrygsbx(s.groups) || !TfrmHdsbbbtx::qyjfgzsbjk(s.groups)) {
    return false;
  }
  if (s.historyLeft && !common::Ask("该单位存在历史属期的未申报数据，请确认是否继续申报？")) return false;
  if (!TfrmHdsbbbtx::CheckSbfcfsb(s.groups)) return false;
  if (s.offsetUsed) {
    common::Inform("本次申报使用了可抵缴余额进行费款抵缴，请仔细核实本次申报的各险种应缴费额、抵缴费额、实缴费额。"
               "如本次申报实缴费额为0，一旦确认不允许作废申报。");
  }
  return true;
}

}  // namespace

void TFrmHdsb_Qrsb::btnTjsbClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb_Qrsb.btnTjsbClick", [&] {
    if (items_ == nullptr) return;
    const QrsbSelection selection = SelectQrsbGroups(*items_);
    if (selection.groups.empty() || !RunQrsbChecks(*Manager(), selection)) return;
    if (ShowHdsbfsqr(selection.groups, results_, kQrsbSbms) <= 0) return;
    ResetCriteria();
    Query();
    AfterSubmission();
  });
}

void TFrmHdsb_Qrsb::AfterSubmission() {
  rtl::ComPtr<host::IRcsbMxItems> left;
  Manager()->LoadUndeclaredItems(left, "", "", "", "", "", "", "", "");
  const std::string area = CompanyArea();
  const bool fetch = AutomaticResultFetch(area);
  if (left == nullptr || left->GetCount() == 0) {
    btnAllZgmx->SetEnabled(false);
    if (fetch) FetchDeclarationResults(results_, area);
    else common::Inform("点击“确定”将跳转到申报记录界面，请稍后获取申报结果。");
    CloseAndOpenRecords();
    return;
  }
  if (fetch) FetchDeclarationResults(results_, area);
  if (!common::Ask("还有未申报数据，是否继续申报？")) {
    CloseAndOpenRecords();
    return;
  }
  QueryBalances();
  Query();
}

void TFrmHdsb_Qrsb::CloseAndOpenRecords() { CloseAndOpenDeclarationRecords(*this); }

}  // namespace velquor
