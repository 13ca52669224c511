#pragma once
// A thread object: runs a callable, or a subclass's Execute(), on its own OS thread. Terminate() only
// raises a flag the body is expected to poll through Terminated(). An exception escaping the body ends
// the thread and is kept (FatalException) instead of ending the process.
//
// A subclass constructs with the protected default constructor and calls Start() once it is fully built.
// Its destructor must Terminate() and WaitFor() the thread if Execute() uses the subclass's members, since
// ~Thread (which does the same) runs only after those members are gone. The body must not destroy its
// own Thread object.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "rtl/exception.h"

namespace rtl {

class EThread : public Exception {
public:
  using Exception::Exception;
};

// The OS id of the calling thread (gettid); the main thread's equals the process id.
uint32_t CurrentThreadId();

class Thread {
public:
  using Body = std::function<void(Thread&)>;

  // Runs body(*this) on a new thread, started at once unless createSuspended (then call Start()).
  explicit Thread(Body body, bool createSuspended = false);
  explicit Thread(std::function<void()> body, bool createSuspended = false);
  // Terminates and waits for a thread still running.
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the thread; ThreadId() is valid on return. Raises EThread when already started.
  void Start();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool Started() const;
  bool Finished() const;
  // Waits until the thread has ended and returns ReturnValue(). Raises EThread for a thread never
  // started or when called from the thread itself.
  int WaitFor();

  int ReturnValue() const { return returnValue_; }
  void SetReturnValue(int value) { returnValue_ = value; }
  uint32_t ThreadId() const;  // 0 until started
  // The exception that escaped the body, or null; its message ("" when none).
  std::exception_ptr FatalException() const;
  std::string FatalExceptionMessage() const;

protected:
  Thread();
  virtual void Execute() {}

private:
  void Run();
  void RunBody();
  void KeepFatalException(std::exception_ptr exception, std::string message);

  Body body_;
  std::atomic<bool> terminated_{false};
  std::atomic<int> returnValue_{0};

  mutable std::mutex stateMutex_;  // guards the fields below
  std::condition_variable idKnown_;
  uint32_t threadId_ = 0;
  bool started_ = false;
  bool finished_ = false;
  std::exception_ptr fatalException_;
  std::string fatalMessage_;

  std::mutex joinMutex_;  // one joiner at a time
  std::thread thread_;
};

}  // namespace rtl
