#include "win/message_queue.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "rtl/ascii_name.h"
#include "rtl/clock.h"
#include "win/copy_data.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/messages.h"
#include "win/thread_ids.h"
#include "win/timer.h"
#include "win/wait.h"
#include "win/window.h"
#include "win/window_handles.h"
#include "win/window_host.h"

namespace win {

namespace {

struct ThreadQueue;

// A message sent from one thread to a window of another, alive until both sides are done with it.
struct SentMessage {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::shared_ptr<ThreadQueue> sender;
  bool started = false;
  bool replied = false;
  LRESULT result = 0;
  COPYDATASTRUCT copy;              // the receiver's copy of a WM_COPYDATA payload
  std::vector<uint8_t> copyBytes;
  DWORD remoteError = 0;            // a send to another process that did not reach its window
  DWORD senderPid = 0;              // the process that sent it
  bool fromOtherProcess = false;    // its answer still travels back through this process's window host
};
using SentPtr = std::shared_ptr<SentMessage>;

struct ThreadQueue {
  DWORD threadId = 0;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<SentPtr> incoming;
  std::vector<SentPtr> handling;    // sends being answered, innermost last
  bool quitPosted = false;
  int quitCode = 0;
  uint64_t arrivals = 0;            // posted messages, quit requests
  uint64_t arrivalsSeen = 0;        // arrivals at the last GetMessage / PeekMessage
  uint64_t wakeups = 0;             // anything a waiting reader must look at

  void Wake(bool arrival) {
    if (arrival) ++arrivals;
    ++wakeups;
    cv.notify_all();
  }
};
using QueuePtr = std::shared_ptr<ThreadQueue>;

// All queues share one lock. Lock order: this lock, then timers, then windows, then classes; window
// procedures are always called with it released.
struct Messaging {
  std::mutex mutex;
  std::unordered_map<DWORD, QueuePtr> queues;
  std::map<std::string, UINT> registeredMessages;
  UINT nextRegisteredMessage = 0xC000;
  // Queues of threads in MsgWaitForMultipleObjects (also one that ended: its thread still waits).
  std::vector<ThreadQueue*> objectWaiting;

