#pragma once
// What the two first-month wage views share: the submission of the ticked rows once they passed the
// check (the confirmation, the service's submit with the button disabled meanwhile, and the outcome: none
// accepted, all accepted, or a part; the view always stays), and the error-record dialog's export of the
// refused rows into a new copy of the import template.

#include <cstdint>
#include <functional>
#include <string>

#include "host/njfgz_intf.h"

namespace controls {
class TNuvSpeedButton;
}

namespace velquor {

struct FirstMonthSubmission {
  const char* routine;  // the log name of the view's submit handler, entered by the view before its checks
  int32_t count;        // the rows (persons) to submit
  std::function<void(int32_t& total, int32_t& accepted)> submit;
  std::function<void()> reload;  // the page query
};

void RunFirstMonthSubmission(controls::TNuvSpeedButton& button, host::InjfgzIntf& wages,
                             const FirstMonthSubmission& submission);

// rows: how many refused rows there are; write fills the prepared file (its outcome shows nothing).
void ExportFirstMonthErrorRows(host::InjfgzIntf& wages, int32_t rows, const std::function<void(const std::string&)>& write);

}  // namespace velquor
