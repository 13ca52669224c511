#pragma once
// TBasePipeSvrDeal: a service object that owns a pipe channel and the child process behind it, and
// answers the child's calls from its own registry of objects, then from the process's.

#include <memory>
#include <stdexcept>
#include <string>

#include "carravel/transport/pipe/pipe_channel.h"
#include "carravel/transport/pipe/pipe_object_registry.h"

namespace carravel {

// Raised by a method called through the pipe to answer with this code and text.
struct PipeCallError : std::runtime_error {
  PipeCallError(int32_t errorCode, const std::string& text) : std::runtime_error(text), code(errorCode) {}
  int32_t code;
};

// The child is stopped with this call when its owner goes.
constexpr uint32_t kExitAppTimeoutMs = 30000;
// Then it has this long to leave before it is ended by its process id.
constexpr uint32_t kChildLeaveMs = 2000;

// The pipe name of an owner's channel: its class name, "_" and its address in decimal, then "_" and the
// process id, since two processes (or a process and its fork) can hold an object at the same address
// and would otherwise serve one name, each child then taking the other's requests too.
std::string PipeNameFor(const std::string& className, const void* owner);

class TBasePipeSvrDeal {
public:
  explicit TBasePipeSvrDeal(void* owner = nullptr);
  virtual ~TBasePipeSvrDeal();
  TBasePipeSvrDeal(const TBasePipeSvrDeal&) = delete;
  TBasePipeSvrDeal& operator=(const TBasePipeSvrDeal&) = delete;

  // Makes the channel and starts the child when needed; true, or an exception.
  bool NeedPipeServer();
  // The channel, made on first need (its server is not active yet).
  TServerPipeComm& EnsureChannel();
  // The channel's request handler.
  void OnDataRequest(void* sender, PipeRecord& header, rtl::MemoryStream& stream);

  TServerPipeComm* Channel() { return channel_.get(); }
  TRttiObjectMgnt& Registry() { return registry_; }

protected:
  virtual std::string ClassName() const { return "TBasePipeSvrDeal"; }
  // The word that leads the log lines of the channel's requests.
  virtual std::string RequestLogName() const { return "TBasePipeSvrDeal"; }
  // The texts of one channel's request handling: its log lines and the lead of a failed method's answer.
  struct RequestWords {
    std::string received;  // + the method
    std::string numbered;  // + the method + "]=" + the request number
    std::string fault;     // + the exception's message, answered with -100
    std::string ended;
  };
  // The words of the channel's own requests, led by RequestLogName.
  RequestWords ChannelRequestWords() const;
  // A request of the peer on the given channel, answered there: this object's registry first, then the
  // process's.
  void DispatchRequest(TPipeCommTrd& channel, const RequestWords& words, PipeRecord& header,
                       rtl::MemoryStream& stream);

private:
  void* owner_;
  TRttiObjectMgnt registry_;
  std::unique_ptr<TServerPipeComm> channel_;
  std::shared_ptr<StartedChildren> startedChildren_;
};

}  // namespace carravel
