#pragma once
// The grid of the by-type wage views: the person columns (check box, name, id type, id number, group and,
// where lines are captioned, the line captions) and the insurance-type columns. With effective months
// (new hires) a type takes a pair of columns titled with its name merged over both, and a person two rows
// (wage, effective months) or four (and the unit's and the person's fee amounts); without them (annual
// kinds) a type takes one column and a person one row (wage) or three (and the fee amounts). The person
// columns are merged down over the person's rows, the check box with them. A type the person is not
// insured in shows "--" in every cell. Organ code-table columns, when there are any, follow the types:
// grey, read-only, hidden until shown. Editing hands the cell to the view.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/njfgz_type_rows_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_fee_choices.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

enum class WageTypeLine { wage, months, unitFee, personalFee };

inline bool IsFeeLine(WageTypeLine line) { return line == WageTypeLine::unitFee || line == WageTypeLine::personalFee; }

// A type cell of a person: which person of the page, which type, which line, which of the two columns.
struct WageTypeCell {
  int person = -1;
  int type = -1;
  WageTypeLine line = WageTypeLine::wage;
  bool secondColumn = false;
};

struct WageTypeGridLayout {
  bool withMonths = true;      // a months line and two columns a type
  bool withLineColumn = true;  // the "工资信息" column of line captions
  int typeColumnWidth = 100;
  std::vector<std::string> organNames;  // titles of the organ code-table columns
};

inline constexpr int kWageOrganColumnColor = 15724787;
// The cell of an insurance type the person is not insured in.
inline constexpr char kNotInsuredCell[] = "--";

// The names of the ";"-separated insurance-type codes (the insurance-type code table), in their order.
std::vector<std::string> WageTypeNames(const std::string& codes);

// The person's entry of that type (its own: changing it changes the person); null when none.
rtl::ComPtr<host::Injfgz_xzsxnyItem> WageTypeEntryAt(host::Injfgz_rykzItem& person, int type);
// The option of a fee line of the entry.
rtl::ComPtr<host::IWageFeeOption> WageFeeOptionOf(host::Injfgz_xzsxnyItem& entry, WageTypeLine line);

class TWageTypeGrid {
public:
  // The edited cell's text (trimmed, "," removed); true takes it, with the text the cell then shows.
  using CellEdit = std::function<bool(const WageTypeCell& cell, std::string& text)>;

  // typeNames: the column pair titles, in the order of the persons' entries.
  TWageTypeGrid(vcl::TComponent* owner, vcl::TWinControl* panel, std::vector<std::string> typeNames,
                WageTypeGridLayout layout = {});

  grid::TAdvStringGrid& Grid() { return *grid_; }
  // Lays out the page; step runs after each person is written.
  void Show(host::Injfgz_rykzItems* persons, int rowsPerPerson, const std::function<void()>& step);
  // Writes the person's cells again from the (changed) person, which replaces the page's.
  void WritePerson(int index, host::Injfgz_rykzItem& person);
  rtl::ComPtr<host::Injfgz_rykzItem> PersonAt(int index) const;
  int FirstRow(int person) const { return 1 + person * rowsPerPerson_; }
  // The 0-based page indexes of the ticked persons.
  std::vector<int32_t> TickedPersons() const;
  // False for the person and organ columns, the title row and rows below the page.
  bool CellAt(int col, int row, WageTypeCell& cell) const;
  int FirstTypeColumn() const { return layout_.withLineColumn ? 6 : 5; }
  int TypeColumn(int type) const { return FirstTypeColumn() + (layout_.withMonths ? 2 : 1) * type; }
  int FirstOrganColumn() const { return TypeColumn(static_cast<int>(typeNames_.size())); }
  void ShowOrganColumns(bool shown);

  CellEdit OnCellEdit;
  std::function<void(bool anyTicked)> OnTicksChanged;

private:
  // What a shown entry allows, kept when its cells are written, so that drawing and the edit checks do
  // not ask the service's objects again for every cell; written again with the person after each edit.
  struct ShownEntry {
    bool insured = false;
    bool unitFeeChoices = false;
    bool personalFeeChoices = false;
  };

  bool Editable(int col, int row) const;
  void ChooseEditor(int col, int row, int& editor);
  // The text a fee cell shows for the option's selected choice.
  std::string FeeText(const WageTypeCell& cell) const;
  ShownEntry WriteTypeCells(int firstRow, int type, host::Injfgz_xzsxnyItem& entry);
  std::string IdTypeName(const std::string& code);
  void WriteOrganCells(int firstRow, host::Injfgz_rykzItem& person);
  WageTypeLine LineOf(int index) const;
  // The shown person's entry of the type (the page's entries, a person's types one after another).
  size_t EntryIndex(int person, int type) const {
    return static_cast<size_t>(person) * typeNames_.size() + static_cast<size_t>(type);
  }

  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<std::string> typeNames_;
  WageTypeGridLayout layout_;
  std::vector<rtl::ComPtr<host::Injfgz_rykzItem>> persons_;
  std::vector<ShownEntry> entries_;
  WageFeeCellReader feeTexts_;
  NewWageTexts wageTexts_;
  std::vector<std::pair<std::string, std::string>> idTypeNames_;  // codes met on the page and their names
  int rowsPerPerson_ = 2;
};

}  // namespace velquor
