#pragma once
// How many SMS codes may still be sent today, by the last reply of the code service.

#include <nlohmann/json.hpp>

namespace ostrane {

// The reply's "sycs"; 100 without a reply or without that member, so the first send is always tried.
int SendsLeft(const nlohmann::json& reply);

}  // namespace ostrane
