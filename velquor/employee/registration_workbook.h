#pragma once
// The registration import templates and the failure workbook: the refused employee records and
// insurance rows of an import, written into a copy of the template with their cells as typed and the
// reason of each, so that the user can correct them and import the workbook again.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

inline constexpr char kRegistrationTemplate[] = "职工社会保险费缴费登记导入模板.xlsx";
inline constexpr char kRegistrationTemplateByUnit[] = "职工社会保险费缴费登记导入模板_按单位编号.xlsx";

// The template in the sub-application's folder: the by-unit one when a unit number is given.
std::string RegistrationTemplatePath(const std::string& unitNumber);

enum class RegistrationWorkbookMode {
  Records = 1,  // registrations with their processing result code and reason sbyy
  Failure = 2,  // an import's refused rows with their cells as typed and their reason msg
};

// The template copied onto target with its code lists filled, under the host's progress window; the
// file is private to the user, gets its name only when complete and never replaces an existing file
// (false with "<target>已经存在"). C2: in records mode
// the tax-office code with its name, in failure mode the import's tax-office text; H2 the unit number
// when given; the records from row 4 of the first sheet and the insurance rows from row 3 of the second,
// the result columns after the template's. False with the reason.
bool WriteRegistrationWorkbook(const std::string& target, const std::string& taxOffice,
                               RegistrationWorkbookMode mode, const nlohmann::json& insuranceRows,
                               const nlohmann::json& employeeRecords, const std::string& unitNumber,
                               std::string& error);
// The failure mode of the above.
bool WriteFailureWorkbook(const std::string& target, const std::string& taxOfficeText,
                          const nlohmann::json& insuranceRows, const nlohmann::json& employeeRecords,
                          const std::string& unitNumber, std::string& error);

}  // namespace velquor
