#pragma once
// The tax authority's notices the client already keeps, as the company's start-up would have fetched
// them, stored through the base services' notice service so that the home page's board pages them:
//
//   "notices": [{"xxId", "bt", "lx", "nr" (Base64 of UTF-8 HTML), "yxqq", "yxqz", "fbgxsj", "djs", "sftc",
//                "sfyd" (1 when read)}, ...]

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/host_application.h"

namespace m7host {

// Nothing without "notices"; rtl::Exception when it is no array of objects. False with the reason when the
// base services are not loaded or cannot store them (no company database yet).
bool StoreScenarioNotices(host::HostApplication& application, const nlohmann::json& scenario, std::string& why);

}  // namespace m7host
