#pragma once
// The automatic fetch of declaration results after a submission: a count-down of "zdfk_hdsb_ddms" seconds
// (10 when it is no number), then every declaration submitted since the view opened is fetched and one
// message tells the outcome: one success is enough, else the last failure, else that all were fetched.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// "zdfk_hdsb_ddms" of the area as whole seconds; 10 when it is missing or no number.
int ResultCountDownSeconds(const std::string& area);
// "zdfk_hdsb" of the area is "true".
bool AutomaticResultFetch(const std::string& area);
// Nothing happens unless the count-down runs out or 立即获取 is chosen; the elements are updated in place.
void FetchDeclarationResults(nlohmann::json& results, const std::string& area);

}  // namespace velquor
