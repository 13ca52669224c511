/*
 * Drives the record list from opening to paging. Creation builds the grid and clears the filters;
 * showing posts a message whose handler first synchronises if that was never completed, then
 * queries. The buttons end in the same Query, which reloads records_ from the component and shows
 * the first page through GotoPage. Synchronising and refreshing change only what the component
 * stores, so the grid shows their effect after the next Query.
 */
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_sbf_sb_jl_view.h"

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmCjdwSbfSbJl_bind.h"
#include "grid/adv_string_grid.h"
#include "host/payment_mgr_intf.h"
#include "host/sys_param_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/label.h"
#include "velquor/construction/cjdw_component_error.h"
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_status_refresh.h"
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_sync_windows.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/widgets/select_sbrqqz_dialog.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Runs during static initialisation, so the view can be created by its menu code without a call
// from elsewhere.
[[maybe_unused]] const bool cjdwSbfSbJlViewRegistered = [] {
  RegisterViewClass(&TFrmCjdwSbfSbJl::StaticClass(), ViewId(kCjdwSbfSbJlMenuCode));
  return true;
}();

// The progress maximum, shared out among the steps of a run; a manual synchronisation gives its
// status refresh half of it, 1500 of 3000.
constexpr int32_t kBudget = 3000;
constexpr int32_t kManualShare = 1500;
// The status filter's codes behind its entries.
const char* const kConstructionStatusFilterCodes[] = {"all", "0", "1", "2", "3", "4"};

void Refresh(int32_t budget, host::IProgressView* progress) {
  RefreshCjdwStatuses(*common::GetICjdwSbfSbIntf(), *common::GetIPaymentMgr(), budget, progress);
}

// One synchronisation of a range; -1 on failure.
int32_t SyncRange(const std::string& start, const std::string& end) {
  // The result is used as a count: above 0 there are records to refresh, and 0 means nothing came.
  return common::GetICjdwSbfSbIntf()->SyncSbjl(common::GetIKjywrInfo()->GetDjxh(), 0, start, end, 0, 0, 0, 0);
}

}  // namespace

TFrmCjdwSbfSbJl::TFrmCjdwSbfSbJl(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmCjdwSbfSbJl(*this);
}

const TViewClass& TFrmCjdwSbfSbJl::StaticClass() {
  static const auto cls = MakeViewClass<TFrmCjdwSbfSbJl>("TFrmCjdwSbfSbJl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmCjdwSbfSbJl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
  btnResetClick(this);
}

// Loading is posted, not done here, so it starts from the message queue after this handler has
// returned.
void TFrmCjdwSbfSbJl::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0); }

void TFrmCjdwSbfSbJl::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    // Synchronisation comes before the query, so records it brings in are already part of the
    // first list.
    UpdateSbqd();
    common::TCommonUtils::Delay(100);
    RunGuarded("TFrmCjdwSbfSbJl.WndProc", [this] {
      ProgressDisplay progress("查询中", kBudget);
      Query();
    });
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TFrmCjdwSbfSbJl::UpdateSbqd() {
  RunLogged("[TFrmCjdwSbfSbJl.UpdateSbqd]", [] {
    auto sysParams = common::GetISysParamIntf();
    std::string stored;
    sysParams->GetValue(kCjdwSyncTimeKey, stored);
    // A stored time means an earlier run went through to the end, so there is nothing to do.
    if (!stored.empty()) return;
    std::string start, end;
    // Leaving here stores no time, so the next show tries again.
    if (!common::GetICjdwSbfSbIntf()->GetRecordSyncRange(start, end) || start.empty() || end.empty()) return;
    const std::vector<SyncWindow> windows = SyncWindows(start, end);
    // This check also keeps the division below from dividing by zero.
    if (windows.empty()) {
      common::LogError("[TFrmCjdwSbfSbJl.UpdateSbqd]同步范围无效：" + start + " 至 " + end);
      return;
    }
    ProgressDisplay progress("处理中", kBudget);
    // Two windows get 1500 each; seven get 428, with the remainder dropped.
    const int32_t share = kBudget / static_cast<int32_t>(windows.size());
    for (const SyncWindow& window : windows) {
      const int32_t fetched = SyncRange(window.start, window.end);
      if (fetched > 0) Refresh(share, progress.View());
      // One failed window ends the run before the time is stored, so the next show starts over
      // with all windows. The progress display is closed first so that it does not stand beside
      // the warning.
      if (fetched == -1) {
        progress.Close();
        common::GetIUIService()->ShowWarning("同步失败：" + CjdwComponentError(), 0);
        return;
      }
    }
    progress.Close();
    // Written only after every window went through; "nn" stands for minutes in this format.
    sysParams->SetValue(kCjdwSyncTimeKey, rtl::FormatDateTime("yyyymmdd hh:nn:ss", rtl::Now()));
  });
}

