/*
 * Finds text that identifies the machine by its network adapters, with a stored identifier as the
 * last resort. GetMacAddresses asks four sources in turn, and each returns a list that is empty
 * when it finds nothing or its system calls fail. The first list that gives text is sorted and
 * joined, and the later sources are then not asked. If all four give nothing, MachineId reads an
 * identifier from an ini file or makes one and stores it there. The sources share no state, so
 * their order decides only which one wins.
 */
#include "carravel/transport/http/mac_addresses.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "carravel/core/ini_access.h"
#include "rtl/guid.h"
#include "rtl/hex.h"
#include "rtl/strings.h"
#include "win/device_io.h"
#include "win/file_io.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/network_adapters.h"
#include "win/registry.h"
#include "win/windows_directory.h"

namespace carravel {

namespace {

using Addresses = std::vector<std::string>;

constexpr const char* kNetworkCardsKey = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";

// Two hex digits a byte (hex gives their case), a "-" between bytes.
std::string DashedHex(const uint8_t* bytes, size_t count, std::string (*hex)(std::string_view)) {
  // The bytes 00 1A 2B become "001A2B" and then "00-1A-2B"; a count of 0 gives "".
  const std::string digits = hex(std::string_view(reinterpret_cast<const char*>(bytes), count));
  std::string text;
  for (size_t at = 0; at < digits.size(); at += 2) {
    if (at > 0) text += '-';
    text.append(digits, at, 2);
  }
  return text;
}

std::vector<std::string> SubKeyNames(const std::string& path) {
  std::vector<std::string> names;
  win::HKEY key = 0;
  if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, path, win::KEY_READ, &key) != win::ERROR_SUCCESS) return names;
  std::string name;
  // The number of names collected so far is also the index of the next subkey, so each success
  // moves the enumeration on by one. It ends at the first result that is not a success.
  while (win::RegEnumKeyEx(key, static_cast<win::DWORD>(names.size()), &name) == win::ERROR_SUCCESS) {
    names.push_back(name);
  }
  win::RegCloseKey(key);
  return names;
}

// The permanent address the card's driver reports, two upper-case hex digits a byte with a "-" after
// every second digit but the last; "" when the device cannot be opened or queried.
std::string CardAddress(const std::string& serviceName) {
  win::HANDLE device = win::CreateFile("\\\\.\\" + serviceName, win::GENERIC_READ | win::GENERIC_WRITE,
                                       win::FILE_SHARE_READ | win::FILE_SHARE_WRITE, nullptr, win::OPEN_EXISTING, 0, 0);
  if (device == win::INVALID_HANDLE_VALUE) return "";
  const win::DWORD oid = win::OID_802_3_PERMANENT_ADDRESS;
  std::array<uint8_t, 256> reply{};
  win::DWORD returned = 0;
  std::string address;
  if (win::DeviceIoControl(device, win::IOCTL_NDIS_QUERY_GLOBAL_STATS, &oid, sizeof oid, reply.data(),
                           static_cast<win::DWORD>(reply.size()), &returned, nullptr) &&
      returned > 0) {
    // The length reported by the driver is capped at the buffer's size, so the read stays inside
    // the reply.
    address = DashedHex(reply.data(), std::min<size_t>(returned, reply.size()), rtl::HexUpper);
  }
  win::CloseHandle(device);
  return address;
}

// Each subkey of the network cards key names a driver service in "ServiceName", and that name is
// what CardAddress opens as a device. A card without the value, or whose device gives no address,
// is left out.
Addresses RegistryCardAddresses() {
  Addresses addresses;
  const std::vector<std::string> cards = SubKeyNames(kNetworkCardsKey);
  for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
    auto service = win::ReadRegistryString(win::HKEY_LOCAL_MACHINE, std::string(kNetworkCardsKey) + "\\" + *card,
                                           "ServiceName");
    if (!service) continue;
    std::string address = CardAddress(*service);
    if (!address.empty()) addresses.push_back(address);
  }
  return addresses;
}

Addresses TransportAddresses() {
  Addresses addresses;
  win::BYTE* buffer = nullptr;
  win::DWORD read = 0;
  win::DWORD total = 0;
  // The call allocates the buffer itself, which is why it is released with NetApiBufferFree once
  // the entries have been copied.
  if (win::NetWkstaTransportEnum(nullptr, 0, &buffer, 0xFFFFFFFF, &read, &total, nullptr) != win::NERR_Success) {
    return addresses;
  }
  const auto* transports = reinterpret_cast<const win::WKSTA_TRANSPORT_INFO_0*>(buffer);
  for (win::DWORD i = 0; i < read; ++i) {
    // Only transports with "TCPIP" in their name, in any case, are taken.
    if (rtl::UpperCase(transports[i].wkti0_transport_name).find("TCPIP") == std::string::npos) continue;
    std::string address = "00-00-00-00-00-00";
    const std::string digits = std::string(transports[i].wkti0_transport_address).substr(0, 12);
    // Each pair of digits moves one place further right to step over the dashes: digit 2 lands at
    // index 3 and digit 11 at index 16, the last one. The cut to 12 digits keeps the index within
    // the 17 characters; a shorter address leaves zeros at the end.
    for (size_t d = 0; d < digits.size(); ++d) address[d + d / 2] = digits[d];
    addresses.push_back(address);
  }
  win::NetApiBufferFree(buffer);
  return addresses;
}

