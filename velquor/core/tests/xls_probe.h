#pragma once
// Test support: an .xls workbook's first sheet read back by python3-xlrd under the system's python, an
// oracle independent of our own workbook code.

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace velquor::testing {

// The first sheet's rows as texts and numbers; null when xlrd could not read the workbook. dumpFile is a
// scratch file for the rows.
inline nlohmann::json ReadXlsWithXlrd(const std::string& workbook, const std::string& dumpFile) {
  const std::string command =
      "/usr/bin/python3 -c \"import json,sys,xlrd; s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
      "json.dump([s.row_values(r) for r in range(s.nrows)], open(sys.argv[2],'w'), ensure_ascii=False)\" '" +
      workbook + "' '" + dumpFile + "'";
  if (std::system(command.c_str()) != 0) return nullptr;
  return rtl::ParseJson(rtl::testing::ReadBytes(dumpFile));
}

// The first sheet's cells ("cells"), merged ranges ("merged": first row, row past the last, first column,
// column past the last) and column widths in 1/256 characters ("widths"); null when xlrd could not read it.
inline nlohmann::json ReadXlsLayoutWithXlrd(const std::string& workbook, const std::string& dumpFile) {
  const std::string command =
      "/usr/bin/python3 -c \"import json,sys,xlrd; b=xlrd.open_workbook(sys.argv[1], formatting_info=True); "
      "s=b.sheet_by_index(0); json.dump({'cells':[[c.value for c in s.row(r)] for r in range(s.nrows)], "
      "'merged':[list(m) for m in s.merged_cells], 'widths':[s.colinfo_map[c].width if c in s.colinfo_map else 0 "
      "for c in range(s.ncols)]}, open(sys.argv[2],'w'), ensure_ascii=False)\" '" +
      workbook + "' '" + dumpFile + "'";
  if (std::system(command.c_str()) != 0) return nullptr;
  return rtl::ParseJson(rtl::testing::ReadBytes(dumpFile));
}

}  // namespace velquor::testing
