/*
 * Fills a grid row from one declaration item in two runs of cells, the second starting where the
 * caller chooses. Plain text fields come through ItemText, while the rate and the names come from
 * HdsbRowNames.
 */
#include "velquor/declaration/item_columns.h"

#include "common/amount_text.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/row_names.h"

namespace velquor {

// A negative payer count shows unknownCount; a count of 0 is printed as 0.
std::array<std::string, kLeadingColumnCount> LeadingColumnTexts(int number, host::IRcsbMx& item, HdsbRowNames& names,
                                                                const std::string& unknownCount) {
  auto amount = [](double value) { return common::GroupedAmountText(value); };
  return {std::to_string(number),
          ItemText(item, &host::IRcsbMx::GetDwbh),
          ItemText(item, &host::IRcsbMx::GetZjtzlsh),
          ItemText(item, &host::IRcsbMx::GetZjyxrq),
          ItemText(item, &host::IRcsbMx::GetSsqq),
          ItemText(item, &host::IRcsbMx::GetSsqz),
          item.GetJfrs() < 0 ? unknownCount : std::to_string(item.GetJfrs()),
          amount(item.GetZggzze()),
          amount(item.GetJfjs()),
          names.Rate(item),
          amount(item.GetZje()),
          amount(item.GetJmfe()),
          amount(item.GetYbtfe())};
}

void WriteLeadingColumns(grid::TAdvStringGrid& grid, int row, host::IRcsbMx& item, HdsbRowNames& names,
                         const std::string& unknownCount) {
  // The grid row doubles as the running number, so row 1 shows 1.
  const auto texts = LeadingColumnTexts(row, item, names, unknownCount);
  // Text 0 goes to column 1; column 0 is left untouched.
  for (int i = 0; i < kLeadingColumnCount; ++i) grid.SetCells(i + 1, row, texts[static_cast<size_t>(i)]);
}

void WriteTrailingColumns(grid::TAdvStringGrid& grid, int row, host::IRcsbMx& item, HdsbRowNames& names,
                          int firstCol) {
  int col = firstCol;
  grid.SetCells(col++, row, names.InsuranceType(item));
  // Each levy text moves the later cells one to the right: with firstCol 14, three levies fill 15
  // to 17, the data source lands in 18 and the remark in 23.
  for (const auto& levy : names.LevyItems(item)) grid.SetCells(col++, row, levy);
  grid.SetCells(col++, row, DataSourceName(ItemText(item, &host::IRcsbMx::GetSjly)));
  grid.SetCells(col++, row, names.PaymentType(item));
  grid.SetCells(col++, row, names.TaxOffice(item));
  grid.SetCells(col++, row, names.Agency(item));
  grid.SetCells(col++, row, ItemText(item, &host::IRcsbMx::GetSblsh));
  grid.SetCells(col, row, ItemText(item, &host::IRcsbMx::GetBz));
}

}  // namespace velquor