  QueuePtr Find(DWORD threadId) {
    auto it = queues.find(threadId);
    return it == queues.end() ? nullptr : it->second;
  }
};

Messaging& State() {
  static Messaging* state = new Messaging;  // never destroyed: threads may still exit after statics
  return *state;
}

void Reply(SentMessage& sent, LRESULT result) {
  // Counted before anything else can run, so that the process does not end with the answer untold.
  if (sent.fromOtherProcess && !sent.replied) detail::AnswerPending();
  sent.replied = true;
  sent.result = result;
  sent.sender->cv.notify_all();
}

// Set when the thread's queue went at the thread's end. The main thread's static objects are destroyed
// after that (at exit): what they ask of the queue then gets an empty one of its own.
thread_local bool queueEnded = false;

// Unregisters the thread's queue when the thread ends: senders waiting on it get 0, its windows and timers go.
struct QueueOwner {
  QueuePtr queue;
  ~QueueOwner() {
    queueEnded = true;
    if (!queue) return;
    {
      std::lock_guard lock(State().mutex);
      State().queues.erase(queue->threadId);
      for (const SentPtr& sent : queue->incoming) Reply(*sent, 0);
      queue->incoming.clear();
      queue->posted.clear();
    }
    detail::KillThreadTimers(queue->threadId);
    detail::ForgetThreadWindows(queue->threadId);
  }
};
thread_local QueueOwner currentQueue;
// The other process a window host thread sends for; 0 when the thread sends for this process.
thread_local DWORD sendingFor = 0;
thread_local std::function<void()> idleHook;

QueuePtr CurrentQueue() {
  if (queueEnded) {
    auto ended = std::make_shared<ThreadQueue>();
    ended->threadId = GetCurrentThreadId();
    return ended;
  }
  if (!currentQueue.queue) {
    auto queue = std::make_shared<ThreadQueue>();
    queue->threadId = GetCurrentThreadId();
    std::lock_guard lock(State().mutex);
    State().queues[queue->threadId] = queue;
    currentQueue.queue = queue;
  }
  return currentQueue.queue;
}

// Answers the oldest message sent to this thread. Called and returns with the lock held.
void AnswerIncoming(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
  SentPtr sent = queue.incoming.front();
  queue.incoming.pop_front();
  sent->started = true;
  queue.handling.push_back(sent);
  auto finish = [&](LRESULT result) {
    queue.handling.pop_back();
    if (!sent->replied) Reply(*sent, result);
  };
  lock.unlock();
  LRESULT result = 0;
  try {
    result = detail::CallProcedureOf(sent->hwnd, sent->message, sent->wParam, sent->lParam);
  } catch (...) {
    lock.lock();
    finish(0);
    throw;
  }
  lock.lock();
  finish(result);
}

void AnswerAllIncoming(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
  while (!queue.incoming.empty()) AnswerIncoming(lock, queue);
}

// Runs the thread's idle hook with the queue's lock let go; false when it has none.
bool RunIdleHook(std::unique_lock<std::mutex>& lock) {
  if (!idleHook) return false;
  const std::function<void()> hook = idleHook;  // the hook may replace itself
  lock.unlock();
  try {
    hook();
  } catch (...) {
    lock.lock();
    throw;
  }
  lock.lock();
  return true;
}

// How many threads wait in MsgWaitForMultipleObjects: a change of an object looks for them only then.
std::atomic<int> objectWaiters{0};

// While alive, every change of a kernel object of this process wakes the queue's thread. Made and
// destroyed with the queues' lock held.
class ObjectWaitScope {
public:
  ObjectWaitScope(ThreadQueue& queue, bool active) : queue_(queue), active_(active) {
    if (!active_) return;
    State().objectWaiting.push_back(&queue_);
    ++objectWaiters;
  }
  ~ObjectWaitScope() {
    if (!active_) return;
    auto& waiting = State().objectWaiting;
    waiting.erase(std::find(waiting.begin(), waiting.end(), &queue_));
    --objectWaiters;
  }
  ObjectWaitScope(const ObjectWaitScope&) = delete;
  ObjectWaitScope& operator=(const ObjectWaitScope&) = delete;

private:
  ThreadQueue& queue_;
  const bool active_;
};

// Waits until one of the objects is signaled or, with anyInput, a message arrives as for WaitMessage
// (WAIT_OBJECT_0 + count), answering sends meanwhile; timeoutMs runs on the given clock. Nothing wakes
// the thread but a change: a message, a send, a timer coming due, an object's change, the clock's time.
DWORD WaitForInput(DWORD count, const HANDLE* handles, bool anyInput, DWORD timeoutMs, rtl::Clock& clock) {
  QueuePtr queue = CurrentQueue();
  detail::MessageFilter any;
  const uint64_t start = timeoutMs == rtl::kInfinite ? 0 : clock.TickCount64();
  std::unique_lock lock(State().mutex);
  const ObjectWaitScope objectChanges(*queue, count > 0);
  bool idleRan = false;
  for (;;) {
    AnswerAllIncoming(lock, *queue);
    // Read before the objects are looked at: a change after the look ends the wait below at once.
    const uint64_t seen = queue->wakeups;
    if (count > 0) {
      lock.unlock();  // the objects' lock comes before this one
      const DWORD taken = WaitForMultipleObjects(count, handles, FALSE, 0);
      lock.lock();
      if (taken != WAIT_TIMEOUT) return taken;
    }
    uint32_t wait = rtl::kInfinite;
    if (anyInput) {
      wait = detail::MsUntilNextTimer(queue->threadId, any);
      if (queue->arrivals != queue->arrivalsSeen || wait == 0) return WAIT_OBJECT_0 + count;
      if (!idleRan && RunIdleHook(lock)) {
        idleRan = true;
        continue;
      }
    }
    if (timeoutMs != rtl::kInfinite) {
      const uint64_t passed = clock.TickCount64() - start;
      if (passed >= timeoutMs) return WAIT_TIMEOUT;
      wait = std::min<uint64_t>(wait, timeoutMs - passed);
    }
    clock.WaitFor(lock, queue->cv, wait, [&] { return queue->wakeups != seen; });
    idleRan = false;
  }
}

// Waits until something new reaches the queue or timeoutMs passes on the current clock.
void WaitForWakeup(std::unique_lock<std::mutex>& lock, ThreadQueue& queue, uint32_t timeoutMs) {
  uint64_t seen = queue.wakeups;
  rtl::CurrentClock().WaitFor(lock, queue.cv, timeoutMs, [&] { return queue.wakeups != seen; });
}

// Takes (or with remove false, copies) the next message for the filter: answered sends first, then posted
// messages in order, then a quit request, then a due timer.
bool Retrieve(std::unique_lock<std::mutex>& lock, ThreadQueue& queue, const detail::MessageFilter& filter,
              bool remove, MSG& msg) {
  AnswerAllIncoming(lock, queue);
  queue.arrivalsSeen = queue.arrivals;
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!filter.Matches(it->hwnd, it->message)) continue;
    msg = *it;
    if (remove) queue.posted.erase(it);
    return true;
  }
  if (queue.quitPosted) {
    msg = MSG{0, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, rtl::GetTickCount(), POINT{}};
    if (remove) queue.quitPosted = false;
    return true;
  }
  return detail::TakeDueTimer(queue.threadId, filter, remove, msg);
}

