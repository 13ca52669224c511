#include "velquor/declaration/item_columns.h"

#include "common/common_utils.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/row_names.h"

namespace velquor {

void WriteLeadingColumns(grid::TAdvStringGrid& grid, int row, host::IRcsbMx& item, HdsbRowNames& names,
                         const std::string& unknownCount) {
  auto amount = [](double value) { return common::TCommonUtils::FormatAmount(value); };
  int col = 1;
  grid.SetCells(col++, row, std::to_string(row));
  for (auto getter : {&host::IRcsbMx::GetDwbh, &host::IRcsbMx::GetZjtzlsh, &host::IRcsbMx::GetZjyxrq,
                      &host::IRcsbMx::GetSsqq, &host::IRcsbMx::GetSsqz}) {
    grid.SetCells(col++, row, ItemText(item, getter));
  }
  grid.SetCells(col++, row, item.GetJfrs() < 0 ? unknownCount : std::to_string(item.GetJfrs()));
  grid.SetCells(col++, row, amount(item.GetZggzze()));
  grid.SetCells(col++, row, amount(item.GetJfjs()));
  grid.SetCells(col++, row, names.Rate(item));
  grid.SetCells(col++, row, amount(item.GetZje()));
  grid.SetCells(col++, row, amount(item.GetJmfe()));
  grid.SetCells(col, row, amount(item.GetYbtfe()));
}

void WriteTrailingColumns(grid::TAdvStringGrid& grid, int row, host::IRcsbMx& item, HdsbRowNames& names,
                          int firstCol) {
  int col = firstCol;
  grid.SetCells(col++, row, names.InsuranceType(item));
  for (const auto& levy : names.LevyItems(item)) grid.SetCells(col++, row, levy);
  grid.SetCells(col++, row, DataSourceName(ItemText(item, &host::IRcsbMx::GetSjly)));
  grid.SetCells(col++, row, names.PaymentType(item));
  grid.SetCells(col++, row, names.TaxOffice(item));
  grid.SetCells(col++, row, names.Agency(item));
  grid.SetCells(col++, row, ItemText(item, &host::IRcsbMx::GetSblsh));
  grid.SetCells(col, row, ItemText(item, &host::IRcsbMx::GetBz));
}

}  // namespace velquor
