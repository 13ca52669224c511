// Loading the confirm-and-declare view: the download of the undeclared items (刷新), the criteria lists,
// the query with its period checks and the deregistration question, and the deductible balances.

#include <algorithm>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_layout.h"
#include "velquor/declaration/download_outcome.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/kdjyexx_dialog.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "common/wait_hint.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/declaration/qrsb/qrsb_view.h"
#include "velquor/widgets/top_splash.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/input_combobox.h"

namespace velquor {

namespace {

constexpr int kSplitGap = 12;
constexpr int kExpandGap = 28;

// The splash hidden on every way out.
struct SplashScope {
  explicit SplashScope(const std::string& text) { ShowTopSplash(text); }
  ~SplashScope() { HideTopSplash(); }
  SplashScope(const SplashScope&) = delete;
  SplashScope& operator=(const SplashScope&) = delete;
};

}  // namespace

void TFrmHdsb_Qrsb::btnDownloadClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb_Qrsb.btnDownloadClick", [this] { Refresh(false); });
}

// A refresh empties the grid, downloads, and loads only when ReportDownload allows it. The
// balances are queried before the list because filling the grid hands them out as default offsets.
// Query can come back here through the deregistration question; deregistrationAnswered_ is set
// before that inner query, so the question does not repeat.
void TFrmHdsb_Qrsb::Refresh(bool deregistration) {
  int32_t result = 0;
  {
    // The inner block ends before the outcome is reported, so the splash is gone when a message
    // appears.
    SplashScope splash("下载未申报信息");
    ClearGrid();
    btnDownload->SetEnabled(false);
    btnAllZgmx->SetEnabled(false);
    // The destructor enables the download button again even when the download throws. The button
    // for all details stays disabled until a download has led to items.
    struct EnableAgain {
      controls::TNuvSpeedButton* button;
      ~EnableAgain() { button->SetEnabled(true); }
    } enableAgain{btnDownload};
    result = Manager()->DownloadUndeclaredItems(kQrsbSbms, nullptr, 0, false, 0, 0, deregistration);
  }
  if (!ReportDownload(result, deregistration)) return;
  QueryBalances();
  btnAllZgmx->SetEnabled(Manager()->HasZgmx());
  criteria_.FillLists(*Manager());
  ResetCriteria();
  Query();
}

// The outcome told to the user; true when the items are to be loaded.
bool TFrmHdsb_Qrsb::ReportDownload(int32_t result, bool deregistration) {
  // A problem that ends the load leaves deregistrationAnswered_ untouched, so after a failed
  // deregistration download the question can be put again.
  if (!TellDownloadProblem(result)) return false;
  if (deregistration) {
    deregistrationAnswered_ = true;
    if (result == 0) {
      common::Inform("当月属期应缴信息生成中，稍后可点击【刷新】，获取最新的应缴信息。");
      return false;
    }
  }
  if (result == 0) {
    TellNothingUndeclared();
    return false;
  }
  return true;
}

void TFrmHdsb_Qrsb::cbbSbjbjgChange(vcl::TObject*) { criteria_.AgencyChanged(); }

void TFrmHdsb_Qrsb::btnResetClick(vcl::TObject*) { ResetCriteria(); }

void TFrmHdsb_Qrsb::ResetCriteria() { criteria_.Reset(); }

void TFrmHdsb_Qrsb::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb_Qrsb.btnSearchClick", [this] { Query(); });
}

// The period checks and the deregistration question; false when the query does not go on.
bool TFrmHdsb_Qrsb::RunDeregistrationChecks(const QrsbCriteria& c) {
  const char* refusal = nullptr;
  // True when exactly one of the two bounds is empty. Two empty bounds pass as no restriction on
  // the period.
  if (c.ssqq.empty() != c.ssqz.empty()) refusal = "费款所属期起、止必须同时选择";
  else if (!c.ssqq.empty() && c.ssqq > c.ssqz) refusal = "费款所属期起不能大于费款所属期止。";
  if (refusal != nullptr) {
    common::Warn(refusal);
    if (dtSsqq->CanFocus()) dtSsqq->SetFocus();
    return false;
  }
  const std::string month = Today("yyyy-mm");
  // The months are compared as yyyy-mm text, which sorts like the dates. The question comes up
  // only when the current month lies within the chosen period, both ends included, and it has not
  // been answered before.
  if (c.ssqq.empty() || c.ssqq > month || c.ssqz < month || deregistrationAnswered_) return true;
  // Declining is not remembered: the next query over the current month asks again.
  if (!common::Ask("本月是否注销单位？若需要，可点击【确定】按钮产生月份属期应缴费信息，结清本月欠费。")) return true;
  // Refresh runs its own query when there are items, so the caller's query must stop here or the
  // list would be loaded twice.
  Refresh(true);
  return false;
}

void TFrmHdsb_Qrsb::Query() {
  const QrsbCriteria c = criteria_.Read();
  if (deregistrationSwitch_ && !RunDeregistrationChecks(c)) return;
  common::TWaitHint hint("正在加载列表");
  // Loaded into a local pointer first, so items_ keeps the former list if the load throws.
  rtl::ComPtr<host::IRcsbMxItems> items;
  criteria_.Load(*Manager(), c, items);
  items_ = items;
  SortAndFill();
}

// Only a company with tax-generated items and offsets allowed by the system asks the manager.
void TFrmHdsb_Qrsb::QueryBalances() {
  // On this early return the switch, the balances and the balance button keep their former state.
  // At the first load that means an empty switch and no balances.
  if (!HoldsDataSource(*Manager(), "01") || SystemValue("ENABLE_SBFSBDJ", "Y") == "N") return;
  PlaceBalanceButton();
  bool ok = false;
  {
    SplashScope splash("查询抵缴信息");
    // The query works on a copy of the lines, which is then assigned back whether or not the query
    // succeeded.
    std::vector<std::string> lines = balances_.Lines();
    ok = Manager()->QueryKdjye(common::GetIKjywrInfo()->GetZgswjg(), offsetSwitch_, lines, balanceData_);
    balances_.Assign(lines);
  }
  btnCkkdjye->SetEnabled(ok);
  if (ok) return;
  std::string error;
  Manager()->GetErrorText(error);
  common::Warn("查询抵缴信息失败：" + error);
}

void TFrmHdsb_Qrsb::PlaceBalanceButton() {
  // Each control is placed from the right edge of the one before it, so the steps must keep this
  // order. The split line, for example, starts 12 beyond the button's right edge.
  btnCkkdjye->SetLeft(btnAllZgmx->Left() + btnAllZgmx->Width() + kHouseButtonGap);
  btnCkkdjye->SetVisible(true);
  shpSplit->SetLeft(btnCkkdjye->Left() + btnCkkdjye->Width() + kSplitGap);
  lblExpand->SetLeft(shpSplit->Left() + shpSplit->Width() + kExpandGap);
  pnlHead->Invalidate();
}

// The service may answer with a yes text or with "1"; both turn the default offsets on.
bool TFrmHdsb_Qrsb::OffsetsOn() const { return IsYes(offsetSwitch_) || offsetSwitch_ == "1"; }

void TFrmHdsb_Qrsb::btnCkkdjyeClick(vcl::TObject*) { ShowKdjyexx(balanceData_); }

}  // namespace velquor
