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

// Whether a cell's text may go to the store: valid UTF-8 (a workbook may hold any bytes).
bool IsStorableCell(std::string_view text);
// The same for a name, which holds no control characters either and neither starts nor ends with a
// blank that trimming leaves (the ideographic space, the no-break space).
bool IsStorableName(std::string_view text);
// "第" + the 1-based sheet row + "行" + the items joined + "含有无效字符": the cells' texts cannot be
// shown, so the row's number tells which row was refused.
std::string UnstorableCellsText(int sheetRow, const std::vector<std::string>& items);

}  // namespace velquor
