#pragma once
// What the newly insured employees' view shows besides its rows: the person-type names of a public
// institution, the filter's placeholder with its colours, and a service's last failure text.

#include <string>

#include "vcl/graphics/color.h"

namespace velquor {

inline constexpr char kEstablishmentStaff[] = "机关事业单位在编人员";
inline constexpr char kNonEstablishmentStaff[] = "机关事业单位非在编人员";
inline constexpr char kRetiredStaff[] = "机关事业单位退休人员";

inline constexpr char kNewInsuredPlaceholder[] = "请输入姓名/证件号码";
inline constexpr vcl::TColor kNewInsuredPlaceholderColor = 10066329;
inline constexpr vcl::TColor kNewInsuredTextColor = 3355443;


}  // namespace velquor
