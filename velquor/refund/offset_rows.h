#pragma once
// The offset page's grid: open offset items of one levy item and period shown as one row with their
// amounts summed (the items themselves are applied for one by one), and the row's texts.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// Groups the items in place by levy item and period (first appearance kept) and gives the shown rows:
// each run of items of the same codes and period summed into a copy of its first, sorted by that key.
nlohmann::json OffsetShownRows(nlohmann::json& items);

// Columns 1 to 10: agency, unit, the three levy names, start and end month, tax kind, two amounts.
std::array<std::string, 10> OffsetGridCells(const nlohmann::json& row);

}  // namespace velquor
