#pragma once
// The class name of the insurance-registration service, as its log lines and published properties give it.

namespace carravel {

inline constexpr char kCbjfxxglClassName[] = "TCbjfxxglImpl";

}  // namespace carravel
