#pragma once
// The channel between Carravel and one child process over a named pipe: Carravel is the server, the
// child the client. Both sides send requests (kind 1) and replies (kind 3) numbered per channel; a reply
// repeats its request's number. Incoming messages are handled one at a time on the thread that created
// the channel, through its hidden window (message 7034); the child is started there too (7035).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "carravel/transport/pipe/pipe_task.h"
#include "rtl/exception.h"
#include "win/pipe_server_component.h"
#include "win/types.h"

namespace carravel {

class StartedChildren;
class TPipeCommTrd;

// The peer answered a call with an error; the message is "[code]text".
class EPipeReplyError : public rtl::Exception {
public:
  EPipeReplyError(int32_t code, const std::string& text)
      : rtl::Exception("[" + std::to_string(code) + "]" + text), code_(code) {}
  int32_t Code() const { return code_; }

private:
  int32_t code_;
};

using PipeResponseEvent = std::function<void(void* owner, PipeRecord& header, rtl::MemoryStream& stream)>;
using PipeRequestEvent = std::function<void(void* sender, PipeRecord& header, rtl::MemoryStream& stream)>;
using PipeClientEvent = std::function<void(TPipeCommTrd& channel, int32_t pipe)>;

constexpr win::UINT kPipeMessageArrived = 7034;
constexpr win::UINT kStartChildProcess = 7035;
// A client of the channel went (posted after its last messages).
constexpr win::UINT kPipeClientGone = 7036;
// Sent calls still open when the last client went end with this error at once.
constexpr int32_t kPeerGoneCode = -105;

// Waits never end before this, whatever the caller asked.
constexpr uint32_t kShortestWaitMs = 30000;

class TPipeCommTrd {
public:
  explicit TPipeCommTrd(std::string pipeName);
  virtual ~TPipeCommTrd();
  TPipeCommTrd(const TPipeCommTrd&) = delete;
  TPipeCommTrd& operator=(const TPipeCommTrd&) = delete;

  // The name given at creation, else the "pid" value of the program's parameters.
  virtual std::string GetPipeName();
  virtual bool IsConnected() { return false; }
  // One message of the parts' bytes joined.
  virtual bool WritePipe(int32_t pipe, std::span<const std::string_view> parts);
  virtual win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

  PipeResponseEvent OnResponse;
  PipeRequestEvent OnRequest;
  PipeClientEvent OnClientConnect;
  PipeClientEvent OnClientDisconnect;

  // Asynchronous call: the request number, or 0 when the send failed (OnResponse then has the error).
  int32_t SendData(void* owner, int32_t pipe, const PipeRecord& request, const std::string& method);
  // Synchronous text call; raises rtl::Exception on failure, EPipeReplyError when the peer replied an error.
  void SyncSendData(const std::string& method, const std::string& text, std::string& result, uint32_t timeoutMs);
  // Synchronous record call; the reply's record is read into response when given. A lent text (a large
  // body) goes into the request's slot from where it lies.
  bool SyncSendData(const std::string& method, const PipeRecord& request, uint32_t timeoutMs, PipeRecord* response,
                    LentText* lent = nullptr);

  void Reply(int32_t number, const std::string& result);
  void ReplyError(int32_t number, int32_t code, const std::string& text);

  bool StartUpSubProc(const std::string& executableName);
  // The child this channel started last (0: none).
  win::DWORD ChildProcessId() const { return childProcessId_; }
  // Limits the clients to one, of this process or of processId (a child); the requests to pipe 0 go to
  // every client, and they carry texts to encrypt.
  virtual void AcceptClientProcess(win::DWORD /*processId*/) {}
  // A progress call of the peer: running waits start over from now.
  void MarkActivity();

  win::HWND Window() const { return window_; }
  int32_t LastPeerProcessId() const { return lastPeerProcessId_; }
  win::HWND LastPeerWindow() const { return lastPeerWindow_; }

protected:
  // An incoming message from the given pipe instance, handed to the window's thread.
  void PostIncoming(int32_t pipe, std::string bytes);
  // Tells the window's thread that a client went; once none is left, every open call fails.
  void PostClientGone();

private:
  PipeRequestTaskPtr NewTask(const std::string& method, bool willWait, void* owner);
  bool Send(const PipeRequestTaskPtr& task);
  void Fail(const PipeRequestTaskPtr& task, int32_t code, const std::string& text);
  bool InnerSyncSendData(const std::string& method, const PipeRecord& request, uint32_t timeoutMs,
                         PipeRecord* response, const char* variant, LentText* lent = nullptr);
  bool WaitForReply(const PipeRequestTaskPtr& task, uint32_t timeoutMs);
  void ProcessMessage(int32_t pipe, const std::shared_ptr<rtl::MemoryStream>& message);
  void ProcessRequest(int32_t pipe, const PipeRecord& header, rtl::MemoryStream& stream);
  void ProcessReply(const PipeRecord& header, const std::shared_ptr<rtl::MemoryStream>& message);
  void InsertToReceiveStack(int32_t number, PipeReceivedRecordPtr record);
  void SendReply(int32_t number, int32_t code, const std::string& text, const std::string& result);
  PipeRequestTaskPtr TakePending(int32_t number);
  void FailAllPending(int32_t code, const std::string& text);
  bool StartOnWindowThread();
  // Whether a client connects within the start-up limit.
  bool AwaitChild();
  bool OnWindowThread() const;

  std::string pipeName_;
  std::mutex pendingLock_;
  std::map<int32_t, PipeRequestTaskPtr> sendedStack_;
  std::mutex receivedLock_;
  std::map<int32_t, PipeReceivedRecordPtr> receiveStack_;
  std::mutex counterLock_;
  int32_t counter_ = 0;
  win::HWND window_ = 0;
  std::atomic<int32_t> lastPeerProcessId_{1};
  std::atomic<win::HWND> lastPeerWindow_{0};
  std::atomic<uint64_t> activityAt_{0};  // tick count of the peer's last progress call
  std::string childPath_;
  std::atomic<win::DWORD> childProcessId_{0};
  std::shared_ptr<StartedChildren> startedChildren_;
};

// The channel over the named-pipe server component.
class TServerPipeComm : public TPipeCommTrd {
public:
  explicit TServerPipeComm(std::string pipeName);
  ~TServerPipeComm() override;

  bool IsConnected() override;
  bool WritePipe(int32_t pipe, std::span<const std::string_view> parts) override;
  int ClientCount() const { return server_.ClientCount(); }
  void AcceptClientProcess(win::DWORD processId) override { server_.AcceptOnly(processId); }

private:
  win::PipeServerComponent server_;
};

}  // namespace carravel