bool IsFilterWindowValid(HWND hwnd) { return hwnd == 0 || hwnd == static_cast<HWND>(-1) || IsWindow(hwnd); }

bool Enqueue(DWORD threadId, const MSG& msg, DWORD errorIfNoQueue) {
  std::lock_guard lock(State().mutex);
  QueuePtr queue = State().Find(threadId);
  if (!queue) {
    SetLastError(errorIfNoQueue);
    return false;
  }
  queue->posted.push_back(msg);
  queue->Wake(true);
  return true;
}

bool CarriesSenderPointer(UINT message) {
  return message == WM_COPYDATA || message == WM_SETTEXT || message == WM_GETTEXT;
}

void CopyPayload(SentMessage& sent) {
  const auto* source = reinterpret_cast<const COPYDATASTRUCT*>(sent.lParam);
  if (!source) return;
  sent.copyBytes.assign(source->cbData, 0);
  if (source->cbData && source->lpData) std::memcpy(sent.copyBytes.data(), source->lpData, source->cbData);
  sent.copy = COPYDATASTRUCT{source->dwData, source->cbData, source->cbData ? sent.copyBytes.data() : nullptr};
  sent.lParam = reinterpret_cast<LPARAM>(&sent.copy);
}

// Waits until sent is answered, answering sends to this thread meanwhile (unless SMTO_BLOCK); false when
// timeoutMs (from start) passes first.
bool AwaitAnswer(std::unique_lock<std::mutex>& lock, ThreadQueue& self, SentMessage& sent, UINT flags,
                 UINT timeoutMs, uint64_t start, LRESULT& result) {
  rtl::Clock& clock = rtl::CurrentClock();
  const bool answerOthers = !(flags & SMTO_BLOCK);
  for (;;) {
    if (sent.replied) {
      result = sent.result;
      return true;
    }
    if (answerOthers && !self.incoming.empty()) {
      AnswerIncoming(lock, self);
      continue;
    }
    uint32_t remaining = rtl::kInfinite;
    if (timeoutMs != INFINITE) {
      uint64_t elapsed = clock.TickCount64() - start;
      if (elapsed >= timeoutMs) return false;
      remaining = static_cast<uint32_t>(timeoutMs - elapsed);
    }
    clock.WaitFor(lock, self.cv, remaining, [&] { return sent.replied || (answerOthers && !self.incoming.empty()); });
  }
}

// Sends to a window of another thread and waits for the answer, answering sends to this thread meanwhile
// (unless SMTO_BLOCK). False with ERROR_TIMEOUT when timeoutMs passes first.
bool SendAcrossThreads(HWND hwnd, DWORD ownerThread, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                       UINT timeoutMs, LRESULT& result) {
  QueuePtr self = CurrentQueue();
  auto sent = std::make_shared<SentMessage>();
  *sent = SentMessage{hwnd, message, wParam, lParam, self, false, false, 0, {}, {}};
  sent->senderPid = sendingFor != 0 ? sendingFor : static_cast<DWORD>(getpid());
  sent->fromOtherProcess = sendingFor != 0;
  if (message == WM_COPYDATA) CopyPayload(*sent);
  const uint64_t start = rtl::CurrentClock().TickCount64();
  std::unique_lock lock(State().mutex);
  QueuePtr target = State().Find(ownerThread);
  if (!target) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  target->incoming.push_back(sent);
  target->Wake(false);
  if (AwaitAnswer(lock, *self, *sent, flags, timeoutMs, start, result)) return true;
  if (!sent->started) {
    auto& pending = target->incoming;
    pending.erase(std::remove(pending.begin(), pending.end(), sent), pending.end());
  }
  SetLastError(ERROR_TIMEOUT);
  return false;
}

