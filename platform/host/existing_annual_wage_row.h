#pragma once
// One row of the existing employees' regional annual wage declaration (the annual service's row): one
// employee and one effective period, with last year's wages beside the wages to declare. Amounts in
// ten-thousandths, negative for none. Establishment staff and retirees of a public institution carry a
// social-insurance and a medical-insurance wage, everybody else one monthly wage.

#include <cstdint>
#include <string>

namespace host {

struct ExistingAnnualWageRow {
  std::string personKey;
  std::string name, idNumber, idTypeCode;
  std::string monthFrom, monthTo;
  int64_t lastWage = -10000, wage = -10000;
  int64_t lastSocialWage = -10000, socialWage = -10000;
  int64_t lastMedicalWage = -10000, medicalWage = -10000;
  int32_t personType = 0;     // 3 for a retiree
  int32_t disabilityMark = 0; // 1: a disability-allowance row, never declared
  int32_t insuredTypes = 3;   // 1 social insurance only, 2 medical insurance only, 3 both
  int32_t socialDeclared = 0, medicalDeclared = 0;
  bool wageEditable = false, socialEditable = false, medicalEditable = false;
  bool retireePart = false;  // counts only through the retiree marks
  bool retireeSocialLock = false, retireeMedicalLock = false;
  bool retireeSocialPerson = false, retireeMedicalPerson = false;
  bool retireeSocialEditable = false, retireeMedicalEditable = false;
};

}  // namespace host
