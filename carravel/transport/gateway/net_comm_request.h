#pragma once
// The request object the communication object hands out: plain fields behind their getters and setters;
// and its body swapped for the feedback body while a late answer is asked for.
// (The interface carries the name TRequest here, so the class is TRequestObj.)

#include <cstdint>
#include <string>

#include "carravel/transport/gateway/gateway_reply.h"
#include "carravel/transport/serial_key.h"
#include "common/intf/request_intf.h"
#include "rtl/interfaced_object.h"

namespace carravel {

class TRequestObj : public rtl::InterfacedObject<common::TRequest> {
public:
  std::string GetTaskId() override { return taskId_; }
  void SetTaskId(const std::string& taskId) override { taskId_ = taskId; }
  std::string GetSerialNo() override { return serialNo_; }
  void SetSerialNo(const std::string& serialNo) override { serialNo_ = serialNo; }
  std::string GetBody() override { return body_; }
  void SetBody(const std::string& body) override { body_ = body; }
  std::string GetReplyType() override { return replyType_; }
  void SetReplyType(const std::string& type) override { replyType_ = type; }
  std::string GetReplyData() override { return replyData_; }
  void SetReplyData(const std::string& data) override { replyData_ = data; }
  std::string GetErrorCode() override { return errorCode_; }
  void SetErrorCode(const std::string& code) override { errorCode_ = code; }
  std::string GetErrorMessage() override { return errorMessage_; }
  void SetErrorMessage(const std::string& message) override { errorMessage_ = message; }
  std::string GetReason() override { return reason_; }
  void SetReason(const std::string& reason) override { reason_ = reason; }
  std::string GetSerialKeyName() override { return serialKeyName_; }
  void SetSerialKeyName(const std::string& name) override { serialKeyName_ = name; }
  int32_t GetTag() override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }

private:
  std::string taskId_, serialNo_, body_, replyType_, replyData_, errorCode_, errorMessage_, reason_;
  std::string serialKeyName_ = kSerialKey;
  int32_t tag_ = 0;
};

// While it lives the request's body is its feedback body ({"yblsh": "<serial number>"}); the caller's
// body comes back however the scope ends.
class FeedbackBodyScope {
public:
  explicit FeedbackBodyScope(common::TRequest& request) : request_(request), callerBody_(request.GetBody()) {
    request.SetBody(FeedbackBody(request.GetSerialKeyName(), request.GetSerialNo()));
  }
  ~FeedbackBodyScope() { request_.SetBody(callerBody_); }
  FeedbackBodyScope(const FeedbackBodyScope&) = delete;
  FeedbackBodyScope& operator=(const FeedbackBodyScope&) = delete;

private:
  common::TRequest& request_;
  const std::string callerBody_;
};

}  // namespace carravel
