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

// The template copied onto target with its code lists filled (an existing target is replaced, the copy
// private to the user):
// C2 the import's tax-office text, H2 the unit number when given, X3 and O2 "失败原因", the records from
// row 4 of the first sheet and the insurance rows from row 3 of the second. False with the reason.
bool WriteFailureWorkbook(const std::string& target, const std::string& taxOfficeText,
                          const nlohmann::json& insuranceRows, const nlohmann::json& employeeRecords,
                          const std::string& unitNumber, std::string& error);

}  // namespace velquor
