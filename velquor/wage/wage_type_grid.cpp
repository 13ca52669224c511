/*
 * Shows a page of persons as blocks of rows, one row per wage line, with the insurance types side
 * by side and optional organ columns after them. Show lays out the blocks and WritePerson fills
 * one, keeping for each person and type the flags that Editable later reads. The grid's events
 * turn a column and row into a person, type and line through CellAt, then hand edits to OnCellEdit
 * and tick changes to OnTicksChanged. The arithmetic rests on rowsPerPerson_, which Show must set
 * before rows are addressed.
 */
#include "velquor/wage/wage_type_grid.h"

#include <algorithm>

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "host/njfgz_annual_intf.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/getter_text.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_fee_choices.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/widgets/editable_cell_frame.h"

namespace velquor {

namespace {

constexpr int kLineColumn = 5;
constexpr int kTypeGridPersonWidths[] = {40, 100, 150, 200, 200, 200};
constexpr const char* kTypeGridPersonTitles[] = {"", "姓名", "证件类型", "证件号码", "分组", "工资信息"};
// Strings made once: a page writes them into thousands of cells.
const std::string kLineCaptions[] = {"缴费工资", "生效年月起止", "费额（单位缴纳）", "费额（个人缴纳）"};
constexpr int kAnnualLineColumnWidth = 150;
// As a string, so that choosing between it and an amount's text picks a reference instead of copying.
const std::string kNotInsuredText = kNotInsuredCell;

}  // namespace

// Splits the codes at semicolons and looks up each name. Empty parts are dropped, so "a;;b" gives
// two names and an empty string gives none. When no separator is left, the end is clipped to the
// string's size, and the next start passes it and ends the loop.
std::vector<std::string> WageTypeNames(const std::string& codes) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= codes.size()) {
    const size_t end = std::min(codes.find(';', start), codes.size());
    if (end > start) names.push_back(CodeName(common::GetDictXzlx, codes.substr(start, end - start)));
    start = end + 1;
  }
  return names;
}

// Returns null when the person has no entry list, so callers have to check before they use the
// result.
rtl::ComPtr<host::Injfgz_xzsxnyItem> WageTypeEntryAt(host::Injfgz_rykzItem& person, int type) {
  rtl::ComPtr<host::Injfgz_xzsxnyItems> entries;
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry;
  person.GetTypeEntries(entries);
  if (entries) entries->GetItem(type, entry);
  return entry;
}

// Only the two fee lines have an option; for the wage and months lines the result stays null and
// must not be dereferenced.
rtl::ComPtr<host::IWageFeeOption> WageFeeOptionOf(host::Injfgz_xzsxnyItem& entry, WageTypeLine line) {
  rtl::ComPtr<host::IWageFeeOption> option;
  if (line == WageTypeLine::unitFee) entry.GetUnitFeeOption(option);
  if (line == WageTypeLine::personalFee) entry.GetPersonalFeeOption(option);
  return option;
}

