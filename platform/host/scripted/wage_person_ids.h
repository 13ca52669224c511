#pragma once
// The persons' keys of a wage stand-in call, as the call journal keeps them.

#include <vector>

#include <nlohmann/json.hpp>

#include "host/scripted/wage_store.h"

namespace host {

nlohmann::json PersonIds(const std::vector<WageRow>& rows);
nlohmann::json PersonIds(const std::vector<WageTypePerson>& persons);

}  // namespace host
