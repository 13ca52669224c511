/*
 * Lists network adapters from the kernel's link-layer interfaces, or from a replacement function
 * when one is set. GetAdaptersInfo filters the list afresh on each call and lays it out as linked
 * records in the caller's buffer, usually after a first call that asks for the size. The transport
 * and NetBIOS enumerations report success with no entries.
 */
#include "win/network_adapters.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "win/last_error.h"

namespace win {

namespace {

std::mutex& SourceLock() {
  static std::mutex lock;
  return lock;
}

// Touched only with SourceLock() held. An empty function stands for the kernel's list.
NetworkInterfaceSource& InterfaceSource() {
  static NetworkInterfaceSource source;
  return source;
}

// The kernel's link-layer interfaces.
std::vector<NetworkInterface> KernelInterfaces() {
  std::vector<NetworkInterface> interfaces;
  ifaddrs* list = nullptr;
  // A failure gives an empty list, which GetAdaptersInfo turns into ERROR_NO_DATA.
  if (::getifaddrs(&list) != 0) return interfaces;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // getifaddrs gives an entry per address, and some have none. The AF_PACKET entry is the one
    // that carries the hardware address.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    NetworkInterface item;
    item.name = entry->ifa_name;
    item.address.assign(link->sll_addr, link->sll_addr + std::min<size_t>(link->sll_halen, sizeof link->sll_addr));
    item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    interfaces.push_back(std::move(item));
  }
  ::freeifaddrs(list);
  return interfaces;
}

// The adapters GetAdaptersInfo reports: no loopback, a hardware address that is not empty nor all zeros.
std::vector<NetworkInterface> Adapters() {
  std::vector<NetworkInterface> interfaces;
  {
    std::lock_guard lock(SourceLock());
    // The source runs under the lock, so it must not call back into SetNetworkInterfaceSource or
    // GetAdaptersInfo.
    interfaces = InterfaceSource() ? InterfaceSource()() : KernelInterfaces();
  }
  std::erase_if(interfaces, [](const NetworkInterface& item) {
    // all_of is true for an empty range, so this one test also drops interfaces without an
    // address.
    return item.loopback || std::all_of(item.address.begin(), item.address.end(), [](BYTE b) { return b == 0; });
  });
  return interfaces;
}

// room must be at least 1, as one byte is kept for the terminator: "eth0" with room 4 becomes
// "eth".
void CopyText(char* target, size_t room, const std::string& text) {
  const size_t length = std::min(room - 1, text.size());
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
}

}  // namespace

void SetNetworkInterfaceSource(NetworkInterfaceSource source) {
  std::lock_guard lock(SourceLock());
  InterfaceSource() = std::move(source);
}

DWORD GetAdaptersInfo(IP_ADAPTER_INFO* adapterInfo, DWORD* size) {
  if (size == nullptr) return ERROR_INVALID_PARAMETER;
  const std::vector<NetworkInterface> adapters = Adapters();
  if (adapters.empty()) return ERROR_NO_DATA;
  const auto needed = static_cast<DWORD>(adapters.size() * sizeof(IP_ADAPTER_INFO));
  // The list may have grown since the sizing call, so a caller can meet ERROR_BUFFER_OVERFLOW
  // again with a larger size.
  if (adapterInfo == nullptr || *size < needed) {
    *size = needed;
    return ERROR_BUFFER_OVERFLOW;
  }
  for (size_t i = 0; i < adapters.size(); ++i) {
    IP_ADAPTER_INFO& info = adapterInfo[i];
    std::memset(&info, 0, sizeof info);
    // The links point into the caller's own buffer, so a copy of it elsewhere would still refer to
    // the old place.
    info.Next = i + 1 < adapters.size() ? &adapterInfo[i + 1] : nullptr;
    // Indexes are positions in the filtered list, counted from 1, not the kernel's interface
    // numbers.
    info.ComboIndex = static_cast<DWORD>(i + 1);
    info.Index = static_cast<DWORD>(i + 1);
    CopyText(info.AdapterName, sizeof info.AdapterName, adapters[i].name);
    CopyText(info.Description, sizeof info.Description, adapters[i].name);
    info.AddressLength = static_cast<UINT>(std::min<size_t>(adapters[i].address.size(), MAX_ADAPTER_ADDRESS_LENGTH));
    std::memcpy(info.Address, adapters[i].address.data(), info.AddressLength);
    info.Type = MIB_IF_TYPE_ETHERNET;
  }
  return ERROR_SUCCESS;
}

DWORD NetWkstaTransportEnum(const char*, DWORD, BYTE** buffer, DWORD, DWORD* entriesRead, DWORD* totalEntries,
                            DWORD*) {
  if (buffer != nullptr) *buffer = nullptr;
  if (entriesRead != nullptr) *entriesRead = 0;
  if (totalEntries != nullptr) *totalEntries = 0;
  return NERR_Success;
}

// The enumeration above hands out a null buffer, so there is nothing to release.
DWORD NetApiBufferFree(void*) { return NERR_Success; }

BYTE Netbios(NCB* ncb) {
  if (ncb->ncb_command == NCBENUM) {
    // A zero count is written only when the buffer has room for that byte; the call succeeds
    // either way.
    if (ncb->ncb_buffer != nullptr && ncb->ncb_length >= 1) ncb->ncb_buffer[0] = 0;  // LANA_ENUM.length
    ncb->ncb_retcode = NRC_GOODRET;
  } else {
    ncb->ncb_retcode = NRC_BRIDGE;
  }
  return ncb->ncb_retcode;
}

}  // namespace win
