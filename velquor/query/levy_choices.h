#pragma once
// The query views' levy and insurance-type drop-downs from the company service: "请选择" first, names
// from the levy-item and insurance-type tables, the codes related. A failing lookup leaves its list as it
// was and answers the service's text, which no caller shows.

#include <string>

namespace controls {
class TNuvComboBox;
}

namespace velquor {

// The levy items of the agency and unit number (empty: any).
std::string FillLevyItemList(controls::TNuvComboBox& box, const std::string& agency, const std::string& unit);
// The sub-items of the levy item; no levy item empties and disables the list. A filled list is enabled
// and white.
std::string FillLevySubItemList(controls::TNuvComboBox& box, const std::string& levyItem, const std::string& agency,
                                   const std::string& unit);
// The sub-sub-items of the levy item and sub-item; either missing empties and disables the list.
std::string FillLevySubSubItemList(controls::TNuvComboBox& box, const std::string& levyItem,
                                      const std::string& subItem, const std::string& agency, const std::string& unit);
// The company's insurance-type entries "xzlxdm=sylxdm" under their two-code names; the entries are the
// codes.
std::string FillInsuranceTypeEntryList(controls::TNuvComboBox& box);

}  // namespace velquor
