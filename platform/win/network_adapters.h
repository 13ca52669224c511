#pragma once
// What the system tells about network adapters. GetAdaptersInfo reports the kernel's interface list
// (or the list a test set), without loopback interfaces and without empty or all-zero hardware
// addresses. The workstation transports and NetBIOS have no adapters here: they answer none.

#include <functional>
#include <string>
#include <vector>

#include "win/types.h"

namespace win {

// --- Adapter information (iphlpapi) ---

constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
constexpr UINT MAX_ADAPTER_ADDRESS_LENGTH = 8;
constexpr UINT MIB_IF_TYPE_ETHERNET = 6;

struct IP_ADAPTER_INFO {
  IP_ADAPTER_INFO* Next;
  DWORD ComboIndex;
  char AdapterName[260];
  char Description[132];
  UINT AddressLength;
  BYTE Address[MAX_ADAPTER_ADDRESS_LENGTH];
  DWORD Index;
  UINT Type;
};

// Fills the buffer with the adapters' chain. ERROR_BUFFER_OVERFLOW with *size the bytes needed when the
// buffer is null or too small; ERROR_NO_DATA when there is no adapter; ERROR_INVALID_PARAMETER for a null
// size; ERROR_SUCCESS (0) otherwise.
DWORD GetAdaptersInfo(IP_ADAPTER_INFO* adapterInfo, DWORD* size);

// One interface of the list behind GetAdaptersInfo.
struct NetworkInterface {
  std::string name;
  std::vector<BYTE> address;  // the hardware address
  bool loopback = false;
};
using NetworkInterfaceSource = std::function<std::vector<NetworkInterface>()>;
// Replaces the kernel's list (for tests); an empty function restores it.
void SetNetworkInterfaceSource(NetworkInterfaceSource source);

// --- Workstation transports (netapi32) ---

constexpr DWORD NERR_Success = 0;

struct WKSTA_TRANSPORT_INFO_0 {
  DWORD wkti0_quality_of_service;
  DWORD wkti0_number_of_vcs;
  char* wkti0_transport_name;
  char* wkti0_transport_address;
  BOOL wkti0_wan_ish;
};

// NERR_Success with no entries and a null buffer.
DWORD NetWkstaTransportEnum(const char* serverName, DWORD level, BYTE** buffer, DWORD preferredMaximumLength,
                            DWORD* entriesRead, DWORD* totalEntries, DWORD* resumeHandle);
DWORD NetApiBufferFree(void* buffer);

// --- NetBIOS ---

constexpr BYTE NCBENUM = 0x37;
constexpr BYTE NCBRESET = 0x32;
constexpr BYTE NCBASTAT = 0x33;
constexpr BYTE NRC_GOODRET = 0x00;
constexpr BYTE NRC_BRIDGE = 0x23;  // the adapter number is not valid

struct LANA_ENUM {
  BYTE length;
  BYTE lana[255];
};

struct NCB {
  BYTE ncb_command;
  BYTE ncb_retcode;
  BYTE ncb_lsn;
  BYTE ncb_num;
  BYTE* ncb_buffer;
  WORD ncb_length;
  BYTE ncb_callname[16];
  BYTE ncb_name[16];
  BYTE ncb_lana_num;
};

// NCBENUM lists no adapter (a LANA_ENUM of length 0 when a buffer is given); every command on an adapter
// answers NRC_BRIDGE.
BYTE Netbios(NCB* ncb);

}  // namespace win
