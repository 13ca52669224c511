#pragma once
// The scenario's current company, as start-up would make it current in the base services: its record in
// the company JSON form ("DJXH", "KJYWRBM", ... "SFSSGS"), so that views embedded without start-up show
// a company:
//
//   "currentCompany": {"DJXH": "...", "KJYWRBM": "...", "KJYWRMC": "...", "CWFZR": "...", "SFSSGS": 0}

#include <nlohmann/json_fwd.hpp>

#include "host/host_application.h"

namespace m7host {

// Nothing without "currentCompany"; rtl::Exception when it is not an object. False when the base
// services are not loaded.
bool LoadCurrentCompany(host::HostApplication& application, const nlohmann::json& scenario);

}  // namespace m7host
