/*
 * Shows one page of persons with a wage cell per insurance type and decides which cells can be
 * edited. Show fills persons_, and from then on painting, editing and ticking look up the live
 * entry behind a cell through PersonAt and EntryAt instead of reading the cell text. Grid row r
 * belongs to person r - 1 and column c to type c - kFirstMonthTypeColumn, so both offsets must
 * stay the same everywhere. Edits, tick changes and grey clicks leave through the three callbacks,
 * each of which may be unset.
 */
#include "velquor/wage/first_month/first_month_type_grid.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/getter_text.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/wage/wage_type_grid.h"
#include "velquor/widgets/editable_cell_frame.h"

namespace velquor {

namespace {

constexpr int kFirstMonthTypeGridPersonWidths[kFirstMonthTypeColumn] = {40, 100, 150, 200, 200, 100};
constexpr const char* kFirstMonthTypeGridPersonTitles[kFirstMonthTypeColumn] = {"", "姓名", "证件类型", "证件号码", "分组", "生效年月"};

}  // namespace

// The insured test comes first in meaning: a type the person is not insured in is never reported
// as lacking a wage, whatever its old wage says.
bool LacksFirstMonthWage(host::Injfgz_xzsxnyItem& entry) { return entry.GetInsured() == 1 && entry.GetOldWage() == -1; }

// The order of typeNames fixes the type columns and must match the order in which WageTypeEntryAt
// counts a person's entries. The grid handlers keep a pointer to this object, so it must neither
// move nor go away while the grid can still raise events.
TFirstMonthTypeGrid::TFirstMonthTypeGrid(vcl::TComponent* owner, vcl::TWinControl* panel,
                                         std::vector<std::string> typeNames)
    : typeNames_(std::move(typeNames)) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(owner);
  grid_->SetName("gridWage");
  common::InitGridStyle(*grid_, panel, kWageGridRowHeight, kWageGridFontSize);
  grid_->SetColCount(kFirstMonthTypeColumn + static_cast<int>(typeNames_.size()));
  grid_->SetFixedCols(1);
  for (int col = 0; col < kFirstMonthTypeColumn; ++col) {
    grid_->SetColWidths(col, kFirstMonthTypeGridPersonWidths[col]);
    grid_->SetCells(col, 0, kFirstMonthTypeGridPersonTitles[col]);
  }
  for (size_t type = 0; type < typeNames_.size(); ++type) {
    grid_->SetColWidths(kFirstMonthTypeColumn + static_cast<int>(type), kWageTypeColumnWidth);
    grid_->SetCells(kFirstMonthTypeColumn + static_cast<int>(type), 0, typeNames_[type]);
  }
  grid_->AddCheckBox(0, 0, false);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  // The colour, alignment, edit and click events pass row before col, while drawing, validation
  // and the check boxes pass col first. Grey and Editable take col first, so the arguments are
  // swapped here on purpose.
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont&) {
    brush.SetColor(row == 0 ? kWageGridHeaderColor : Grey(col, row) ? kFirstMonthGreyColor : vcl::clWhite);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    // The same test as for editing, so a frame appears just on the type cells that open an editor.
    if (col >= kFirstMonthTypeColumn && Editable(col, row)) {
      DrawEditableCellFrame(*grid_->Canvas(), rect, kWageTypeFrameInset);
    }
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) { can = Editable(col, row); };
  grid_->OnGetEditorType = [](vcl::TObject*, int col, int row, grid::TEditorType& editor) {
    if (row > 0 && col >= kFirstMonthTypeColumn) editor = grid::edFloat;
  };
  // Grouping commas go before the value is handed on, so " 5,200 " arrives as "5200". In row 2,
  // column 7 the callback gets person 1 and type 1. With no OnCellEdit set, every edit is refused.
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
    valid = col >= kFirstMonthTypeColumn && OnCellEdit && OnCellEdit(row - 1, col - kFirstMonthTypeColumn, value);
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
    // A row just ticked already proves that something is ticked. After an untick or a click on the
    // header box the rows are read back, which is why the boxes are synchronised first.
    if (OnTicksChanged) OnTicksChanged((row > 0 && checked) || !TickedPersons().empty());
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (Grey(col, row) && OnGreyCellClick) OnGreyCellClick();
  };
  ResetToHiddenDataRow(*grid_);
}

