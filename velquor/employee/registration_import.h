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

class TImportQznry {
public:
  // The month that stop dates may not pass: this month when the object is made, or the one given.
  TImportQznry();
  explicit TImportQznry(std::string currentMonth);

  // True when the workbook was read and the manager took the good registrations (also when there were
  // none); false with the reason in result.error.
  bool Import(const std::string& file, RegistrationImport& result) const;

  // Resident identity-card numbers (id_card_number.cpp). 15 characters: all digits, month at most 12, day
  // at most 31 (29 in February, 30 in April, June, September and November). Any other length: the
  // host's 18-digit check, which gives the message.
  static bool CheckSfzhm(const std::string& number, std::string& message);

private:
  std::string currentMonth_;
};

}  // namespace velquor
