#pragma once
// Mobile numbers as typed, as checked, as shown, and the SMS replies that
// count the codes left to send today.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ostrane {

// Trimmed, then only the characters "0" to "9".
std::string DigitsOnly(const std::string& text);
// Exactly 11 characters, the first "1".
bool IsValidMobile(const std::string& digits);
// The first three and the last four characters with "****" between; a text of seven characters or fewer
// becomes "****" alone, since those two ends would show all of it.
std::string MaskedMobile(const std::string& mobile);
// The codes left to send today by the last reply ("sycs"); 100 without a reply or its "sycs".
int SmsSendsLeft(const nlohmann::json& reply);

}  // namespace ostrane
