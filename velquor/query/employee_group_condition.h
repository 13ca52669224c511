#pragma once
// The condition the employee service's value maps are asked with to keep the employees that belong to a
// group.

namespace velquor {

inline constexpr char kGroupedEmployeesCondition[] = "and (fzid <> -1 and not fzid is null)";

}  // namespace velquor