TWageTypeGrid::TWageTypeGrid(vcl::TComponent* owner, vcl::TWinControl* panel, std::vector<std::string> typeNames,
                             WageTypeGridLayout layout)
    : typeNames_(std::move(typeNames)), layout_(std::move(layout)) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(owner);
  grid_->SetName("gridWage");
  common::InitGridStyle(*grid_, panel, kWageGridRowHeight, kWageGridFontSize);
  const int organCount = static_cast<int>(layout_.organNames.size());
  grid_->SetColCount(FirstOrganColumn() + organCount);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(1);
  // Both person tables hold six items, so FirstTypeColumn() must not exceed six.
  for (int col = 0; col < FirstTypeColumn(); ++col) {
    grid_->SetColWidths(col, kTypeGridPersonWidths[col]);
    grid_->SetCells(col, 0, kTypeGridPersonTitles[col]);
  }
  // The line column takes 150 here in place of the table's 200.
  if (!layout_.withMonths && layout_.withLineColumn) grid_->SetColWidths(kLineColumn, kAnnualLineColumnWidth);
  for (size_t type = 0; type < typeNames_.size(); ++type) {
    const int col = TypeColumn(static_cast<int>(type));
    grid_->SetColWidths(col, layout_.typeColumnWidth);
    grid_->SetCells(col, 0, typeNames_[type]);
    if (!layout_.withMonths) continue;
    grid_->SetColWidths(col + 1, layout_.typeColumnWidth);
    // With months a type spans two columns, from and to, so its title is merged across both.
    grid_->MergeCells(col, 0, 2, 1);
  }
  for (int organ = 0; organ < organCount; ++organ) {
    grid_->SetColWidths(FirstOrganColumn() + organ, layout_.typeColumnWidth);
    grid_->SetCells(FirstOrganColumn() + organ, 0, layout_.organNames[static_cast<size_t>(organ)]);
  }
  ShowOrganColumns(false);
  grid_->AddCheckBox(0, 0, false);
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont&) {
    const bool organ = col >= FirstOrganColumn();
    brush.SetColor(row == 0 ? kWageGridHeaderColor : organ ? kWageOrganColumnColor : vcl::clWhite);
  };
  // The frame follows Editable, so what is drawn as editable matches what OnCanEditCell lets the
  // user open.
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    if (col >= FirstTypeColumn() && row > 0 && Editable(col, row)) {
      DrawEditableCellFrame(*grid_->Canvas(), rect, kWageTypeFrameInset);
    }
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) { can = Editable(col, row); };
  // ChooseEditor works on an int, so the type is converted on the way in and out; a cell it
  // doesn't handle keeps the editor the grid proposed.
  grid_->OnGetEditorType = [this](vcl::TObject*, int col, int row, grid::TEditorType& editor) {
    int kind = editor;
    ChooseEditor(col, row, kind);
    editor = static_cast<grid::TEditorType>(kind);
  };
  // A fee line takes its choice as soon as it is picked, whether or not the editing is then taken.
  grid_->OnEditChange = [this](vcl::TObject*, int col, int row, const std::string& value) {
    WageTypeCell cell;
    std::string line = value;
    if (CellAt(col, row, cell) && IsFeeLine(cell.line) && OnCellEdit) OnCellEdit(cell, line);
  };
  // Cells outside the type columns are refused. Amounts and months are trimmed and lose their
  // commas before the handler sees them, so " 5,000.00 " arrives as "5000.00". With no OnCellEdit
  // set, the edit is refused.
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    WageTypeCell cell;
    valid = CellAt(col, row, cell);
    if (!valid || (IsFeeLine(cell.line) && value == FeeText(cell))) return;  // a fee already taken at its pick
    // A fee line is a choice's own text, separators and all.
    if (!IsFeeLine(cell.line)) value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
    valid = OnCellEdit && OnCellEdit(cell, value);
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
    // Ticking a person's row already proves that something is ticked, so the scan is skipped.
    // After an untick or a click on the header box the answer has to come from the boxes
    // themselves, which is why they are synchronised first.
    if (OnTicksChanged) OnTicksChanged((row > 0 && checked) || !TickedPersons().empty());
  };
  // The grid starts with one empty row under the header; zero height hides it until Show has
  // persons to put there.
  grid_->SetRowHeights(1, 0);
}

bool TWageTypeGrid::CellAt(int col, int row, WageTypeCell& cell) const {
  if (row < 1 || col < FirstTypeColumn() || col >= FirstOrganColumn()) return false;
  const int index = (row - 1) / rowsPerPerson_;
  if (index >= static_cast<int>(persons_.size())) return false;
  const int span = layout_.withMonths ? 2 : 1;
  cell.person = index;
  cell.type = (col - FirstTypeColumn()) / span;
  cell.line = LineOf((row - 1) % rowsPerPerson_);
  cell.secondColumn = (col - FirstTypeColumn()) % span == 1;
  return true;
}

