// Offsets from the company's deductible balances in the assessed declaration view: the balances queried
// after a refresh, the offsets shown in the standard grid and the user's edits of them.

#include <set>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/kdjyexx_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"

namespace velquor {

// The balances list exists from the first query on; only a view showing items of source "01" with
// offsets allowed by the system asks the manager.
void TfrmHdsbbbtx::QueryBalances() {
  balancesCreated_ = true;
  if (DataSources().find("01") == std::string::npos || SystemValue("ENABLE_SBFSBDJ", "Y") == "N") return;
  PlaceBalanceButton();
  bool ok = false;
  {
    common::TWaitHint hint("查询抵缴信息");
    std::string offsetSwitch = model_.OffsetSwitch();
    std::vector<std::string> lines = model_.Balances().Lines();
    ok = Manager()->QueryKdjye(common::GetIKjywrInfo()->GetZgswjg(), offsetSwitch, lines, deductibleJson_);
    model_.SetOffsetSwitch(offsetSwitch);
    model_.Balances().Assign(lines);
  }
  btnCkkdjye->SetEnabled(ok);
  if (!ok) {
    std::string error;
    Manager()->GetErrorText(error);
    common::Warn("查询抵缴信息失败：" + error);
  }
}

void TfrmHdsbbbtx::PlaceBalanceButton() {
  vcl::TControl* anchor = btnAllZgmx->Visible() ? btnAllZgmx : btnExportYclxx;
  btnCkkdjye->SetLeft(anchor->Left() + anchor->Width() + kHouseButtonGap);
  btnCkkdjye->SetVisible(true);
  if (btnExpandMx->Visible()) btnExpandMx->SetLeft(btnCkkdjye->Left() + btnCkkdjye->Width() + kHouseButtonGap);
  PlaceDivider();
  pnlHead->Invalidate();
}

void TfrmHdsbbbtx::btnCkkdjyeClick(vcl::TObject*) { ShowKdjyexx(deductibleJson_); }

void TfrmHdsbbbtx::WriteOffsetCells(int row, host::IRcsbMx& item) {
  const std::string djje = ItemText(item, &host::IRcsbMx::GetDjje);
  const std::string sjjnfe = ItemText(item, &host::IRcsbMx::GetSjjnfe);
  grid_->SetCells(kColDjje, row, common::TCommonUtils::FormatAmountText(djje));
  grid_->SetCells(kColSjjnfe, row, common::TCommonUtils::FormatAmountText(sjjnfe));
}

// The edited text of column 14 checked against the item and its key's balance; value becomes what the
// cell shows afterwards.
void TfrmHdsbbbtx::EditOffsetCell(int row, std::string& value) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr) return;
  model_.EditOffset(*item, value);
  WriteOffsetCells(row, *item);
  value = grid_->Cells(kColDjje, row);
  ShowGridTj();
}

// Area "45" reminds of what the chosen items leave of their keys' balances, to be refunded.
void TfrmHdsbbbtx::TellLeftoverBalance(const HdsbSelection& selection) {
  if (model_.Area() != "45" || DataSources().find("01") == std::string::npos) return;
  const Cents left = model_.LeftoverBalance(selection);
  if (left > 0) common::Inform("该单位尚余" + common::GroupedAmountText(static_cast<double>(left) / 100) + "元可抵缴，请在申报后及时办理退费");
}

}  // namespace velquor
