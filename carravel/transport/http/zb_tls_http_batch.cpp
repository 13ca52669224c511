// TZbTLSHttp's batches: asynchronous posts over a second channel that the child connects on demand,
// answers collected per batch as they arrive.

#include "carravel/transport/http/batch_req_datas.h"
#include "carravel/transport/http/idhttp_records.h"
#include "carravel/transport/pipe/pipe_log.h"
#include "carravel/transport/pipe/pipe_wire_text.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "carravel/transport/message_pump.h"
#include "rtl/clock.h"
#include "rtl/exception.h"
#include "win/message_queue.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

constexpr char kAsyncMethod[] = "asynHttp.AsynPost";
constexpr char kAsyncSuffix[] = "_Async";

}  // namespace

// Built on first use and then kept. Its pipe name is the synchronous channel's name plus the
// suffix, so EnsureChannel makes that channel first if need be.
TServerPipeComm& TZbTLSHttp::AsyncChannel() {
  if (!asyncChannel_) {
    asyncChannel_ = std::make_unique<TServerPipeComm>(EnsureChannel().GetPipeName() + kAsyncSuffix);
    asyncChannel_->OnResponse = [this](void*, PipeRecord& header, rtl::MemoryStream& stream) {
      OnAsyncDataResponse(header, stream);
    };
    // Calls the child makes over this pipe share the dispatcher of the synchronous one, but their
    // replies must leave on this channel, hence the channel argument.
    asyncChannel_->OnRequest = [this](void*, PipeRecord& header, rtl::MemoryStream& stream) {
      static const RequestWords kAsyncWords{.received = "OnAsyncDataRequest收到请求：",
                                            .numbered = "OnAsyncDataRequest[",
                                            .fault = "OnAsyncDataRequest异常：",
                                            .ended = "OnAsyncDataRequest：已结束"};
      DispatchRequest(*asyncChannel_, kAsyncWords, header, stream);
    };
    asyncChannel_->OnClientConnect = [this](TPipeCommTrd&, int32_t pipe) { asyncConnectedPipe_ = pipe; };
  }
  return *asyncChannel_;
}

int32_t TZbTLSHttp::InitBatchParam(int32_t maxParallel) {
  std::lock_guard lock(batchLock_);
  ++batchCounter_;
  // The batch works under the client's own batchLock_. Holding it by unique_ptr keeps its address
  // stable when the vector grows, which users of FindBatch's pointer rely on.
  batches_.push_back(std::make_unique<TBatchReqDatas>(batchCounter_, maxParallel, batchLock_));
  return batchCounter_;
}

// Call with batchLock_ held. The result stays owned by batches_; null means the number is unknown
// or already cleared.
TBatchReqDatas* TZbTLSHttp::FindBatch(int32_t batchNo) {
  for (auto& batch : batches_) {
    if (batch->BatchNo() == batchNo) return batch.get();
  }
  return nullptr;
}

void TZbTLSHttp::NeedAsyncPipeServer(PipeRecord& record) {
  Work work(*this);
  useChild_ = true;
  if (!NeedPipeServer(false)) throw rtl::Exception(" NeedAsyncPipeServer 无法获取线程通讯ID");
  // Each asynchronous request carries its own set of the settings, packed while the client lock is
  // held.
  PackAllParams(*this, handlerAssigned_, UseSocks, record);
  ConnectAsyncChannel();
}

void TZbTLSHttp::ConnectAsyncChannel() {
  TServerPipeComm& channel = AsyncChannel();
  if (channel.IsConnected()) return;
  const win::HWND window = ChildMainWindow();
  channel.AcceptClientProcess(EnsureChannel().ChildProcessId());
  ++asyncConnectCounter_;
  // Cleared before the message goes out: SendMessage returns only after the child's window has
  // handled it, so the connection may be reported during the call, and clearing later would erase
  // that report.
  asyncConnectedPipe_ = 0;
  win::SendMessage(window, kConnectAsyncPipe, static_cast<win::WPARAM>(asyncConnectCounter_), 1);
  if (asyncConnectedPipe_ != 0) return;
  rtl::Clock& clock = rtl::CurrentClock();
  const uint64_t start = clock.TickCount64();
  MessagePump pump;
  uint64_t elapsed = 0;
  while ((elapsed = clock.TickCount64() - start) < kAsyncConnectLimitMs) {
    if (asyncConnectedPipe_ != 0 || channel.IsConnected()) return;
    if (win::IsMainThread()) pump.Run();
    clock.Sleep(1);
  }
  throw rtl::Exception("创建线程通讯失败[" + std::to_string(elapsed) + "]！");
}

