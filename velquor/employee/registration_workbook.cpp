#include "velquor/employee/registration_workbook.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "host/progress_view_intf.h"
#include "host/ui_service_intf.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "rtl/file_write_error.h"
#include "rtl/private_file_builder.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_record_cells.h"
#include "velquor/employee/registration_template.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kFailureHeader[] = "失败原因";

// The raw cell texts of an employee row, columns A to W, then its reason in X.
constexpr const char* kEmployeeKeys[] = {
    "czlxData", "xm",     "zjlxData", "zjhm",          "sjgghdqData", "xbData",   "csrqData",   "mzData",
    "hjxzData", "cbdxzqhData", "hjdz", "hjszdxzqhData", "czdz",        "yzbm",     "yddh",       "lxdh",
    "email",    "rysfData", "grztData", "ygxsData",    "tzrqData",    "tzyyData", "cxyyData",   "msg"};
// The raw cell texts of an insurance row, columns A to N, then its reason in O.
constexpr const char* kInsuranceKeys[] = {"cxlxData",  "xm",        "zjlxData",   "zjhm",       "sjgghdqData",
                                          "sbjbjgData", "xzlxData", "cbsfData",   "dwbh",       "bccbrqData",
                                          "sccbrqData", "ksjfyfData", "tzjfyfData", "jfgzData", "msg"};

template <size_t N>
std::vector<std::string> RawCells(const nlohmann::json& record, const char* const (&keys)[N]) {
  std::vector<std::string> cells;
  for (const char* key : keys) cells.push_back(RecordText(record, key));
  return cells;
}

using RowCells = std::vector<std::string> (*)(const nlohmann::json&);

std::vector<std::string> FailureEmployeeCells(const nlohmann::json& record) { return RawCells(record, kEmployeeKeys); }
std::vector<std::string> FailureInsuranceCells(const nlohmann::json& row) { return RawCells(row, kInsuranceKeys); }

// The header cells after the template's columns and the cells of a row, per mode.
struct SheetLayout {
  std::vector<std::string> headers;
  RowCells cells;
};

// Both sheets: the processing result and the reason of a record, the reason alone of a refused row.
std::vector<std::string> ResultHeaders(RegistrationWorkbookMode mode) {
  if (mode == RegistrationWorkbookMode::Records) return {"处理结果", kFailureHeader};
  return {kFailureHeader};
}

SheetLayout EmployeeLayout(RegistrationWorkbookMode mode) {
  return {ResultHeaders(mode), mode == RegistrationWorkbookMode::Records ? RecordEmployeeCells : FailureEmployeeCells};
}

SheetLayout InsuranceLayout(RegistrationWorkbookMode mode) {
  return {ResultHeaders(mode),
          mode == RegistrationWorkbookMode::Records ? RecordInsuranceCells : FailureInsuranceCells};
}

office::Sheet& SheetAt(office::Workbook& book, int index) {
  office::Sheet* sheet = book.GetSheet(index);
  if (sheet == nullptr) throw rtl::Exception("导入模板缺少工作表");
  return *sheet;
}

// The rows from firstRow down, the layout's headers from column firstResultColumn of the header row.
void WriteSheet(office::Sheet& sheet, int headerRow, int firstResultColumn, const SheetLayout& layout,
                const nlohmann::json& rows, host::IProgressView& progress) {
  for (size_t index = 0; index < layout.headers.size(); ++index)
    sheet.SetCellText(firstResultColumn + static_cast<int>(index), headerRow, layout.headers[index]);
  if (!rows.is_array()) return;
  int row = headerRow + 1;
  for (const auto& record : rows) {
    const std::vector<std::string> cells = layout.cells(record);
    for (size_t column = 0; column < cells.size(); ++column) sheet.SetCellText(static_cast<int>(column), row, cells[column]);
    ++row;
    progress.StepIt();
  }
}

std::string TaxOfficeCell(RegistrationWorkbookMode mode, const std::string& taxOffice) {
  if (mode != RegistrationWorkbookMode::Records) return taxOffice;
  return taxOffice + "|" + CodeName(common::GetDictSwjg, taxOffice);
}

int RowCount(const nlohmann::json& rows) { return rows.is_array() ? static_cast<int>(rows.size()) : 0; }

// Closes the progress window on every path.
class ExportProgress {
public:
  explicit ExportProgress(int total) {
    common::GetIUIService()->GetProgress(progress_);
    progress_->ShowProgress("正在导出，请稍候", 100, "进度");
    progress_->SetMax(total);
    progress_->SetPosition(0);
  }
  ~ExportProgress() { progress_->CloseProgress(); }
  ExportProgress(const ExportProgress&) = delete;
  ExportProgress& operator=(const ExportProgress&) = delete;
  host::IProgressView& View() { return *progress_; }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

// The rows hold names and document numbers: the file is private from its first byte, built under a
// temporary name beside the target and given its name only when complete and when no file has it. A
// failure names the file the clerk will look for, never the temporary one, and never with an empty text
// (a folder that cannot be written, a name taken by another account's link).
bool SaveAsNewPrivateFile(office::Workbook& book, const std::string& target, std::string& error) {
  try {
    rtl::PrivateFileBuilder building(target);
    std::string ignored;  // names the temporary file
    if (!book.SaveAs(building.BuildingPath(), ignored)) {
      error = rtl::FileWriteErrorText(target, 0);
      return false;
    }
    if (building.Publish()) return true;
    error = target + "已经存在";
  } catch (const rtl::EFileWriteError& e) {
    error = e.what();
  }
  return false;
}

}  // namespace

std::string RegistrationTemplatePath(const std::string& unitNumber) {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom(std::string("Templates\\Import\\") +
                                  (unitNumber.empty() ? kRegistrationTemplate : kRegistrationTemplateByUnit),
                              folder);
}

bool WriteRegistrationWorkbook(const std::string& target, const std::string& taxOffice,
                               RegistrationWorkbookMode mode, const nlohmann::json& insuranceRows,
                               const nlohmann::json& employeeRecords, const std::string& unitNumber,
                               std::string& error) {
  const std::string source = RegistrationTemplatePath(unitNumber);
  if (!win::FileExists(source)) {
    error = "缺少文件：" + source;
    return false;
  }
  try {
    auto book = office::OpenWorkbook(source, error);
    if (book == nullptr) return false;
    FillRegistrationCodeLists(*book);
    ExportProgress progress(RowCount(employeeRecords) + RowCount(insuranceRows));
    office::Sheet& employees = SheetAt(*book, 0);
    employees.SetCellText(2, 1, TaxOfficeCell(mode, taxOffice));
    if (!unitNumber.empty()) employees.SetCellText(7, 1, unitNumber);
    WriteSheet(employees, 2, 23, EmployeeLayout(mode), employeeRecords, progress.View());
    WriteSheet(SheetAt(*book, 1), 1, 14, InsuranceLayout(mode), insuranceRows, progress.View());
    return SaveAsNewPrivateFile(*book, target, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool WriteFailureWorkbook(const std::string& target, const std::string& taxOfficeText,
                          const nlohmann::json& insuranceRows, const nlohmann::json& employeeRecords,
                          const std::string& unitNumber, std::string& error) {
  return WriteRegistrationWorkbook(target, taxOfficeText, RegistrationWorkbookMode::Failure, insuranceRows,
                                   employeeRecords, unitNumber, error);
}

}  // namespace velquor
