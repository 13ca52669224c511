#pragma once
// The server side of a named pipe: the instances of one name, and the acceptor thread that answers each
// new client connection and hands it to a listening instance.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "win/pipe_end.h"
#include "win/pipe_handshake.h"

namespace win {

class PipeListener;

class PipeInstance final : public PipeEnd {
public:
  PipeInstance(std::shared_ptr<PipeListener> listener, DWORD openMode, DWORD pipeMode);
  ~PipeInstance() override;

  // Creates an instance of the pipe whose socket is socketPath (see CreateNamedPipe); nullptr with *error.
  static std::shared_ptr<PipeInstance> Create(const std::string& socketPath, DWORD openMode, DWORD pipeMode,
                                              DWORD maxInstances, DWORD defaultTimeout, DWORD* error);

  BOOL Connect();
  BOOL Disconnect();
  BOOL ClientProcessId(DWORD* processId);

  // For the acceptor: takes the client on fd when listening, after sending it the reply.
  bool TryTake(int fd, const PipeReply& reply);
  bool IsListening();

protected:
  std::shared_ptr<MessageChannel> Channel(DWORD* error) override;
  void OnLastHandleClosed() override;

private:
  enum class State { Listening, Connected, Disconnected };

  std::shared_ptr<PipeListener> listener_;
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Listening;
  std::shared_ptr<MessageChannel> channel_;
  DWORD clientProcessId_ = 0;  // of the connected client, from the socket's peer credentials
  bool closed_ = false;
};

}  // namespace win
