// 提交申报 of the HB view: the manager's check only, the submit-confirm dialog in mode 4; afterwards the
// user goes on or the results are fetched (stopping at the first failure) and the records opened.

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "velquor/declaration/checked_rows_export.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/guarded_handler.h"
#include "velquor/declaration/declaration_results.h"
#include "velquor/declaration/frm_hdsbfsqr.h"
#include "velquor/declaration/hb_columns.h"
#include "velquor/declaration/hb_view.h"
#include "velquor/declaration/item_view_parts.h"
#include "velquor/declaration/qrsb_groups.h"
#include "velquor/declaration/result_count_down.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {


void TFrmHdsbHB::btnTjsbClick(vcl::TObject*) {
  RunGuarded("TFrmHdsbHB.btnTjsbClick", [&] {
    if (items_ == nullptr) return;
    const QrsbSelection selection = SelectQrsbGroups(*items_);
    if (selection.groups.empty()) return;
    if (!Manager()->CheckSbxx(selection.groups)) {
      std::string error;
      Manager()->GetErrorText(error);
      WarnUser(error);
      return;
    }
    if (ShowHdsbfsqr(selection.groups, results_, kHbSbms) <= 0) return;
    criteria_.Reset();
    Query();
    AfterSubmission();
  });
}

void TFrmHdsbHB::AfterSubmission() {
  rtl::ComPtr<host::IRcsbMxItems> left;
  Manager()->LoadUndeclaredItems(left, "", "", "", "", "", "", "", "");
  const bool fetch = AutomaticResultFetch(CompanyArea());
  if (left != nullptr && left->GetCount() > 0) {
    if (AskUser("还有未申报数据，是否继续申报？")) return;
    if (fetch) FetchResults();
  } else if (fetch) {
    FetchResults();
  } else {
    InformUser("点击“确定”将跳转到申报记录界面，请稍后获取反馈。");
  }
  CloseAndOpenRecords();
}

void TFrmHdsbHB::FetchResults() {
  if (ShowResultCountDown("系统将在 %d 秒后自动获取申报结果，您也可以点击【立即获取】按钮立即获取申报结果。",
                          ResultCountDownSeconds(CompanyArea()), "反馈提示") != 1) {
    return;
  }
  bool fetched = true;
  {
    common::TWaitHint hint("获取申报结果");
    for (nlohmann::json& declaration : results_) {
      fetched = Manager()->FetchDeclarationResult(declaration, nullptr, 0);
      if (!fetched) break;
    }
  }
  if (fetched) {
    InformUser("获取申报结果成功，点击“确定”跳转到申报记录界面查看详细结果。");
    return;
  }
  std::string error;
  Manager()->GetErrorText(error);
  WarnUser(error.find("10042") != std::string::npos ? error : "获取申报结果失败：" + error);
}

void TFrmHdsbHB::CloseAndOpenRecords() { CloseAndOpenDeclarationRecords(*this); }

// The whole view waits while the workbook is written.
void TFrmHdsbHB::btnExportYclxxClick(vcl::TObject*) {
  RunGuarded("TFrmHdsbHB.btnExportYclxxClick", [this] { ExportCheckedRows(*grid_, HbColumnTitles(), items_.Get(), *this); });
}

}  // namespace velquor
