/*
 * Turns the numeric listed flag into the view's yes-or-no text.
 */
#include "ostrane/modules/company_info/listed_company_text.h"

namespace ostrane {

std::string ListedCompanyText(int32_t sfssgs) { return sfssgs == 1 ? "是" : "否"; }

}  // namespace ostrane
