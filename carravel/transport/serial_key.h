#pragma once
// The member name of the serial number in request and feedback bodies.

namespace carravel {

inline constexpr char kSerialKey[] = "yblsh";

}  // namespace carravel
