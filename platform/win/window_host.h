#pragma once
// Messages to windows of the user's other processes. Each process that has windows serves a Unix socket
// in the user's 0700 runtime folder, named by its process id; a post or send to a window of another
// process goes there, and the host delivers it to the window as a local post or send. Number messages
// travel as they are; WM_COPYDATA carries a copy of its bytes. Messages that point into the sender's
// memory otherwise (WM_SETTEXT, WM_GETTEXT) do not cross.

#include <sys/types.h>

#include <cstdint>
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

struct RemoteAnswer {
  bool delivered = false;
  LRESULT result = 0;
  DWORD error = 0;                 // when not delivered
};

// The message as it will travel; false (ERROR_INVALID_PARAMETER) for one that cannot cross.
bool RemoteMessageOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post, RemoteMessage* remote);
// Delivers to the host of the process and waits for its answer (a send: the window's answer).
RemoteAnswer DeliverToProcess(pid_t pid, const RemoteMessage& remote);

}  // namespace win::detail
