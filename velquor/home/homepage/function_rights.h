#pragma once
// Which business functions the current unit may use: the rules of the area, the unit's kind and natures,
// its payer kinds and tax offices, the system switches and the user's role, applied through the
// system-configuration service (shown: EnableFunctions, hidden: DisableFunctions; an empty list is not
// sent). The home page runs it on every load and registration change, then lays its tiles out again.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// Every rule, in order; with the tax-office filter also the tax-office rule.
void ApplyFunctionRights(bool withTaxOfficeFilter);

// [{"jfrlx": kind, "swjgDm": [the unit's tax office when the kind's list holds it]}] for each of the
// kinds "3", "4", "C" that the unit's payer kinds contain, in that order.
nlohmann::json BuildTaxOfficeFilter();

}  // namespace velquor
