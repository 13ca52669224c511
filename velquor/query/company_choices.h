#pragma once
// The query views' unit-number and agency lists from the company service: "请选择" first. A failing
// lookup leaves its list as it was and answers the service's text, which no caller shows.

#include <string>

namespace controls {
class TNuvComboBox;
}

namespace velquor {

// The unit numbers of the current unit under its competent tax office (the service's GetDwbhStrings,
// which the views' GetDwsbbmList names), shown as they are.
std::string FillUnitNumberList(controls::TNuvComboBox& box);
// The agencies of the unit number by name, their codes related; an empty unit number empties and
// disables the list. A filled list is enabled and white.
std::string FillUnitAgencyChoices(controls::TNuvComboBox& box, const std::string& unit);
// The unit number shown at the chosen entry; "" for "请选择".
std::string ChosenUnitNumber(const controls::TNuvComboBox& box);
// The list emptied, disabled and greyed.
void WithdrawChoices(controls::TNuvComboBox& box);
// The company service's last failure text.
std::string CompanyErrorText();

}  // namespace velquor
