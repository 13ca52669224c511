/*
 * Carries calls and their answers between two processes over a pipe, with a hidden window that
 * brings incoming messages onto one thread. An outgoing call gets a number, is entered in
 * sendedStack_ and written; its reply is matched by that number and either wakes a waiting caller
 * or goes to OnResponse. An incoming request is kept in receiveStack_ until Reply or ReplyError
 * takes it out and answers on the pipe it came from. The channel also starts the child process and
 * waits for it to connect. TServerPipeComm supplies the actual pipe server, which hands its
 * messages to the window's queue.
 */
#include "carravel/transport/pipe/pipe_channel.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "carravel/core/module_path.h"
#include "carravel/transport/pipe/child_process.h"
#include "carravel/transport/pipe/killed_exit_code.h"
#include "carravel/transport/message_pump.h"
#include "carravel/transport/pipe/pipe_log.h"
#include "carravel/transport/pipe/pipe_wire_text.h"
#include "carravel/transport/pipe/started_children.h"
#include "common/delay.h"
#include "rtl/clock.h"
#include "rtl/exception.h"
#include "rtl/real_clock.h"
#include "rtl/strings.h"
#include "win/kernel_object.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/process.h"
#include "win/shell.h"
#include "win/thread_ids.h"
#include "win/window.h"
#include "win/window_class.h"

namespace carravel {

namespace {

constexpr char kWindowClass[] = "TPipeCommTrdWindow";
// Send pauses after a failed check, the last one included, so an unconnected call fails after two
// pauses of 1000 ms.
constexpr int kSendChecks = 2;
constexpr uint32_t kRecheckPauseMs = 1000;
constexpr int kStaleChildRounds = 5;
constexpr uint32_t kStartUpLimitMs = 15000;
constexpr char kDefaultChild[] = "\\Brannoch\\Brannoch.exe";
constexpr char kInitOk[] = "__initOK__";

// Travels as a raw pointer in wParam, so exactly one place must delete it: WindowProc on arrival,
// the destructor while draining the queue, or PostIncoming when posting fails.
struct IncomingMessage {
  int32_t pipe;
  std::shared_ptr<rtl::MemoryStream> stream;  // a waiting caller keeps its reply's
};

win::LRESULT ChannelWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  auto* channel = reinterpret_cast<TPipeCommTrd*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  // The user data is null between the subclassing and the constructor's body, and again once the
  // destructor has begun; such messages get default handling.
  if (!channel) return win::DefWindowProc(hwnd, message, wParam, lParam);
  return channel->WindowProc(message, wParam, lParam);
}

// The class keeps the platform's default procedure and each window is subclassed here: class names are
// the process's and outlive an unload of this plug-in, whose code a reloaded copy must not call.
win::HWND NewChannelWindow() {
  win::WNDCLASS wc;
  if (!win::GetClassInfo(0, kWindowClass, &wc)) {
    wc = win::WNDCLASS{};
    wc.lpfnWndProc = &win::DefWindowProc;
    wc.lpszClassName = kWindowClass;
    win::RegisterClass(wc);
  }
  const win::HWND window = win::CreateWindow(kWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
  win::SetWindowLongPtr(window, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&ChannelWindowProc));
  return window;
}

std::string CallName(int32_t number, const std::string& method) {
  return "请求号[" + std::to_string(number) + "]方法：" + method;
}

// The target receives all of the source's bytes and stands where the source stood.
bool CopyStream(rtl::MemoryStream& source, rtl::MemoryStream& target) {
  target.Clear();
  target.Write(source.Bytes().data(), source.Bytes().size());
  // Keeping the position lets the request handler start reading right after the header that
  // ProcessMessage has consumed.
  target.SetPosition(source.Position());
  return target.Size() == source.Size();
}

}  // namespace