// Sends to a window of another process: a worker thread talks to that process's host while this thread
// waits as for a send to another thread, answering sends to itself (the window may send back).
bool SendToOtherProcess(pid_t owner, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                        UINT timeoutMs, LRESULT& result) {
  detail::RemoteMessage remote;
  if (!detail::RemoteMessageOf(hwnd, message, wParam, lParam, false, &remote)) return false;
  QueuePtr self = CurrentQueue();
  auto sent = std::make_shared<SentMessage>();
  sent->sender = self;
  sent->started = true;
  std::thread([sent, owner, remote = std::move(remote)] {
    detail::RemoteAnswer answer = detail::DeliverToProcess(owner, remote);
    std::lock_guard lock(State().mutex);
    sent->remoteError = answer.delivered ? 0 : answer.error;
    Reply(*sent, answer.result);
  }).detach();
  const uint64_t start = rtl::CurrentClock().TickCount64();
  std::unique_lock lock(State().mutex);
  if (!AwaitAnswer(lock, *self, *sent, flags, timeoutMs, start, result)) {
    SetLastError(ERROR_TIMEOUT);
    return false;
  }
  if (sent->remoteError) {
    SetLastError(sent->remoteError);
    return false;
  }
  return true;
}

// The process of a window that is not one of ours; 0 (with ERROR_INVALID_WINDOW_HANDLE) when no other
// process has it.
pid_t OtherProcessOf(HWND hwnd) {
  const pid_t owner = detail::WindowHandleOwner(hwnd);
  if (owner == 0 || owner == getpid()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return owner;
}

BOOL PostToOtherProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const pid_t process = OtherProcessOf(hwnd);
  detail::RemoteMessage remote;
  if (process == 0 || !detail::RemoteMessageOf(hwnd, message, wParam, lParam, true, &remote)) return FALSE;
  detail::RemoteAnswer answer = detail::DeliverToProcess(process, remote);
  if (!answer.delivered) return FailWithError(answer.error);
  return TRUE;
}

// The WM_CHAR a key produces without shift state; 0 for keys that type nothing.
WPARAM CharOfKey(WPARAM key) {
  if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
  if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_BACK || key == VK_TAB ||
      key == VK_ESCAPE) {
    return key;
  }
  return 0;
}

}  // namespace

