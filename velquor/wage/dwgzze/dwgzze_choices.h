#pragma once
// The agency and unit-number drop-downs of the unit-total-wage views, filled from the unit-number
// entries {"sbjbjgdm", "dwbh"}: "请选择" first; agencies by their names in the "sbjbjg" code table,
// distinct by code (the code related); unit numbers distinct by their JoinedMD5 key (related), never
// filtered by agency. Both widen their lists to the widest entry.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "velquor/core/payment_names.h"  // AgencyName: the agency's name in the "sbjbjg" code table

namespace controls {
class TjwQuillonDateEdit;
class TNuvComboBox;
}

namespace velquor {

void FillTotalWageUnitChoices(controls::TNuvComboBox& agencies, controls::TNuvComboBox& numbers,
                              const nlohmann::json& units);
// The edit holds a date: its text is neither empty nor its display text ("请选择").
bool DateEditHasValue(const controls::TjwQuillonDateEdit& edit);

}  // namespace velquor
