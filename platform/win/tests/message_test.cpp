/*
 * Drives a Windows-style message queue from one or two threads and checks what comes back: nested
 * sends, posts and their order, filtered peeks, copied payloads, time-outs and waits. A window
 * belongs to the thread that creates it, and its handler lambda runs there when that thread
 * dispatches a post or answers a send. Handlers return nullopt for messages they leave alone and a
 * number for those they answer. Where a handler runs on another thread, its results reach the test
 * through atomics, promises or a send that has returned. Handlers are passed by pointer, so they
 * are declared before the windows and pumps that use them.
 */
#include "win/message_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "pump_thread.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/thread_sleeps.h"
#include "rtl/thread_activity.h"
#include "rtl/virtual_clock.h"
#include "test_window.h"
#include "win/copy_data.h"
#include "win/event.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/messages.h"
#include "win/thread_ids.h"
#include "win/wait.h"

namespace win {
namespace {

using ::testing::ElementsAre;
using testing::CreateTestWindow;
using testing::Handler;
using testing::PumpThread;

// Lies in the range that programs define for themselves, so no message that creating or destroying
// a window brings can be mistaken for it.
constexpr UINT kPing = WM_APP + 1;

// Removes messages without dispatching them, so no window procedure runs for a post; the result
// holds the message numbers in queue order. With the default filter of 0 it takes window messages
// and thread messages alike.
std::vector<UINT> DrainMessages(HWND filter = 0) {
  std::vector<UINT> messages;
  MSG msg;
  while (PeekMessage(&msg, filter, 0, 0, PM_REMOVE)) messages.push_back(msg.message);
  return messages;
}

// The main thread's send is answered on the pump thread, which sends back to the main thread while
// that still waits. It works only if a thread waiting in a send answers the sends that reach it;
// otherwise both would wait for each other.
TEST(MessageTest, NestedSendsBetweenTwoThreadsComeBackWithoutDeadlock) {
  // Each side answers kPing(n) by sending kPing(n - 1) to the other side and adding one: a send from the
  // main thread to the pump thread bounces back and forth while both senders wait.
  std::atomic<HWND> mainWindow{0};
  // Still 0 when the handlers are made, because a window needs its handler first. The handlers
  // keep a reference and load the value at each call, so they see the handle stored later.
  std::atomic<HWND> pumpWindow{0};
  // The handlers run on two threads and both may add to the list.
  std::mutex logMutex;
  std::vector<std::pair<WPARAM, bool>> wrongThreadOrNotInSend;
  auto bounceTo = [&](std::atomic<HWND>& other) -> Handler {
    return [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      if (m != kPing) return std::nullopt;
      bool onOwner = GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId();
      // kPing is only sent here, not posted, so each call must run on the window's own thread and
      // inside a send.
      if (!onOwner || !InSendMessage()) {
        std::lock_guard lock(logMutex);
        wrongThreadOrNotInSend.push_back({w, onOwner});
      }
      // Ends the bounce at 0. Starting from 6, the values run 6, 5, 4, 3, 2, 1, 0; the last call
      // returns 1 and the six before it add one each, which gives 7.
      return w == 0 ? 1 : SendMessage(other.load(), kPing, w - 1, 0) + 1;
    };
  };
  Handler mainHandler = bounceTo(pumpWindow);
  Handler pumpHandler = bounceTo(mainWindow);
  mainWindow = CreateTestWindow(&mainHandler);
  PumpThread pump(&pumpHandler);
  pumpWindow = pump.hwnd();

  uintptr_t result = 0;
  // The time-out turns a deadlock into a failed assertion instead of a test that hangs.
  ASSERT_TRUE(SendMessageTimeout(pumpWindow, kPing, 6, 0, SMTO_NORMAL, 10000, &result)) << GetLastError();
  EXPECT_EQ(result, 7u);
  EXPECT_TRUE(wrongThreadOrNotInSend.empty());
  // The main thread answered nested sends during the call; once it is over, none of that state may
  // be left behind.
  EXPECT_FALSE(InSendMessage());
  DestroyWindow(mainWindow);
}

// Mixes window and thread messages with numbers out of sequence, so that sorting by number or by
// target would show up as a wrong order.
TEST(MessageTest, PostedMessagesArriveInOrderAndDispatchToTheirWindow) {
  std::vector<std::pair<UINT, WPARAM>> dispatched;
  Handler handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // Leaves the system's own messages, such as those of window creation, out of the record.
    if (m < WM_USER) return std::nullopt;
    dispatched.push_back({m, w});
    // The answer depends on wParam, so each result of DispatchMessage can be tied to its message:
    // 1, 3 and 5 give 2, 6 and 10.
    return static_cast<LRESULT>(w * 2);
  };
  HWND hwnd = CreateTestWindow(&handler);
  ASSERT_TRUE(PostMessage(hwnd, WM_USER + 3, 1, 0));
  ASSERT_TRUE(PostMessage(0, WM_USER + 1, 2, 0));  // to this thread
  ASSERT_TRUE(PostMessage(hwnd, WM_USER + 2, 3, 0));
  ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER + 9, 4, 0));
  ASSERT_TRUE(PostMessage(hwnd, WM_USER + 1, 5, 0));

  std::vector<std::pair<HWND, UINT>> order;
  std::vector<LRESULT> answers;
  MSG msg;
  // Five messages were posted, so five are fetched; a sixth GetMessage would block on the empty
  // queue.
  for (int i = 0; i < 5; ++i) {
    // A plain truth test would not do: 0 means WM_QUIT, and -1 means an error.
    ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
    order.push_back({msg.hwnd, msg.message});
    answers.push_back(DispatchMessage(&msg));
  }
  EXPECT_THAT(order, ElementsAre(std::pair{hwnd, WM_USER + 3}, std::pair{HWND{0}, WM_USER + 1},
                                 std::pair{hwnd, WM_USER + 2}, std::pair{HWND{0}, WM_USER + 9},
                                 std::pair{hwnd, WM_USER + 1}));
  EXPECT_THAT(answers, ElementsAre(2, 0, 6, 0, 10));  // thread messages have no procedure
  EXPECT_THAT(dispatched, ElementsAre(std::pair{WM_USER + 3, WPARAM{1}}, std::pair{WM_USER + 2, WPARAM{3}},
                                      std::pair{WM_USER + 1, WPARAM{5}}));
  DestroyWindow(hwnd);
}

