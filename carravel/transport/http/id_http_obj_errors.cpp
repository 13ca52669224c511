/*
 * Turns an exception from the engine into the sentence the user reads, and a failed post into its
 * log line. The type tests run from top to bottom and the first match decides, so their order is
 * part of the result. A failure inside the child arrives as EPipeReplyError and is sorted by its
 * number, not by its type. PostByJson, AsynPostByJson and PostText log first, then hand the
 * exception to SetConnectionError.
 */
#include "carravel/transport/http/id_http_obj_errors.h"

#include "carravel/transport/gateway_body.h"

#include "brannoch/http/id_exceptions.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/pipe/pipe_channel.h"
#include "rtl/format.h"

namespace carravel {

namespace {

// Matches classes derived from Kind too, so a derived kind has to be tested before its base.
template <class Kind>
bool Is(const std::exception& failure) {
  return dynamic_cast<const Kind*>(&failure) != nullptr;
}

// Through the child the kind arrives as the socket error number its answer carries.
bool IsCouldNotConnectAnswer(const std::exception& failure) {
  const auto* answer = dynamic_cast<const EPipeReplyError*>(&failure);
  if (!answer) return false;
  switch (answer->Code()) {
    case 10051:  // network unreachable
    case 10061:  // refused
    case 10064:  // host down
    case 10065:  // host unreachable
    case 11001:  // no such host
      return true;
    default:
      return false;
  }
}

bool IsBodyTooLarge(const std::exception& failure) {
  const auto* answer = dynamic_cast<const EPipeReplyError*>(&failure);
  return Is<brannoch::EIdBodyTooLarge>(failure) || (answer && answer->Code() == brannoch::kBodyTooLargeCode);
}

}  // namespace

std::string ConnectionErrorText(const std::exception& failure) {
  using namespace brannoch;
  if (Is<EIdConnClosedGracefully>(failure)) return "服务端忙，请稍后重试。";
  if (Is<EIdReadTimeout>(failure)) return "读取数据超时。";
  if (IsBodyTooLarge(failure)) return kReplyTooLargeText;
  if (Is<EIdConnectTimeout>(failure)) return "连接服务器超时。";
  if (Is<EIdCouldNotConnect>(failure) || IsCouldNotConnectAnswer(failure)) return kCouldNotConnectText;
  if (Is<EIdSocksServerConnectionRefusedError>(failure)) return "连接被拒绝或错误的网络设置。";
  if (Is<EIdSocksServerAddressError>(failure)) return "服务器地址错误。";
  if (Is<EIdSocketError>(failure)) return "网络故障无法提交数据。";
  if (const auto* protocol = dynamic_cast<const EIdHTTPProtocolException*>(&failure)) {
    return protocol->ErrorCode() == 401 ? "用户名或口令验证失败。" : "服务器无法连接。";
  }
  return "服务器连接异常。";
}

// routine becomes part of the format string, so it must hold no percent sign of its own.
std::string PostFailureLine(const std::string& routine, int32_t responseCode, const char* message) {
  return rtl::Format(routine + "异常，错误码：[%d]，详细信息:[%s]", {responseCode, message});
}

// Code 1 goes with a sentence for the user; the outer handlers of the posts store -1 with the raw
// message.
void TIdHttpObj::SetConnectionError(const std::exception& failure) { SetLastError(1, ConnectionErrorText(failure)); }

}  // namespace carravel
