#pragma once
// A row member of a scenario as a whole number, for the stand-ins whose rows carry counters and codes.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "host/scripted/scenario_member.h"

namespace host {

// RowNumber's value cut to 32 bits; fallback when the member is absent.
inline int32_t RowInteger(const nlohmann::json& row, const char* member, int32_t fallback) {
  return row.contains(member) ? static_cast<int32_t>(RowNumber(row, member)) : fallback;
}

}  // namespace host
