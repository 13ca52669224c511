#pragma once
// Test support: the first sheet of a workbook as rows of cell values, read by python3-openpyxl (the
// Debian package, under the system's python) as an oracle independent of our own workbook code.

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace velquor::testing {

// null when python could not read the workbook; dumpFile receives the rows as JSON on the way.
inline nlohmann::json ReadSheetWithOpenpyxl(const std::string& workbook, const std::string& dumpFile) {
  const std::string command =
      "/usr/bin/python3 -c \"import json,sys,openpyxl; s=openpyxl.load_workbook(sys.argv[1]).active; "
      "json.dump([[c.value for c in r] for r in s.iter_rows()], open(sys.argv[2],'w'), ensure_ascii=False)\" '" +
      workbook + "' '" + dumpFile + "'";
  if (std::system(command.c_str()) != 0) return nullptr;
  return rtl::ParseJson(rtl::testing::ReadBytes(dumpFile));
}

}  // namespace velquor::testing
