#pragma once
// The cells that both layouts of a declaration's details share: the person's name, id-type name and id
// number, and the amounts (grid text "%.2n", the workbook's number).

#include <string>

#include "host/njfgz_items_intf.h"
#include "velquor/wage/njfgz_sbjlmx_proxy.h"

namespace velquor {

std::vector<WageDetailCell> PersonCells(host::Injfgz_mxItem& row);
// The former wage shows "--" when there is none, a new wage or fee an empty cell.
WageDetailCell OldWageCell(double amount);
WageDetailCell AmountCell(double amount);
WageDetailCell TextCell(std::string text);
std::string MonthFrom(host::Injfgz_mxItem& row);
std::string MonthTo(host::Injfgz_mxItem& row);
std::string FailReason(host::Injfgz_mxItem& row);

}  // namespace velquor
