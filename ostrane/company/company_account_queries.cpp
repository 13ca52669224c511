#include "ostrane/company/company_account_queries.h"

#include "ostrane/login/stored_companies.h"

namespace ostrane {

int TCompanyAccountQueries::CountPendingAssociations() { return GetIKjywrService()->countGldjsq(""); }

bool TCompanyAccountQueries::IsCaptchaReg() { return GetIKjywrService()->isCaptchaReg(); }

}  // namespace ostrane
