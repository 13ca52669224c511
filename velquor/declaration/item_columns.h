#pragma once
// The leading columns that the declaration grids share, 序号 to 应补（退）费额 (1 to 13): the running number,
// unit, levy notice and its date, period, count, wages, base, rate and the three amounts.

#include <array>
#include <string>

#include "host/rcsb_mx_intf.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class HdsbRowNames;

inline constexpr int kLeadingColumnCount = 13;

// The texts of the leading columns 1 to 13, number the running number; unknownCount is what a negative
// payer count shows.
std::array<std::string, kLeadingColumnCount> LeadingColumnTexts(int number, host::IRcsbMx& item, HdsbRowNames& names,
                                                                const std::string& unknownCount);
void WriteLeadingColumns(grid::TAdvStringGrid& grid, int row, host::IRcsbMx& item, HdsbRowNames& names,
                         const std::string& unknownCount);

// The trailing name columns from firstCol on, one each: insurance type, the three levy items, data source,
// payment type, tax office, agency, declaration serial and remark.
void WriteTrailingColumns(grid::TAdvStringGrid& grid, int row, host::IRcsbMx& item, HdsbRowNames& names,
                          int firstCol);

}  // namespace velquor