Addresses NetbiosAddresses() {
  Addresses addresses;
  win::NCB enumerate{};
  enumerate.ncb_command = win::NCBENUM;
  win::Netbios(&enumerate);
  win::LANA_ENUM adapters{};
  // The block is zeroed before it is used again, so no result of the previous command is carried
  // into the next.
  enumerate = {};
  enumerate.ncb_command = win::NCBENUM;
  enumerate.ncb_buffer = reinterpret_cast<win::BYTE*>(&adapters);
  enumerate.ncb_length = sizeof adapters;
  win::Netbios(&enumerate);
  for (win::BYTE i = 0; i < adapters.length; ++i) {
    // NetBIOS wants an adapter reset before a process uses it, so the reset comes before the
    // status query.
    win::NCB reset{};
    reset.ncb_command = win::NCBRESET;
    reset.ncb_lana_num = adapters.lana[i];
    win::Netbios(&reset);
    std::array<win::BYTE, 60> status{};
    win::NCB query{};
    query.ncb_command = win::NCBASTAT;
    query.ncb_lana_num = adapters.lana[i];
    // NetBIOS names are padded with blanks; "*" followed by blanks asks for the status of the
    // local adapter.
    std::fill(std::begin(query.ncb_callname), std::end(query.ncb_callname), ' ');
    query.ncb_callname[0] = '*';
    query.ncb_buffer = status.data();
    query.ncb_length = static_cast<win::WORD>(status.size());
    // The adapter status begins with the six bytes of the address. This source gives lower-case
    // digits, unlike the card and adapter information sources.
    if (win::Netbios(&query) == win::NRC_GOODRET) addresses.push_back(DashedHex(status.data(), 6, rtl::HexLower));
  }
  return addresses;
}

Addresses AdapterInfoAddresses() {
  Addresses addresses;
  win::DWORD size = 0;
  // The first call has no buffer and is expected to fail with an overflow, which reports the size
  // needed. Any other result means there is nothing to list.
  if (win::GetAdaptersInfo(nullptr, &size) != win::ERROR_BUFFER_OVERFLOW) return addresses;
  // The division rounds down, so the extra element covers a size that is not a whole multiple of
  // the structure.
  std::vector<win::IP_ADAPTER_INFO> buffer(size / sizeof(win::IP_ADAPTER_INFO) + 1);
  if (win::GetAdaptersInfo(buffer.data(), &size) != win::ERROR_SUCCESS) return addresses;
  // The entries are linked by pointers into the buffer, so the walk follows Next instead of
  // counting, and ends at null.
  for (const win::IP_ADAPTER_INFO* adapter = buffer.data(); adapter != nullptr; adapter = adapter->Next) {
    addresses.push_back(DashedHex(adapter->Address, adapter->AddressLength, rtl::HexUpper));
  }
  return addresses;
}

// A Windows directory of "C:\Windows" gives the drive "C:". If the text does not start with a
// drive, the path has none and begins at the backslash.
std::string MachineIdFile() {
  const std::string windows = win::GetWindowsDirectory();
  const std::string drive = windows.size() >= 2 && windows[1] == ':' ? windows.substr(0, 2) : std::string();
  return drive + "\\Kavrin\\Common\\ZBCommon.ini";
}

std::string MachineId() {
  const std::string file = MachineIdFile();
  std::string id;
  ReadIniString(file, "Computer", "COMPGUID", id, "");
  if (!id.empty()) return id;
  const std::string guid = rtl::Guid::Create().ToString();
  // Drops the first and last characters of the GUID text and keeps at most 40 of the rest.
  id = guid.substr(1, guid.size() - 2).substr(0, 40);
  // Storing the identifier lets later calls read the same one back instead of making another.
  WriteIniString(file, "Computer", "COMPGUID", id);
  return id;
}

// Takes the list by value because it sorts it. Duplicates are kept, and addresses that differ only
// in case stay in the order they were found. An empty list gives "".
std::string SortedAndJoined(Addresses addresses, char delimiter) {
  std::stable_sort(addresses.begin(), addresses.end(),
                   [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; });
  std::string joined;
  for (size_t i = 0; i < addresses.size(); ++i) {
    if (i > 0) joined += delimiter;
    joined += addresses[i];
  }
  return joined;
}

}  // namespace

std::string GetMacAddresses(char delimiter) {
  const std::function<Addresses()> sources[] = {RegistryCardAddresses, TransportAddresses, NetbiosAddresses,
                                                AdapterInfoAddresses};
  for (const auto& source : sources) {
    std::string joined = SortedAndJoined(source(), delimiter);
    if (!joined.empty()) return joined;
  }
  return MachineId();
}

}  // namespace carravel
