#pragma once
// Area "4403": the insurance types named by "TDRYGSBX_XZLXDM" (specific work injury) are declared apart
// from the others.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velquor {

// The specific types; none when the rule does not apply (another area or no types named).
std::optional<std::set<std::string>> SpecificWorkInjuryTypes();
// True when the non-empty codes hold a specific type and another one.
bool MixesSpecificTypes(const std::vector<std::string>& xzlxCodes, const std::set<std::string>& specific);

}  // namespace velquor
