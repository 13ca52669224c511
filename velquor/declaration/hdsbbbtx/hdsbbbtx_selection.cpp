// Choosing items through the grid's check boxes and the totals of the chosen ones.

#include <vector>

#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "vcl/controls/label.h"
#include "velquor/declaration/chosen_totals.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/offset_amount.h"

namespace velquor {

namespace {

constexpr int kSelectionTotalsLeft = 12;
constexpr int kTotalsGroupGap = 24;
constexpr int kTotalsLineHeight = 20;
constexpr int kTotalsFirstTop = 11;
constexpr int kTotalsOneLine = 40;
constexpr int kTotalsTwoLines = 60;
// 共勾选, 缴费基数合计 and 应缴费额合计 with their prefixes and suffixes.
constexpr size_t kAlwaysShownLabels = 9;

// The width of the prefix, value and suffix labels from index first.
int GroupWidth(const std::vector<vcl::TControl*>& labels, size_t first) {
  int width = 0;
  for (size_t i = first; i < labels.size() && i < first + 3; ++i) width += labels[i]->Width();
  return width;
}

}  // namespace

void TfrmHdsbbbtx::DoCheckBoxChange(int row, bool checked) {
  try {
    if (Items() == nullptr || Items()->GetCount() == 0) return;
    const int first = FirstDataRow();
    if (row >= first && model_.Switches().singleChoice) {
      const grid::TGridCoord base = grid_->BaseCell(kColCheck, row);
      const grid::TGridCoord span = grid_->CellSpan(kColCheck, row);
      SelectRows(base.Y, base.Y + span.Y - 1, checked);
      FollowHeader();
    } else {
      SelectRows(first, grid_->RowCount() - 1, checked);
      model_.ChooseAll(checked);
      grid_->SetCheckBoxState(kColCheck, first - 1, checked);
    }
    ShowChosen(SumOfChosen());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.DoCheckBoxChange]异常：") + e.what());
  }
}

// One pass over the items makes both what enables the buttons and the totals.
void TfrmHdsbbbtx::ShowChosen(const ChosenTotals& chosen) {
  btnTjsb->SetEnabled(chosen.count > 0);
  btnExportYclxx->SetEnabled(chosen.count > 0);
  ShowGridTj(chosen);
}

void TfrmHdsbbbtx::SelectRows(int firstRow, int lastRow, bool checked) {
  for (int row = firstRow; row <= lastRow; ++row) {
    if (grid_->HasCheckBox(kColCheck, row)) grid_->SetCheckBoxState(kColCheck, row, checked);
    if (rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row)) item->SetSelected(checked);
  }
  if (mergedDisplay_) {
    for (const auto& item : MergedItemsOfRows(firstRow, lastRow)) item->SetSelected(checked);
  }
}

// The totals of the chosen among the shown items: in the merged grid the items its rows stand for.
ChosenTotals TfrmHdsbbbtx::SumOfChosen() {
  if (mergedDisplay_) return SumChosen(MergedItemsOfRows(FirstDataRow(), grid_->RowCount() - 1));
  return model_.SumOfChosen();
}

// The header is ticked only while every check-box cell is.
void TfrmHdsbbbtx::FollowHeader() {
  const int first = FirstDataRow();
  bool all = true;
  for (int row = first; row < grid_->RowCount() && all; ++row) {
    if (grid_->IsMergedCell(kColCheck, row) && !grid_->IsBaseCell(kColCheck, row)) continue;
    bool state = false;
    all = grid_->GetCheckBoxState(kColCheck, row, state) && state;
  }
  grid_->SetCheckBoxState(kColCheck, first - 1, all);
}

void TfrmHdsbbbtx::ShowGridTj() {
  if (!pnlTj->Visible()) return;
  try {
    ShowGridTj(SumOfChosen());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.ShowGridTj]") + e.what());
  }
}

void TfrmHdsbbbtx::ShowGridTj(const ChosenTotals& chosen) {
  if (!pnlTj->Visible()) return;
  try {
    ShowChosenTotals(chosen, {lblGx, lblJfjshj, lblYjfehj, lblJmfehj, lblYbtfehj, lblSjjnfehj});
    LayoutTotals();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.ShowGridTj]") + e.what());
  }
}

void TfrmHdsbbbtx::pnlTjResize(vcl::TObject*) {
  if (lblGx != nullptr) LayoutTotals();
}

// The label groups flow from the left; one that does not fit starts a second line, and the panel grows
// to two lines when the last label wrapped.
void TfrmHdsbbbtx::LayoutTotals() {
  std::vector<vcl::TControl*> labels;
  for (int i = 0; i < pnlTj->ControlCount(); ++i) labels.push_back(pnlTj->Controls(i));
  const bool reductions = Sbms() != 1;
  int x = kSelectionTotalsLeft;
  int top = kTotalsFirstTop;
  for (size_t i = 0; i < labels.size(); ++i) {
    vcl::TControl* label = labels[i];
    label->SetVisible(reductions || i < kAlwaysShownLabels);
    if (!label->Visible()) continue;
    const bool groupStart = i % 3 == 0;
    if (groupStart && i > 0) x += kTotalsGroupGap;
    if (groupStart && x + GroupWidth(labels, i) > pnlTj->Width() && x > kSelectionTotalsLeft + kTotalsGroupGap) {
      x = kSelectionTotalsLeft;
      top += kTotalsLineHeight;
    }
    label->SetLeft(x);
    label->SetTop(top);
    x += label->Width();
  }
  pnlTj->SetHeight(top > kTotalsFirstTop ? kTotalsTwoLines : kTotalsOneLine);
}

}  // namespace velquor
