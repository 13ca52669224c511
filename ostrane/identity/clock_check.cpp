/*
 * Compares the local day with the gateway's and words the refusal when they differ.
 */
#include "ostrane/identity/clock_check.h"

#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"

namespace ostrane {

namespace {

// Whole days count: 23:59 and 00:01 are two minutes apart but differ.
bool SameDay(double a, double b) { return rtl::DateOf(a) == rtl::DateOf(b); }

std::string DayText(double value) { return rtl::FormatDateTime("yyyy年mm月dd日", value); }

}  // namespace

std::string ClockMismatch(double gatewayDate, const AskServerTimes& ask, double now) {
  if (gatewayDate == 0 || SameDay(gatewayDate, now)) return "";
  double received = 0;
  double processed = 0;
  const bool asked = ask(received, processed);
  // The gateway is asked only after the header's date failed; either of its times may clear the
  // check.
  if (asked && (SameDay(received, now) || SameDay(processed, now))) return "";
  return rtl::Format("当前服务器时间为%s，\r\n本机时间为%s，请修改本机时间。",
                     {DayText(asked ? received : gatewayDate), DayText(now)});
}

}  // namespace ostrane