// The index is a row's offset within its person's block and isn't checked: it must stay below four
// with months and below three without, so rowsPerPerson_ must not exceed those sizes.
WageTypeLine TWageTypeGrid::LineOf(int index) const {
  static constexpr WageTypeLine kWithMonths[] = {WageTypeLine::wage, WageTypeLine::months, WageTypeLine::unitFee,
                                                 WageTypeLine::personalFee};
  static constexpr WageTypeLine kAnnual[] = {WageTypeLine::wage, WageTypeLine::unitFee, WageTypeLine::personalFee};
  return layout_.withMonths ? kWithMonths[index] : kAnnual[index];
}

void TWageTypeGrid::ShowOrganColumns(bool shown) {
  for (int col = FirstOrganColumn(); col < grid_->ColCount(); ++col) {
    shown ? grid_->UnHideColumn(col) : grid_->HideColumn(col);
  }
}

rtl::ComPtr<host::Injfgz_rykzItem> TWageTypeGrid::PersonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(persons_.size())) return nullptr;
  return persons_[static_cast<size_t>(index)];
}

// Decides for the drawing as well as for the editing, so it reads the flags kept in entries_
// instead of asking the service again. The header box needs at least one person, and a person's
// box counts only in the first row of the block: rows 1, 5 and 9 with four rows each.
bool TWageTypeGrid::Editable(int col, int row) const {
  if (row == 0) return col == 0 && !persons_.empty();
  if (col == 0) return (row - 1) % rowsPerPerson_ == 0 && (row - 1) / rowsPerPerson_ < static_cast<int>(persons_.size());
  WageTypeCell cell;
  if (!CellAt(col, row, cell)) return false;
  const ShownEntry& entry = entries_[EntryIndex(cell.person, cell.type)];
  if (!entry.insured) return false;
  if (cell.line == WageTypeLine::wage || cell.line == WageTypeLine::months) return true;
  // A fee without choices to pick from is only displayed.
  return cell.line == WageTypeLine::unitFee ? entry.unitFeeChoices : entry.personalFeeChoices;
}

// Expects a fee line, because the option of another line is null and is dereferenced here. A
// missing person or entry gives an empty text.
std::string TWageTypeGrid::FeeText(const WageTypeCell& cell) const {
  rtl::ComPtr<host::Injfgz_rykzItem> person = PersonAt(cell.person);
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = person ? WageTypeEntryAt(*person, cell.type) : nullptr;
  return entry ? WageFeeCellText(*WageFeeOptionOf(*entry, cell.line)) : std::string();
}

void TWageTypeGrid::ChooseEditor(int col, int row, int& editor) {
  WageTypeCell cell;
  if (!CellAt(col, row, cell)) return;
  if (cell.line == WageTypeLine::wage) {
    editor = grid::edFloat;
  } else if (cell.line == WageTypeLine::months) {
    editor = grid::edjwQuillonDateEdit;
    // The month editor reports its own column and row, so the cell is looked up afresh at the pick
    // instead of reusing the one found when the editor was chosen. The pick goes straight to
    // OnCellEdit, whose answer decides whether it is taken.
    UseWageMonthEditor(*grid_, [this](int c, int r, std::string& text) {
      WageTypeCell picked;
      return CellAt(c, r, picked) && OnCellEdit && OnCellEdit(picked, text);
    });
  } else {
    editor = grid::edNuvComboBox;
    // The combo list belongs to the grid and is shared by the fee cells, so the previous cell's
    // choices have to go before this one's are added.
    grid_->ClearComboString();
    rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = WageTypeEntryAt(*PersonAt(cell.person), cell.type);
    for (const WageFeeLine& line : WageFeeLines(*WageFeeOptionOf(*entry, cell.line))) {
      grid_->AddComboString(line.text, line.key);
    }
  }
}

