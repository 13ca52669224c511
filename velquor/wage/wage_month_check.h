#pragma once
// The check of an effective month that the by-person wage views and their single-employee dialog run
// before they take a month: past years refused when the unit may not declare them ("ENABLE_YDWNGZ"
// "N"), the service's check of the person's month, and (first month only, when the kind asks for it)
// no second staged row of the person with that month. Each refusal is shown to the user.

#include <string>

#include "host/njfgz_intf.h"

namespace velquor {

struct WageMonthCheck {
  std::string month;     // "yyyy-mm"
  std::string personId;
  bool firstMonth = true;  // the first month (the duplicate test applies), else the last
  bool testDuplicates = true;  // the staged list's test; the single-employee dialog has no list
};

bool CheckWageMonth(host::Injfgz_rc_aryIntf& wages, const WageMonthCheck& check);

// The by-type grids' check of an entry's month: past years, the service's check of the person's month in
// the entry's type (a warning in the dialog, an information in the view), and, when the kind shows fee
// amounts, the unit's month.
struct WageTypeMonthCheck {
  std::string month;  // "yyyy-mm"
  std::string personId;
  std::string typeCode;
  bool unitMonth = false;
  bool warnPersonRefusal = false;
};

bool CheckWageTypeMonth(host::InjfgzIntf& wages, const WageTypeMonthCheck& check);
// Tells the user that a month before the current one makes back payments.
void NoticeBackPay(const std::string& month);
// True, after telling the user, when the month lies before this year and the unit may not declare past
// years ("ENABLE_YDWNGZ" "N").
bool RefusePastYearMonth(const std::string& month);

}  // namespace velquor