// The queue starts with four messages: other +1, child +2, thread +3 and parent WM_APP. Later
// expectations depend on which of them earlier peeks removed, so the order of the steps matters.
TEST(MessageTest, PeekMessageFiltersByWindowAndRange) {
  HWND parent = CreateTestWindow(nullptr);
  HWND child = CreateTestWindow(nullptr, parent, WS_CHILD);
  HWND other = CreateTestWindow(nullptr);
  ASSERT_TRUE(PostMessage(other, WM_USER + 1, 0, 0));
  ASSERT_TRUE(PostMessage(child, WM_USER + 2, 0, 0));
  ASSERT_TRUE(PostMessage(0, WM_USER + 3, 0, 0));
  ASSERT_TRUE(PostMessage(parent, WM_APP, 0, 0));

  MSG msg;
  // The child's message was posted before the parent's own WM_APP, so it is the first that passes
  // the filter.
  ASSERT_TRUE(PeekMessage(&msg, parent, 0, 0, PM_NOREMOVE));  // a child's message counts for its parent
  EXPECT_EQ(msg.hwnd, child);
  EXPECT_EQ(msg.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessage(&msg, static_cast<HWND>(-1), 0, 0, PM_NOREMOVE));  // thread messages only
  EXPECT_EQ(msg.message, WM_USER + 3);
  // The range includes its lower bound, so WM_APP itself matches. It is removed, and the same peek
  // then finds nothing.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_APP, WM_APP + 10, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, parent);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_APP, WM_APP + 10, PM_REMOVE));
  // A message with this number is queued, but for another window; both the window and the range
  // must match.
  EXPECT_FALSE(PeekMessage(&msg, child, WM_USER + 1, WM_USER + 1, PM_REMOVE));

  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));  // still there
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, other);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER + 1, WM_USER + 1, PM_REMOVE));

  // Clears the error first, so that the code read below must come from the failing peek.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(PeekMessage(&msg, 0xBAD0, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // An error is -1, which counts as true in a loop that tests only for nonzero.
  EXPECT_EQ(GetMessage(nullptr, 0, 0, 0), -1);

  // WM_QUIT comes through any filter, after the posted messages that pass it.
  PostQuitMessage(7);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2);
  // Nothing queued passes this window and range, so the quit comes out. GetMessage reports it with
  // 0 and passes on the exit code 7 in wParam.
  EXPECT_EQ(GetMessage(&msg, parent, WM_APP + 5, WM_APP + 6), 0);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  // The other three posts and the quit have been taken by now, which leaves the thread message.
  EXPECT_THAT(DrainMessages(), ElementsAre(WM_USER + 3));
  // The child is missing from the list because destroying its parent destroys it too.
  for (HWND hwnd : {parent, other}) DestroyWindow(hwnd);
}