// Connects before taking batchLock_, so the wait for the child does not hold up other batch work.
// An unknown batch number is therefore reported only after the child has been started.
int32_t TZbTLSHttp::AsynPost(int32_t batchNo, const std::string& url, rtl::Stream* source,
                             const std::string& bufData) {
  PipeRecordPtr record = NewPIdHttpDatas();
  NeedAsyncPipeServer(*record);
  std::lock_guard lock(batchLock_);
  TBatchReqDatas* batch = FindBatch(batchNo);
  if (!batch) throw rtl::Exception("ABatchReqNO=" + std::to_string(batchNo) + "未找到！");
  record->SetInt32At(http_datas::kMaxParallel, batch->MaxParallel());
  PipeLog("AsynCallSubProcMethod Before ");
  if (!AsyncChannel().IsConnected()) throw rtl::Exception("无法建立异步通讯");
  PipeLog("AsynCallSubProcMethod end ");
  record->SetText(http_datas::kUrl, url);
  if (source) LoadRecString(*record, http_datas::kBody, source);
  PipeLog("AsynCallSubProcMethod 1 In");
  // The lock covers both the send and AppendRequest: an answer handled on another thread waits in
  // OnAsyncDataResponse until the entry with this number exists.
  const int32_t number = AsyncChannel().SendData(this, 0, *record, kAsyncMethod);
  PipeLog("AsynCallSubProcMethod 1 Out");
  record->SetInt32At(http_datas::kAsyncNumber, number);
  // A request that could not be sent stands under number 0, which no answer matches: the fetch counts it
  // as remaining until its time-out, and hands out the answers of the others (a retry's among them) first.
  batch->AppendRequest(number, bufData);
  return number;
}

void TZbTLSHttp::OnAsyncDataResponse(PipeRecord& header, rtl::MemoryStream& stream) {
  const int32_t number = header.Int32At(header::kRequestNumber);
  PipeLog("OnAsyncDataResponse iCallerNO=" + std::to_string(number));
  std::lock_guard lock(batchLock_);
  // Newest batch first. A miss is logged for each batch passed over, so with the number in the
  // oldest of three batches two such lines precede the match. An answer that fits no batch, such
  // as one cleared meanwhile, is dropped.
  for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
    TBatchReqInfo* entry = (*batch)->FindTask(number);
    if (!entry) {
      PipeLog("OnAsyncDataResponse 未找到 iCallerNO=" + std::to_string(number));
      continue;
    }
    entry->errorCode = kAnswerFailed;
    entry->errorText = "获取线程反馈异常！";
    // A nonzero code in the header wins and the stream is left unread. With 0 the stream must hold
    // a readable record, otherwise the entry gets kAnswerUnreadable.
    if (const int32_t code = header.Int32At(header::kErrorCode)) {
      entry->errorCode = code;
      entry->errorText = TextFromWire(header.Text(header::kErrorText));
    } else if (ReadRecord(stream, *entry->response)) {
      entry->errorCode = 0;
      entry->errorText.clear();
      PipeLog("InnerSyncSendData 成功！");
    } else {
      entry->errorCode = kAnswerUnreadable;
      entry->errorText = "获取线程反馈失败！";
    }
    entry->arrived = 1;
    entry->answering.reset();
    return;
  }
}

bool TZbTLSHttp::FetchData(int32_t batchNo, rtl::MemoryStream& stream, int32_t& leaveCount, int32_t& requestNumber,
                           std::string& bufData, uint32_t timeoutMs) {
  TBatchReqDatas* batch = nullptr;
  {
    // Held for the lookup only. Keeping it through the wait below would shut out
    // OnAsyncDataResponse on another thread, and the awaited answer could not be stored.
    std::lock_guard lock(batchLock_);
    batch = FindBatch(batchNo);
  }
  if (!batch) throw rtl::Exception("FetchData未找到" + std::to_string(batchNo));
  const PipeRecord* response = nullptr;
  const bool fetched = batch->FetchData(stream, &response, timeoutMs, bufData, requestNumber, leaveCount);
  // Without a response record, Response() keeps what an earlier call left there.
  if (response) UnpackResponse(*response, Response());
  return fetched;
}

void TZbTLSHttp::ClearBatchReqs(int32_t batchNo) {
  std::lock_guard lock(batchLock_);
  std::erase_if(batches_, [batchNo](const auto& batch) { return batch->BatchNo() == batchNo; });
}

bool TZbTLSHttp::SetBufferSendParam(int32_t batchNo, int32_t sendNo, const std::string& bufData) {
  std::lock_guard lock(batchLock_);
  TBatchReqDatas* batch = FindBatch(batchNo);
  TBatchReqInfo* entry = batch ? batch->FindTask(sendNo) : nullptr;
  if (!entry) return false;
  entry->bufData = bufData;
  return true;
}

std::string TZbTLSHttp::GetBufferSendParam(int32_t batchNo, int32_t sendNo) {
  std::lock_guard lock(batchLock_);
  TBatchReqDatas* batch = FindBatch(batchNo);
  TBatchReqInfo* entry = batch ? batch->FindTask(sendNo) : nullptr;
  // An empty string stands alike for an unknown batch, an unknown request and a request with empty
  // data.
  return entry ? entry->bufData : std::string();
}

}  // namespace carravel
