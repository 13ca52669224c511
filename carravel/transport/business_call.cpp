/*
 * Carries business requests to the gateway, either as one synchronous post or as a send whose
 * answer is fetched later. Both ways of sending put a serial number into the body before encoding
 * it. Transport failures come back as text in failure, which is left alone on success, so callers
 * must test the return value; a body that cannot be encoded raises an exception instead.
 */
#include "carravel/transport/business_call.h"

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

std::string LocalBytes(const std::string& text) {
  try {
    return rtl::Utf8ToGbk(text);
  } catch (const rtl::EConvertError&) {
    throw rtl::Exception("请求报文含有本地代码页无法表示的字符");
  }
}

std::string EncodeBody(const RequestBody& body, BodyEncoding encoding) {
  return encoding == BodyEncoding::Utf8 ? body.Text() : LocalBytes(body.Text());
}

std::string ReplyErrorText(common::TRequest& request) {
  return "[" + request.GetErrorCode() + "]" + request.GetErrorMessage();
}

rtl::ComPtr<common::TRequest> PostSync(const SyncCall& call, std::string& failure) {
  rtl::ComPtr<common::INetCommIntf> comm(call.comm);
  if (comm == nullptr) comm = GetINetCommIntf();
  rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, call.taskId, "");
  request->SetSerialNo(call.serialNo.empty() ? NewSerialNo() : call.serialNo);
  // The call is const, so the serial number goes into a copy. Request and body must carry the same
  // number, and it has to be set before the body is encoded.
  RequestBody body = call.body;
  body.SetSerialNo(request->GetSerialNo());
  request->SetBody(EncodeBody(body, call.encoding));
  const int32_t posted = call.offerToGoOn ? comm->HttpPostEx(request.Get(), call.progress, call.range, {})
                                          : comm->HttpPost(request.Get(), call.progress, call.range, {});
  if (posted != call.expected) {
    failure = comm->GetErrorMsg();
    return nullptr;
  }
  // Reached only when the post gave the expected result; with kAnsweredLater the reply type is not
  // tested here.
  if (call.expected == common::http_post_result::kAnswered && !ReplySucceeded(*request)) {
    failure = ReplyErrorText(*request);
    return nullptr;
  }
  return request;
}

bool SendLater(const std::string& taskId, RequestBody body, BodyEncoding encoding, std::string& serialNo,
               std::string& failure) {
  serialNo = NewSerialNo();
  // body is passed by value, so the caller's own object keeps its state. The caller needs this
  // number again, with the same taskId, for FetchLater.
  body.SetSerialNo(serialNo);
  rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
  if (comm->asynRequestSend(taskId, EncodeBody(body, encoding))) return true;
  failure = comm->GetErrorMsg();
  return false;
}

int32_t FetchLater(const std::string& taskId, const std::string& serialNo, std::string& data, std::string& failure) {
  rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
  std::string errorCode;
  const int32_t answer = comm->asynRequestResponse(taskId, serialNo, data, errorCode);
  // An answer of 1, not yet there, also sets failure, so text in it does not by itself mean the
  // task failed.
  if (answer != 0) failure = comm->GetErrorMsg();
  return answer;
}

}  // namespace carravel
