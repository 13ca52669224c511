// Batches: requests sent without waiting, thirteen out at a time, collected one by one as they are
// answered; late answers are asked for on the feedback URL while the batch runs.

#include <algorithm>
#include <exception>

#include "carravel/core/gateway_request.h"
#include "carravel/transport/gateway/net_comm_base_url.h"
#include "carravel/transport/gateway/net_comm_login.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "carravel/transport/gateway/net_comm_reply.h"
#include "carravel/transport/gateway/net_comm_request.h"
#include "carravel/transport/gateway/net_comm_texts.h"
#include "common/common_utils.h"
#include "common/log.h"
#include "rtl/clock.h"
#include "rtl/exception.h"

namespace carravel {

int32_t TNetCommObj::NewBatchNo() { return http_->NewBatchNo(); }

// A linear search by number. The vector holds owning pointers, so the address returned here stays
// valid while other batches are opened; it ends when ClearBatchNo removes this batch.
TAsynStandbyBuf* TNetCommObj::FindBatch(int32_t batchNo) {
  for (const auto& batch : batches_) {
    if (batch->BatchNo() == batchNo) return batch.get();
  }
  return nullptr;
}

// Makes the batch on first use of its number, so a number from NewBatchNo needs no separate
// opening step and repeated posts under one number share a buffer.
TAsynStandbyBuf& TNetCommObj::OpenBatch(int32_t batchNo) {
  TAsynStandbyBuf* batch = FindBatch(batchNo);
  if (batch != nullptr) return *batch;
  return *batches_.emplace_back(std::make_unique<TAsynStandbyBuf>(batchNo));
}

bool TNetCommObj::AsynHttpPost(int32_t batchNo, common::TRequest* request) {
  common::LogTrace trace("TNetCommObj.AsynHttpPost");
  TAsynStandbyBuf& batch = OpenBatch(batchNo);
  SetErrorMsg("");
  try {
    ApplyProxySettings(false);
    if (!RequestCheck(request)) {
      SetErrorMsg("RequestCheck异常");
      return false;
    }
    bool queued = false;
    // The buffer gets the send operation as a callback, the same one ReleaseNext passes later, so
    // a request takes the same path through InnerAsynHttpPost whether it goes out now or after
    // waiting.
    const bool accepted =
        batch.Post(request, [this, &batch](common::TRequest* next) { return InnerAsynHttpPost(batch, next); }, queued);
    if (queued) {
      common::LogError(" TAsynStandbyBuf.AsynHttpPost 缓存 ABatchNO = " + std::to_string(batchNo) +
                       " count=" + std::to_string(batch.QueueLength()));
    }
    return accepted;
  } catch (const std::exception& error) {
    SetErrorMsg(net_comm_text::kSystemErrorShort);
    common::LogError("[TNetCommObj.AsynHttpPost]异常：" + std::string(error.what()));
    return false;
  }
}

bool TNetCommObj::InnerAsynHttpPost(TAsynStandbyBuf& batch, common::TRequest* request) {
  common::LogTrace trace("TNetCommObj.InnerAsynHttpPost");
  SetErrorMsg("");
  try {
    TReqDataInfo record;
    record.batchNo = batch.BatchNo();
    record.request = rtl::ComPtr<common::TRequest>(request);
    record.phase = kAwaitingFirstAnswer;
    // The task is copied into the record, because the answer handlers later need its reply mode,
    // delays and attempt count without another lookup.
    if (!FindTask(request->GetTaskId(), record.task)) {
      SetErrorMsg("查找对应的task配置异常");
      return false;
    }
    // PostRecord has to come before AddSent: it fills in the handle by which Fetch finds the
    // record, and it throws when no post could be started, so an unsent record never enters the
    // sent list.
    PostRecord(record, false);
    batch.AddSent(std::move(record));
    return true;
  } catch (const std::exception& error) {
    SetErrorMsg(net_comm_text::kSystemErrorShort);
    common::LogError("[TNetCommObj.InnerAsynHttpPost]异常：" + std::string(error.what()));
    return false;
  }
}

// Two tries, the second with the other form of the base URL.
void TNetCommObj::PostRecord(TReqDataInfo& record, bool feedback) {
  // The first post goes to the task's own URL with its own coding, a feedback post to those of the
  // automatic reply.
  const TRequestInfo& info = feedback ? record.task.autoRep.request : record.task.request;
  for (int32_t tries = 0; tries < 2; ++tries) {
    SetCoding(info);
    // UrlOf is called inside the loop so that the second try picks up the form chosen by the flip
    // below.
    record.handle = http_->AsynPostByJson(record.batchNo, UrlOf(info), record.request->GetBody());
    record.sentAt = rtl::GetTickCount();
    // A handle of 0 means that the post was not started. After two such failures the form has been
    // flipped twice and is back where it began, unless another request flipped it meanwhile.
    if (record.handle != 0) return;
    FlipBaseUrlForm();
  }
  throw rtl::Exception("异常请求失败！");
}

// Posts the feedback request for a record that is already in the sent list. PostRecord writes the
// new handle and send time into that same record, so the next Fetch finds it under the new handle.
void TNetCommObj::SendFeedback(TReqDataInfo& record, int32_t waitMs, bool first) {
  const uint32_t passed = rtl::GetTickCount() - record.sentAt;
  // Time already passed since the last post counts towards the wait: with waitMs 3000 and 1200 ms
  // passed, the delay is 1800 ms; from 3000 ms on the post goes out at once.
  if (waitMs > 0 && passed < static_cast<uint32_t>(waitMs)) {
    common::TCommonUtils::Delay(static_cast<uint32_t>(waitMs) - passed);
  }
  // Must be in place before PostRecord, which reads the body from the request, and lasts until
  // this method returns.
  FeedbackBodyScope feedback(*record.request);
  // The feedback post made below is itself an attempt: with Attempt 3, two are left after it.
  if (first) record.attemptsLeft = record.task.autoRep.attempt - 1;
  record.phase = kAwaitingFeedback;
  PostRecord(record, true);
}

// Every handled answer lets one waiting request go; pending then counts it and those still waiting.
void TNetCommObj::ReleaseNext(TAsynStandbyBuf& batch, const char* label, int32_t& pending) {
  rtl::ComPtr<common::TRequest> released;
  const int32_t waiting =
      batch.ReleaseNext([this, &batch](common::TRequest* next) { return InnerAsynHttpPost(batch, next); }, released);
  // Fetch got pending from the HTTP object, which does not know the queue. If it reported 2 and
  // the buffer returns 5, the caller sees 7.
  pending += waiting;
  if (released == nullptr) {
    common::LogError("ContinueSend = 0");
  } else {
    common::LogError("ContinueSend[" + released->GetSerialNo() + "] " + label + " iSendCnt = " +
                     std::to_string(waiting));
  }
}

bool TNetCommObj::FetchAsynResponse(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending,
                                    int32_t timeoutMs) {
  return Fetch(batchNo, request, pending, timeoutMs, FetchKind{false});
}

bool TNetCommObj::FetchAsynResponseEx(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending,
                                      int32_t timeoutMs) {
  return Fetch(batchNo, request, pending, timeoutMs, FetchKind{true});
}

void TNetCommObj::FailFetch(const std::string& text) {
  SetErrorMsg(text);
  common::LogError(text);
  throw rtl::Exception(text);
}

// Handles one answer, of whichever request in the batch was answered first. When that answer only
// announces a later one, the handlers post the feedback request and call Fetch again, so the
// request finally returned may be a different one. Each nested call waits with the full timeoutMs
// and gets pending afresh.
bool TNetCommObj::Fetch(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending,
                        int32_t timeoutMs, const FetchKind& kind) {
  request.Reset();
  std::string reply;
  int32_t handle = 0;
  if (!http_->FetchJsonData(batchNo, reply, pending, handle, false, timeoutMs)) {
    FailFetch("异步请求等待反馈数据时超时!");
  }
  TAsynStandbyBuf* batch = FindBatch(batchNo);
  TReqDataInfo* record = batch != nullptr ? batch->FindSent(handle) : nullptr;
  // FailFetch does not return, so batch and record are both non-null from here on.
  if (record == nullptr) FailFetch("无法获取反馈!");
  // Set before the answer is judged, so a caller that gets false still learns which request
  // failed.
  request = record->request;
  const FetchedAnswer answer{*batch, *record, reply};
  if (record->phase == kAwaitingFirstAnswer) return HandleFirstAnswer(answer, request, pending, timeoutMs, kind);
  if (record->phase == kAwaitingFeedback) return HandleFeedbackAnswer(answer, request, pending, timeoutMs, kind);
  return false;
}

// Judges the reply to the first post. The buffer may send its next waiting request once this one
// is finished, whether well or badly; a request that moves on to feedback is still under way and
// releases nothing yet.
bool TNetCommObj::HandleFirstAnswer(const FetchedAnswer& answer, rtl::ComPtr<common::TRequest>& request,
                                    int32_t& pending, int32_t timeoutMs, const FetchKind& kind) {
  common::TRequest& sent = *answer.record.request;
  if (!ParseResponse(sent, answer.reply)) {
    ReleaseNext(answer.batch, "解析出错后", pending);
    return false;
  }
  // Needs the error code that ParseResponse has just stored in the request. An expired login ends
  // here without a release, so waiting requests are not sent.
  if (!CheckLoginExpired(sent.GetErrorCode())) return false;
  // For a task without a late answer true means that a readable reply came; the caller still has
  // to look at the error code in the request.
  if (!answer.record.task.autoResponse) {
    ReleaseNext(answer.batch, "同步成功后", pending);
    return true;
  }
  if (IsAnswerFollows(sent)) {
    SetErrorMsg(net_comm_text::kWaitingForFeedback);
    SendFeedback(answer.record, answer.record.task.autoRep.delay, true);
    return Fetch(answer.record.batchNo, request, pending, timeoutMs, kind);
  }
  ReleaseNext(answer.batch, "反馈异常", pending);
  SetErrorMsg(GatewayMessageText(sent));
  return false;
}

// Judges the reply to a feedback post: a final answer or a definite error finishes the request and
// releases the next one, anything else leads to another feedback post.
bool TNetCommObj::HandleFeedbackAnswer(const FetchedAnswer& answer, rtl::ComPtr<common::TRequest>& request,
                                       int32_t& pending, int32_t timeoutMs, const FetchKind& kind) {
  common::TRequest& sent = *answer.record.request;
  SetErrorMsg(net_comm_text::kWaitingForFeedback);
  // An unreadable reply, like "10042", asks again.
  if (ParseResponse(sent, answer.reply)) {
    if (IsFinalAnswer(sent)) {
      ReleaseNext(answer.batch, "反馈成功后", pending);
      return true;
    }
    SetErrorMsg(GatewayErrorText(sent));
    if (!CheckLoginExpired(sent.GetErrorCode())) return false;
    if (sent.GetErrorCode() != kAnswerFollows) {
      ReleaseNext(answer.batch, "失败后", pending);
      return false;
    }
  }
  TReqDataInfo& record = answer.record;
  // With Attempt 3 the first feedback post leaves 2. The next two undecided replies lower that to
  // 1 and 0, each with a new post; the third finds 0, and FetchAsynResponse throws while
  // FetchAsynResponseEx asks the user first.
  if (record.attemptsLeft >= 1) {
    --record.attemptsLeft;
  } else if (kind.askToGoOn && AskToGoOnWaiting()) {
    record.attemptsLeft = record.task.autoRep.attempt;
  } else {
    throw rtl::Exception("请求反馈超时!");
  }
  SendFeedback(record, record.task.autoRep.interval, false);
  return Fetch(record.batchNo, request, pending, timeoutMs, kind);
}

void TNetCommObj::ClearBatchNo(int32_t batchNo) {
  common::LogError(" ClearBatchNo ABatchNO = " + std::to_string(batchNo));
  // Destroys the buffer with its queue and records. A reference to the batch or to one of its
  // records must not be used after this call.
  std::erase_if(batches_, [batchNo](const auto& batch) { return batch->BatchNo() == batchNo; });
  http_->ClearBatch(batchNo);
}

}  // namespace carravel
