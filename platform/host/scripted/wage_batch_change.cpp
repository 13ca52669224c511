/*
 * Reads a batch change from its parameters and applies it to one row's wage and months.
 */
#include "host/scripted/wage_batch_change.h"

#include <cmath>

namespace host {

WageBatchChange WageBatchChange::From(IWageBatchParams* params) {
  WageBatchChange change;
  if (params == nullptr) return change;
  change.kind = params->GetChangeKind();
  change.value = params->GetChangeValue();
  params->GetMonthFrom(change.monthFrom);
  params->GetMonthTo(change.monthTo);
  return change;
}

void WageBatchChange::ApplyToWage(double& wage, double oldWage) const {
  // A wage of -1 with a former one of 5000 and a value of 110 gives 5500.
  const double base = wage >= 0 ? wage : oldWage;
  // Multiplying by the percentage yields hundredths, which are rounded before the division:
  // 3333.33 at 105 is 349999.65, then 350000, then 3500.00.
  if (kind == 0 && value >= 0 && base >= 0) wage = std::round(base * value) / 100;
  if (kind == 1 && value >= 0) wage = value;
}

void WageBatchChange::ApplyToMonths(std::string& from, std::string& to) const {
  if (!monthFrom.empty()) from = monthFrom;
  if (!monthTo.empty()) to = monthTo;
}

}  // namespace host
