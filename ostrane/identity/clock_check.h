#pragma once
// After a passed identity check the local clock must be on the gateway's day: the date of the last
// reply's "Date:" header, else the received and processed times the gateway is asked for.

#include <functional>
#include <string>

namespace ostrane {

// received, processed: true when the gateway answered them.
using AskServerTimes = std::function<bool(double& received, double& processed)>;

// "" when the check stands: no gateway date (0), or a date of today, or one of the asked dates is today.
// Otherwise "当前服务器时间为%s，\r\n本机时间为%s，请修改本机时间。" with the received date (the gateway's date
// when the question failed) and today, both "yyyy年mm月dd日".
std::string ClockMismatch(double gatewayDate, const AskServerTimes& ask, double now);

}  // namespace ostrane
