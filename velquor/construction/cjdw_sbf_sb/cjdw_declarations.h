#pragma once
// The declarations a construction unit makes of its ticked due items: one per competent tax office
// (codes compared without regard to case), in order of the first ticked item of each office. The total
// "zje" is summed in whole cents; an item's "yjfe" that is no number adds 0.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// The name of a tax office's code, for items whose own name is blank.
using OfficeNameOf = std::function<std::string(const std::string& swjgDm)>;

// The items at the ticked positions (positions outside the list are passed over), grouped.
nlohmann::json BuildCjdwDeclarations(const nlohmann::json& items, const std::vector<size_t>& ticked,
                                     const OfficeNameOf& officeName);
// True when a declaration holds more than one project number.
bool HoldsSeveralProjects(const nlohmann::json& declarations);
// The item's "yjfe" in whole cents, rounded half away from zero; 0 when it is no amount.
int64_t DueAmountCents(const nlohmann::json& item);

}  // namespace velquor
