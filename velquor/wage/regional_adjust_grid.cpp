/*
 * Shows one page of the regional adjustment list in a grid and turns ticks and typed wages back
 * into indexes of the whole list. ShowPage keeps a pointer to the caller's list and the page's
 * first index, and colours, hints and edit checks later read the rows through them, so the list
 * must outlive its display. The grid writes nothing into the list: typed wages go out through
 * OnWageEdit and the tick state through OnTicksChanged. The mode decides whether the total wage or
 * the social and medical pair is visible and editable.
 */
#include "velquor/wage/regional_adjust_grid.h"

#include <algorithm>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "vcl/graphics/canvas.h"
#include "velquor/employee/code_lists.h"
#include "velquor/employee/hidden_data_row.h"
#include "velquor/wage/large_wage_check.h"
#include "velquor/wage/wage_grid_look.h"

namespace velquor {

namespace {

using host::RegionalAdjustRow;
using host::RegionalWagePart;

constexpr int kRegionalHeaderHeight = 50;
constexpr int kRegionalColumnCount = 13;
constexpr vcl::TColor kRegionalTextColor = 3355443;
constexpr vcl::TColor kRegionalLockedColor = 15724787;

// The order is shared with RowTexts, with the numbers 5 to 10 in the alignment handler and with
// SetMode, so moving a title means changing those too.
const common::TGridTitle kRegionalTitles[kRegionalColumnCount] = {
    {40, ""},
    {60, "序号"},
    {135, "姓名"},
    {160, "证件类型"},
    {180, "证件号码"},
    {220, "（原）月缴费工资"},
    {220, "月缴费工资"},
    {125, " （原）月缴费工资（社保）"},
    {125, " （原）月缴费工资（医保）"},
    {140, "月缴费工资（社保）"},
    {140, "月缴费工资（医保）"},
    {95, "生效年月起"},
    {95, "生效年月止"}};

// The widths of columns 5 to 10 in each mode; the hidden ones are 0.
constexpr int kModeWidths[2][6] = {{220, 220, 0, 0, 0, 0}, {0, 0, 125, 125, 140, 140}};

bool AmountHint(int col) { return col == kRegionalWageColumn || col == kRegionalSocialColumn || col == kRegionalMedicalColumn; }

// A new-wage cell: the amount of an allowance row; of another row only when the part is adjustable.
std::string NewWageText(const RegionalAdjustRow& row, RegionalWagePart part) {
  const auto& wage = row.Wage(part);
  return row.disabilityAllowance || wage.adjustable ? PlainAmountText(wage.newWage) : std::string();
}

// Gives the 12 texts of columns 1 to 12 in title order; column 0 is left out because it holds the
// check box.
std::vector<std::string> RowTexts(const RegionalAdjustRow& row, int64_t number) {
  const auto& total = row.Wage(RegionalWagePart::Total);
  const auto& social = row.Wage(RegionalWagePart::Social);
  const auto& medical = row.Wage(RegionalWagePart::Medical);
  return {std::to_string(number),
          row.name,
          CodeName(common::GetDictZjlx, row.idTypeCode),
          row.idNumber,
          PlainAmountText(total.oldWage),
          NewWageText(row, RegionalWagePart::Total),
          PlainAmountText(social.oldWage),
          PlainAmountText(medical.oldWage),
          NewWageText(row, RegionalWagePart::Social),
          NewWageText(row, RegionalWagePart::Medical),
          row.monthFrom,
          row.monthTo};
}

}  // namespace

// Leaves part untouched when the column holds no new wage, so a caller must test the result before
// it uses part.
bool RegionalPartOfColumn(int col, RegionalWagePart& part) {
  switch (col) {
    case kRegionalWageColumn: part = RegionalWagePart::Total; return true;
    case kRegionalSocialColumn: part = RegionalWagePart::Social; return true;
    case kRegionalMedicalColumn: part = RegionalWagePart::Medical; return true;
    default: return false;
  }
}

TRegionalAdjustGrid::TRegionalAdjustGrid(vcl::TComponent* owner, vcl::TWinControl* panel) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(owner);
  grid_->SetName("gridAdjust");
  common::InitGridStyle(*grid_, panel, kWageGridRowHeight, kWageGridFontSize);
  grid_->SetColCount(kRegionalColumnCount);
  grid_->SetFixedCols(0);
  grid_->SetWordWrap(true);  // the long captions of the former split wages
  common::ApplyGridTitles(*grid_, kRegionalGridSection, kRegionalTitles);
  grid_->SetRowHeights(0, kRegionalHeaderHeight);
  grid_->AddCheckBox(0, 0, false);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    // Columns 7 and 8 have long captions that wrap, so their header cells start at the top and are
    // centred, while the amounts below them stay right-aligned.
    const bool formerSplit = col == 7 || col == 8;
    v = row == 0 && formerSplit ? grid::vtaTop : grid::vtaCenter;
    if (col <= 1 || (row == 0 && formerSplit)) {
      h = vcl::taCenter;
    } else if (col == 5 || col == 6 || formerSplit || col == 9 || col == 10) {
      h = vcl::taRightJustify;
    } else {
      h = vcl::taLeftJustify;
    }
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    if (row == 0) {
      brush.SetColor(kWageGridHeaderColor);
      return;
    }
    font.SetColor(kRegionalTextColor);
    // Only a column that the mode can edit is greyed; names and old wages stay white although they
    // take no input. The row bound keeps a blank row below the page white as well.
    const bool locked = row <= rowCount_ && EditColumn(col) && !Editable(col, row);
    brush.SetColor(locked ? kRegionalLockedColor : vcl::clWhite);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    // Column 0 is editable too, but its check box gets no frame.
    if (row > 0 && col > 0 && Editable(col, row)) DrawWageEditFrame(*grid_->Canvas(), rect);
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) { can = Editable(col, row); };
  grid_->OnGetEditorType = [](vcl::TObject*, int, int row, grid::TEditorType& editor) {
    if (row > 0) editor = grid::edNormal;
  };
  grid_->OnGetEditText = [](vcl::TObject*, int, int, std::string& value) {
    // The editor opens on the bare number: "6,000.00" becomes "6000.00".
    value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
  };
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    RegionalWagePart part{};
    valid = false;
    // An entry stays refused when the cell is outside the page, the column holds no new wage or
    // nobody handles OnWageEdit.
    if (row < 1 || row > rowCount_ || !RegionalPartOfColumn(col, part) || !OnWageEdit) return;
    value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
    // The handler gets the index in the whole list, not the grid row: with first_ at 20, grid row
    // 3 is index 22.
    valid = OnWageEdit(first_ + row - 1, part, value);
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) { hint = HintOf(col, row); };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    // The boxes are brought in line before the report, because TicksChanged reads them back. A
    // tick in the header is passed on as false, so the answer then rests on the rows: a page with
    // allowance rows alone has no row box to tick and reports none.
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
    TicksChanged(row > 0 && checked);
  };
  // Comes after the titles, so that columns 5 to 10 end with the widths of the mode.
  SetMode(0);
  ResetToHiddenDataRow(*grid_);
}

