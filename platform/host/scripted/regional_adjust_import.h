#pragma once
// The stand-in's reading of a regional adjustment import: each line of the file names a row of the list
// the user sees by its id type, id number and period, and gives the new wages of the row's adjustable
// parts (the cells of other parts are not read). An empty cell or 0 is no amount; a part whose fee is
// declared may only be raised, as in the view. A line is refused when it names no row of the list, a
// disability-allowance row or a row another line named already, or when a wage is no amount or lower
// than a declared fee allows.

#include <vector>

#include "host/jfgztz_nd_3300_intf.h"
#include "host/scripted/regional_adjust_workbook.h"

namespace host {

struct RegionalImport {
  RegionalAdjustRows taken;                 // copies of the named rows with the file's wages
  std::vector<RegionalImportLine> refused;  // with their reasons
};

RegionalImport MatchRegionalImport(const std::vector<RegionalImportLine>& lines, const RegionalAdjustRows& current);

}  // namespace host
