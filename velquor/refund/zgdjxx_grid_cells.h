#pragma once
// The texts of one row of the employee over-payment grids (columns 1 to 22; column 0 holds the row
// number or check box): which keys each row kind ("nType") shows, code names, the period, amounts and
// rates. Rows of other kinds are empty.

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr int kZgdjxxGridColumns = 23;

// The row kind ("nType", a number or its text); 0 when none.
int32_t ZgdjxxRowKind(const nlohmann::json& row);

std::array<std::string, kZgdjxxGridColumns - 1> ZgdjxxGridCells(const nlohmann::json& row);

// A rate as the grid shows it: the number times 100 in the general form and "%" ("0.16" gives "16%").
std::string RefundRateShown(const std::string& text);

}  // namespace velquor