bool detail::MessageFilter::Matches(HWND target, UINT message) const {
  if ((min != 0 || max != 0) && (message < min || message > max)) return false;
  if (hwnd == 0) return true;
  if (hwnd == static_cast<HWND>(-1)) return target == 0;
  return target != 0 && IsSameOrDescendant(hwnd, target);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CarriesSenderPointer(message)) return FailWithError(ERROR_MESSAGE_SYNC_ONLY);
  if (hwnd == 0) {
    CurrentQueue();
    return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
  }
  if (hwnd == HWND_BROADCAST) {
    for (HWND target : detail::TopLevelWindows()) PostMessage(target, message, wParam, lParam);
    return TRUE;
  }
  DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
  if (owner == 0) return PostToOtherProcess(hwnd, message, wParam, lParam);
  MSG msg{hwnd, message, wParam, lParam, rtl::GetTickCount(), POINT{}};
  return Enqueue(owner, msg, ERROR_INVALID_WINDOW_HANDLE) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CarriesSenderPointer(message)) return FailWithError(ERROR_MESSAGE_SYNC_ONLY);
  MSG msg{0, message, wParam, lParam, rtl::GetTickCount(), POINT{}};
  return Enqueue(threadId, msg, ERROR_INVALID_THREAD_ID) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  uintptr_t result = 0;
  SendMessageTimeout(hwnd, message, wParam, lParam, SMTO_NORMAL, INFINITE, &result);
  return static_cast<LRESULT>(result);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           uintptr_t* result) {
  if (result) *result = 0;
  if (hwnd == HWND_BROADCAST) {
    for (HWND target : detail::TopLevelWindows()) {
      SendMessageTimeout(target, message, wParam, lParam, flags, timeoutMs, nullptr);
    }
    return TRUE;
  }
  DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
  LRESULT answer = 0;
  if (owner == 0) {
    const pid_t process = OtherProcessOf(hwnd);
    if (process == 0 || !SendToOtherProcess(process, hwnd, message, wParam, lParam, flags, timeoutMs, answer)) return 0;
  } else if (owner == GetCurrentThreadId()) {
    answer = detail::CallProcedureOf(hwnd, message, wParam, lParam);
  } else if (!SendAcrossThreads(hwnd, owner, message, wParam, lParam, flags, timeoutMs, answer)) {
    return 0;
  }
  if (result) *result = static_cast<uintptr_t>(answer);
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (!IsFilterWindowValid(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  QueuePtr queue = CurrentQueue();
  detail::MessageFilter filter{hwnd, filterMin, filterMax};
  std::unique_lock lock(State().mutex);
  // The idle hook runs once before each wait; what it posts is taken before the thread waits.
  bool idleRan = false;
  while (!Retrieve(lock, *queue, filter, true, *msg)) {
    if (!idleRan && RunIdleHook(lock)) {
      idleRan = true;
      continue;
    }
    WaitForWakeup(lock, *queue, detail::MsUntilNextTimer(queue->threadId, filter));
    idleRan = false;
  }
  return msg->message == WM_QUIT ? 0 : 1;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FailWithError(ERROR_INVALID_PARAMETER);
  if (!IsFilterWindowValid(hwnd)) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
  QueuePtr queue = CurrentQueue();
  detail::MessageFilter filter{hwnd, filterMin, filterMax};
  std::unique_lock lock(State().mutex);
  return Retrieve(lock, *queue, filter, (removeFlags & PM_REMOVE) != 0, *msg) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool keyUp = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
  if (!keyDown && !keyUp) return FALSE;
  WPARAM character = keyDown ? CharOfKey(msg->wParam) : 0;
  if (character) {
    QueuePtr queue = CurrentQueue();
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    std::lock_guard lock(State().mutex);
    queue->posted.push_front(MSG{msg->hwnd, charMessage, character, msg->lParam, msg->time, msg->pt});
    queue->Wake(true);
  }
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    if (detail::IsTimerProc(msg->hwnd, msg->wParam, proc)) proc(msg->hwnd, WM_TIMER, msg->wParam, rtl::GetTickCount());
    return 0;
  }
  if (msg->hwnd == 0) return 0;
  return detail::CallProcedureOf(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  QueuePtr queue = CurrentQueue();
  std::lock_guard lock(State().mutex);
  queue->quitPosted = true;
  queue->quitCode = exitCode;
  queue->Wake(true);
}

BOOL WaitMessage() { return WaitMessageFor(rtl::kInfinite); }

BOOL WaitMessageFor(DWORD timeoutMs) { return WaitMessageFor(timeoutMs, rtl::CurrentClock()); }

BOOL WaitMessageFor(DWORD timeoutMs, rtl::Clock& clock) {
  return WaitForInput(0, nullptr, true, timeoutMs, clock) == WAIT_TIMEOUT ? FALSE : TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  const bool anyInput = wakeMask == QS_ALLINPUT;
  if (waitAll || (!anyInput && wakeMask != QS_SENDMESSAGE) || count >= MAXIMUM_WAIT_OBJECTS ||
      (count > 0 && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  for (DWORD i = 0; i < count; ++i) {
    // Another process changes a named object without waking this one's threads.
    auto object = LookupHandle(handles[i]);
    if (object && object->IsPolled()) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return WAIT_FAILED;
    }
  }
  return WaitForInput(count, handles, anyInput, milliseconds, rtl::CurrentClock());
}

void SetIdleHook(std::function<void()> hook) { idleHook = std::move(hook); }

BOOL InSendMessage() {
  QueuePtr queue = CurrentQueue();
  std::lock_guard lock(State().mutex);
  return queue->handling.empty() ? FALSE : TRUE;
}

DWORD InSendMessageFromProcess() {
  QueuePtr queue = CurrentQueue();
  std::lock_guard lock(State().mutex);
  return queue->handling.empty() ? 0 : queue->handling.back()->senderPid;
}

BOOL ReplyMessage(LRESULT result) {
  QueuePtr queue = CurrentQueue();
  std::lock_guard lock(State().mutex);
  if (queue->handling.empty() || queue->handling.back()->replied) return FALSE;
  Reply(*queue->handling.back(), result);
  return TRUE;
}

UINT RegisterWindowMessage(const std::string& name) {
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Messaging& state = State();
  std::lock_guard lock(state.mutex);
  std::string key = rtl::AsciiNameKey(name);
  auto it = state.registeredMessages.find(key);
  if (it != state.registeredMessages.end()) return it->second;
  if (state.nextRegisteredMessage > 0xFFFF) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  UINT number = state.nextRegisteredMessage++;
  state.registeredMessages.emplace(key, number);
  return number;
}

namespace detail {

void EnsureQueue() { CurrentQueue(); }

SendingForProcess::SendingForProcess(DWORD processId) : previous_(sendingFor) { sendingFor = processId; }
SendingForProcess::~SendingForProcess() { sendingFor = previous_; }

void ForgetWindowMessages(HWND hwnd) {
  std::lock_guard lock(State().mutex);
  for (auto& [threadId, queue] : State().queues) {
    auto& posted = queue->posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
  }
}

void WakeThread(DWORD threadId) {
  std::lock_guard lock(State().mutex);
  if (QueuePtr queue = State().Find(threadId)) queue->Wake(false);
}

void WakeObjectWaiters() {
  if (objectWaiters.load() == 0) return;
  std::lock_guard lock(State().mutex);
  for (ThreadQueue* queue : State().objectWaiting) queue->Wake(false);
}

}  // namespace detail

}  // namespace win
