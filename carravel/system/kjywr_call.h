#pragma once
// The request template of the company-account service: a new request of the task, the body's members in
// the order given, the company of the call made current for the post and the previous one restored on
// every path, the post with progress and step. Enter and leave lines are written by the caller's frame.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "carravel/transport/request_body.h"
#include "common/intf/net_comm_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

// Whether the body carries the serial number "yblsh" (first, in a body laid out in order), or not.
enum class SerialInBody { First, None };

struct KjywrCall {
  std::string taskId;
  nlohmann::ordered_json body = nlohmann::ordered_json::object();  // without "yblsh"
  SerialInBody serialInBody = SerialInBody::First;
  bool serialOnRequest = true;  // the request carries a serial number
  // Unset: the body goes through the JSON library, its members by name. Set: member by member in the
  // order given, with these blanks, for the operations whose body is laid out so.
  std::optional<BodyBlanks> inOrder{};
  std::optional<std::string> djxh{};    // the company of the call, when it is swapped in
  std::optional<std::string> nsrsbh{};
  host::IProgressView* progress = nullptr;
  int32_t step = 0;
};

struct KjywrPost {
  int32_t result = common::http_post_result::kFailed;
  rtl::ComPtr<common::TRequest> request;
  std::string transportError;  // the communication object's error text after the post

  bool Answered() const { return result == common::http_post_result::kAnswered; }
  bool AnsweredLater() const { return result == common::http_post_result::kAnsweredLater; }
};

// Enter and leave lines of "TKjywrServiceImpl." + the operation around its work.
class KjywrTraced {
public:
  explicit KjywrTraced(const std::string& operation);
  ~KjywrTraced();
  KjywrTraced(const KjywrTraced&) = delete;
  KjywrTraced& operator=(const KjywrTraced&) = delete;

private:
  std::string routine_;
};

// The error line "[TKjywrServiceImpl." + routine + "]异常：" + the message.
void LogKjywrFault(const std::string& routine, const std::exception& e);

// A call in the name of the company: serial number first, no progress.
KjywrCall CompanyKjywrCall(const std::string& taskId, nlohmann::ordered_json body, const std::string& djxh,
                           const std::string& nsrsbh);

// Posts the call; the serial number, when used, is a new identifier of the base functions.
KjywrPost PostKjywrCall(KjywrCall call);

// The body's JSON text with "yblsh" unless place is None: its members by name, or, given inOrder, in
// the given order with "yblsh" where place puts it.
std::string KjywrBodyText(const nlohmann::ordered_json& members, const std::string& serialNo, SerialInBody place,
                          std::optional<BodyBlanks> inOrder = std::nullopt);

// newTaskRequest: a request of the shared communication object with a new serial number and the body
// {"data", "yblsh"}; no company swap.
rtl::ComPtr<common::TRequest> NewKjywrTaskRequest(const std::string& taskId, const std::string& data);

// callTask: NewKjywrTaskRequest posted without progress. The request when the post brought a reply
// (answered at once or later); null otherwise, with error := the transport's text, or the exception's
// message after the information line "[异常]服务[task]调用失败：[message]".
rtl::ComPtr<common::TRequest> CallKjywrTask(const std::string& taskId, const std::string& data, std::string& error);

}  // namespace carravel
