#pragma once
// The declaration request (业务报文) of a construction project's self-declaration, built from the project
// object after its calculation: one "hdxxList" element per payment row, all values texts.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// rtl::EConvertError when an amount of a payment row is no number (the rate counts as 0 then).
nlohmann::json BuildYWBW(const nlohmann::json& project);

// A fee-period date as the month yyyy-mm: the first 7 characters of "yyyy-mm-dd", or "yyyymmdd" split.
std::string FeeMonth(const std::string& date);
// The rate "%.6f" without its trailing zeros ("1." for 1, "0.015" for 0.015); 0 when it is no number.
std::string RequestRate(const std::string& text);

}  // namespace velquor