// The record is filled on the pump thread and read here without a lock; that works because
// SendMessage returns only after the handler has answered.
TEST(MessageTest, CopyDataReachesAnotherThreadAsACopy) {
  struct Received {
    uintptr_t dwData = 0;
    const void* address = nullptr;
    std::string bytes;
  } received;
  Handler receiver = [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (m != WM_COPYDATA) return std::nullopt;
    auto* cds = reinterpret_cast<COPYDATASTRUCT*>(l);
    // The bytes are copied out while the handler runs, but of the pointer only the address is
    // kept, to compare it with the sender's buffer later.
    received = {cds->dwData, cds->lpData, std::string(static_cast<char*>(cds->lpData), cds->cbData)};
    std::memset(cds->lpData, 'X', cds->cbData);  // the receiver's copy is its own to scribble on
    return static_cast<LRESULT>(w + cds->cbData);
  };
  PumpThread pump(&receiver);
  char payload[] = "declaration\0batch 42";  // with an embedded zero
  COPYDATASTRUCT cds{0x8301, sizeof(payload), payload};
  // The payload is 11 letters, the embedded zero, 8 characters and the closing zero, 21 bytes in
  // all; the handler adds them to the wParam of 100.
  EXPECT_EQ(SendMessage(pump.hwnd(), WM_COPYDATA, 100, reinterpret_cast<LPARAM>(&cds)), 100 + 21);
  EXPECT_EQ(received.dwData, 0x8301u);
  EXPECT_EQ(received.bytes, std::string(payload, sizeof(payload)));
  EXPECT_NE(received.address, static_cast<const void*>(payload));
  // The length is given explicitly, since a string built from the literal alone would stop at the
  // embedded zero. Equality shows that the receiver's overwriting did not reach the sender's
  // buffer.
  EXPECT_EQ(std::string(payload, sizeof(payload)), std::string("declaration\0batch 42", 21));

  // A post returns before the message is handled, when the sender's buffer may be gone, so a
  // message that carries a pointer to data must be sent.
  EXPECT_FALSE(PostMessage(pump.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  EXPECT_EQ(GetLastError(), ERROR_MESSAGE_SYNC_ONLY);
}

// The owning thread creates its window and then blocks on a future, so it answers no sends. The
// time-out must pass on the virtual clock, and the message must not reach the handler afterwards.
TEST(MessageTest, SendTimeoutOnAThreadThatDoesNotAnswerUsesTheClockAndWithdrawsTheMessage) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock(clock);
  std::atomic<int> pings{0};
  Handler counter = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing) ++pings;
    return std::nullopt;
  };
  std::promise<HWND> created;
  std::promise<void> release;
  std::promise<bool> leftOver;
  std::thread busy([&] {
    // Created on this thread, so that the send below has to wait for a thread that fetches no
    // messages.
    created.set_value(CreateTestWindow(&counter));
    release.get_future().wait();
    MSG msg;
    // Looking at the queue is the moment at which a send still pending would be answered, and
    // counted by the handler.
    leftOver.set_value(PeekMessage(&msg, 0, 0, 0, PM_REMOVE) != FALSE);
  });
  HWND hwnd = created.get_future().get();
  uint64_t virtualStart = clock.TickCount64();
  rtl::testing::Stopwatch real;
  // Preset to a value other than 0, so that the check below shows the failed call wrote to it.
  uintptr_t result = 123;
  // Ten times the hang guard: waited in real time, it would fail the test.
  constexpr UINT kTimeoutMs = 10 * rtl::testing::kHangGuardMs;
  EXPECT_FALSE(SendMessageTimeout(hwnd, kPing, 0, 0, SMTO_NORMAL, kTimeoutMs, &result));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(clock.TickCount64() - virtualStart, kTimeoutMs);
  EXPECT_LT(real.ElapsedMs(), rtl::testing::kHangGuardMs);
  // Released only after the time-out; released earlier, the thread could have answered the send in
  // its peek.
  release.set_value();
  EXPECT_FALSE(leftOver.get_future().get());
  busy.join();
  // Read after the join, when the thread has looked at its queue: a message that was not withdrawn
  // would have made this 1.
  EXPECT_EQ(pings, 0);
}

