#pragma once
// Shared pieces of the association pages and their dialogs: the agency names, the result code of a
// success, and the sentence of the result dialog.

#include <string>

namespace ostrane {

inline constexpr char kAssociatedCode[] = "00000";

// The agency's name from the rule dictionary "sbjbjgGz"; "" when unknown or the dictionary is missing.
std::string AgencyName(const std::string& sbjbjgDm);
// The result dialog's hint for the counts of one pass.
std::string PassResultHint(int submitted, int failed);

}  // namespace ostrane
