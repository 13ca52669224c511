#pragma once
// The checks of a taxpayer id typed on the add-company page.

#include <string>

namespace ostrane {

inline constexpr char kNsrsbhPrompt[] = "请输入纳税人识别号";

// The message of the first check the typed text fails, "" when it passes: empty (or the prompt),
// a character other than digits, letters and "-" (letters of either case), more than 20 characters
// counted before trimming.
std::string TypedNsrsbhError(const std::string& typed);

}  // namespace ostrane
