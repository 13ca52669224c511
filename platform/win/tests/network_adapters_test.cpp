/*
 * Checks the adapter queries both against a list of interfaces supplied by the test and against
 * what the running machine reports. The source set with SetNetworkInterfaceSource outlasts a call,
 * so the first test puts nullptr back at its end, and the last test relies on that to see the real
 * interfaces. Where adapters exist, GetAdaptersInfo is asked for the size first and for the data
 * second.
 */
#include "win/network_adapters.h"

#include <gtest/gtest.h>

#include <vector>

#include "win/last_error.h"

namespace win {
namespace {

TEST(AdapterInfoTest, TheBufferSizeIsAskedFirstAndNoAdapterIsNoData) {
  SetNetworkInterfaceSource([] {
    return std::vector<NetworkInterface>{{"eth0", {1, 2, 3, 4, 5, 6}, false}, {"eth1", {7, 8, 9, 10, 11, 12}, false}};
  });
  DWORD size = 0;
  ASSERT_EQ(GetAdaptersInfo(nullptr, &size), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(size, 2 * sizeof(IP_ADAPTER_INFO));
  std::vector<IP_ADAPTER_INFO> small(1);
  // Room for one entry when two are needed must be refused with the same code as no buffer.
  DWORD smallSize = sizeof(IP_ADAPTER_INFO);
  EXPECT_EQ(GetAdaptersInfo(small.data(), &smallSize), ERROR_BUFFER_OVERFLOW);
  std::vector<IP_ADAPTER_INFO> adapters(2);
  // size still holds the two-entry figure from the first call, because the short attempt counted
  // in smallSize.
  ASSERT_EQ(GetAdaptersInfo(adapters.data(), &size), 0u);
  EXPECT_STREQ(adapters[0].AdapterName, "eth0");
  EXPECT_EQ(adapters[0].Next, &adapters[1]);
  EXPECT_EQ(adapters[1].Next, nullptr);
  EXPECT_EQ(adapters[1].AddressLength, 6u);
  EXPECT_EQ(adapters[1].Address[5], 12);

  SetNetworkInterfaceSource([] { return std::vector<NetworkInterface>{}; });
  EXPECT_EQ(GetAdaptersInfo(nullptr, &size), ERROR_NO_DATA);
  SetNetworkInterfaceSource(nullptr);
}

TEST(NetworkAdaptersTest, WorkstationTransportsAndNetbiosKnowNoAdapter) {
  // The pointer and read start from values the call must replace, so a call that wrote nothing
  // would fail the checks.
  BYTE* buffer = reinterpret_cast<BYTE*>(1);
  DWORD read = 5;
  DWORD total = 5;
  EXPECT_EQ(NetWkstaTransportEnum(nullptr, 0, &buffer, 0xFFFFFFFF, &read, &total, nullptr), NERR_Success);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(read, 0u);
  LANA_ENUM adapters{};
  adapters.length = 9;
  NCB ncb{};
  ncb.ncb_command = NCBENUM;
  ncb.ncb_buffer = reinterpret_cast<BYTE*>(&adapters);
  ncb.ncb_length = sizeof adapters;
  EXPECT_EQ(Netbios(&ncb), NRC_GOODRET);
  EXPECT_EQ(adapters.length, 0);
  ncb.ncb_command = NCBASTAT;
  EXPECT_NE(Netbios(&ncb), NRC_GOODRET);
}

TEST(NetworkAdaptersTest, TheKernelsListHasNoLoopbackNorZeroAddress) {
  DWORD size = 0;
  const DWORD first = GetAdaptersInfo(nullptr, &size);
  if (first == ERROR_NO_DATA) GTEST_SKIP() << "this machine has no network adapter";
  ASSERT_EQ(first, ERROR_BUFFER_OVERFLOW);
  std::vector<IP_ADAPTER_INFO> adapters(size / sizeof(IP_ADAPTER_INFO));
  ASSERT_EQ(GetAdaptersInfo(adapters.data(), &size), 0u);
  // Following Next instead of an index also requires the last entry to end the chain with nullptr.
  for (const IP_ADAPTER_INFO* adapter = adapters.data(); adapter != nullptr; adapter = adapter->Next) {
    EXPECT_STRNE(adapter->AdapterName, "lo");
    ASSERT_GT(adapter->AddressLength, 0u);
    EXPECT_NE(std::vector<BYTE>(adapter->Address, adapter->Address + adapter->AddressLength),
              std::vector<BYTE>(adapter->AddressLength, 0));
  }
}

}  // namespace
}  // namespace win
