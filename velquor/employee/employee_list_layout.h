#pragma once
// The layout the employee list views share (the insured employees, their reception status, the
// registrations, the stopped employees): the heights of the query panel unfolded and folded, the top of
// the group picker in it, and the width of an operation column of the list.

namespace velquor {

inline constexpr int kEmployeeQueryExpandedHeight = 171;
inline constexpr int kEmployeeQueryCollapsedHeight = 55;
inline constexpr int kEmployeeGroupPickerTop = 120;
inline constexpr int kEmployeeOperationColumnWidth = 50;

}  // namespace velquor