// The window belongs to the constructing thread, so requests, replies and child starts are handled
// there, and that thread has to pump messages.
TPipeCommTrd::TPipeCommTrd(std::string pipeName)
    : pipeName_(std::move(pipeName)), window_(NewChannelWindow()), startedChildren_(StartedChildren::Shared()) {
  win::SetWindowLongPtr(window_, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
}

// Must run on the window's thread, since PeekMessage and DestroyWindow work only for the thread
// that created the window. The user data is cleared first so that nothing dispatched from here on
// reaches this object.
TPipeCommTrd::~TPipeCommTrd() {
  win::SetWindowLongPtr(window_, win::GWLP_USERDATA, 0);
  // Messages still queued for the window hold copies of streams.
  win::MSG msg;
  while (win::PeekMessage(&msg, window_, kPipeMessageArrived, kPipeMessageArrived, win::PM_REMOVE)) {
    delete reinterpret_cast<IncomingMessage*>(msg.wParam);
  }
  win::DestroyWindow(window_);
}

std::string TPipeCommTrd::GetPipeName() {
  // A channel made without a name takes it from the program's own "pid" parameter and keeps it;
  // while that is missing too, the next call looks again.
  if (pipeName_.empty()) pipeName_ = PipeNameFromParams();
  return pipeName_;
}

// The base class has no transport, so its writes report failure; TServerPipeComm has the real one.
bool TPipeCommTrd::WritePipe(int32_t, std::span<const std::string_view>) { return false; }

bool TPipeCommTrd::OnWindowThread() const {
  return win::GetWindowThreadProcessId(window_, nullptr) == win::GetCurrentThreadId();
}

PipeRequestTaskPtr TPipeCommTrd::NewTask(const std::string& method, bool willWait, void* owner) {
  auto task = std::make_shared<PipeRequestTask>();
  task->owner = owner;
  task->header = NewPDataHeader();
  PipeRecord& header = *task->header;
  header.SetInt32At(header::kAlwaysOne, 1);
  // Pipe 0 names no particular client, and TServerPipeComm::WritePipe broadcasts such a message;
  // SendData overwrites it with the caller's pipe.
  header.SetInt32At(header::kPipe, 0);
  header.SetInt32At(header::kSenderProcessId, static_cast<int32_t>(win::GetCurrentProcessId()));
  header.SetInt32At(header::kKind, kRequestKind);
  header.SetInt32At(header::kSenderWindow, static_cast<int32_t>(window_));
  header.SetText(header::kMethodName, method);
  // The event also marks the kind of call: Fail and ProcessReply set it when present and use
  // OnResponse when it is null.
  if (willWait) task->event = std::make_unique<rtl::Event>(rtl::Event::ResetMode::Auto);
  // Threads may create tasks at the same time, and replies are matched by number alone, so no two
  // may draw the same one.
  std::lock_guard lock(counterLock_);
  header.SetInt32At(header::kRequestNumber, ++counter_);
  return task;
}

bool TPipeCommTrd::Send(const PipeRequestTaskPtr& task) {
  PipeRecord& header = *task->header;
  const int32_t number = header.Int32At(header::kRequestNumber);
  try {
    bool connected = false;
    for (int check = 0; check < kSendChecks && !connected; ++check) {
      connected = IsConnected();
      if (!connected) rtl::Sleep(kRecheckPauseMs);
    }
    if (!connected) {
      Fail(task, -101, "无法建立进程通讯");
      return false;
    }
    const int32_t kind = header.Int32At(header::kKind);
    if (kind == 1 || kind == 2) {
      // Registered before the write, because the reply may be handled on the window's thread
      // before WritePipe returns.
      std::lock_guard lock(pendingLock_);
      auto [entry, inserted] = sendedStack_.try_emplace(number, task);
      if (!inserted) {
        PipeLog("SendedStack错误：发现重复的ID:" + std::to_string(number));
        entry->second = task;
      }
    }
    const std::string_view bytes = task->stream.Bytes();
    // The lent text is spliced in without being copied: with 10 stream bytes and lentAt 6, the
    // parts are bytes 0 to 5, the lent text, then bytes 6 to 9. The lent memory must stay valid
    // until the write is done.
    const std::string_view parts[] = {bytes.substr(0, task->lentAt), task->lent, bytes.substr(task->lentAt)};
    return WritePipe(header.Int32At(header::kPipe), parts);
  } catch (const std::exception& e) {
    Fail(task, -100, std::string("运行异常：") + e.what());
    return false;
  }
}

// Finding and erasing happen under one lock, so of several callers only one gets the task and the
// others get null.
PipeRequestTaskPtr TPipeCommTrd::TakePending(int32_t number) {
  std::lock_guard lock(pendingLock_);
  auto found = sendedStack_.find(number);
  if (found == sendedStack_.end()) return nullptr;
  PipeRequestTaskPtr task = std::move(found->second);
  sendedStack_.erase(found);
  return task;
}

// Ends a call locally by writing the error into the task's own header, where the waiter or the
// OnResponse handler reads it as if the peer had sent it.
void TPipeCommTrd::Fail(const PipeRequestTaskPtr& task, int32_t code, const std::string& text) {
  PipeLog("处理失败：[" + std::to_string(code) + "]" + text);
  PipeRecord& header = *task->header;
  header.SetInt32At(header::kErrorCode, code);
  header.SetText(header::kErrorText, WireText(text));
  task->stream.Clear();
  task->lent = {};
  // Reset together with the stream, since a split position beyond the end of an empty stream would
  // make substr throw.
  task->lentAt = 0;
  if (task->event) {
    task->event->Set();  // the waiter reads the error and lets the task go
    return;
  }
  // Called without pendingLock_ held, so the handler may itself send on this channel.
  if (OnResponse) OnResponse(task->owner, header, task->stream);
  const int32_t number = header.Int32At(header::kRequestNumber);
  std::lock_guard lock(pendingLock_);
  auto found = sendedStack_.find(number);
  // The task is compared as well as the number, because a duplicate number may have put another
  // task in the entry.
  if (found != sendedStack_.end() && found->second == task) sendedStack_.erase(found);
}

// Does not wait: the answer comes later through OnResponse together with owner. Returns the
// request number, or 0 when the send failed.
int32_t TPipeCommTrd::SendData(void* owner, int32_t pipe, const PipeRecord& request, const std::string& method) {
  PipeRequestTaskPtr task = NewTask(method, false, owner);
  task->header->SetInt32At(header::kPipe, pipe);
  if (!WriteHeader(task->stream, *task->header) || !WriteRecord(task->stream, request)) {
    throw rtl::Exception("SendData 错误，写入数据失败!！");
  }
  const int32_t number = task->header->Int32At(header::kRequestNumber);
  return Send(task) ? number : 0;
}

// Wraps the text in a content record and unwraps the answer the same way; result is already empty
// if the call throws.
void TPipeCommTrd::SyncSendData(const std::string& method, const std::string& text, std::string& result,
                                uint32_t timeoutMs) {
  result.clear();
  PipeRecordPtr request = NewPDataContent();
  request->SetText(content::kText, text);
  PipeRecordPtr reply = NewPDataContent();
  InnerSyncSendData(method, *request, timeoutMs, reply.get(), "2");
  result = reply->Text(content::kText);
}

bool TPipeCommTrd::SyncSendData(const std::string& method, const PipeRecord& request, uint32_t timeoutMs,
                                PipeRecord* response, LentText* lent) {
  return InnerSyncSendData(method, request, timeoutMs, response, "5", lent);
}

bool TPipeCommTrd::InnerSyncSendData(const std::string& method, const PipeRecord& request, uint32_t timeoutMs,
                                     PipeRecord* response, const char* variant, LentText* lent) {
  PipeLog(std::string("InnerSyncSendData in ") + variant);
  PipeRequestTaskPtr task = NewTask(method, true, nullptr);
  const int32_t number = task->header->Int32At(header::kRequestNumber);
  // Runs on every way out, exceptions included. After a time-out the number is no longer pending,
  // so a late reply is logged as unknown and dropped.
  struct Finish {
    TPipeCommTrd& channel;
    int32_t number;
    const char* variant;
    ~Finish() {
      if (channel.TakePending(number)) PipeLog("删除请求:" + std::to_string(number));
      PipeLog(std::string("InnerSyncSendData out ") + variant);
    }
  } finish{*this, number, variant};
  try {
    if (!WriteHeader(task->stream, *task->header) || !WriteRecord(task->stream, request, true, lent)) {
      throw rtl::Exception("SyncSendData 错误，写入数据失败！");
    }
    if (lent) {
      task->lent = lent->bytes;
      task->lentAt = lent->at;
    }
    rtl::BusyScope answering;  // a test's virtual time waits for the child, which runs on real time
    if (!Send(task)) throw rtl::Exception(CallName(number, method) + "请求异常！");
    if (!WaitForReply(task, timeoutMs)) throw rtl::Exception(CallName(number, method) + "请求超时！");
    if (response) {
      // ProcessReply leaves the received message in task->reply, positioned after its header, so
      // reading starts directly at the record.
      rtl::MemoryStream& answer = task->reply ? *task->reply : task->stream;
      if (!ReadRecord(answer, *response)) throw rtl::Exception(CallName(number, method) + "读取数据失败！");
      PipeLog("InnerSyncSendData 成功！");
    }
    return true;
  } catch (const std::exception& e) {
    PipeLog(std::string("InnerSyncSendData 异常：") + e.what());
    if (dynamic_cast<const EPipeReplyError*>(&e)) throw;  // its code tells the caller the kind
    throw rtl::Exception(e.what());
  }
}

// Pushes back the deadline of waits in progress: WaitForReply counts its limit from the latest
// mark made after the wait began.
void TPipeCommTrd::MarkActivity() { activityAt_ = rtl::CurrentClock().TickCount64(); }

bool TPipeCommTrd::WaitForReply(const PipeRequestTaskPtr& task, uint32_t timeoutMs) {
  rtl::Clock& clock = rtl::CurrentClock();
  // Shorter time-outs, 0 included, are raised to kShortestWaitMs.
  const uint64_t limit = std::max(timeoutMs, kShortestWaitMs);
  // A caller on the window's thread must dispatch messages while it waits, or the reply would sit
  // in the queue until the time-out. That also means incoming requests can be handled in the
  // middle of this call.
  const bool pumping = OnWindowThread();
  MessagePump pump;
  const uint64_t start = clock.TickCount64();
  bool replied = false;
  for (;;) {
    // On the window's thread only the pump sets the event: the reply comes as a message to the window.
    if (pumping) pump.Run();
    replied = task->event->WaitFor(0) == rtl::WaitResult::Signaled;
    if (replied) break;
    // Progress handled meanwhile moves the limit on (a mark of another clock's time is none).
    const uint64_t now = clock.TickCount64();
    const uint64_t activity = activityAt_.load();
    // With start 1000 and limit 5000 the deadline is 6000; a mark at 4000 moves it to 9000.
    const uint64_t deadline = (activity > start && activity <= now ? activity : start) + limit;
    if (now >= deadline) break;
    // Fits in 32 bits: the deadline is at most now plus the limit, and the limit comes from 32-bit
    // values.
    const auto left = static_cast<uint32_t>(deadline - now);
    // The thread sleeps until something changes: a message for the window's thread (the reply, a send to
    // answer), elsewhere the reply's event, or the limit (which progress may have moved meanwhile).
    if (pumping && !pump.QuitSeen()) {
      // May wake for a message that is not the reply; the loop then dispatches it, checks the
      // event and computes the remaining time afresh.
      win::WaitMessageFor(left);
    } else if (task->event->WaitFor(left) == rtl::WaitResult::Signaled) {
      replied = true;
      break;
    }
  }
  if (!replied) return false;
  // Taken only after the event, because ProcessReply replaces task->header just before setting it.
  const PipeRecord& header = *task->header;
  if (int32_t code = header.Int32At(header::kErrorCode)) {
    throw EPipeReplyError(code, TextFromWire(header.Text(header::kErrorText)));
  }
  return true;
}

void TPipeCommTrd::PostClientGone() {
  // Goes through the same queue as arrived messages, so a reply posted earlier is handled before
  // its call is failed.
  if (window_) win::PostMessage(window_, kPipeClientGone, 0, 0);
}

// A peer that has gone answers nothing: its open calls end now, not at their time-outs.
void TPipeCommTrd::FailAllPending(int32_t code, const std::string& text) {
  // Works on a copy because Fail takes pendingLock_ itself, may erase from the map and may call a
  // handler.
  std::vector<PipeRequestTaskPtr> open;
  {
    std::lock_guard lock(pendingLock_);
    for (const auto& [number, task] : sendedStack_) open.push_back(task);
  }
  for (const PipeRequestTaskPtr& task : open) Fail(task, code, text);
}

void TPipeCommTrd::PostIncoming(int32_t pipe, std::string bytes) {
  auto stream = std::make_shared<rtl::MemoryStream>();
  stream->TakeOver(std::move(bytes));
  // Ownership passes to the queue only if the post succeeds; otherwise the message is deleted
  // below.
  auto* incoming = new IncomingMessage{pipe, std::move(stream)};
  if (!window_ || !win::PostMessage(window_, kPipeMessageArrived, reinterpret_cast<win::WPARAM>(incoming), 0)) {
    PipeLog("错误：复制流失败");
    delete incoming;
  }
}

win::LRESULT TPipeCommTrd::WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == kPipeMessageArrived) {
    std::unique_ptr<IncomingMessage> incoming(reinterpret_cast<IncomingMessage*>(wParam));
    try {
      ProcessMessage(incoming->pipe, incoming->stream);
    } catch (const std::exception& e) {
      // Exceptions stop here, as they must not pass through the system's message dispatch.
      PipeLog(std::string("处理消息异常：") + e.what());
    }
    return 0;
  }
  // The result becomes the return value of the SendMessage in StartUpSubProc.
  if (message == kStartChildProcess) return StartOnWindowThread() ? 1 : 0;
  if (message == kPipeClientGone) {
    // With another client still connected, open calls are left waiting, since a broadcast request
    // may yet be answered.
    if (!IsConnected()) FailAllPending(kPeerGoneCode, "子进程连接已断开！");
    return 0;
  }
  return win::DefWindowProc(window_, message, wParam, lParam);
}

