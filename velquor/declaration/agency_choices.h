#pragma once
// The company's agencies offered in a drop-down list: "请选择" first (no code), then each agency's name
// with its code as the related item.

#include <string>

namespace controls {
class TIntelligentSearch;
class TNuvComboBox;
}  // namespace controls

namespace velquor {

inline constexpr char kChooseText[] = "请选择";

void FillAgencyChoices(controls::TNuvComboBox& box);
// The related code of the chosen entry; "" for "请选择" or nothing chosen.
std::string ChosenRelatedCode(controls::TNuvComboBox& box);

// The agency's unit numbers ("" for every agency) after "请选择", which the box then shows.
void FillUnitChoices(controls::TIntelligentSearch& box, const std::string& agency);

}  // namespace velquor
