#pragma once
// How the retirees' wage views and dialogs show a wage line: the person's texts, the registration's
// texts (agency and type by their names) and the wage; a typed wage taken into a line; copies of the
// ticked lines.

#include <span>
#include <string>
#include <vector>

#include "host/hntxzggz_intf.h"

namespace velquor {

// Name, document type's name, document number.
std::vector<std::string> RetireePersonTexts(host::Ihntxzggz_item& row);
// Agency's name, unit number, person number, insurance type's name.
std::vector<std::string> RetireeLineTexts(host::Ihntxzggz_item& row);
// Person, line and wage ("%.2n", empty for none): the columns of the declaration's lists.
std::vector<std::string> RetireeRowTexts(host::Ihntxzggz_item& row);
// The texts of every line of the list (none for null).
std::vector<std::vector<std::string>> RetireeListTexts(host::Ihntxzggz_items* rows);

// The edited wage text (trimmed, "," removed) as the service reads it: the line takes the amount and
// text becomes "%.2n", or the line takes no wage and text is emptied.
void TakeRetireeWage(host::IhntxzggzIntf& wages, host::Ihntxzggz_item& row, std::string& text);

// A copy of each line at the indexes, in their order, added to copies.
void CopyRetireeRows(host::Ihntxzggz_items& page, std::span<const int32_t> indexes, host::Ihntxzggz_items& copies);

}  // namespace velquor
