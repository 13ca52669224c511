#pragma once
// Number members of special-payer detail rows, which come as texts or numbers from outside components:
// a member that does not read as a number counts as -1, and exactly -1 shows as an empty cell.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

inline constexpr double kNoDetailNumber = -1;

// The member as a number; none when absent, empty or not a number.
std::optional<double> ParsedDetailNumber(const nlohmann::json& row, const char* key);
// The member as a number; -1 when absent, empty or not a number.
double DetailNumber(const nlohmann::json& row, const char* key);
// The value as `shown` writes it (an amount text, QuantityText); "" for exactly -1.
std::string DetailCell(double value, std::string (*shown)(double));
// A quantity with "," between groups of three digits and no decimals ("%.0n").
std::string QuantityText(double value);
// The rate as a percentage: the fraction times 100 as a general number, then "%"; "" for exactly -1.
std::string RatePercent(double fraction);

}  // namespace velquor
