/*
 * Adds up the selected items of a vector or a host list through one shared helper, so both give
 * the same totals, then writes them into labels and lays those labels out. Items not selected add
 * nothing, not even to the count.
 */
#include "velquor/declaration/chosen_totals.h"

#include "common/amount_text.h"
#include "rtl/format.h"
#include "vcl/controls/label.h"
#include "vcl/controls/win_control.h"
#include "velquor/declaration/offset_amount.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

void AddChosenItemToTotals(host::IRcsbMx& item, ChosenTotals& totals) {
  if (!item.GetSelected()) return;
  ++totals.count;
  totals.jfjs += item.GetJfjs();
  totals.zje += item.GetZje();
  totals.jmfe += item.GetJmfe();
  totals.ybtfe += item.GetYbtfe();
  // Payable is worked out from the offset text, not read from the item: 500.00 due with an offset
  // of 120.00 adds 380.00.
  totals.sjjnfe += item.GetYbtfe() - AmountOfText(ItemText(item, &host::IRcsbMx::GetDjje));
}

}  // namespace

ChosenTotals SumChosen(const std::vector<rtl::ComPtr<host::IRcsbMx>>& items) {
  ChosenTotals totals;
  for (const auto& item : items) AddChosenItemToTotals(*item, totals);
  return totals;
}

ChosenTotals SumChosen(host::IRcsbMxItems& items) {
  ChosenTotals totals;
  for (int32_t i = 0; i < items.GetCount(); ++i) AddChosenItemToTotals(*items.GetItem(i), totals);
  return totals;
}

void ShowChosenTotals(const ChosenTotals& totals, const std::array<vcl::TLabel*, 6>& labels) {
  labels[0]->SetCaption(rtl::Format("%d", {totals.count}));
  // The order must match labels 1 to 5, as label 0 takes the count.
  const double sums[] = {totals.jfjs, totals.zje, totals.jmfe, totals.ybtfe, totals.sjjnfe};
  for (size_t i = 0; i < 5; ++i) {
    if (labels[i + 1] != nullptr) labels[i + 1]->SetCaption(common::GroupedAmountText(sums[i]));
  }
}

void FlowTotalLabels(vcl::TWinControl& panel) {
  constexpr int kLeft = 12;
  constexpr int kGroupGap = 24;
  int x = kLeft;
  for (int i = 0; i < panel.ControlCount(); ++i) {
    vcl::TControl* label = panel.Controls(i);
    // With labels 10 wide the lefts are 12, 22, 32 and then 66, the gap coming before every third
    // label.
    if (i > 0 && i % 3 == 0) x += kGroupGap;
    label->SetLeft(x);
    x += label->Width();
  }
}

}  // namespace velquor