void TPipeCommTrd::ProcessMessage(int32_t pipe, const std::shared_ptr<rtl::MemoryStream>& message) {
  rtl::MemoryStream& stream = *message;
  PipeRecordPtr header = NewPDataHeader();
  // ReadHeader needs the start of the message and leaves the stream at the record that follows.
  stream.SetPosition(0);
  if (!ReadHeader(stream, *header)) {
    PipeLog("收到一个无效请求");
    return;
  }
  const int32_t kind = header->Int32At(header::kKind);
  if (kind == 1 || kind == 2) {
    ProcessRequest(pipe, *header, stream);
  } else {
    ProcessReply(*header, message);
  }
}

void TPipeCommTrd::ProcessRequest(int32_t pipe, const PipeRecord& received, rtl::MemoryStream& stream) {
  // Remembered so that StartOnWindowThread can recognise and end this peer if it still runs
  // without a connection.
  lastPeerProcessId_ = received.Int32At(header::kSenderProcessId);
  // The step through uint32_t keeps a handle with its top bit set from being sign-extended in a
  // wider handle type.
  lastPeerWindow_ = static_cast<win::HWND>(static_cast<uint32_t>(received.Int32At(header::kSenderWindow)));
  auto record = std::make_shared<PipeReceivedRecord>();
  record->header = CopyHeader(received);
  // The sender cannot know this side's pipe handle, so the arriving one is stored, and the reply
  // goes to that client alone.
  record->header->SetInt32At(header::kPipe, pipe);
  const int32_t number = received.Int32At(header::kRequestNumber);
  const std::string method = received.Text(header::kMethodName);
  // Must precede any answer, the error replies below included, because SendReply finds the request
  // by its number.
  InsertToReceiveStack(number, record);
  if (!CopyStream(stream, record->stream)) {
    ReplyError(number, -103, "获取返回数据失败！");
    return;
  }
  if (!OnRequest) {
    ReplyError(number, -201, "代码错误！");
    return;
  }
  // The peer's readiness call is answered here with this window's number and never reaches
  // OnRequest. It comes after the handler check, so a channel without a handler answers it with
  // -201.
  if (rtl::StartsText("_", method) && rtl::SameText(method, kInitOk)) {
    Reply(number, std::to_string(window_));
    return;
  }
  // The handler need not answer before returning; the request stays in receiveStack_ until then.
  // The local record keeps header and stream alive even if the handler replies and goes on using
  // them.
  OnRequest(nullptr, *record->header, record->stream);
}