// The wait ends for the object or for a posted message, not for a send, which it answers and goes on;
// while nothing changes the thread sleeps. A wait for sends only is not ended by a posted message.
TEST(MessageTest, MsgWaitEndsForTheObjectOrAPostAndAnswersSendsMeanwhile) {
  Handler answer = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing) return 7;
    return std::nullopt;
  };
  const HWND hwnd = CreateTestWindow(&answer);
  // Resets itself when a wait takes it, which the zero-length wait further down relies on.
  const HANDLE event = CreateEvent(FALSE, FALSE);
  DrainMessages();  // what came before is seen
  std::atomic<LRESULT> answered{0};
  std::thread other([&] {
    // The pause gives the main thread time to fall asleep in its wait before the send arrives; the
    // second pause does the same before the event is set.
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
    answered = SendMessage(hwnd, kPing, 0, 0);
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
    SetEvent(event);
  });
  const uint64_t sleepsBefore = rtl::testing::SleepsOfThisThread();
  // The result names the event although the send came first: the send was answered inside the
  // wait, which then went on.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
  // A loop that polled would wake many times during the two pauses.
  EXPECT_LE(rtl::testing::SleepsOfThisThread() - sleepsBefore, rtl::testing::kFewSleeps);
  other.join();
  EXPECT_EQ(answered, 7);
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // the wait took the signal

  std::thread poster([&] { PostMessage(hwnd, kPing, 0, 0); });
  // One past the last handle is the result for a message, so with one handle it is WAIT_OBJECT_0 +
  // 1.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  poster.join();
  EXPECT_THAT(DrainMessages(), ElementsAre(kPing));
  // Only a message that came since the thread last looked ends the wait: the time-out runs on the clock.
  PostMessage(hwnd, kPing, 0, 0);
  MSG msg;
  // Looking without removing is enough to make the message old: it stays queued but no longer ends
  // a wait.
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  {
    rtl::VirtualClock clock;
    rtl::ScopedClock scopedClock(clock);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(clock.Elapsed(), 5000u);
    // With no handles the call waits for messages alone and still keeps its time-out: 5000 + 40 =
    // 5040.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(clock.Elapsed(), 5040u);
    PostMessage(hwnd, kPing, 0, 0);  // new, but a wait that only answers sends leaves it to the loop
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 60, QS_SENDMESSAGE), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(clock.Elapsed(), 5100u);
  }
  // One ping was looked at but left in place, the other was posted before the last wait; neither
  // wait consumed them.
  EXPECT_THAT(DrainMessages(), ElementsAre(kPing, kPing));
  CloseHandle(event);
  DestroyWindow(hwnd);
}

