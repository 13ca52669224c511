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

// The unit number shown, trimmed; "" for "请选择".
std::string ChosenUnit(controls::TIntelligentSearch& box);
// "请选择" (also as its related item), then the levy items of the agency and unit by their level-0 names,
// the first entry chosen.
void FillLevyItemChoices(controls::TNuvComboBox& box, const std::string& agency, const std::string& unit);

// The agency's unit numbers ("" for every agency) after "请选择", which the box then shows.
void FillUnitChoices(controls::TIntelligentSearch& box, const std::string& agency);

}  // namespace velquor
