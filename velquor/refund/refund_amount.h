#pragma once
// Amount texts of the refund applications summed as exact decimals: a text is read into a 64-bit
// integer of millionths, and a sum is written back as the shortest plain decimal text ("0.1" + "0.2" is
// "0.3", "12.50" + "0" is "12.5"). A text that is no plain decimal, has more than six decimals or lies
// outside the range counts as 0; it is logged without its value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// Millionths of the amount; nothing when the text is no plain decimal ("-1.5", "+2", "3." and ".5" are).
std::optional<int64_t> ParseRefundAmount(std::string_view text);
std::string RefundAmountText(int64_t millionths);

// a + b as texts; an unreadable side counts as 0, a sum outside the range keeps a.
std::string AddRefundAmounts(const std::string& a, const std::string& b);
// a - b likewise.
std::string SubtractRefundAmounts(const std::string& a, const std::string& b);

// An amount text as the grids and labels show it: two decimals with thousands separators; an absent
// amount shows as 0.00, an unreadable text as it came.
std::string RefundAmountShown(const std::string& text);

// A member of a row as an amount text: a text as it is, a number as JSON writes it, else "".
std::string RefundAmountMember(const nlohmann::json& row, const char* key);

}  // namespace velquor
