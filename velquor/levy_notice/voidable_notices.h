#pragma once
// The voidable levy-notice lines as the voiding view shows them: a notice is the lines of one key
// ("zjtzlsh" followed by "sbywxtbm", compared without regard to case); the display walks the downloaded
// lines in order and puts the lines of each passing line's notice together; periods and dates are
// written with "-" and amounts with two decimals.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

std::string NoticeKey(const nlohmann::json& line);
bool SameNotice(const nlohmann::json& a, const nlohmann::json& b);
// Indexes into lines of the display, in its order. An agency filter compares without regard to case, a
// unit filter exactly; "" passes every line.
std::vector<size_t> ArrangeNotices(const nlohmann::json& lines, const std::string& agency, const std::string& unit);
// "202611" -> "2026-11"; "20261105" -> "2026-11-05"; the dashes stay when the text is shorter or empty
// ("" -> "-", "--").
std::string PeriodText(const std::string& compact);
std::string DateText(const std::string& compact);
// As DateText, but "" when there is no date (a notice valid without an end).
std::string ValidUntilText(const std::string& compact);
// The member as a number with "%.2n"; 0.00 when it is none or not finite.
std::string NoticeAmount(const nlohmann::json& line, const char* key);

}  // namespace velquor
