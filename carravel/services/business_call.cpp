/*
 * Builds the JSON bodies of gateway requests, puts the serial number into them and sends them,
 * either waiting for the reply or leaving it to be fetched later. PostBody and SendBody do the
 * work for both kinds of JSON object; the object's type selects the PostedText overload and with
 * it the member order and spacing. The serial number must be in the body before it is encoded,
 * since the bytes are fixed from then on. Communication errors come back as a result plus failure
 * text, while text that cannot be encoded raises an exception.
 */
#include "carravel/services/business_call.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace carravel {

std::string NewSerialNo() {
  std::string serialNo;
  common::GetIBaseFuncs()->NewUniqueId(serialNo);
  return serialNo;
}

std::string CurrentDjxh() { return GetIKjywrInfo()->GetDjxh(); }

// Turns the conversion error into a general exception with a message fit for the user. An emoji in
// a name is enough to cause it, as GBK has no code for one.
std::string LocalBytes(const std::string& text) {
  try {
    return rtl::Utf8ToGbk(text);
  } catch (const rtl::EConvertError&) {
    throw rtl::Exception("请求报文含有本地代码页无法表示的字符");
  }
}

namespace {

std::string Encoded(const std::string& text, BodyEncoding encoding) {
  return encoding == BodyEncoding::Utf8 ? text : LocalBytes(text);
}

// Appends "name": value to the members written so far after "{".
void AppendMember(std::string& text, const std::string& name, const std::string& valueText) {
  // The opening brace alone has length 1, so the first member gets no comma. Adding a = 1 and then
  // b = 2 gives {"a": 1 and then {"a": 1,"b": 2, to which the caller adds the closing brace.
  if (text.size() > 1) text += ",";
  text += nlohmann::json(name).dump() + ": " + valueText;
}

// What a post or a send hands over: an object compactly, a body in member order pieced together.
std::string PostedText(const nlohmann::json& body) { return body.dump(); }
// The plain JSON type sorts its members by name and is dumped without blanks; this overload keeps
// the given order and puts a blank after each top-level colon.
std::string PostedText(const nlohmann::ordered_json& body) { return BodyInOrder(body); }

template <class Json>
std::string EncodeJson(const Json& body, BodyEncoding encoding) {
  return Encoded(PostedText(body), encoding);
}

}  // namespace

std::string EncodeBody(const nlohmann::json& body, BodyEncoding encoding) { return EncodeJson(body, encoding); }

std::string BodyInOrder(std::initializer_list<BodyMember> members) {
  std::string text = "{";
  for (const BodyMember& member : members) AppendMember(text, member.name, member.value.dump());
  return text + "}";
}

std::string BodyInOrder(const nlohmann::ordered_json& members) {
  std::string text = "{";
  // Only the top level is pieced together; a nested value is dumped compactly, so {"a": {"b":1}}
  // has no blank inside. An object without members gives {}.
  for (const auto& member : members.items()) AppendMember(text, member.key(), member.value().dump());
  return text + "}";
}

std::string EncodeOrderedBody(const nlohmann::ordered_json& body, BodyEncoding encoding) {
  // Uses dump directly, so no blank follows a colon, unlike the text PostSyncOrdered sends for the
  // same object.
  return Encoded(body.dump(), encoding);
}

std::string ReplyErrorText(common::TRequest& request) {
  return "[" + request.GetErrorCode() + "]" + request.GetErrorMessage();
}

namespace {

template <class Json>
rtl::ComPtr<common::TRequest> PostBody(const SyncCall& call, Json body, std::string& failure) {
  rtl::ComPtr<common::INetCommIntf> comm(call.comm);
  if (comm == nullptr) comm = GetINetCommIntf();
  rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, call.taskId, "");
  request->SetSerialNo(call.serialNo.empty() ? NewSerialNo() : call.serialNo);
  // Read back from the request so that header and body carry the same number. In an ordered body
  // an existing "yblsh" keeps its place, while a missing one would be appended at the end.
  body["yblsh"] = request->GetSerialNo();
  request->SetBody(EncodeJson(body, call.encoding));
  const int32_t posted = call.offerToGoOn ? comm->HttpPostEx(request.Get(), call.progress, call.range, {})
                                          : comm->HttpPost(request.Get(), call.progress, call.range, {});
  if (posted != call.expected) {
    failure = comm->GetErrorMsg();
    return nullptr;
  }
  // The reply type is examined only when a direct answer was expected; with kAnsweredLater the
  // matching post result is enough.
  if (call.expected == common::http_post_result::kAnswered && !ReplySucceeded(*request)) {
    failure = ReplyErrorText(*request);
    return nullptr;
  }
  return request;
}

template <class Json>
bool SendBody(const std::string& taskId, Json body, BodyEncoding encoding, std::string& serialNo,
              std::string& failure) {
  // Handed to the caller before the send, so the number is known even when the send fails, and
  // FetchLater needs it to ask for the answer.
  serialNo = NewSerialNo();
  body["yblsh"] = serialNo;
  rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
  if (comm->asynRequestSend(taskId, EncodeJson(body, encoding))) return true;
  failure = comm->GetErrorMsg();
  return false;
}

}  // namespace

rtl::ComPtr<common::TRequest> PostSync(const SyncCall& call, std::string& failure) {
  // The body parameter is taken by value, so the serial number goes into a copy and the caller's
  // object stays unchanged.
  return PostBody(call, call.body, failure);
}

rtl::ComPtr<common::TRequest> PostSyncOrdered(const SyncCall& call, nlohmann::ordered_json body, std::string& failure) {
  return PostBody(call, std::move(body), failure);
}

bool SendLater(const std::string& taskId, nlohmann::json body, BodyEncoding encoding, std::string& serialNo,
               std::string& failure) {
  return SendBody(taskId, std::move(body), encoding, serialNo, failure);
}

bool SendLaterOrdered(const std::string& taskId, nlohmann::ordered_json body, BodyEncoding encoding,
                      std::string& serialNo, std::string& failure) {
  return SendBody(taskId, std::move(body), encoding, serialNo, failure);
}

int32_t FetchLater(const std::string& taskId, const std::string& serialNo, std::string& data, std::string& failure) {
  rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
  std::string errorCode;
  const int32_t answer = comm->asynRequestResponse(taskId, serialNo, data, errorCode);
  // On answer 0 failure keeps whatever the caller had in it, so callers have to go by the returned
  // number and not by the text.
  if (answer != 0) failure = comm->GetErrorMsg();
  return answer;
}

}  // namespace carravel
