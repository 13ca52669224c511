#pragma once
// The communication object: the one door of Carravel's services to the gateway. A request's task is
// looked up in the task table, its body posted by the HTTP object to the task's URL, the reply read
// into the request; an expired login is handled, and tasks that the gateway answers later are asked
// again on their feedback URL until the answer is there. Batches of requests go out without waiting,
// thirteen at a time (asyn_standby_buf.h).
//
// Files: net_comm_obj.cpp (set-up, checks, pass-through operations), net_comm_post.cpp (a post and its
// late answer), net_comm_single.cpp (single send and fetch), net_comm_batch.cpp (batches).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "carravel/core/sb_base_obj.h"
#include "carravel/transport/gateway/asyn_standby_buf.h"
#include "carravel/transport/gateway/task_table.h"
#include "common/intf/http_client_intf.h"
#include "common/intf/net_comm_intf.h"
#include "host/plugin_protocol.h"
#include "host/proxy_params_intf.h"
#include "host/proxy_settings.h"

namespace carravel {

class NetCommProgress;

class TNetCommObj : public TSBBaseObj<common::INetCommIntf> {
public:
  // A new TIdHttpObj and the process's task table.
  TNetCommObj();
  // The given HTTP object; tasks from the given table (null: the process's table).
  TNetCommObj(rtl::ComPtr<common::IHttpClient> http, const TTaskObj* tasks);
  ~TNetCommObj() override;

  bool TestConnection() override;
  void NewRequest(rtl::ComPtr<common::TRequest>& request) override;
  int32_t HttpPost(common::TRequest* request, host::IProgressView* progress, int32_t range,
                   const common::NetCommStepCallback& onStep) override;
  void Init() override;
  void NewNetComm(rtl::ComPtr<common::INetCommIntf>& comm) override;
  void NewHttpClient(rtl::ComPtr<common::IHttpClient>& client) override;
  int32_t NewBatchNo() override;
  bool AsynHttpPost(int32_t batchNo, common::TRequest* request) override;
  bool FetchAsynResponse(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending,
                         int32_t timeoutMs) override;
  void ClearBatchNo(int32_t batchNo) override;
  std::string GetResponseHeaders() override;
  bool PlainPost(const std::string& url, const std::string& body, std::string& answer) override;
  bool SwitchArea(const std::string& areaCode) override;
  bool asynRequestSend(const std::string& taskId, const std::string& body) override;
  int32_t asynRequestResponse(const std::string& taskId, const std::string& serialNo, std::string& data,
                              std::string& errorCode) override;
  std::string GetTaskURL(const std::string& taskId) override;
  int32_t HttpPostEx(common::TRequest* request, host::IProgressView* progress, int32_t range,
                     const common::NetCommStepCallback& onStep) override;
  bool FetchAsynResponseEx(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending,
                           int32_t timeoutMs) override;

  const std::string& BaseUrl() const { return baseUrl_; }
  const std::string& BracketedUrl() const { return bracketedUrl_; }

private:
  // Which of HttpPost and HttpPostEx runs: the latter asks the user before another round of polls.
  struct PostKind {
    const char* logName;
    bool askToGoOn;
  };
  // A fetch of a batch: FetchAsynResponseEx asks the user before it gives up on a late answer.
  struct FetchKind {
    bool askToGoOn;
  };
  // The answer a fetch handles and where it goes.
  struct FetchedAnswer {
    TAsynStandbyBuf& batch;
    TReqDataInfo& record;
    const std::string& reply;
  };

  // Set-up (net_comm_obj.cpp).
  void ApplyProxySettings(bool force);
  void ApplySslMethod();
  bool RequestCheck(common::TRequest* request);
  // The task table; loading the process's table may raise.
  const TTaskObj& Tasks() const;
  bool FindTask(const std::string& taskId, TTaskInfo& task);
  std::string UrlOf(const TRequestInfo& info) const;
  void SetCoding(const TRequestInfo& info);
  std::string HttpErrorOrDefault();

  // Posts (net_comm_post.cpp).
  int32_t Post(common::TRequest* request, host::IProgressView* progress, int32_t range,
               const common::NetCommStepCallback& onStep, const PostKind& kind);
  int32_t PostAndPoll(common::TRequest* request, NetCommProgress& progress, const PostKind& kind);
  int32_t Poll(common::TRequest& request, const TTaskInfo& task, NetCommProgress& progress, const PostKind& kind);
  int32_t PollRounds(common::TRequest& request, const TTaskInfo& task, NetCommProgress& progress,
                     const PostKind& kind);
  bool DoHttpPost(const TRequestInfo& info, common::TRequest& request, std::string& reply);
  bool ParseResponse(common::TRequest& request, const std::string& reply);
  // The count-down question whether to go on waiting for a late answer; true for going on.
  static bool AskToGoOnWaiting();

  // One post (two when retrying with the other form of the base URL); false with the error text set and
  // logged.
  bool PostBody(const TRequestInfo& info, const std::string& body, std::string& reply, bool retryOtherForm);

  // Batches (net_comm_batch.cpp).
  TAsynStandbyBuf* FindBatch(int32_t batchNo);
  TAsynStandbyBuf& OpenBatch(int32_t batchNo);
  bool InnerAsynHttpPost(TAsynStandbyBuf& batch, common::TRequest* request);
  void PostRecord(TReqDataInfo& record, bool feedback);
  void SendFeedback(TReqDataInfo& record, int32_t waitMs, bool first);
  void ReleaseNext(TAsynStandbyBuf& batch, const char* label, int32_t& pending);
  bool Fetch(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending, int32_t timeoutMs,
             const FetchKind& kind);
  bool HandleFirstAnswer(const FetchedAnswer& answer, rtl::ComPtr<common::TRequest>& request, int32_t& pending,
                         int32_t timeoutMs, const FetchKind& kind);
  bool HandleFeedbackAnswer(const FetchedAnswer& answer, rtl::ComPtr<common::TRequest>& request,
                            int32_t& pending, int32_t timeoutMs, const FetchKind& kind);
  [[noreturn]] void FailFetch(const std::string& text);

  std::string baseUrl_;
  std::string bracketedUrl_;
  rtl::ComPtr<common::IHttpClient> http_;
  std::optional<host::ProxySettings> proxy_;  // the host's settings applied last (none: the host had none)
  std::vector<std::unique_ptr<TAsynStandbyBuf>> batches_;
  const TTaskObj* tasks_;  // null: the process's table
};

// The catalogue's class of INetCommIntf.
extern const host::ServiceClassRef kNetCommObjClass;

}  // namespace carravel
