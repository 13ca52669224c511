/*
 * Turns JSON records into sheet rows and runs exports so that a failure ends as the component's
 * last error. RunExport calls a writer given by its caller, and WriteXlsRecords has the error
 * parameter such a writer needs. The workbook is saved to a building path first and takes the
 * target's place only once the save has succeeded.
 */
#include "host/scripted/record_sheet.h"

#include <exception>

#include "host/progress_view_intf.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_operations.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "office/xls_workbook.h"
#include "rtl/json_member_text.h"
#include "rtl/private_file_builder.h"

namespace host {

// Columns follow the order of the span, for captions and values alike. Without records only the
// caption row is written.
void WriteRecordSheet(office::Sheet& sheet, std::span<const RecordColumn> columns, const nlohmann::json& records) {
  for (size_t col = 0; col < columns.size(); ++col) sheet.SetCellText(static_cast<int>(col), 0, columns[col].caption);
  int row = 1;
  for (const nlohmann::json& record : records) {
    for (size_t col = 0; col < columns.size(); ++col) {
      sheet.SetCellText(static_cast<int>(col), row, rtl::JsonMemberText(record, columns[col].member));
    }
    ++row;
  }
}

bool RunExport(ScriptedOperations& script, IProgressView* progress, int32_t amount,
               const std::function<bool(std::string& error)>& write) {
  std::string error;
  // A writer may fail by answering false or by throwing; both ways reach the caller as false, and
  // the progress does not move.
  try {
    if (!write(error)) {
      script.SetLastError(error);
      return false;
    }
  } catch (const std::exception& e) {
    script.SetLastError(e.what());
    return false;
  }
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + amount);
  return true;
}

bool WriteXlsRecords(const std::string& path, const char* sheetName, std::span<const RecordColumn> columns,
                     const nlohmann::json& records, std::string& error) {
  std::unique_ptr<office::Workbook> book = office::OpenXls(path, error);
  if (book == nullptr) return false;
  // An existing first sheet keeps its own name; sheetName counts only for a workbook without
  // sheets.
  office::Sheet* sheet = book->SheetCount() > 0 ? book->GetSheet(0) : book->AddSheet(sheetName);
  WriteRecordSheet(*sheet, columns, records);
  rtl::PrivateFileBuilder file(path);
  // Returning before Replace leaves the file at path as it was when the save fails.
  if (!book->SaveAs(file.BuildingPath(), error)) return false;
  file.Replace();
  return true;
}

}  // namespace host