void TPipeCommTrd::ProcessReply(const PipeRecord& reply, const std::shared_ptr<rtl::MemoryStream>& message) {
  rtl::MemoryStream& stream = *message;
  const int32_t number = reply.Int32At(header::kRequestNumber);
  const int32_t kind = reply.Int32At(header::kKind);
  PipeRequestTaskPtr task;
  {
    std::lock_guard lock(pendingLock_);
    // Only looked up, not taken, so that a message of the wrong kind leaves the call pending.
    auto found = sendedStack_.find(number);
    if (found != sendedStack_.end()) task = found->second;
  }
  if (!task) {
    PipeLog("未找到请求：" + std::to_string(number));
    return;
  }
  if (kind != 3 && kind != 4) {
    // Only a reply completes a task; anything else leaves it waiting for its own.
    PipeLog("错误：应答类型无效[" + std::to_string(kind) + "]:" + std::to_string(number));
    return;
  }
  if (task->event) {
    task->header = CopyHeader(reply);
    task->reply = message;  // kept as it came (positioned after the header), not copied
    // Set last, since the waiter reads the header and the reply as soon as it wakes. It also
    // removes the pending entry itself.
    task->event->Set();
    return;
  }
  if (OnResponse) OnResponse(task->owner, const_cast<PipeRecord&>(reply), stream);
  if (TakePending(number)) PipeLog("删除请求:" + std::to_string(number));
}

