#pragma once
// The source lists of spreadsheet drop-downs: the texts go into one column of a worksheet, which is
// then hidden. A failure raises rtl::Exception with the message "[TXlsUtil.addDropdown]" followed by the
// cause, for the view to catch.

#include <string>

namespace office {
class Sheet;
}  // namespace office

namespace velquor {

// What addDropdownFromList walks: a cursor over texts.
class TDropdownCursor {
public:
  virtual ~TDropdownCursor() = default;
  virtual void First() = 0;
  virtual bool Eof() const = 0;
  virtual std::string Text() const = 0;
  virtual void Next() = 0;
};

class TXlsUtil {
public:
  // lines: one text per line; duplicates are dropped as the platform's string list drops them (when
  // sorted), and the list is sorted when asked. A negative start row counts as 0.
  static bool addDropdown(office::Sheet& sheet, int column, bool hide, int startRow, bool sorted,
                          const std::string& lines);
  // The cursor's texts from row 0 on; the column is hidden. The third argument is not used.
  static bool addDropdownFromList(office::Sheet& sheet, int column, int unused, TDropdownCursor& cursor);
};

}  // namespace velquor
