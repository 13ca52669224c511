// The kept list's submission: the ticked rows in grid order, the specific work-injury rule over the
// tax-generated rows, the duplicate monitor over their item ids, then the manager's answer; a declared
// or still processing submission queries the list again, a failed one shows its failed rows.

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/duplicate_monitor.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "velquor/declaration/fpsb/fpsb_failures_dialog.h"
#include "velquor/declaration/fpsb/fpsb_grid_parts.h"
#include "velquor/declaration/fpsb/fpsb_manager_error.h"
#include "velquor/declaration/fpsb/fpsb_view.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/declaration/tdrygsbx_rule.h"

namespace velquor {

namespace {

constexpr char kTaxGenerated[] = "01";
// The monitor's kind for the batched declaration.
constexpr int32_t kFpsbMonitorKind = 1;

// A member of every row of the tax-generated category, in list order.
std::vector<std::string> TaxGeneratedFields(host::IFpsbItems& rows, const std::string& name) {
  std::vector<std::string> values;
  for (int32_t i = 0; i < rows.GetCount(); ++i) {
    rtl::ComPtr<host::IFpsbRecord> row = rows.GetRecord(i);
    if (FpsbField(row.Get(), "lbDm") == kTaxGenerated) values.push_back(FpsbField(row.Get(), name));
  }
  return values;
}

}  // namespace

void TfrmFpsb::btnSubmitClick(vcl::TObject*) {
  SetEnabled(false);
  struct EnableAgain {
    TfrmFpsb& view;
    ~EnableAgain() { view.SetEnabled(true); }
  } enableAgain{*this};
  RunGuarded("TfrmFpsb.btnSubmitClick", [this] { SubmitSelection(); });
}

void TfrmFpsb::SubmitSelection() {
  if (!common::Ask("确定申报？")) return;
  rtl::ComPtr<host::IFpsbItems> selection = CollectSelection();
  if (!CheckTdrygsbxMix(*selection) || !CheckFpsbDuplicates(*selection)) return;
  host::IFpsbIntf& manager = *Manager();
  rtl::ComPtr<host::IFpsbZgmxItems> failed;
  manager.NewFailureItems(failed);
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  switch (manager.SubmitFpsb(selection.Get(), failed.Get(), progress.Get())) {
    case 1:
      common::Inform("社保费申报成功，可前往【缴费】功能进行缴费。");
      QueryFpsbRows();
      break;
    case 0:
      common::Inform("申报处理中，请稍后使用社保费申报记录功能重新获取申报结果。");
      QueryFpsbRows();
      break;
    case -1:
      if (failed->GetCount() > 0) ShowFpsbFailures(*failed);
      else common::Warn("申报失败，失败原因：" + FpsbManagerError(manager));
      break;
    default:
      break;
  }
}

rtl::ComPtr<host::IFpsbItems> TfrmFpsb::CollectSelection() {
  rtl::ComPtr<host::IFpsbItems> selection;
  Manager()->NewFpsbItems(selection);
  for (int row = 1; rows_ != nullptr && row <= rows_->GetCount(); ++row) {
    if (FpsbRowTicked(*grid_, row)) selection->Add(rows_->GetRecord(row - 1).Get());
  }
  return selection;
}

bool TfrmFpsb::CheckTdrygsbxMix(host::IFpsbItems& selection) {
  const std::optional<std::set<std::string>> specific = SpecificWorkInjuryTypes();
  if (!specific || !MixesSpecificTypes(TaxGeneratedFields(selection, "xzlxDm"), *specific)) return true;
  common::Warn("特定工伤险种数据需单独申报，请核对后重新提交。");
  return false;
}

bool TfrmFpsb::CheckFpsbDuplicates(host::IFpsbItems& selection) {
  if (rtl::SameText(SystemValue("ENABLE_DWSBFCFSBJK", ""), "N")) return true;
  const std::vector<std::string> ids = TaxGeneratedFields(selection, "mxid");
  if (ids.empty()) return true;
  return MonitorDuplicates(ids, kFpsbMonitorKind);
}

}  // namespace velquor