void TFrmCjdwSbfSbJl::btnDownSbjlClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwSbfSbJl.btnDownSbjlClick", [this] {
    std::string start, end;
    if (!SelectDeclarationDateRange(start, end)) return;
    // Declared outside the block so that the progress display is gone before a warning is shown.
    // With 0 fetched, the list on screen is left alone.
    int32_t fetched = 0;
    {
      ProgressDisplay progress("处理中", kBudget);
      fetched = SyncRange(start, end);
      if (fetched > 0) Refresh(kManualShare, progress.View());
    }
    if (fetched == -1) return common::GetIUIService()->ShowWarning("同步失败：" + CjdwComponentError(), 0);
    if (fetched > 0) Query();
  });
}

void TFrmCjdwSbfSbJl::btnHqfkClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwSbfSbJl.btnHqfkClick", [this] {
    ProgressDisplay progress("正在获取反馈", kBudget);
    // The refresh has to precede the query, or the list would show the old states.
    Refresh(kBudget, progress.View());
    Query();
  });
}

void TFrmCjdwSbfSbJl::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwSbfSbJl.btnSearchClick", [this] {
    ProgressDisplay progress("正在查询", kBudget);
    Query();
  });
}

void TFrmCjdwSbfSbJl::Query() {
  ClearGrid();
  filter_ = nlohmann::json::object();
  const int status = cbbZt->ItemIndex();
  // Entry 0 ("all") and no selection (-1) set no status filter; entry 4, for example, sends "3".
  if (status > 0 && status < static_cast<int>(std::size(kConstructionStatusFilterCodes)))
    filter_["sbzt"] = kConstructionStatusFilterCodes[status];
  if (!dtSbrqq->Text().empty()) filter_["sbrqq"] = dtSbrqq->Text();
  if (!dtSbrqz->Text().empty()) filter_["sbrqz"] = dtSbrqz->Text();
  nlohmann::json records;
  // A failed query or an answer that is not an array is treated as an empty list, without a
  // message.
  if (!common::GetICjdwSbfSbIntf()->QueryRecords(filter_, records) || !records.is_array()) {
    records = nlohmann::json::array();
  }
  records_ = std::move(records);
  FRecordCount = static_cast<int32_t>(records_.size());
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  // The page count depends on FRecordCount and is needed before paging. Without records the grid
  // is already cleared, so only the page information is updated.
  CalcPageCount();
  if (FRecordCount > 0) GotoPage(1);
  else UpdatePageInfo();
}

void TFrmCjdwSbfSbJl::btnResetClick(vcl::TObject*) {
  cbbZt->SetItemIndex(0);
  for (controls::TjwQuillonDateEdit* edit : {dtSbrqq, dtSbrqz}) {
    // The text is emptied after the date is set, because Query reads the text and leaves out an
    // empty bound.
    edit->SetDate(rtl::Now());
    edit->SetText("");
  }
}

void TFrmCjdwSbfSbJl::FormDestroy(vcl::TObject*) {}

void TFrmCjdwSbfSbJl::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*lblExpand, *pnlHead, 126, 55); }

void TFrmCjdwSbfSbJl::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

}  // namespace velquor