void TPipeCommTrd::InsertToReceiveStack(int32_t number, PipeReceivedRecordPtr record) {
  PipeLog("InsertToReceiveStack:" + std::to_string(number));
  std::lock_guard lock(receivedLock_);
  auto [entry, inserted] = receiveStack_.try_emplace(number, record);
  if (!inserted) {
    PipeLog("错误：发现重复的ID:" + std::to_string(number));
    entry->second = std::move(record);
  }
}

void TPipeCommTrd::Reply(int32_t number, const std::string& result) { SendReply(number, 0, "", result); }

void TPipeCommTrd::ReplyError(int32_t number, int32_t code, const std::string& text) {
  SendReply(number, code, text, "");
}

void TPipeCommTrd::SendReply(int32_t number, int32_t code, const std::string& text, const std::string& result) {
  PipeReceivedRecordPtr record;
  {
    std::lock_guard lock(receivedLock_);
    auto found = receiveStack_.find(number);
    if (found != receiveStack_.end()) {
      // Taking the record out allows one answer per request; a second one for the same number
      // finds nothing and is only logged.
      record = std::move(found->second);
      receiveStack_.erase(found);
    }
  }
  if (!record) {
    PipeLog("GetRequestTask未找到请求2：" + std::to_string(number));
    return;
  }
  PipeRecord& header = *record->header;
  // The reply reuses the request's header, so the number the peer matches on and the pipe to write
  // to are already in place.
  header.SetInt32At(header::kErrorCode, code);
  header.SetText(header::kErrorText, WireText(text));
  header.SetInt32At(header::kKind, kReplyKind);
  record->stream.Clear();
  PipeRecordPtr content = NewPDataContent();
  content->SetText(content::kText, result);
  if (WriteHeader(record->stream, header) && WriteContent(record->stream, *content)) {
    const std::string_view message = record->stream.Bytes();
    WritePipe(header.Int32At(header::kPipe), std::span(&message, 1));
  }
  PipeLog("删除应答:" + std::to_string(number));
}

