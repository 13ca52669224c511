/*
 * Refuses a person by the exact value -1, so an old wage of 0 passes.
 */
#include "velquor/wage/first_month/first_month_person.h"

#include "common/service_accessors.h"

namespace velquor {

bool AcceptFirstMonthPerson(double oldWage) {
  if (oldWage != -1) return true;
  common::GetIUIService()->ShowInfo(kNoFirstMonthWage, 0);
  return false;
}

}  // namespace velquor
