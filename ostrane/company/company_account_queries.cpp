/*
 * Passes start-up's two questions to the company service, looked up on each call, and returns its
 * answers unchanged.
 */
#include "ostrane/company/company_account_queries.h"

#include "common/stored_companies.h"
#include "ostrane/core/ostrane_accessors.h"

namespace ostrane {

int TCompanyAccountQueries::CountPendingAssociations() { return GetIKjywrService()->countGldjsq(""); }

bool TCompanyAccountQueries::IsCaptchaReg() { return GetIKjywrService()->isCaptchaReg(); }

}  // namespace ostrane
