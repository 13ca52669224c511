#pragma once
// TZbTLSHttp: the HTTP engine of the gateway calls. It is the platform client and keeps its interface,
// but with TLS 1 configured, the developer switch file on, or after its first asynchronous post, every
// call is packed into a request record and performed by the child process Brannoch, whose answer and
// progress reach the same Response and handlers. Calls are serialised by a reentrant lock. The batch
// interface (asynchronous posts collected as they arrive) is in the second half of the class.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "brannoch/http/id_http.h"
#include "carravel/transport/pipe/base_pipe_svr_deal.h"
#include "carravel/transport/http/zb_muti_lock.h"

namespace carravel {

class TBatchReqDatas;

// The developer switch file: [System] Enabled=1 sends every call through the child.
constexpr char kSimulateCommConfig[] = "C:\\Kavrin\\NuvSimulateComm\\Config.ini";

class TZbTLSHttp : public brannoch::TIdHTTP, public TBasePipeSvrDeal, public PipeCallable {
public:
  TZbTLSHttp();
  ~TZbTLSHttp() override;

  // The user's handlers, called for the direct path's events and for the child's progress calls.
  brannoch::TNotifyEvent OnConnectedHandler;
  brannoch::TWorkEvent OnWorkHandler;
  brannoch::TStatusEvent OnStatusHandler;
  brannoch::TWorkBeginEvent OnWorkBeginHandler;
  brannoch::TWorkEndEvent OnWorkEndHandler;

  bool UseSocks = false;
  // Once on, stays on: every call goes through the child.
  bool UseChild() const { return useChild_; }
  void SetUseChild(bool on) { useChild_ = on; }

  void SetIOHandler(std::shared_ptr<brannoch::TIdIOHandlerSocket> handler) override;

  bool Connected() override;
  void Disconnect() override;
  void Get(const std::string& url, rtl::Stream& responseContent) override;
  std::string Get(const std::string& url) override;
  void Post(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent) override;
  std::string Post(const std::string& url, rtl::Stream& source) override;
  void Post(const std::string& url, const rtl::StringList& source, rtl::Stream& responseContent) override;
  std::string Post(const std::string& url, const rtl::StringList& source) override;
  void Post(const std::string& url, brannoch::TIdMultiPartFormDataStream& source,
            rtl::Stream& responseContent) override;
  std::string Post(const std::string& url, brannoch::TIdMultiPartFormDataStream& source) override;
  void Head(const std::string& url) override;
  void Put(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent) override;
  std::string Put(const std::string& url, rtl::Stream& source) override;

  bool BeginWork(bool canReenter) { return lock_.BeginWork(canReenter); }
  void EndWork() { lock_.EndWork(); }
  TZbMutiLock& Lock() { return lock_; }

  // Stores the child's program name (relative to Carravel's folder; empty: the default) for the whole
  // process and starts the child when the settings ask for it.
  void InitPipe(const std::string& subExePath);
  void NeedPassword(std::string& password);
  void Test() {}
  // Which path a call takes: True for the child (started when needed; packs the settings with pack).
  bool NeedPipeServer(bool pack);

  // Calls of the child.
  std::string Fun_OnConnected();
  void OnProgressCall(const char* method, PipeRecord& header, rtl::MemoryStream& stream, std::string& result);

  const PipeClass& Class() const override;

  // Asks the child for its main window's handle ("idHttp.Fun_GetMainProcMainHD").
  win::HWND ChildMainWindow();

  // --- Batches of asynchronous posts, answered through the asynchronous channel ---
  // A new batch's number; maxParallel as TBatchReqDatas keeps it.
  int32_t InitBatchParam(int32_t maxParallel);
  // The request number on the asynchronous channel; 0 when the send failed (the entry is answered with
  // the failure at once). Turns the child path on for good.
  int32_t AsynPost(int32_t batchNo, const std::string& url, rtl::Stream* source, const std::string& bufData);
  // An answered request of the batch, waiting up to timeoutMs: its body into the stream and its fields
  // into Response. False when none came in time; an answer with an error raises "[code]text".
  bool FetchData(int32_t batchNo, rtl::MemoryStream& stream, int32_t& leaveCount, int32_t& requestNumber,
                 std::string& bufData, uint32_t timeoutMs);
  void ClearBatchReqs(int32_t batchNo);
  bool SetBufferSendParam(int32_t batchNo, int32_t sendNo, const std::string& bufData);
  std::string GetBufferSendParam(int32_t batchNo, int32_t sendNo);
  // The channel the child connects to after message 2027 (made on first need).
  TServerPipeComm& AsyncChannel();

protected:
  std::string ClassName() const override { return "TZbTLSHttp"; }
  std::string RequestLogName() const override { return "TZbTLSHttp"; }

private:
  // Holds the client's lock for one call (reentrant for the holder).
  class Work {
  public:
    explicit Work(TZbTLSHttp& client) : client_(client) { client_.BeginWork(true); }
    ~Work() { client_.EndWork(); }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

  private:
    TZbTLSHttp& client_;
  };
  bool ChildSwitchOn();
  void CallSubProcMethod(const std::string& method, const std::string& url, rtl::Stream* response,
                         rtl::Stream* source);
  void TextCall(const std::string& method, const std::string& text, std::string& result);
  uint32_t CallTimeoutMs() const;
  void BindPlatformEvents();

  void NeedAsyncPipeServer(PipeRecord& record);
  void ConnectAsyncChannel();
  TBatchReqDatas* FindBatch(int32_t batchNo);
  void OnAsyncDataResponse(PipeRecord& header, rtl::MemoryStream& stream);

  bool useChild_ = false;
  bool handlerAssigned_ = false;
  win::HWND childMainWindow_ = 0;
  TZbMutiLock lock_;
  PipeRecordPtr request_;
  PipeRecordPtr response_;
  int32_t asyncConnectCounter_ = 0;
  std::atomic<int32_t> asyncConnectedPipe_{0};
  int32_t batchCounter_ = 0;
  std::recursive_mutex batchLock_;  // a failed send answers its entry from inside AsynPost
  std::vector<std::unique_ptr<TBatchReqDatas>> batches_;
  std::unique_ptr<TServerPipeComm> asyncChannel_;  // last: its events use the batches
};

// The message that asks the child to connect its asynchronous pipe.
constexpr win::UINT kConnectAsyncPipe = 2027;
constexpr uint32_t kAsyncConnectLimitMs = 3000;

// The child's program name that InitPipe stored.
std::string ChildExecutableName();

}  // namespace carravel
