#pragma once
// The longest range of declaration dates a query may ask for: one year.

namespace velquor {

inline constexpr int kMaxDeclarationDateSpanDays = 365;

}  // namespace velquor
