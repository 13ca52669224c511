// The two roads of an agreement operation: the core back end's generic task and the collection
// subsystem's task per operation.

#include <nlohmann/json.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/core/gateway_request.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/sfxy/sfxy_class_name.h"
#include "carravel/services/sfxy/sfxy_message.h"
#include "carravel/services/sfxy/sfxy_operation.h"
#include "carravel/services/sfxy/sfxy_service.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"

namespace carravel {

namespace {

constexpr char kHxzgTask[] = "0126";
constexpr int32_t kAnsweredLater = common::http_post_result::kAnsweredLater;

// Posts the ordered body (its "yblsh" is serialNo); null with failure := the transport's error text unless
// the task's answer arrived.
rtl::ComPtr<common::TRequest> PostAgreementTask(const std::string& taskId, const std::string& serialNo,
                                                const nlohmann::ordered_json& body, host::IProgressView* progress,
                                                int32_t step, std::string& failure) {
  // Members go out in the order the caller inserted them, without blanks and in the local
  // encoding. The serial number is passed again beside the body, so both have to be the same
  // value.
  return PostTask({.taskId = taskId,
                   .body = EncodeBody(RequestBody::InOrder(body, BodyBlanks::None), BodyEncoding::Local),
                   .serialNo = serialNo,
                   .progress = progress,
                   .step = step,
                   .expected = kAnsweredLater},
                  failure);
}

}  // namespace

// Every core operation shares one task id, and czlx in the body tells them apart. On failure reply
// keeps what the caller passed in, because it is assigned only after an answer arrived.
bool TSfxyServiceImpl::doHxzgSfxyQq(const std::string& djxh, const std::string& czlx, const std::string& data,
                                    std::string& reply, host::IProgressView* progress, int32_t step) {
  const std::string tag = OperationTag(kSfxyServiceClassName, "doHxzgSfxyQq");
  return GuardedWithPrefix(*this, tag, "核心征管三方协议请求异常：", [&] {
    const std::string serialNo = NewSerialNo();
    const nlohmann::ordered_json body = {{"yblsh", serialNo}, {"djxh", djxh}, {"data", data}, {"czlx", czlx}};
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostAgreementTask(kHxzgTask, serialNo, body, progress, step, failure);
    if (request == nullptr) {
      // A failed post is a null request and not an exception, so the transport's text is set as it
      // is, without the guard's prefix.
      SetErrorMsg(failure);
      return false;
    }
    // Still Base64: TaxMlReply decodes it where it is read.
    reply = request->GetReplyData();
    return true;
  });
}

bool TSfxyServiceImpl::Hxzg(const SfxyOperation& operation, const std::string& djxh,
                            const std::function<std::string()>& makeData, host::IProgressView* progress, int32_t span,
                            const std::function<void(const TaxMlReply&)>& read) {
  const std::string tag = OperationTag(kSfxyServiceClassName, operation.name + "_hxzg");
  return GuardedWithPrefix(*this, tag, operation.hxzgException, [&] {
    std::string reply;
    // makeData() runs inside this guard and before the serial number is made. A false from the
    // call has already left its error text on the service, so it is passed on without a new one.
    // The post gets the whole span as its step.
    if (!doHxzgSfxyQq(djxh, operation.czlx, makeData(), reply, progress, span)) return false;
    // read returns nothing, so raising is its only way to refuse a reply; the operation then fails
    // under hxzgException.
    read(TaxMlReply(reply));
    return true;
  });
}

bool TSfxyServiceImpl::Zszxt(const SfxyOperation& operation, const std::function<nlohmann::ordered_json()>& makeMembers,
                             host::IProgressView* progress, int32_t span,
                             const std::function<void(const std::string& data)>& read) {
  const std::string implementation = operation.name + "_zszxt";
  return GuardedWithPrefix(*this, OperationTag(kSfxyServiceClassName, implementation), operation.zszxtException, [&] {
    // The span is split 20 to 80 between this step and the post, each part cut to a whole number:
    // 50 gives 10 and 40, but 7 gives 1 and 5.
    StepProgress(progress, static_cast<int32_t>(span * 0.2));
    const std::string serialNo = NewSerialNo();
    nlohmann::ordered_json body = {{"yblsh", serialNo}};
    // Kept in a named variable because items() only refers to the object; looping over a
    // temporary's items() could leave the loop reading a destroyed one.
    const nlohmann::ordered_json members = makeMembers();
    // New names are appended after yblsh in their own order. A member itself named yblsh would
    // replace the serial number in the body, which would then differ from the one given to the
    // post, so makeMembers must not return it.
    for (const auto& [name, value] : members.items()) body[name] = value;
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostAgreementTask(operation.zszxtTask, serialNo, body, progress,
                                                              static_cast<int32_t>(span * 0.8), failure);
    if (request == nullptr) {
      SetErrorMsg(operation.zszxtTransport + failure);
      return false;
    }
    const std::string data = request->GetReplyData();
    // An empty zszxtReply means the operation has no separate wording for reply errors, so an
    // exception from read falls to the outer guard and its zszxtException. The pointer is
    // dereferenced and must not be null.
    if (*operation.zszxtReply == '\0') {
      read(data);
      return true;
    }
    // The inner guard gives reply errors their own prefix and tag; its result becomes the outer
    // result.
    return GuardedWithPrefix(*this, OperationTag(kSfxyServiceClassName, implementation + ".ParseReponse"),
                             operation.zszxtReply, [&] {
                               read(data);
                               return true;
                             });
  });
}

bool TSfxyServiceImpl::ZszxtAgreement(const SfxyOperation& operation, const std::string& djxh,
                                      const nlohmann::json& agreement, host::IProgressView* progress, int32_t span,
                                      const std::function<void(const TaxMlReply&)>& read) {
  // Both lambdas capture by reference, which holds because Zszxt calls them before it returns. The
  // message is built inside its guard, so a failure there is reported like any other of this
  // operation.
  return Zszxt(
      operation,
      [&] {
        return nlohmann::ordered_json{
            {"djxh", djxh}, {"data", AgreementMessageData(agreement, operation.messageType, operation.zszxtSchema)}};
      },
      progress, span, [&](const std::string& data) { read(TaxMlReply(data)); });
}

}  // namespace carravel
