#pragma once
// Rows of texts written into the active sheet of a workbook through the host's workbook service: the
// exports of the home page's reminder lists.

#include <string>
#include <vector>

namespace host {
struct IExcelService;
}

namespace velquor {

using TextRows = std::vector<std::vector<std::string>>;

// Opens the file, writes each row from row 0 (the first row's old cells cleared first) and saves it; ""
// when written, else the failure's text. The workbook is closed again on every path.
std::string WriteRowsToWorkbook(host::IExcelService& excel, const std::string& file, const TextRows& rows);

enum class RowsExport { Written, FileExists, Failed };
// Copies the template to the file, which must not exist (an existing file is never replaced, also one
// that appears meanwhile), and writes the rows into the copy; Failed with the reason in failure.
RowsExport ExportRowsFromTemplate(host::IExcelService& excel, const std::string& templateFile,
                                  const std::string& file, const TextRows& rows, std::string& failure);

}  // namespace velquor
