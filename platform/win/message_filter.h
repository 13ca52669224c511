#pragma once
// Which messages the windows of this process take from the user's other processes: WM_NULL, WM_COPYDATA
// (sent, with its data) and the messages a program adds. A message from another process arrives with its
// parameters as plain numbers, so a program adds only messages whose parameters are no pointers; any other
// message is refused with ERROR_ACCESS_DENIED, so that a number meant as a pointer in this process (a
// posted object, say) cannot be forged from outside.

#include "win/types.h"

namespace win {

constexpr DWORD MSGFLT_ADD = 1;
constexpr DWORD MSGFLT_REMOVE = 2;

// FALSE with ERROR_INVALID_PARAMETER for another flag.
BOOL ChangeWindowMessageFilter(UINT message, DWORD flag);

namespace detail {
bool TakesFromOtherProcesses(UINT message);
}  // namespace detail

}  // namespace win