// Both events are signalled from the start, so a wait that was wrongly accepted would succeed at
// once instead of failing.
TEST(MessageTest, MsgWaitRefusesWhatItCannotWaitFor) {
  const HANDLE local = CreateEvent(TRUE, TRUE);
  // Named events are visible to other processes; the process id keeps two runs at the same time
  // apart.
  const HANDLE named = CreateEvent(TRUE, TRUE, "M7MsgWaitNamed" + std::to_string(GetCurrentProcessId()));
  const struct {
    const char* what;
    HANDLE handle;
    BOOL waitAll;
    DWORD mask;
    DWORD error;
  } cases[] = {
      {"wait for all", local, TRUE, QS_ALLINPUT, ERROR_INVALID_PARAMETER},
      {"another mask", local, FALSE, 0, ERROR_INVALID_PARAMETER},
      {"named event", named, FALSE, QS_ALLINPUT, ERROR_NOT_SUPPORTED},
      {"closed handle", 0x7FFFFFF0, FALSE, QS_ALLINPUT, ERROR_INVALID_HANDLE},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &c.handle, c.waitAll, 0, c.mask), WAIT_FAILED) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // The same event with permitted arguments ends the wait at once, so the refusals above were due
  // to the arguments.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &local, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
  CloseHandle(local);
  CloseHandle(named);
}

// The handler waits for something that the sender does only after its send has returned. Without
// the early reply each would wait for the other until the guard time ran out.
TEST(MessageTest, ReplyMessageLetsTheSenderGoOnEarly) {
  std::promise<void> senderResumed;
  std::atomic<bool> finishedAfterSender{false};
  Handler replier = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != kPing) return std::nullopt;
    EXPECT_TRUE(ReplyMessage(77));
    EXPECT_FALSE(ReplyMessage(78));  // only once
    auto resumed = senderResumed.get_future();
    finishedAfterSender = resumed.wait_for(rtl::testing::kHangGuard) == std::future_status::ready;
    // The sender already has 77, so this value goes nowhere.
    return 1;
  };
  {
    PumpThread pump(&replier);
    // The handler is still running when this returns, so the pump's scope is closed before the
    // flag that the handler sets is read.
    EXPECT_EQ(SendMessage(pump.hwnd(), kPing, 0, 0), 77);
    senderResumed.set_value();
  }
  EXPECT_TRUE(finishedAfterSender);
  EXPECT_FALSE(ReplyMessage(1));  // nothing sent to this thread
}

