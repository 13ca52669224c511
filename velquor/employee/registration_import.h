#pragma once
// The import of contribution registrations from a filled-in import template: every employee row and
// insurance row checked, the good registrations staged with the registration manager in one call, the
// refused rows returned with their reasons for the failure workbook.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

struct RegistrationImport {
  nlohmann::json refusedEmployees = nlohmann::json::array();
  nlohmann::json refusedInsuranceRows = nlohmann::json::array();
  int saved = 0;
  int total = 0;               // non-empty employee rows
  std::string unitNumber;      // H2 of the by-unit template, "" for the plain one
  std::string taxOfficeText;   // C2 as typed
  std::string error;
};

// True when the workbook was read and the manager took the good registrations (also when there were
// none); false with the reason in error. currentMonth "yyyy-mm" bounds the stop months.
bool ImportRegistrations(const std::string& file, const std::string& currentMonth, RegistrationImport& result);

}  // namespace velquor