void TRegionalAdjustGrid::SetMode(int mode) {
  // Every value but 1 becomes 0, which keeps mode_ a valid row of kModeWidths.
  mode_ = mode == 1 ? 1 : 0;
  for (int index = 0; index < 6; ++index) grid_->SetColWidths(5 + index, kModeWidths[mode_][index]);
}

// Grid row 1 is the list's entry first_. The header, rows past the page and indexes past the end
// of the list give null; a pointer returned here holds only as long as the list is not changed.
const RegionalAdjustRow* TRegionalAdjustGrid::RowAt(int gridRow) const {
  if (list_ == nullptr || gridRow < 1 || gridRow > rowCount_) return nullptr;
  const int64_t index = first_ + gridRow - 1;
  return index < static_cast<int64_t>(list_->size()) ? &(*list_)[static_cast<size_t>(index)] : nullptr;
}

// Judges the column alone; Editable adds the conditions of the row. Column 0 counts here so that
// the box cell of an allowance row is greyed like its wages.
bool TRegionalAdjustGrid::EditColumn(int col) const {
  return col == 0 || (mode_ == 0 ? col == kRegionalWageColumn
                                 : col == kRegionalSocialColumn || col == kRegionalMedicalColumn);
}

// The header allows only its check box, and only when the page has rows. An allowance row refuses
// everything. Any other row can be ticked even if none of its wages is adjustable, while a wage
// cell also needs its own part to be adjustable.
bool TRegionalAdjustGrid::Editable(int col, int row) const {
  if (row == 0) return col == 0 && rowCount_ > 0;
  const RegionalAdjustRow* data = RowAt(row);
  if (data == nullptr || data->disabilityAllowance || !EditColumn(col)) return false;
  RegionalWagePart part{};
  return col == 0 || (RegionalPartOfColumn(col, part) && data->Wage(part).adjustable);
}

