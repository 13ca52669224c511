#pragma once
// The members of the occupational-injury component's declaration items and groups that the views read
// and write, and the descriptions of an item in the views' messages.

#include <array>
#include <string>

#include "host/ptqy_declaration_intf.h"

namespace velquor {

inline constexpr char kUnitNumber[] = "dwbh";
inline constexpr char kAgency[] = "sbjbjgDm";
inline constexpr char kTaxOffice[] = "zgswjgDm";
inline constexpr char kLevyItem[] = "zsxmDm";
inline constexpr char kLevySubItem[] = "zspmDm";
inline constexpr char kLevySubSubItem[] = "zszmDm";
inline constexpr char kFeePeriod[] = "skssq";
inline constexpr char kStandard[] = "jfbz";
inline constexpr char kOrderCount[] = "zdl";
inline constexpr char kAmount[] = "yjfe";

// A field of the record as its text.
std::string RecordFieldText(host::IFpsbRecord& record, const char* name);
// The three levy names of the item (item; item and sub-item; all three codes).
std::array<std::string, 3> LevyNamesOf(host::IFpsbRecord& item);
// "征收项目【%s】，征收品目【%s】，征收子目【%s】"
std::string LevyDescription(host::IFpsbRecord& item);
// "单位编号【%s】，社保经办机构【%s】，" + the levy description, with the agency's code.
std::string DeclarationDescription(host::IFpsbRecord& item);

// The checks of a list about to be saved or submitted, in their order: the warning text of the first
// failure, or "" when the list passes. The duplicate's text follows the description of that item.
std::string CheckPtqyItems(host::IPtqySbItemList& items, std::string (*describe)(host::IFpsbRecord&),
                           const std::string& duplicateText);

}  // namespace velquor
