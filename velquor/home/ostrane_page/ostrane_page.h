#pragma once
// The call of the base-views plug-in's consultation entry for the home page's exports: the online
// consultation ("dwZxzxNav", with the unit) and the smart assistant ("dwZnnf", without).
// Part of the home page (menu code 01-01-01-00).

#include "host/plugin_protocol.h"

namespace velquor {

// Calls entry with the employer-edition flag, the navigation id, the unit's name and number (area "51":
// the taxpayer code, else the registration number) when withCompany, and the main frame's navigation
// caption.
void CallOstranePage(host::ShowZxzxWebProc entry, const char* navigationId, bool withCompany);

}  // namespace velquor
