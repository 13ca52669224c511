/*
 * Writes texts downwards into one column of a sheet, from a block of lines or from a cursor. Both
 * methods either return true or throw, so callers learn of a failure by exception and not by the
 * result.
 */
#include "velquor/core/xls_util.h"

#include <algorithm>
#include <exception>

#include "office/sheet.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"

namespace velquor {

namespace {
[[noreturn]] void RaiseDropdownError(const std::exception& cause) {
  // Only the cause's message is carried over, not its type.
  throw rtl::Exception(std::string("[TXlsUtil.addDropdown]") + cause.what());
}
}  // namespace

bool TXlsUtil::addDropdown(office::Sheet& sheet, int column, bool hide, int startRow, bool sorted,
                           const std::string& lines) {
  try {
    rtl::StringList list;
    // Both settings come before SetText because the list drops duplicates while lines are being
    // added.
    list.SetDuplicates(rtl::Duplicates::Ignore);
    list.SetSorted(sorted);
    list.SetText(lines);
    const int first = std::max(0, startRow);
    for (int i = 0; i < list.Count(); ++i) sheet.SetCellText(column, first + i, list[i]);
    if (hide) sheet.HideColumn(column);
  } catch (const std::exception& e) {
    RaiseDropdownError(e);
  }
  return true;
}

bool TXlsUtil::addDropdownFromList(office::Sheet& sheet, int column, int /*unused*/, TDropdownCursor& cursor) {
  try {
    int row = 0;
    // First rewinds the cursor wherever it stood. An empty cursor writes no cell, yet the column
    // is still hidden.
    for (cursor.First(); !cursor.Eof(); cursor.Next()) sheet.SetCellText(column, row++, cursor.Text());
    sheet.HideColumn(column);
  } catch (const std::exception& e) {
    RaiseDropdownError(e);
  }
  return true;
}

}  // namespace velquor
