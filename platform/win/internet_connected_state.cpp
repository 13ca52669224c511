/*
 * Reports the connection state from one process-wide flag, online until SetInternetOffline changes
 * it, without asking the network.
 */
#include <atomic>

#include "win/wininet.h"

namespace win {

namespace {

std::atomic<bool>& Offline() {
  static std::atomic<bool> offline{false};
  return offline;
}

}  // namespace

BOOL InternetGetConnectedState(DWORD* flags, DWORD) {
  if (flags) *flags = 0;
  return Offline() ? FALSE : TRUE;
}

void SetInternetOffline(bool offline) { Offline() = offline; }

}  // namespace win
