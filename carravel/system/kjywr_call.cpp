#include "carravel/system/kjywr_call.h"

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/company_of_call.h"
#include "common/log.h"
#include "common/service_accessors.h"

namespace carravel {

KjywrTraced::KjywrTraced(const std::string& operation) : routine_("TKjywrServiceImpl." + operation) {
  common::LogEnter(routine_);
}

KjywrTraced::~KjywrTraced() { common::LogLeave(routine_); }

void LogKjywrFault(const std::string& routine, const std::exception& e) {
  common::LogError("[TKjywrServiceImpl." + routine + "]异常：" + e.what());
}

std::string KjywrBodyText(const nlohmann::ordered_json& members, const std::string& serialNo, SerialInBody place) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  if (place == SerialInBody::First) body["yblsh"] = serialNo;
  for (const auto& [name, value] : members.items()) body[name] = value;
  if (place == SerialInBody::Last) body["yblsh"] = serialNo;
  return body.dump();
}

KjywrCall CompanyKjywrCall(const std::string& taskId, nlohmann::ordered_json body, const std::string& djxh,
                           const std::string& nsrsbh) {
  return KjywrCall{.taskId = taskId, .body = std::move(body), .djxh = djxh, .nsrsbh = nsrsbh};
}

KjywrPost PostKjywrCall(KjywrCall call) {
  std::string serialNo;
  if (call.serialInBody != SerialInBody::None || call.serialOnRequest) common::GetIBaseFuncs()->NewUniqueId(serialNo);
  rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
  KjywrPost post;
  post.request = NewTaskRequest(*comm, call.taskId, KjywrBodyText(call.body, serialNo, call.serialInBody));
  if (call.serialOnRequest) post.request->SetSerialNo(serialNo);
  std::optional<CompanyOfCall> ofCall;
  if (call.djxh) ofCall.emplace(*call.djxh, call.nsrsbh.value_or(std::string()));
  post.result = comm->HttpPost(post.request.Get(), call.progress, call.step, {});
  post.transportError = comm->GetErrorMsg();
  return post;
}

}  // namespace carravel