// Replaces the page. A null list shows an empty grid, and null items are skipped, so person
// indexes count the persons kept rather than positions in the given list. The optional step runs
// once after each person is written, letting the caller report progress.
void TWageTypeGrid::Show(host::Injfgz_rykzItems* persons, int rowsPerPerson, const std::function<void()>& step) {
  rtl::UpdateScope update(*grid_);
  grid_->ClearRows(1, grid_->RowCount() - 1);
  // A header tick left from the previous page would not match the new, unticked rows.
  grid_->SetCheckBoxState(0, 0, false);
  rowsPerPerson_ = rowsPerPerson;
  persons_.clear();
  idTypeNames_.clear();
  for (int32_t i = 0; persons != nullptr && i < persons->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_rykzItem> person;
    persons->GetItem(i, person);
    if (person) persons_.push_back(person);
  }
  const int count = static_cast<int>(persons_.size());
  // The index of the first entry after the last person equals the number of entries, so it serves
  // as the size. The entries must exist before WritePerson stores into them below.
  entries_.assign(EntryIndex(count, 0), {});
  // Three persons of four rows need 13 rows with the header. An empty page keeps two, the second
  // hidden by its zero height.
  grid_->SetRowCount(count > 0 ? count * rowsPerPerson_ + 1 : 2);
  grid_->SetRowHeights(1, count > 0 ? kWageGridRowHeight : 0);
  for (int index = 0; index < count; ++index) {
    const int first = FirstRow(index);
    for (int line = 0; line < rowsPerPerson_; ++line) grid_->SetRowHeights(first + line, kWageGridRowHeight);
    // The five columns from the tick box to the group hold one value per person, so they are
    // merged down the block; a single-row block needs no merging.
    for (int col = 0; col < 5 && rowsPerPerson_ > 1; ++col) grid_->MergeCells(col, first, 1, rowsPerPerson_);
    for (size_t type = 0; type < typeNames_.size() && layout_.withMonths; ++type) {
      const int col = TypeColumn(static_cast<int>(type));
      grid_->MergeCells(col, first, 2, 1);
      for (int line = 2; line < rowsPerPerson_; ++line) grid_->MergeCells(col, first + line, 2, 1);
    }
    // The shared tick rules expect a box in every row of a merged check cell; only the first one shows.
    for (int line = 0; line < rowsPerPerson_; ++line) grid_->AddCheckBox(0, first + line, false);
    WritePerson(index, *persons_[static_cast<size_t>(index)]);
    if (step) step();
  }
}

// Also serves to rewrite a single person in place: it stores the given item at the index, then
// refreshes the cells and the flags together, so editability follows the new data. An index
// outside the page is ignored. Ticks and merges are left alone, as Show sets them up.
void TWageTypeGrid::WritePerson(int index, host::Injfgz_rykzItem& person) {
  if (index < 0 || index >= static_cast<int>(persons_.size())) return;
  persons_[static_cast<size_t>(index)] = rtl::ComPtr<host::Injfgz_rykzItem>(&person);
  const int first = FirstRow(index);
  grid_->SetCells(1, first, GetterText(person, &host::Injfgz_rykzItem::GetName));
  grid_->SetCells(2, first, IdTypeName(GetterText(person, &host::Injfgz_rykzItem::GetIdTypeCode)));
  grid_->SetCells(3, first, GetterText(person, &host::Injfgz_rykzItem::GetIdNumber));
  grid_->SetCells(4, first, GetterText(person, &host::Injfgz_rykzItem::GetGroupName));
  for (int line = 0; line < rowsPerPerson_ && layout_.withLineColumn; ++line) {
    grid_->SetCells(kLineColumn, first + line, kLineCaptions[static_cast<int>(LineOf(line))]);
  }
  rtl::ComPtr<host::Injfgz_xzsxnyItems> entries;
  // The list is fetched once for all the types rather than through WageTypeEntryAt, which would
  // fetch it again for each one.
  person.GetTypeEntries(entries);
  for (int type = 0; type < static_cast<int>(typeNames_.size()); ++type) {
    rtl::ComPtr<host::Injfgz_xzsxnyItem> entry;
    if (entries) entries->GetItem(type, entry);
    // A type without an entry gets default flags and no cell text.
    entries_[EntryIndex(index, type)] = entry ? WriteTypeCells(first, type, *entry) : ShownEntry{};
  }
  if (!layout_.organNames.empty()) WriteOrganCells(first, person);
}

