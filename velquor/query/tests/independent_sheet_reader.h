#pragma once
// Test support: a workbook's first sheet read by an independent reader (python3's xlrd for .xls, openpyxl
// for .xlsx), each row's cells joined by "|" on a line of its own; empty cells read as "".

#include <cstdio>
#include <string>
#include <vector>

namespace velquor::testing {

inline std::vector<std::string> IndependentSheetRows(const std::string& path) {
  const bool xls = path.size() > 4 && path.compare(path.size() - 4, 4, ".xls") == 0;
  const std::string script =
      xls ? "import sys, xlrd\n"
            "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
            "rows = [[str(s.cell_value(r, c)) for c in range(s.ncols)] for r in range(s.nrows)]\n"
          : "import sys, openpyxl\n"
            "s = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
            "rows = [[\"\" if v is None else str(v) for v in row] for row in s.iter_rows(values_only=True)]\n";
  const std::string command = "/usr/bin/python3 -c '" + script +
                              "sys.stdout.buffer.write(\"\".join(\"|\".join(r) + \"\\n\" for r in rows).encode())' '" +
                              path + "'";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
    pclose(pipe);
  }
  std::vector<std::string> rows;
  size_t start = 0;
  for (size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
    rows.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

}  // namespace velquor::testing
