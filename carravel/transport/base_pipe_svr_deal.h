#pragma once
// TBasePipeSvrDeal: a service object that owns a pipe channel and the child process behind it, and
// answers the child's calls from its own registry of objects, then from the process's.

#include <memory>
#include <string>

#include "carravel/transport/pipe_channel.h"
#include "carravel/transport/pipe_object_registry.h"

namespace carravel {

// The child is stopped with this call when its owner goes.
constexpr uint32_t kExitAppTimeoutMs = 30000;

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

private:
  void* owner_;
  TRttiObjectMgnt registry_;
  std::unique_ptr<TServerPipeComm> channel_;
};

}  // namespace carravel
