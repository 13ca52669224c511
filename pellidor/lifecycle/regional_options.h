#pragma once
// The portal's regional options, declared with the regional-differences library when the plug-in loads.

#include "host/kelvane/differ_service_intf.h"

namespace pellidor {

inline constexpr char kDefaultMenuOption[] =
    "M7300-01-06-12-00,M7300-01-04-01-02,NONFUNCTION005,M7300-01-10-01-00,M7300-01-11-01-00,"
    "M7300-01-12-01-00,M7300-01-12-02-00,M7300-01-12-03-00,M7300-01-12-04-00,M7300-01-06-11-00,"
    "M7300-01-06-13-00";
inline constexpr char kDefaultHostOption[] = "http://127.0.0.1:8080/dkdj/";

// Declares "base.menu" and "base.host" in their sections of the service's "base" group.
void DeclareRegionalOptions(kelvane::IDifferService& service);
// Takes the two declarations back.
void WithdrawRegionalOptions(kelvane::IDifferService& service);
// Declares them with the plug-in's own binding of the library (nothing when it cannot be had) and takes
// them back when the plug-in unloads.
void DeclareRegionalOptionsUntilUnload();

}  // namespace pellidor