// Prefers the named program in the module's folder and falls back to the default child when the
// name is empty or not found there. False means that neither exists or the child did not connect.
bool TPipeCommTrd::StartUpSubProc(const std::string& executableName) {
  const std::string folder = GetModulePath();
  std::string path = folder + executableName;
  if (executableName.empty() || win::FindProgramFile(path).empty()) path = folder + kDefaultChild;
  if (win::FindProgramFile(path).empty()) return false;
  childPath_ = path;
  // Blocks until the window's thread has finished the start, so childPath_ has to be set first,
  // and that thread must be handling messages.
  return win::SendMessage(window_, kStartChildProcess, 0, 0) != 0;
}

bool TPipeCommTrd::StartOnWindowThread() {
  // This first check also opens the pipe server through TServerPipeComm::IsConnected, so the pipe
  // exists before the child looks for it.
  if (IsConnected()) return true;
  const std::string programFile = win::FindProgramFile(childPath_);
  if (programFile.empty()) return false;
  // A previous peer that still runs from this program file is ended before a new one starts. Up to
  // five attempts are made, one second apart, stopping early once it has gone or has connected
  // again.
  for (int round = 0; round < kStaleChildRounds; ++round) {
    if (!FindSubProcess(programFile, lastPeerProcessId_)) break;
    if (IsConnected()) return true;
    StartKillProcThread(programFile, lastPeerProcessId_);
    rtl::Sleep(1000);
  }
  if (IsConnected()) return true;
  win::SHELLEXECUTEINFO start;
  start.fMask = win::SEE_MASK_NOCLOSEPROCESS;
  start.lpVerb = "open";
  start.lpFile = childPath_;
  // The child reads this back through PipeNameFromParams, which is how both sides come to use the
  // same pipe.
  start.lpParameters = "pid=" + GetPipeName();
  start.nShow = win::SW_SHOWNORMAL;
  // Set before the launch because the process id is known only afterwards, and the child might
  // connect in between; the call after the launch narrows it to that id.
  AcceptClientProcess(win::PipeServerComponent::kProcessStarting);
  win::ShellExecuteEx(&start);
  childProcessId_ = start.hProcess ? win::GetProcessId(start.hProcess) : 0;
  AcceptClientProcess(childProcessId_);
  const bool connected = AwaitChild();
  if (start.hProcess) {
    // A child given up on must not connect later: a request goes to every client of the pipe.
    if (!connected) win::TerminateProcess(start.hProcess, kKilledExitCode);
    win::CloseHandle(start.hProcess);
  }
  // A start that gave no process handle leaves the id 0, which identifies no child to remember.
  if (connected && childProcessId_ != 0) startedChildren_->Remember(programFile, childProcessId_);
  return connected;
}

