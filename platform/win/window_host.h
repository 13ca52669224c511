#pragma once
// Messages to windows of the user's other processes. Each process that has windows serves a Unix socket
// in the user's 0700 runtime folder, named by its process id; a post or send to a window of another
// process goes there, and the host delivers it to the window as a local post or send. Number messages
// travel as they are; WM_COPYDATA carries a copy of its bytes. Messages that point into the sender's
// memory otherwise (WM_SETTEXT, WM_GETTEXT) do not cross. The host delivers only what the process takes
// from others (win/message_filter.h), and serves a bounded number of callers at once.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace win::detail {

// Starts this process's host once (again in a forked child).
void StartWindowHost();

struct RemoteMessage {
  bool post = false;
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;               // 0 for WM_COPYDATA: the host points it at its copy
  uintptr_t dataTag = 0;           // COPYDATASTRUCT.dwData
  std::vector<uint8_t> data;       // COPYDATASTRUCT bytes
  bool hasData = false;            // a WM_COPYDATA with a COPYDATASTRUCT
};

// The fixed part of a message on a host's socket; the data bytes follow.
struct WireCall {
  uint8_t post;
  uint8_t hasData;
  uint32_t hwnd;
  uint32_t message;
  uint64_t wParam;
  int64_t lParam;
  uint64_t dataTag;
  uint32_t dataSize;
};

struct WireAnswer {
  uint8_t delivered;
  int64_t result;
  uint32_t error;
};

// The most data a WM_COPYDATA takes to another process: more than any block the system passes (the
// shared state holds about 5 MB).
constexpr uint32_t kMaxRemoteDataBytes = 8u << 20;

struct RemoteAnswer {
  bool delivered = false;
  LRESULT result = 0;
  DWORD error = 0;                 // when not delivered
};

// The message as it will travel; false (ERROR_INVALID_PARAMETER) for one that cannot cross.
bool RemoteMessageOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post, RemoteMessage* remote);
// The socket of the process's host; false when the path does not fit a socket address.
bool HostPath(pid_t pid, std::string* path);
// Delivers to the host of the process and waits for its answer (a send: the window's answer).
RemoteAnswer DeliverToProcess(pid_t pid, const RemoteMessage& remote);

// What a process's host tells of one of its windows (asked by another process, never delivered to it).
struct RemoteWindowState {
  bool exists = false;
  bool visible = false;
};
// Asks the host of the window's process; a window of no live process does not exist.
RemoteWindowState QueryRemoteWindow(pid_t pid, HWND hwnd);

// A window answered a send from another process; the host has yet to write the answer back.
void AnswerPending();
// Waits, a bounded real time, until the host has written every answer a window already gave, so that a
// process ending itself right after answering does not leave its caller without the answer.
void FlushPendingAnswers();

}  // namespace win::detail
