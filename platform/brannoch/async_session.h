#pragma once
// The child's asynchronous pipe: connected on the parent's message 2027 to the synchronous pipe's name
// + "_Async". Its "asynHttp.AsynPost" requests run in parallel, each waiting until fewer requests run
// than its batch's maximum (carried in the request record); each is answered as it finishes, with its
// number and kind 3.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "win/pipe_client_connection.h"
#include "wire_codec.h"

namespace brannoch {

class AsyncSession {
public:
  explicit AsyncSession(std::string pipeName);
  // Closes the pipe and waits for the requests that run.
  ~AsyncSession();
  AsyncSession(const AsyncSession&) = delete;
  AsyncSession& operator=(const AsyncSession&) = delete;

  // Connects (again, once the earlier connection has gone); true when connected.
  bool Connect();

private:
  struct Job {
    MessageHeader header;
    std::string payload;
    int32_t maxParallel = 1;
  };

  void ReadRequests();
  void Take(const std::string& message);
  void Work();

  const std::string pipeName_;
  win::PipeClientConnection pipe_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  int running_ = 0;
  int idleWorkers_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// The window message that asks for the connection.
constexpr uint32_t kConnectAsyncPipe = 2027;

}  // namespace brannoch
