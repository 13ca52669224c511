/*
 * Tests emptiness and byte length before asking the host, so an empty optional field passes, and a
 * mobile number or postcode of wrong length fails, without a call.
 */
#include "velquor/employee/contact_checks.h"

#include "common/service_accessors.h"

namespace velquor {

bool IsValidYddh(const std::string& yddh) {
  return yddh.size() == 11 && common::GetIBaseFuncs()->IsValidMobile(yddh);
}

bool IsValidOptionalEmail(const std::string& email) {
  return email.empty() || common::GetIBaseFuncs()->IsValidEmail(email);
}

bool IsValidOptionalYzbm(const std::string& yzbm) {
  return yzbm.empty() || (yzbm.size() == 6 && common::GetIBaseFuncs()->IsValidPostcode(yzbm));
}

}  // namespace velquor