void TWageTypeGrid::WriteOrganCells(int firstRow, host::Injfgz_rykzItem& person) {
  // The organ wages come through a separate interface. When the person doesn't offer it, the list
  // stays null and the organ cells read as not insured.
  rtl::ComPtr<host::IOrganWageEntries> organs = rtl::ComPtr<host::Injfgz_rykzItem>(&person).As<host::IOrganWageEntries>();
  rtl::ComPtr<host::Injfgz_xzsxnyItems> entries;
  if (organs) organs->GetOrganWageEntries(entries);
  for (int organ = 0; organ < static_cast<int>(layout_.organNames.size()); ++organ) {
    rtl::ComPtr<host::Injfgz_xzsxnyItem> entry;
    if (entries) entries->GetItem(organ, entry);
    const bool insured = entry && entry->GetInsured() == 1;
    // The organ wage goes into the first row of the block only.
    grid_->SetCells(FirstOrganColumn() + organ, firstRow, insured ? NewWageText(entry->GetWage()) : kNotInsuredCell);
  }
}

// The page's persons mostly share a few id types: each name is looked up once a page.
std::string TWageTypeGrid::IdTypeName(const std::string& code) {
  // A linear search is enough for the few distinct codes of a page; Show empties the list when a
  // new page arrives.
  for (const auto& [known, name] : idTypeNames_) {
    if (known == code) return name;
  }
  return idTypeNames_.emplace_back(code, CodeName(common::GetDictZjlx, code)).second;
}

// Writes one type's cells for a person and returns the flags Editable needs. A type that isn't
// insured shows the same text in its wage, month and fee cells.
TWageTypeGrid::ShownEntry TWageTypeGrid::WriteTypeCells(int firstRow, int type, host::Injfgz_xzsxnyItem& entry) {
  const int col = TypeColumn(type);
  const bool insured = entry.GetInsured() == 1;
  ShownEntry shown{insured};
  grid_->SetCells(col, firstRow, insured ? wageTexts_.Of(entry.GetWage()) : kNotInsuredText);
  if (layout_.withMonths) {
    std::string monthFrom, monthTo;
    entry.GetMonthFrom(monthFrom);
    entry.GetMonthTo(monthTo);
    grid_->SetCells(col, firstRow + 1, insured ? monthFrom : kNotInsuredText);
    grid_->SetCells(col + 1, firstRow + 1, insured ? monthTo : kNotInsuredText);
  }
  for (int line = 1; line < rowsPerPerson_; ++line) {
    if (LineOf(line) == WageTypeLine::months) continue;
    if (!insured) {
      grid_->SetCells(col, firstRow + line, kNotInsuredText);
      continue;
    }
    const WageTypeLine fee = LineOf(line);
    // HadChoices reports on the latest Read, so the flag below has to be taken before another fee
    // is read.
    grid_->SetCells(col, firstRow + line, feeTexts_.Read(*WageFeeOptionOf(entry, fee)));
    (fee == WageTypeLine::unitFee ? shown.unitFeeChoices : shown.personalFeeChoices) = feeTexts_.HadChoices();
  }
  return shown;
}

// Returns indexes into the page's persons in ascending order. Only the box in the first row of
// each block is read, since that is the one the user sees and can click.
std::vector<int32_t> TWageTypeGrid::TickedPersons() const {
  std::vector<int32_t> ticked;
  for (int32_t index = 0; index < static_cast<int32_t>(persons_.size()); ++index) {
    bool state = false;
    if (grid_->GetCheckBoxState(0, FirstRow(index), state) && state) ticked.push_back(index);
  }
  return ticked;
}

}  // namespace velquor
