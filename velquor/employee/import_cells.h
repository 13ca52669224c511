#pragma once
// Cells of a registration import workbook: coded cells ("code|name"), dates and months typed by users,
// and the lists of failed items that the row checks report.

#include <string>
#include <string_view>
#include <vector>

namespace velquor {

// The text before the first "|"; the whole text when it has none.
std::string CellCode(std::string_view text);
// "yyyy-mm-dd" from characters 1-4, 6-7 and 9-10 as the host parses them; false when it cannot.
bool NormalizeImportDay(const std::string& text, std::string& day);
// "yyyy-mm" from characters 1-4 and 6-7; false when they make no month.
bool NormalizeImportMonth(const std::string& text, std::string& month);
// The items joined by "、" with the suffix after them; "" for no items.
std::string ItemsText(const std::vector<std::string>& items, std::string_view suffix);

}  // namespace velquor
