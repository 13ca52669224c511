#pragma once
// One row of the newly insured employees' wage declaration (the new-insured wage manager's row): one
// employee, one contribution year and one effective period. Amounts in ten-thousandths, negative for
// none. A public institution's establishment staff and retirees carry a social-insurance and a
// medical-insurance wage, everybody else one monthly wage.

#include <cstdint>
#include <string>

namespace host {

struct NewInsuredWageRow {
  std::string personKey;
  int32_t category = 0;  // joined to the person key, groups the person's periods
  int32_t segment = 0;   // the period's number within the person
  int32_t insuredTypes = 3;  // 1 social insurance only, 2 medical insurance only, 3 both
  std::string year, monthFrom, monthTo;
  std::string name, idNumber, idTypeCode;
  int64_t wage = -10000, socialWage = -10000, medicalWage = -10000;
  // 1 declared (single wage); 2 or 4 social, 3 or 4 medical wage declared; 5 or 7 social, 6 or 7 medical
  // fee declared.
  int32_t status = 0;
  bool wageEditable = false, socialEditable = false, medicalEditable = false;
  bool disabilityAllowance = false;  // never edited, never submitted
  bool submissionMark = false;       // part of a whole submission or export without an editable wage
  bool retiree = false;
  bool retireeSocialNoWage = false, retireeMedicalNoWage = false;
  bool retireeSocialLocked = false, retireeMedicalLocked = false;
  bool retireeSocialEditable = false, retireeMedicalEditable = false;
};

}  // namespace host
