#pragma once
// The error texts a server operation of the system services gives when it fails.

namespace carravel {

// Any failure the caller cannot act on.
inline constexpr char kSystemFault[] = "系统异常，请稍后再试";
// A reply whose document cannot be read.
inline constexpr char kMalformedReply[] = "反馈报文异常";

}  // namespace carravel
