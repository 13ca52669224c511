#pragma once
// The totals of the chosen declaration items: their count and the sums of base, amount due, reduction,
// due or refundable, and that less the offsets, shown "%d" and "%.2n" in six labels.

#include <array>
#include <vector>

#include "host/rcsb_mx_intf.h"

namespace vcl {
class TLabel;
class TWinControl;
}  // namespace vcl

namespace velquor {

struct ChosenTotals {
  int count = 0;
  double jfjs = 0, zje = 0, jmfe = 0, ybtfe = 0, sjjnfe = 0;
};

ChosenTotals SumChosen(const std::vector<rtl::ComPtr<host::IRcsbMx>>& items);
// The same over a list in one pass, each item read while it is fresh in the cache.
ChosenTotals SumChosen(host::IRcsbMxItems& items);
// Count, base, amount due, reduction, due or refundable, payable; a null label is left out.
void ShowChosenTotals(const ChosenTotals& totals, const std::array<vcl::TLabel*, 6>& labels);

// The panel's labels side by side from the left, a gap before each group of prefix, value and suffix.
void FlowTotalLabels(vcl::TWinControl& panel);

}  // namespace velquor
