// The offset page of the new-application dialog: the open offset amounts of the chosen agency and unit,
// shown summed by levy item and period, all of them turned into one refund application.

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/offset_rows.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_combo.h"
#include "velquor/refund/refund_document.h"
#include "velquor/refund/refund_wait_loop.h"

namespace velquor {

namespace {

constexpr char kOffsetSearching[] = "查询抵缴信息";
constexpr int kOffsetRowHeight = 36;

// The dialog and the query button disabled under the wait hint until the scope ends.
class OffsetSearchGuard {
public:
  explicit OffsetSearchGuard(TfrmNewDwtfsq& dialog) : dialog_(dialog) {
    dialog_.SetEnabled(false);
    dialog_.btn_dzt_search->SetEnabled(false);
    hint_.Show(kOffsetSearching);
  }
  // Undoes the constructor in reverse order, on every way out of the scope, so the dialog cannot
  // stay disabled after a failed query.
  ~OffsetSearchGuard() {
    hint_.Hide();
    dialog_.btn_dzt_search->SetEnabled(true);
    dialog_.SetEnabled(true);
  }
  OffsetSearchGuard(const OffsetSearchGuard&) = delete;
  OffsetSearchGuard& operator=(const OffsetSearchGuard&) = delete;
  common::TWaitHint& Hint() { return hint_; }

private:
  TfrmNewDwtfsq& dialog_;
  common::TWaitHint hint_{common::TWaitHint::NotShownYet{}};  // shown after the dialog is disabled
};

}  // namespace

void TfrmNewDwtfsq::btn_dzt_searchClick(vcl::TObject*) {
  // Filled inside the guarded scope but shown after it, when the hint is gone and the dialog is
  // enabled again.
  std::string warning;
  {
    OffsetSearchGuard guard(*this);
    // The old result is dropped before asking, so a query that fails or is given up leaves an
    // empty grid, not the previous unit's amounts.
    wayItems_ = nlohmann::json::array();
    FillOffsetGrid();
    const SelectedSbjbjgDwbhPair chosen = SelectedSbjbjgDwbh();
    nlohmann::json query = {{"sbjbjgDm", chosen.sbjbjgDm}, {"dwbh", chosen.dwbh}};
    const std::string skzlDm = Chosen(*cbb_skzl_dzt);
    // The tax kind goes into the query only when one is chosen; otherwise the member is absent.
    if (!skzlDm.empty()) query["skzlDm"] = skzlDm;
    rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
    std::string serial;
    nlohmann::json items;
    // Starts as failed, so a request the service does not accept takes the same error branch as a
    // wait that fails.
    RefundWaitResult waited{RefundWaitEnd::kFailed, -1};
    if (service->synCxDztxx(query, serial)) {
      waited = WaitForRefundSerials(
          guard.Hint(), {serial}, [&](const std::string& s) { return service->synCxDztxxFk(s, items); },
          {"查询超时，是否继续等待？", kOffsetSearching});
    }
    // An end that is neither failed nor finished gives no message, and the grid stays empty.
    if (waited.end == RefundWaitEnd::kFailed) {
      warning = "查询失败：" + service->GetErrorMsg();
    } else if (waited.end == RefundWaitEnd::kFinished) {
      if (items.is_array() && !items.empty()) wayItems_ = std::move(items);
      else warning = "未查询到抵缴信息";
      FillOffsetGrid();
    }
  }
  if (!warning.empty()) common::GetIUIService()->ShowWarning(warning, 0);
}

void TfrmNewDwtfsq::FillOffsetGrid() {
  // The summed rows are for display only; wayItems_ keeps the single items, which OffsetShownRows
  // groups in place.
  shownOffsets_ = OffsetShownRows(wayItems_);
  if (grid_ == nullptr) return;
  ClearGrid();
  const int count = static_cast<int>(shownOffsets_.size());
  // With no rows the hidden row left by ClearGrid stays. With 3 rows the count becomes 4, the
  // title row included.
  if (count > 0) grid_->SetRowCount(count + 1);
  for (int i = 0; i < count; ++i) {
    const int row = i + 1;
    grid_->SetRowHeights(row, kOffsetRowHeight);
    grid_->SetCells(0, row, std::to_string(row));
    const auto cells = OffsetGridCells(shownOffsets_[i]);
    // Column 0 holds the running number, so the ten cells go to columns 1 to 10.
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, cells[col]);
  }
}

// Builds the application from all the single items in wayItems_, not from the summed rows on
// screen. When the document refuses them, applications_ keeps its earlier content and the caller
// gets false.
bool TfrmNewDwtfsq::CollectOffsetApplication(common::TWaitHint& hint) {
  if (wayItems_.empty()) hint.Hide();
  const SelectedSbjbjgDwbhPair chosen = SelectedSbjbjgDwbh();
  TRefundDocument document(
      RefundDocumentFactsFromServices(jfrlxDm_, chosen.sbjbjgDm, chosen.dwbh, workflow_, area_ == "31"));
  if (!document.BuildOffsetApplication(wayItems_)) return false;
  applications_ = document.Applications();
  return true;
}

}  // namespace velquor
