#pragma once
// The texts of a receipt line in the receipt grid (columns 1 to 14): names from the host's code tables,
// the receipt-kind names of the fixed table, period, amounts ("%.2n") and dates.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The name of a receipt kind (yzpzzlDm); "" for a code outside the table.
std::string ReceiptKindName(const std::string& yzpzzlDm);

std::array<std::string, 14> ReceiptGridCells(const nlohmann::json& line);

}  // namespace velquor