// The order of the tests matters: an allowance row explains itself in all three new-wage columns,
// whereas the total column has no other hint. A part with a declared wage gets no hint, even if it
// is not adjustable.
std::string TRegionalAdjustGrid::HintOf(int col, int row) const {
  const RegionalAdjustRow* data = RowAt(row);
  if (data == nullptr || !AmountHint(col)) return {};
  if (data->disabilityAllowance) return "伤残津贴记录，无需税务申报工资。";
  if (col == kRegionalWageColumn) return {};
  const auto& wage = data->Wage(col == kRegionalSocialColumn ? RegionalWagePart::Social : RegionalWagePart::Medical);
  if (!wage.declared.empty()) return {};
  // Without a FeeDeclaredRule handler the rule counts as off. With it on, the fee text still needs
  // an old wage above kRegionalNoAmount; otherwise the text about the missing declaration is
  // shown.
  const bool feeRule = FeeDeclaredRule && FeeDeclaredRule();
  return feeRule && wage.oldWage > host::kRegionalNoAmount ? "该险种还未办理社保费申报，无法调整。"
                                                           : "该险种没有申报本年工资，无法调整。";
}

// The range from first to first + count must lie within the list, since the loop uses RowAt's
// result without a null test. TicksChanged is not called here, so a caller that depends on the
// tick state has to refresh it after a page change.
void TRegionalAdjustGrid::ShowPage(const host::RegionalAdjustRows& list, int64_t first, int64_t count) {
  list_ = &list;
  first_ = first;
  grid_->BeginUpdate();
  ResetToHiddenDataRow(*grid_);
  // Row 1 can still carry the box of the former page. If it stayed, an allowance row shown there
  // could be ticked and would be counted by TickedIndexes.
  if (grid_->HasCheckBox(0, 1)) grid_->RemoveCheckBox(0, 1);
  grid_->SetCheckBoxState(0, 0, false);
  rowCount_ = static_cast<int32_t>(std::max<int64_t>(0, count));
  // For an empty page the row count stays as ResetToHiddenDataRow left it.
  if (rowCount_ > 0) grid_->SetRowCount(rowCount_ + 1);
  for (int32_t r = 1; r <= rowCount_; ++r) {
    const RegionalAdjustRow& row = *RowAt(r);
    grid_->SetRowHeights(r, kWageGridRowHeight);
    if (!row.disabilityAllowance) grid_->AddCheckBox(0, r, false);
    // The number is the grid row, so it starts again at 1 on each page.
    const std::vector<std::string> texts = RowTexts(row, r);
    for (size_t col = 0; col < texts.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, r, texts[col]);
  }
  grid_->EndUpdate();
}

// Gives list indexes in ascending order, for the shown page only; ticks of a page shown earlier
// are gone. Rows without a box are passed over.
std::vector<int64_t> TRegionalAdjustGrid::TickedIndexes() const {
  std::vector<int64_t> ticked;
  for (int32_t r = 1; r <= rowCount_; ++r) {
    bool state = false;
    if (grid_->HasCheckBox(0, r) && grid_->GetCheckBoxState(0, r, state) && state) ticked.push_back(first_ + r - 1);
  }
  return ticked;
}

void TRegionalAdjustGrid::SetTicked(int64_t index, bool ticked) {
  // Reverses the mapping of RowAt: with first_ at 20, index 22 is grid row 3. An index on another
  // page or a row without a box is ignored.
  const int64_t r = index - first_ + 1;
  if (r < 1 || r > rowCount_ || !grid_->HasCheckBox(0, static_cast<int>(r))) return;
  grid_->SetCheckBoxState(0, static_cast<int>(r), ticked);
  common::SyncGridCheckBoxes(*grid_, 0, static_cast<int>(r), ticked);
  TicksChanged(ticked);
}

// A box that was just set proves that a tick exists, so the rows are scanned only after a clearing
// or a header click.
void TRegionalAdjustGrid::TicksChanged(bool changedBoxSet) {
  if (OnTicksChanged) OnTicksChanged(changedBoxSet || !TickedIndexes().empty());
}

void TRegionalAdjustGrid::SaveColumnWidths() {
  common::SaveGridColumnWidths(*grid_, kRegionalGridSection, kRegionalTitles);
}

}  // namespace velquor
