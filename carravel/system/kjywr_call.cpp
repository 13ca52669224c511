/*
 * Turns a task id and a set of body members into a posted gateway request. PostKjywrCall draws the
 * serial number, has KjywrBodyText lay out the body, builds the request, makes the company current
 * and posts, handing back result, request and error text together. CallKjywrTask is the shorter
 * path without a company, and it folds the outcome into a request or null.
 */
#include "carravel/system/kjywr_call.h"

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/company_of_call.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/exception.h"

namespace carravel {

KjywrTraced::KjywrTraced(const std::string& operation) : routine_("TKjywrServiceImpl." + operation) {
  common::LogEnter(routine_);
}

// Being a destructor, this writes the leave line on early returns and exceptions too, from the
// same string as the enter line.
KjywrTraced::~KjywrTraced() { common::LogLeave(routine_); }

void LogKjywrFault(const std::string& routine, const std::exception& e) {
  common::LogError("[TKjywrServiceImpl." + routine + "]异常：" + e.what());
}

std::string KjywrBodyText(const nlohmann::ordered_json& members, const std::string& serialNo, SerialInBody place,
                          std::optional<BodyBlanks> inOrder) {
  // Converting to nlohmann::json sorts by name, so sjhm, djxh and the serial number come out as
  // djxh, sjhm, yblsh. Members that are not an object count as an empty one.
  if (!inOrder) {
    nlohmann::json body = members.is_object() ? nlohmann::json(members) : nlohmann::json::object();
    if (place != SerialInBody::None) body["yblsh"] = serialNo;
    return RequestBody::Sorted(std::move(body)).Text();
  }
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  if (place == SerialInBody::First) body["yblsh"] = serialNo;
  for (const auto& [name, value] : members.items()) body[name] = value;
  return RequestBody::InOrder(std::move(body), *inOrder).Text();
}

KjywrCall CompanyKjywrCall(const std::string& taskId, nlohmann::ordered_json body, const std::string& djxh,
                           const std::string& nsrsbh) {
  return KjywrCall{.taskId = taskId, .body = std::move(body), .djxh = djxh, .nsrsbh = nsrsbh};
}

KjywrPost PostKjywrCall(KjywrCall call) {
  std::string serialNo;
  // One identifier serves both body and request, so the two agree; when neither wants it, none is
  // drawn.
  if (call.serialInBody != SerialInBody::None || call.serialOnRequest) common::GetIBaseFuncs()->NewUniqueId(serialNo);
  rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
  KjywrPost post;
  post.request = NewTaskRequest(*comm, call.taskId, KjywrBodyText(call.body, serialNo, call.serialInBody, call.inOrder));
  if (call.serialOnRequest) post.request->SetSerialNo(serialNo);
  // Declared at function scope so that the company stays current through the post and the reading
  // of its error text.
  std::optional<CompanyOfCall> ofCall;
  if (call.djxh) ofCall.emplace(*call.djxh, call.nsrsbh.value_or(std::string()));
  post.result = comm->HttpPost(post.request.Get(), call.progress, call.step, {});
  post.transportError = comm->GetErrorMsg();
  return post;
}

rtl::ComPtr<common::TRequest> NewKjywrTaskRequest(const std::string& taskId, const std::string& data) {
  std::string serialNo;
  common::GetIBaseFuncs()->NewUniqueId(serialNo);
  rtl::ComPtr<common::TRequest> request =
      NewTaskRequest(*GetINetCommIntf(), taskId, KjywrBodyText({{"data", data}}, serialNo, SerialInBody::First));
  request->SetSerialNo(serialNo);
  return request;
}

// On success error keeps whatever the caller had in it. Exceptions other than rtl::Exception pass
// through to the caller.
rtl::ComPtr<common::TRequest> CallKjywrTask(const std::string& taskId, const std::string& data, std::string& error) {
  try {
    rtl::ComPtr<common::TRequest> request = NewKjywrTaskRequest(taskId, data);
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    if (ReplyArrived(comm->HttpPost(request.Get(), nullptr, 0, {}))) return request;
    error = comm->GetErrorMsg();
  } catch (const rtl::Exception& e) {
    common::LogInfoFmt("[异常]服务[%s]调用失败：[%s]", {taskId, e.what()});
    error = e.what();
  }
  return nullptr;
}

}  // namespace carravel