// Null for the header row, the person columns and rows past the page, so callers need no range
// checks of their own.
rtl::ComPtr<host::Injfgz_xzsxnyItem> TFirstMonthTypeGrid::EntryAt(int col, int row) const {
  rtl::ComPtr<host::Injfgz_rykzItem> person = PersonAt(row - 1);
  if (!person || col < kFirstMonthTypeColumn) return nullptr;
  return WageTypeEntryAt(*person, col - kFirstMonthTypeColumn);
}

bool TFirstMonthTypeGrid::Grey(int col, int row) const {
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = EntryAt(col, row);
  return entry && LacksFirstMonthWage(*entry);
}

// Check boxes count as editable cells too: the header box only while persons are listed, a row's
// box only when a person stands behind it. A type cell needs both the insurance and an old wage
// other than -1.
bool TFirstMonthTypeGrid::Editable(int col, int row) const {
  if (row == 0) return col == 0 && !persons_.empty();
  if (col == 0) return PersonAt(row - 1) != nullptr;
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = EntryAt(col, row);
  return entry && entry->GetInsured() == 1 && entry->GetOldWage() != -1;
}

rtl::ComPtr<host::Injfgz_rykzItem> TFirstMonthTypeGrid::PersonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(persons_.size())) return nullptr;
  return persons_[static_cast<size_t>(index)];
}

void TFirstMonthTypeGrid::Show(host::Injfgz_rykzItems* persons, const std::function<void()>& step) {
  rtl::UpdateScope update(*grid_);
  ResetToHiddenDataRow(*grid_);
  // Row 1 outlives the reset, so the box of the page before is taken off here; otherwise an empty
  // page would keep it.
  if (grid_->HasCheckBox(0, 1)) grid_->RemoveCheckBox(0, 1);
  grid_->SetCheckBoxState(0, 0, false);
  persons_.clear();
  for (int32_t i = 0; persons != nullptr && i < persons->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_rykzItem> person;
    persons->GetItem(i, person);
    // Null items are skipped, which keeps persons_ without gaps and the rows in step with its
    // indexes.
    if (person) persons_.push_back(person);
  }
  const int count = static_cast<int>(persons_.size());
  // Three persons give four rows with the header. An empty page leaves the count alone and keeps
  // the hidden data row.
  if (count > 0) grid_->SetRowCount(count + 1);
  for (int index = 0; index < count; ++index) {
    host::Injfgz_rykzItem& person = *persons_[static_cast<size_t>(index)];
    const int row = index + 1;
    grid_->SetRowHeights(row, kWageGridRowHeight);
    grid_->AddCheckBox(0, row, false);
    grid_->SetCells(1, row, GetterText(person, &host::Injfgz_rykzItem::GetName));
    grid_->SetCells(2, row, CodeName(common::GetDictZjlx, GetterText(person, &host::Injfgz_rykzItem::GetIdTypeCode)));
    grid_->SetCells(3, row, GetterText(person, &host::Injfgz_rykzItem::GetIdNumber));
    grid_->SetCells(4, row, GetterText(person, &host::Injfgz_rykzItem::GetGroupName));
    grid_->SetCells(5, row, GetterText(person, &host::Injfgz_rykzItem::GetMonthFrom));
    WriteTypeCells(index);
    if (step) step();
  }
}

// Reads the entries afresh, so it can follow a change to a person's wages without laying out the
// page again. A missing entry shows the same text as an uninsured type, and an index outside the
// page does nothing.
void TFirstMonthTypeGrid::WriteTypeCells(int person) {
  rtl::ComPtr<host::Injfgz_rykzItem> shown = PersonAt(person);
  if (!shown) return;
  for (size_t type = 0; type < typeNames_.size(); ++type) {
    rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = WageTypeEntryAt(*shown, static_cast<int>(type));
    const bool insured = entry && entry->GetInsured() == 1;
    grid_->SetCells(kFirstMonthTypeColumn + static_cast<int>(type), person + 1,
                    insured ? NewWageText(entry->GetWage()) : kNotInsuredCell);
  }
}

// The indexes come back in ascending order and match PersonAt until the next Show.
std::vector<int32_t> TFirstMonthTypeGrid::TickedPersons() const {
  std::vector<int32_t> ticked;
  for (int32_t index = 0; index < static_cast<int32_t>(persons_.size()); ++index) {
    bool state = false;
    if (grid_->GetCheckBoxState(0, index + 1, state) && state) ticked.push_back(index);
  }
  return ticked;
}

}  // namespace velquor
