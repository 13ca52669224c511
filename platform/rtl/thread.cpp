/*
 * Runs a body on its own OS thread, publishes the thread's id and keeps an exception that ends the
 * body. One mutex guards the state and another the joining, so state queries do not wait behind a
 * long join.
 */
#include "rtl/thread.h"

#include <unistd.h>

namespace rtl {

uint32_t CurrentThreadId() {
  // Cached per thread, so the system call is made once in each.
  thread_local const uint32_t id = static_cast<uint32_t>(::gettid());
  return id;
}

Thread::Thread() = default;

Thread::Thread(Body body, bool createSuspended) : body_(std::move(body)) {
  if (!createSuspended) Start();
}

Thread::Thread(std::function<void()> body, bool createSuspended)
    : Thread(Body([plain = std::move(body)](Thread&) { plain(); }), createSuspended) {}

Thread::~Thread() {
  // The flag alone stops nothing: the join below blocks until the body returns. A thread never
  // started is not joinable and is passed over.
  Terminate();
  std::lock_guard<std::mutex> guard(joinMutex_);
  if (thread_.joinable()) thread_.join();
}

void Thread::Start() {
  // Taken before stateMutex_ and held to the end, so nobody joins thread_ while it is being
  // assigned.
  std::lock_guard<std::mutex> joinGuard(joinMutex_);
  std::unique_lock<std::mutex> lock(stateMutex_);
  if (started_) throw EThread("Thread already started");
  // The new thread blocks on stateMutex_ until the wait below releases it. If creation throws,
  // started_ stays false.
  thread_ = std::thread([this] { Run(); });
  started_ = true;
  idKnown_.wait(lock, [this] { return threadId_ != 0; });
}

void Thread::Run() {
  {
    std::lock_guard<std::mutex> guard(stateMutex_);
    threadId_ = CurrentThreadId();
  }
  idKnown_.notify_all();
  RunBody();
  // Reached after an exception too, since RunBody lets none out.
  std::lock_guard<std::mutex> guard(stateMutex_);
  finished_ = true;
}

void Thread::RunBody() {
  try {
    // The body is called directly so that a thread started from the constructor makes no virtual call.
    if (body_)
      body_(*this);
    else
      Execute();
  } catch (const std::exception& e) {
    KeepFatalException(std::current_exception(), e.what());
  } catch (...) {
    KeepFatalException(std::current_exception(), "Unknown exception in thread");
  }
}

void Thread::KeepFatalException(std::exception_ptr exception, std::string message) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  fatalException_ = std::move(exception);
  fatalMessage_ = std::move(message);
}

bool Thread::Started() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return started_;
}

bool Thread::Finished() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return finished_;
}

uint32_t Thread::ThreadId() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return threadId_;
}

int Thread::WaitFor() {
  if (!Started()) throw EThread("Cannot wait for a thread that was not started");
  // Checked before joinMutex_ is taken, because a thread joining itself would never return.
  if (ThreadId() == CurrentThreadId()) throw EThread("A thread cannot wait for itself");
  std::lock_guard<std::mutex> guard(joinMutex_);
  // A later caller finds the thread already joined and just gets the value.
  if (thread_.joinable()) thread_.join();
  return returnValue_;
}

std::exception_ptr Thread::FatalException() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return fatalException_;
}

std::string Thread::FatalExceptionMessage() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return fatalMessage_;
}

}  // namespace rtl
