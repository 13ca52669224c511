#pragma once
// The filter boxes of the construction views: "请选择" followed by texts, or by agency names with their
// codes behind; and what a box stands for once chosen.

#include <string>

#include <nlohmann/json.hpp>

namespace vcl {
class TCustomComboBox;
}
namespace controls {
class TNuvComboBox;
}

namespace velquor {

// "请选择", then the texts; index 0, the drop-down widened.
void FillChoices(vcl::TCustomComboBox& box, const nlohmann::json& texts);
// "请选择" (also the first code), then each code's agency name with the code behind it.
void FillAgencyCodes(controls::TNuvComboBox& box, const nlohmann::json& codes);
// The chosen text, or "" at "请选择".
std::string ChosenText(vcl::TCustomComboBox& box);
// The code behind the chosen agency, or "" at "请选择".
std::string ChosenAgency(controls::TNuvComboBox& box);

}  // namespace velquor
