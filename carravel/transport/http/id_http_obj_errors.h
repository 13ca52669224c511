#pragma once
// The user's text for a failed network call, by the engine's kind of failure, the kinds tested in this
// order: closed by the server, read time-out, connect time-out, could not connect, SOCKS refusal, SOCKS
// address error, another socket error, HTTP 401, another HTTP status, anything else.

#include <cstdint>
#include <exception>
#include <string>

namespace carravel {

// The text of a connection that was never made (refused, no such host, no route): the one failure that
// a second try with the other form of the address may get past.
inline constexpr char kCouldNotConnectText[] = "连接服务器发生异常。";

std::string ConnectionErrorText(const std::exception& failure);

// The log line of a failed post: routine + "异常，错误码：[code]，详细信息:[message]".
std::string PostFailureLine(const std::string& routine, int32_t responseCode, const char* message);

}  // namespace carravel
