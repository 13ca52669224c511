/*
 * Shows one page of regional adjustment rows and translates between grid cells and the rows and
 * wage parts behind them. ShowPage keeps a pointer to the caller's list and the index of the
 * page's first row; hints, edits and ticks are all resolved through these two, so the list must
 * stay alive while it is on show. SetMode hides the columns of the other mode by giving them width
 * 0. No amount is changed here: typed text leaves through OnWageEdit, and the receiver updates the
 * row.
 */
#include "velquor/wage/regional_adjust/regional_adjust_grid.h"

#include <algorithm>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/large_wage_check.h"

namespace velquor {

namespace {

using host::RegionalAdjustRow;
using host::RegionalWagePart;

constexpr int kRegionalHeaderHeight = 50;

// The order is tied to other places: RowTexts fills columns 1 to 12 in this order, kModeWidths
// covers 5 to 10, and AlignRegionalCell tests the same numbers. A column added or moved here has
// to be followed there.
const common::TGridTitle kRegionalTitles[] = {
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

// Only the new-wage columns explain themselves; the former wages in 5, 7 and 8 are never edited
// and get no hint.
bool AmountHint(int col) { return col == kRegionalWageColumn || col == kRegionalSocialColumn || col == kRegionalMedicalColumn; }

// Columns 0 and 1 centred, the amounts right-aligned, the rest left; the wrapped headers of the former
// split wages centred at the top.
void AlignRegionalCell(int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
  const bool formerSplit = col == 7 || col == 8;
  v = row == 0 && formerSplit ? grid::vtaTop : grid::vtaCenter;
  // Only the headers of columns 7 and 8 are centred among the amounts. The headers of 5, 6, 9 and
  // 10 fall through to the next branch and stand right-aligned over their figures.
  if (col <= 1 || (row == 0 && formerSplit)) {
    h = vcl::taCenter;
  } else if (col >= 5 && col <= 10) {
    h = vcl::taRightJustify;
  } else {
    h = vcl::taLeftJustify;
  }
}

// A new-wage cell: the amount of an allowance row; of another row only when the part is adjustable.
std::string RegionalNewWageText(const RegionalAdjustRow& row, RegionalWagePart part) {
  const auto& wage = row.Wage(part);
  return row.disabilityAllowance || wage.adjustable ? PlainWageText(wage.newWage) : std::string();
}

TickWageRow RowTexts(const RegionalAdjustRow& row, int64_t number) {
  const auto& total = row.Wage(RegionalWagePart::Total);
  const auto& social = row.Wage(RegionalWagePart::Social);
  const auto& medical = row.Wage(RegionalWagePart::Medical);
  // An allowance row gets no box, so it cannot be ticked and stays out of the selected rows. The
  // twelve texts start at column 1, because column 0 holds the box.
  return {row.disabilityAllowance ? RowBox::None : RowBox::Box,
          {std::to_string(number), row.name, CodeName(common::GetDictZjlx, row.idTypeCode), row.idNumber,
           PlainWageText(total.oldWage), RegionalNewWageText(row, RegionalWagePart::Total),
           PlainWageText(social.oldWage), PlainWageText(medical.oldWage),
           RegionalNewWageText(row, RegionalWagePart::Social), RegionalNewWageText(row, RegionalWagePart::Medical),
           row.monthFrom, row.monthTo}};
}

}  // namespace

// For other columns the result is false and part keeps its old value, so callers must test the
// result before using part.
bool RegionalPartOfColumn(int col, RegionalWagePart& part) {
  switch (col) {
    case kRegionalWageColumn: part = RegionalWagePart::Total; return true;
    case kRegionalSocialColumn: part = RegionalWagePart::Social; return true;
    case kRegionalMedicalColumn: part = RegionalWagePart::Medical; return true;
    default: return false;
  }
}

TRegionalAdjustGrid::TRegionalAdjustGrid(vcl::TComponent* owner, vcl::TWinControl* panel)
    : grid_(owner, panel, "gridAdjust", kRegionalGridSection, kRegionalTitles) {
  grid::TAdvStringGrid& grid = grid_.Grid();
  grid.SetWordWrap(true);  // the long captions of the former split wages
  grid.SetRowHeights(0, kRegionalHeaderHeight);
  grid.AddCheckBox(0, 0, false);
  grid.OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    AlignRegionalCell(row, col, h, v);
  };
  // Two separate questions: IsEditCell asks whether the column is open to input in the current
  // mode, CanEditCell whether this row's part may be changed.
  grid_.IsEditCell = [this](int col, int) { return EditColumn(col); };
  grid_.CanEditCell = [this](int col, int row) { return Adjustable(col, row); };
  grid_.OnHint = [this](int col, int row) { return HintOf(col, row); };
  grid_.OnCellEdit = [this](int col, int row, std::string& text) {
    RegionalWagePart part{};
    // The order matters: the column lookup sets part before OnWageEdit reads it, and a missing
    // handler gives false. With first_ 20, grid row 3 is reported as list index 22.
    return RowAt(row) != nullptr && RegionalPartOfColumn(col, part) && OnWageEdit &&
           OnWageEdit(first_ + row - 1, part, text);
  };
  grid_.OnTicksChanged = [this](bool anyTicked) {
    // Tested at call time, because the view assigns its handlers only after this constructor has
    // run.
    if (OnTicksChanged) OnTicksChanged(anyTicked);
  };
  SetMode(0);
}

void TRegionalAdjustGrid::SetMode(int mode) {
  // Any value but 1 becomes 0, which keeps the index into kModeWidths within its two rows.
  mode_ = mode == 1 ? 1 : 0;
  // Index 0 is column 5: mode 1 sets columns 5 and 6 to 0 and gives 7 to 10 the widths 125, 125,
  // 140 and 140.
  for (int index = 0; index < 6; ++index) grid_.Grid().SetColWidths(5 + index, kModeWidths[mode_][index]);
}

const RegionalAdjustRow* TRegionalAdjustGrid::RowAt(int gridRow) const {
  // Null before the first ShowPage, for the header row 0 and for rows below the page.
  if (list_ == nullptr || gridRow < 1 || gridRow > grid_.RowCount()) return nullptr;
  const int64_t index = first_ + gridRow - 1;
  // The list can shrink while the old page is still on screen, as the view empties its lists
  // before reloading. The size test then gives null and not a row past the end.
  return index < static_cast<int64_t>(list_->size()) ? &(*list_)[static_cast<size_t>(index)] : nullptr;
}

bool TRegionalAdjustGrid::EditColumn(int col) const {
  // Column 0 belongs to both modes, since its boxes must react whichever wages are shown.
  return col == 0 || (mode_ == 0 ? col == kRegionalWageColumn
                                 : col == kRegionalSocialColumn || col == kRegionalMedicalColumn);
}

bool TRegionalAdjustGrid::Adjustable(int col, int row) const {
  const RegionalAdjustRow* data = RowAt(row);
  RegionalWagePart part{};
  return data != nullptr && !data->disabilityAllowance && RegionalPartOfColumn(col, part) && data->Wage(part).adjustable;
}

std::string TRegionalAdjustGrid::HintOf(int col, int row) const {
  const RegionalAdjustRow* data = RowAt(row);
  // The tests run from the general to the special: allowance rows have their own text for all new
  // wages, the single wage of mode 0 has no other hint, and a part with a declared wage needs
  // none.
  if (data == nullptr || !AmountHint(col)) return {};
  if (data->disabilityAllowance) return "伤残津贴记录，无需税务申报工资。";
  if (col == kRegionalWageColumn) return {};
  const auto& wage = data->Wage(col == kRegionalSocialColumn ? RegionalWagePart::Social : RegionalWagePart::Medical);
  if (!wage.declared.empty()) return {};
  // Without a handler the rule counts as off. With the rule on, a former wage above
  // kRegionalNoAmount means that only the fee declaration is lacking; otherwise the text says that
  // no wage was declared.
  const bool feeRule = FeeDeclaredRule && FeeDeclaredRule();
  return feeRule && wage.oldWage > host::kRegionalNoAmount ? "该险种还未办理社保费申报，无法调整。"
                                                           : "该险种没有申报本年工资，无法调整。";
}

void TRegionalAdjustGrid::ShowPage(const host::RegionalAdjustRows& list, int64_t first, int64_t count) {
  list_ = &list;
  first_ = first;
  std::vector<TickWageRow> rows;
  for (int64_t index = 0; index < count; ++index) {
    // The number shown restarts on each page: with first 20, list index 20 is shown as number 1.
    rows.push_back(RowTexts(list[static_cast<size_t>(first + index)], index + 1));
  }
  grid_.Show(rows);
  // The header keeps its box on a page without one (an empty list, or allowance rows only).
  if (!grid_.Grid().HasCheckBox(0, 0)) grid_.Grid().AddCheckBox(0, 0, false);
}

std::vector<int64_t> TRegionalAdjustGrid::TickedIndexes() const {
  std::vector<int64_t> ticked;
  // TickedRows counts data rows from 0, unlike RowAt, whose grid rows start at 1. So there is no -
  // 1 here: first_ 20 and row 2 give index 22.
  for (int32_t row : grid_.TickedRows()) ticked.push_back(first_ + row);
  return ticked;
}

void TRegionalAdjustGrid::SetTicked(int64_t index, bool ticked) {
  const int64_t row = index - first_;
  // A row that is not on the page shown is ignored, so the caller may pass any list index.
  if (row >= 0 && row < grid_.RowCount()) grid_.Tick(static_cast<int32_t>(row), ticked);
}

}  // namespace velquor