bool TPipeCommTrd::AwaitChild() {
  // A process start is an outside event: its limit is real time even where a test runs a virtual clock,
  // which would otherwise give up on a child that is still starting and leave it to connect later; the
  // test's time stays meanwhile.
  rtl::RealClock clock;
  rtl::BusyScope starting;
  MessagePump pump;
  const uint64_t start = clock.TickCount64();
  for (;;) {
    pump.Run();
    if (IsConnected()) {
      PipeLog("子进程[" + childPath_ + "]已成功创建并建立连接，且初始化完毕！");
      return true;
    }
    const uint64_t waited = clock.TickCount64() - start;
    if (waited >= kStartUpLimitMs) return false;
    if (pump.QuitSeen()) {
      // The short sleep keeps the loop from spinning while the connection count is polled.
      clock.Sleep(1);  // nothing is dispatched any more: only the count tells
    } else {
      // The child's first word once connected is its readiness, a message for the window: the thread
      // sleeps until a message comes.
      win::WaitMessageFor(static_cast<uint32_t>(kStartUpLimitMs - waited), clock);
    }
  }
}

TServerPipeComm::TServerPipeComm(std::string pipeName) : TPipeCommTrd(std::move(pipeName)) {
  server_.AcceptOnly(0);  // until a child is started
  win::PipeServerComponent::Events events;
  events.onConnect = [this](win::HANDLE pipe) {
    if (OnClientConnect) OnClientConnect(*this, static_cast<int32_t>(pipe));
  };
  events.onDisconnect = [this](win::HANDLE pipe) {
    if (OnClientDisconnect) OnClientDisconnect(*this, static_cast<int32_t>(pipe));
    // Wakes the window's thread to fail the open calls, after the disconnect handler has run.
    PostClientGone();
  };
  events.onMessage = [this](win::HANDLE pipe, std::string message) {
    // Only queues the bytes; parsing and request handling happen on the window's thread, whichever
    // thread raises this event.
    PostIncoming(static_cast<int32_t>(pipe), std::move(message));
  };
  events.onError = [](win::HANDLE, win::DWORD code) { PipeLog("pipeSvrPipeError [" + std::to_string(code) + "]"); };
  server_.SetEvents(std::move(events));
}

// The events capture this object, so the server is stopped before the members and the base class's
// window go.
TServerPipeComm::~TServerPipeComm() { server_.SetActive(false); }

// More than a query: the first call names the server and activates it, so the pipe name must be
// settled by then.
bool TServerPipeComm::IsConnected() {
  if (!server_.Active()) {
    server_.SetPipeName(GetPipeName());
    server_.SetActive(true);
  }
  return server_.ClientCount() > 0;
}

bool TServerPipeComm::WritePipe(int32_t pipe, std::span<const std::string_view> parts) {
  // A nonzero pipe addresses one client, as replies do; 0 sends to every connected client, as for
  // calls made by SyncSendData.
  if (pipe != 0) return server_.Write(static_cast<win::HANDLE>(pipe), parts);
  return server_.Broadcast(parts);
}

}  // namespace carravel
