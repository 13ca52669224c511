#pragma once
// Whether the company's area shows the insurance type of payment records (regional option "showXzlx").

#include "rtl/strings.h"
#include "velquor/core/area_values.h"

namespace velquor {

inline bool ShowsInsuranceTypeColumn() { return rtl::SameText(AreaDifferValue("showXzlx"), "Y"); }

}  // namespace velquor
