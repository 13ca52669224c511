#pragma once
// Control requests to device drivers. No driver answers here: every request fails.

#include "win/types.h"

namespace win {

constexpr DWORD IOCTL_NDIS_QUERY_GLOBAL_STATS = 0x00170002;
constexpr DWORD OID_802_3_PERMANENT_ADDRESS = 0x01010101;

// FALSE with ERROR_NOT_SUPPORTED; *bytesReturned (when given) 0.
BOOL DeviceIoControl(HANDLE device, DWORD controlCode, const void* inBuffer, DWORD inSize, void* outBuffer,
                     DWORD outSize, DWORD* bytesReturned, void* overlapped);

}  // namespace win
