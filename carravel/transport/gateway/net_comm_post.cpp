// A gateway post and, for tasks answered later, the polls of the feedback URL.

#include <exception>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/transport/gateway/gateway_reply.h"
#include "carravel/transport/gateway/net_comm_base_url.h"
#include "carravel/transport/gateway/net_comm_login.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "carravel/transport/gateway/net_comm_progress.h"
#include "carravel/transport/gateway/net_comm_reply.h"
#include "carravel/transport/gateway/net_comm_request.h"
#include "carravel/transport/gateway/net_comm_texts.h"
#include "carravel/transport/http/id_http_obj_errors.h"
#include "common/common_utils.h"
#include "common/log.h"

namespace carravel {

namespace result = common::http_post_result;

int32_t TNetCommObj::HttpPost(common::TRequest* request, host::IProgressView* progress, int32_t range,
                              const common::NetCommStepCallback& onStep) {
  return Post(request, progress, range, onStep, PostKind{"TNetCommObj.HttpPost", false});
}

int32_t TNetCommObj::HttpPostEx(common::TRequest* request, host::IProgressView* progress, int32_t range,
                                const common::NetCommStepCallback& onStep) {
  return Post(request, progress, range, onStep, PostKind{"TNetCommObj.HttpPostEx", true});
}

// The frame around both public posts. Exceptions end here and become kFailed, the value outcome
// starts with, so callers get a result code and Finish is reached after a failure as well.
int32_t TNetCommObj::Post(common::TRequest* request, host::IProgressView* progress, int32_t range,
                          const common::NetCommStepCallback& onStep, const PostKind& kind) {
  common::LogTrace trace(kind.logName);
  NetCommProgress steps(progress, range, onStep);
  int32_t outcome = result::kFailed;
  try {
    // Inside the try block because it asks the host for its settings, and an exception there must
    // also end as a failed post.
    ApplyProxySettings(false);
    outcome = PostAndPoll(request, steps, kind);
  } catch (const std::exception& error) {
    SetErrorMsg(net_comm_text::kSystemErrorShort);
    common::LogError("[" + std::string(kind.logName) + "]异常：" + error.what());
  }
  steps.Finish();
  return outcome;
}

// Runs the first post and decides whether polling follows. kFailed covers everything up to a
// readable answer with a valid login; once a late answer is expected, failures are reported as
// kLateAnswerFailed.
int32_t TNetCommObj::PostAndPoll(common::TRequest* request, NetCommProgress& progress, const PostKind& kind) {
  TTaskInfo task;
  if (!RequestCheck(request) || !FindTask(request->GetTaskId(), task)) return result::kFailed;
  // With Attempt 5 there are 6 shares: the first post, the initial delay and the first four polls.
  // The answer to the fifth poll returns before its step.
  progress.Share(task.autoResponse ? task.autoRep.attempt + 1 : 1);
  std::string reply;
  // The order matters: ParseResponse stores the error code that CheckLoginExpired then reads, and
  // the short circuit keeps a code from an earlier use of the request from being judged after a
  // failed post.
  if (!DoHttpPost(task.request, *request, reply) || !ParseResponse(*request, reply) ||
      !CheckLoginExpired(request->GetErrorCode())) {
    return result::kFailed;
  }
  progress.Step();
  // kAnswered says that a readable reply came and the login is valid, not that the gateway
  // accepted the request; the caller reads the error code for that.
  if (!task.autoResponse) return result::kAnswered;
  if (!IsAnswerFollows(*request)) {
    SetErrorMsg(GatewayMessageText(*request));
    return result::kLateAnswerFailed;
  }
  return Poll(*request, task, progress, kind);
}

// Waits the task's initial delay before the first poll. It has its own handler so that an
// exception while polling gives kLateAnswerFailed; in Post it would become kFailed, as if the
// first post had gone wrong.
int32_t TNetCommObj::Poll(common::TRequest& request, const TTaskInfo& task, NetCommProgress& progress,
                          const PostKind& kind) {
  SetErrorMsg(net_comm_text::kWaitingForFeedback);
  common::TCommonUtils::Delay(static_cast<uint32_t>(task.autoRep.delay));
  progress.Step();
  // Covers all rounds, since each poll reads its body from the request again, and ends when this
  // method returns, also after an exception.
  FeedbackBodyScope feedback(request);
  try {
    return PollRounds(request, task, progress, kind);
  } catch (const std::exception& error) {
    SetErrorMsg(net_comm_text::kSystemErrorShort);
    common::LogError("[" + std::string(kind.logName) + "]异常：" + error.what());
    return result::kLateAnswerFailed;
  }
}

// Attempt polls, each followed by an Interval wait; HttpPostEx asks whether to poll another round.
int32_t TNetCommObj::PollRounds(common::TRequest& request, const TTaskInfo& task, NetCommProgress& progress,
                                const PostKind& kind) {
  // With Attempt 3 and Interval 2000 a round makes up to three posts and waits 6000 ms in all, the
  // last wait coming before the question or the final failure.
  for (;;) {
    for (int32_t attempt = 0; attempt < task.autoRep.attempt; ++attempt) {
      std::string reply;
      // A post that fails ends the polling at once, while an unreadable reply only uses up an
      // attempt.
      if (!DoHttpPost(task.autoRep.request, request, reply)) return result::kLateAnswerFailed;
      // An unreadable reply counts as an attempt.
      if (ParseResponse(request, reply)) {
        if (IsFinalAnswer(request)) return result::kAnsweredLater;
        SetErrorMsg(GatewayErrorText(request));
        // Evaluated first because the check also informs the user and the host. Past the next line
        // only the "answer follows" code is left, and the loop goes on.
        const bool expired = !CheckLoginExpired(request.GetErrorCode());
        if (expired || request.GetErrorCode() != kAnswerFollows) return result::kLateAnswerFailed;
      }
      common::TCommonUtils::Delay(static_cast<uint32_t>(task.autoRep.interval));
      progress.Step();
    }
    if (!kind.askToGoOn || !AskToGoOnWaiting()) return result::kLateAnswerFailed;
    progress.Restart();
  }
}

bool TNetCommObj::AskToGoOnWaiting() {
  return GetIUIExService()->ShowCountDown(net_comm_text::kGoOnWaitingQuestion, net_comm_text::kGoOnWaitingSeconds,
                                          net_comm_text::kGoOnWaitingCaption);
}

// Turns exceptions from the post into false with an error text, so PostAndPoll and PollRounds need
// only test the result.
bool TNetCommObj::DoHttpPost(const TRequestInfo& info, common::TRequest& request, std::string& reply) {
  common::LogTrace trace("TNetCommObj.DoHttpPost");
  try {
    return PostBody(info, request.GetBody(), reply, true);
  } catch (const std::exception& error) {
    SetErrorMsg(net_comm_text::kSystemError);
    common::LogError("[TNetCommObj.DoHttpPost]异常：" + std::string(error.what()));
    return false;
  }
}

bool TNetCommObj::PostBody(const TRequestInfo& info, const std::string& body, std::string& reply,
                           bool retryOtherForm) {
  // The coding is state of the HTTP object, which all requests of this communication object share,
  // so it is set for each post; otherwise the previous task's coding would apply.
  SetCoding(info);
  // Declared outside the loop so that the log line after it can name the address tried last.
  std::string url;
  for (int32_t tries = retryOtherForm ? 2 : 1; tries > 0; --tries) {
    url = UrlOf(info);
    if (http_->PostByJson(url, body, reply, false)) return true;
    // Either form reaches the same server: a server that was reached and failed (timed out, answered an
    // error) is not tried again, only a connection that was never made.
    if (!retryOtherForm || http_->GetLastErrorText() != kCouldNotConnectText) break;
    // When the second try cannot connect either, this second flip restores the form that was
    // selected at the start, unless another request has flipped it in between.
    FlipBaseUrlForm();
  }
  // Read after the loop, so the text belongs to the last try.
  SetErrorMsg(HttpErrorOrDefault());
  common::LogError("POST请求失败：" + url);
  return false;
}

// True means only that the reply could be read and stored in the request. Whether it is a success,
// an error or a promise of a later answer is for the caller to find from the request; batches use
// this method in the same way.
bool TNetCommObj::ParseResponse(common::TRequest& request, const std::string& reply) {
  common::LogTrace trace("TNetCommObj.ParseResponse");
  try {
    StoreGatewayReply(reply, request);
    return true;
  } catch (const std::exception& error) {
    SetErrorMsg(kReplyNotReadable);
    common::LogError("[TNetCommObj.ParseResponse]异常：" + std::string(error.what()));
    return false;
  }
}

}  // namespace carravel
