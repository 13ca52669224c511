#pragma once
// A batch change as the wage stand-ins apply it: kind 0 a percentage of the wage (its new one, else its
// former one), kind 1 a fixed amount; the effective months, where given, replace the row's.

#include <cstdint>
#include <string>

#include "host/njfgz_items_intf.h"
#include "host/scripted/wage_store.h"

namespace host {

struct WageBatchChange {
  // No params: a percentage with no value, which changes nothing.
  static WageBatchChange From(IWageBatchParams* params);

  void ApplyToWage(double& wage, double oldWage) const;
  void ApplyToMonths(std::string& from, std::string& to) const;

  int32_t kind = 0;
  double value = kNoAmount;
  std::string monthFrom;
  std::string monthTo;
};

}  // namespace host
