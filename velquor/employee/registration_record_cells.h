#pragma once
// The cells of the records export: a staged or submitted registration and its insurance rows as the
// import template lays them out, coded values as "code|name" so that the workbook can be imported again,
// with the processing result and its reason after the template's columns.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// Columns A to Y of the first sheet.
std::vector<std::string> RecordEmployeeCells(const nlohmann::json& record);
// Columns A to P of the second sheet.
std::vector<std::string> RecordInsuranceCells(const nlohmann::json& row);

}  // namespace velquor
