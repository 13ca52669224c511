/*
 * Runs posted requests in parallel for one pipe. Connect starts a reader thread, which turns
 * messages into jobs on waiting_; worker threads, started on demand, take them from the front,
 * perform the request and write the reply themselves. mutex_ guards the queue, the two counts,
 * stopping_ and the growth of workers_, and changed_ announces changes to them.
 */
#include "async_session.h"

#include <algorithm>

#include "brannoch/http/id_http.h"
#include "child_session.h"
#include "http_methods.h"

namespace brannoch {

namespace {

constexpr char kAsyncPost[] = "asynHttp.AsynPost";
constexpr win::DWORD kConnectPatienceMs = 3000;
constexpr int32_t kMaxParallelAt = 220;
constexpr int kMostParallel = 100;

}  // namespace

AsyncSession::AsyncSession(std::string pipeName) : pipeName_(std::move(pipeName)) {}

AsyncSession::~AsyncSession() {
  // The reader is joined before the workers because Take adds to workers_; after that the vector
  // no longer grows and can be walked without the lock. Jobs still waiting are dropped unanswered.
  pipe_.Close();
  if (reader_.joinable()) reader_.join();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool AsyncSession::Connect() {
  if (pipe_.Connected()) return true;
  if (reader_.joinable()) reader_.join();  // the earlier connection has ended
  if (!pipe_.Connect(pipeName_, kConnectPatienceMs)) return false;
  reader_ = std::thread([this] { ReadRequests(); });
  return true;
}

void AsyncSession::ReadRequests() {
  std::string message;
  while (pipe_.Read(&message)) Take(message);
  pipe_.Close();
}

void AsyncSession::Take(const std::string& message) {
  size_t offset = 0;
  std::optional<MessageHeader> header = TakeHeader(message, &offset);
  if (!header || (header->kind != 1 && header->kind != 2)) return;  // replies need nothing here
  if (header->method != kAsyncPost) {
    MethodOutcome unknown;
    unknown.errorCode = kUnknownMethod;
    unknown.errorText = "未实现方法：" + header->method;
    pipe_.Write(ReplyTo(*header, unknown));
    return;
  }
  Job job{*header, message.substr(offset), 1};
  size_t at = 0;
  if (std::optional<WireRecord> record = TakeRecord(job.payload, &at, kHttpRequestLayout)) {
    // A maximum of 0 or less becomes 1, since running_ < 0 would never hold and the job would
    // block the queue; 250 becomes 100.
    job.maxParallel = std::clamp(record->Int(kMaxParallelAt), 1, kMostParallel);
  }
  std::lock_guard lock(mutex_);
  waiting_.push_back(std::move(job));
  if (idleWorkers_ == 0 && static_cast<int>(workers_.size()) < kMostParallel) {
    workers_.emplace_back([this] { Work(); });
  }
  changed_.notify_all();
}

// A worker keeps its own client, so that its connection serves its next request.
void AsyncSession::Work() {
  std::shared_ptr<TIdHTTP> client = NewChildClient();
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idleWorkers_;
    changed_.wait(lock, [this] {
      // Just the front job is examined, so order is kept: with two running and a front maximum of
      // 2, later jobs wait too, whatever their own maximum.
      return stopping_ || (!waiting_.empty() && running_ < waiting_.front().maxParallel);
    });
    --idleWorkers_;
    if (stopping_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    // The request runs unlocked, so that the reader can queue and other workers can start
    // meanwhile.
    lock.unlock();
    MethodOutcome outcome = PerformHttpRequest(*client, "POST", true, job.payload);
    WriteReply(pipe_, job.header, outcome);
    lock.lock();
    --running_;
    changed_.notify_all();
  }
}

}  // namespace brannoch
