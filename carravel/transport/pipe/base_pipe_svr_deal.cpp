/*
 * Runs the server end of a pipe to a child process and answers the calls the child makes over it.
 * NeedPipeServer creates the channel on first need and starts the child when nothing is connected.
 * Incoming requests reach DispatchRequest, which finds the method by name and sends back a result
 * or an error under the request's number. The destructor asks the child to leave, closes the
 * channel and only then has the process ended.
 */
#include "carravel/transport/pipe/base_pipe_svr_deal.h"

#include "carravel/transport/pipe/pipe_log.h"
#include "carravel/transport/pipe/started_children.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

// A handler whose result is this text, in any letter case, gets no reply sent.
constexpr char kCancel[] = "__Cancel__";

}  // namespace

// The address separates live objects and the process id separates processes: a TZbTLSHttp at
// address 4096 in process 77 gives "TZbTLSHttp_4096_77".
std::string PipeNameFor(const std::string& className, const void* owner) {
  return className + "_" + std::to_string(reinterpret_cast<uintptr_t>(owner)) + "_" + std::to_string(win::GetCurrentProcessId());
}

TBasePipeSvrDeal::TBasePipeSvrDeal(void* owner) : owner_(owner), startedChildren_(StartedChildren::Shared()) {}

TBasePipeSvrDeal::~TBasePipeSvrDeal() {
  if (!channel_) return;
  // Read while the channel still exists, since End needs it after the reset.
  const win::DWORD child = channel_->ChildProcessId();
  try {
    std::string result;
    channel_->SyncSendData("sys.exitApp", "", result, kExitAppTimeoutMs);
  } catch (...) {
    // The child may be gone already.
  }
  channel_.reset();
  if (child != 0) startedChildren_->End(child, kChildLeaveMs);
}

TServerPipeComm& TBasePipeSvrDeal::EnsureChannel() {
  if (!channel_) {
    channel_ = std::make_unique<TServerPipeComm>(PipeNameFor(ClassName(), this));
    channel_->OnResponse = [](void*, PipeRecord&, rtl::MemoryStream&) {};
    channel_->OnRequest = [this](void* sender, PipeRecord& header, rtl::MemoryStream& stream) {
      OnDataRequest(sender, header, stream);
    };
  }
  return *channel_;
}

bool TBasePipeSvrDeal::NeedPipeServer() {
  EnsureChannel();
  if (!channel_->IsConnected()) {
    if (!channel_->StartUpSubProc("")) throw rtl::Exception("进程IdHttp启动失败！");
    PipeLog("启动成功");
  }
  // A start reported as successful is not taken as proof of a connection, so it is checked again.
  // The method returns true or throws, never false.
  if (!channel_->IsConnected()) throw rtl::Exception("无法建立子进程");
  return true;
}

void TBasePipeSvrDeal::OnDataRequest(void*, PipeRecord& header, rtl::MemoryStream& stream) {
  DispatchRequest(*channel_, ChannelRequestWords(), header, stream);
}

TBasePipeSvrDeal::RequestWords TBasePipeSvrDeal::ChannelRequestWords() const {
  const std::string name = RequestLogName();
  return {.received = name + "收到请求：",
          .numbered = name + ".OnDataRequest[",
          .fault = "onPipeRequest异常：",
          .ended = name + ".OnDataRequest：已结束"};
}

void TBasePipeSvrDeal::DispatchRequest(TPipeCommTrd& channel, const RequestWords& words, PipeRecord& header,
                                       rtl::MemoryStream& stream) {
  const std::string method = header.Text(header::kMethodName);
  const int32_t number = header.Int32At(header::kRequestNumber);
  PipeLog(words.received + method);
  PipeLog(words.numbered + method + "]=" + std::to_string(number));
  try {
    std::string result;
    // The object's own registry is asked first, so its method hides a global one of the same name.
    const bool known = registry_.Invoke(method, header, result, stream) ||
                       GlobalPipeObjects().Invoke(method, header, result, stream);
    if (!known) {
      channel.ReplyError(number, -100, "未实现方法：" + method);
    } else if (!rtl::SameText(result, kCancel)) {
      channel.Reply(number, result);
    }
  } catch (const PipeCallError& e) {
    // Keeps the code the handler chose; other exceptions derived from std::exception are answered
    // with -100.
    channel.ReplyError(number, e.code, e.what());
  } catch (const std::exception& e) {
    channel.ReplyError(number, -100, words.fault + e.what());
  }
  PipeLog(words.ended);
}

}  // namespace carravel