// The window's thread ends without fetching a message, so the waiting sender can be freed only by
// the thread's end.
TEST(MessageTest, SendersToAThreadThatEndsAreNotLeftWaiting) {
  std::promise<HWND> created;
  std::thread leaving([&] {
    created.set_value(CreateTestWindow(nullptr));
    EXPECT_TRUE(rtl::WaitUntilOtherThreadsBlock());  // the send below waits for an answer
  });
  HWND hwnd = created.get_future().get();
  // A send queued before the thread ends (or, should it come later, one that finds the window gone)
  // returns 0 promptly.
  EXPECT_EQ(SendMessage(hwnd, kPing, 0, 0), 0);
  // After the join the thread is gone for certain, and its window must have gone with it.
  leaving.join();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(PostMessage(hwnd, kPing, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// A thread gets its queue when it first uses a message function; until then there is nowhere to
// put a thread message.
TEST(MessageTest, ThreadMessagesNeedAQueue) {
  std::promise<DWORD> id;
  std::promise<void> done;
  std::thread idle([&] {
    id.set_value(GetCurrentThreadId());
    done.get_future().wait();
  });
  DWORD idleId = id.get_future().get();
  // The idle thread has only published its id and blocked, so it exists but has no queue.
  EXPECT_FALSE(PostThreadMessage(idleId, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  done.set_value();
  idle.join();

  std::vector<std::pair<HWND, WPARAM>> seen;
  Handler none;
  {
    std::promise<DWORD> pumpId;
    std::thread pump([&] {
      MSG msg;
      PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);  // makes the queue
      // Published after the peek, so no one can post to this thread before its queue exists.
      pumpId.set_value(GetCurrentThreadId());
      while (GetMessage(&msg, 0, 0, 0) > 0) seen.push_back({msg.hwnd, msg.wParam});
    });
    DWORD target = pumpId.get_future().get();
    EXPECT_TRUE(PostThreadMessage(target, WM_USER, 11, 0));
    // Ends the loop: GetMessage returns 0 for it, so it is not recorded, while the message posted
    // before it is.
    EXPECT_TRUE(PostThreadMessage(target, WM_QUIT, 0, 0));
    pump.join();
  }
  EXPECT_THAT(seen, ElementsAre(std::pair{HWND{0}, WPARAM{11}}));
}

// WM_USER is already waiting when the key is translated, yet the character must come out before
// it, as a typed letter must not fall behind later messages.
TEST(MessageTest, TranslateMessageQueuesTheCharacterFirst) {
  HWND hwnd = CreateTestWindow(nullptr);
  ASSERT_TRUE(PostMessage(hwnd, WM_KEYDOWN, 'Q', 1));
  ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0));
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_TRUE(TranslateMessage(&msg));
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_CHAR);
  // The key code is the capital letter; with no shift key held it types the small one.
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('q'));
  EXPECT_EQ(msg.hwnd, hwnd);
  MSG shift{hwnd, WM_KEYDOWN, 0x10, 0, 0, {}};
  EXPECT_TRUE(TranslateMessage(&shift));  // a key, but it types nothing
  MSG mouse{hwnd, WM_LBUTTONDOWN, 0, 0, 0, {}};
  EXPECT_FALSE(TranslateMessage(&mouse));
  // Neither the shift key nor the mouse message added a character to the queue.
  EXPECT_THAT(DrainMessages(), ElementsAre(WM_USER));
  DestroyWindow(hwnd);
}

// Registered names share one number regardless of case, and a broadcast goes to top-level windows
// but not to child or message-only ones.
TEST(MessageTest, RegisteredMessagesAndBroadcasts) {
  UINT first = RegisterWindowMessage("M7_RefreshViews");
  // Numbers for registered messages start at 0xC000, above those that programs choose for
  // themselves.
  EXPECT_GE(first, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("m7_refreshviews"), first);
  UINT second = RegisterWindowMessage("M7_Other");
  EXPECT_NE(second, first);
  EXPECT_GE(second, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  HWND top = CreateTestWindow(nullptr);
  HWND child = CreateTestWindow(nullptr, top, WS_CHILD);
  HWND messageOnly = CreateTestWindow(nullptr, HWND_MESSAGE);
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, first, 5, 0));
  std::vector<HWND> reached;
  MSG msg;
  while (PeekMessage(&msg, 0, first, first, PM_REMOVE)) reached.push_back(msg.hwnd);
  // Tests membership instead of the whole list, so another top-level window on this thread does no
  // harm.
  EXPECT_THAT(reached, ::testing::Contains(top));
  EXPECT_THAT(reached, ::testing::Not(::testing::Contains(child)));
  EXPECT_THAT(reached, ::testing::Not(::testing::Contains(messageOnly)));
  DestroyWindow(top);
  DestroyWindow(messageOnly);
}

}  // namespace
}  // namespace win
