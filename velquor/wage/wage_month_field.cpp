/*
 * Keeps a date edit in step with the last accepted month. Accept only records the month; Restore
 * and CalendarClosed write it back to the edit.
 */
#include "velquor/wage/wage_month_field.h"

#include <cmath>

#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "rtl/clock.h"
#include "rtl/strings.h"

namespace velquor {

void WageMonthField::Reset(const std::string& month) {
  edit_.SetDate(std::floor(rtl::Now()));
  // Set after the date, so the box ends up showing this month whatever text SetDate put there.
  edit_.SetText(month);
  accepted_ = month;
  picked_ = false;
}

void WageMonthField::Accept(const std::string& month) {
  accepted_ = month;
  picked_ = true;
}

void WageMonthField::Restore() {
  if (accepted_.empty()) return;
  edit_.SetText(accepted_);
  // The date needs a day, so "2024-05" is read as "2024-05-01".
  edit_.SetDate(common::GetIBaseFuncs()->StrToDateValue(accepted_ + "-01"));
}

void WageMonthField::CalendarClosed() {
  if (picked_) {
    edit_.SetText(accepted_);
  } else if (optional_) {
    edit_.SetText("");
  }
}

std::string WageMonthField::Text() const { return rtl::Trim(edit_.Text()); }

}  // namespace velquor
