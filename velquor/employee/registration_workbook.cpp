#include "velquor/employee/registration_workbook.h"

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "rtl/private_file_builder.h"
#include "velquor/employee/record_text.h"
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
void WriteRows(office::Sheet& sheet, int firstRow, const nlohmann::json& rows, const char* const (&keys)[N]) {
  if (!rows.is_array()) return;
  int row = firstRow;
  for (const auto& record : rows) {
    for (size_t column = 0; column < N; ++column) {
      sheet.SetCellText(static_cast<int>(column), row, RecordText(record, keys[column]));
    }
    ++row;
  }
}

office::Sheet& SheetAt(office::Workbook& book, int index) {
  office::Sheet* sheet = book.GetSheet(index);
  if (sheet == nullptr) throw rtl::Exception("导入模板缺少工作表");
  return *sheet;
}

}  // namespace

std::string RegistrationTemplatePath(const std::string& unitNumber) {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom(std::string("Templates\\Import\\") +
                                  (unitNumber.empty() ? kRegistrationTemplate : kRegistrationTemplateByUnit),
                              folder);
}

bool WriteFailureWorkbook(const std::string& target, const std::string& taxOfficeText,
                          const nlohmann::json& insuranceRows, const nlohmann::json& employeeRecords,
                          const std::string& unitNumber, std::string& error) {
  const std::string source = RegistrationTemplatePath(unitNumber);
  if (!win::FileExists(source)) {
    error = "缺少文件：" + source;
    return false;
  }
  try {
    auto book = office::OpenWorkbook(source, error);
    if (book == nullptr) return false;
    FillRegistrationCodeLists(*book);
    office::Sheet& employees = SheetAt(*book, 0);
    employees.SetCellText(2, 1, taxOfficeText);
    if (!unitNumber.empty()) employees.SetCellText(7, 1, unitNumber);
    employees.SetCellText(23, 2, kFailureHeader);
    WriteRows(employees, 3, employeeRecords, kEmployeeKeys);
    office::Sheet& insurance = SheetAt(*book, 1);
    insurance.SetCellText(14, 1, kFailureHeader);
    WriteRows(insurance, 2, insuranceRows, kInsuranceKeys);
    // The rows hold names and document numbers: the file is private from its first byte, built under a
    // temporary name beside the target and renamed over it only when complete.
    rtl::PrivateFileBuilder building(target);
    if (!book->SaveAs(building.BuildingPath(), error)) return false;
    building.Replace();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace velquor
