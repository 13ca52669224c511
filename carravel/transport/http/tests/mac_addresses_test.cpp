/*
 * Tests GetMacAddresses against an interface list chosen by each test, with the registry and the
 * drives redirected into a temporary folder. The fixture installs these redirections in SetUp and
 * lifts them in TearDown, because they are set through free functions and would otherwise carry
 * over into later tests. Each test calls UseInterfaces before asking for addresses; when that list
 * yields none, the answer comes from an identifier kept in an ini file.
 */
#include "carravel/transport/http/mac_addresses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"
#include "win/network_adapters.h"
#include "win/path.h"
#include "win/registry.h"

namespace carravel {
namespace {

class MacAddressesTest : public ::testing::Test {
protected:
  void SetUp() override {
    win::SetRegistryFile(folder_.File("registry"));
    win::SetDriveRoot(folder_.File("drives/"));
  }
  void TearDown() override {
    win::SetNetworkInterfaceSource(nullptr);
    win::SetDriveRoot("");
    win::SetRegistryFile("");
  }

  static void UseInterfaces(std::vector<win::NetworkInterface> interfaces) {
    // The lambda holds its own copy of the list, so it can be called repeatedly after this
    // function has returned.
    win::SetNetworkInterfaceSource([interfaces] { return interfaces; });
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(MacAddressesTest, AdapterAddressesComeUpperCaseAndSortedWithoutLoopbackOrZeroAddresses) {
  UseInterfaces({
      {"wlan0", {0x3c, 0xa9, 0xf4, 0x10, 0x20, 0x30}, false},
      {"lo", {0, 0, 0, 0, 0, 1}, true},
      {"eth0", {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, false},
      {"tun0", {}, false},
      {"dummy", {0, 0, 0, 0, 0, 0}, false},
      {"eth1", {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, false},  // duplicates are kept
  });
  // Sorting puts 00-1A before 3C-A9 although wlan0 is listed first. Of six interfaces three
  // remain: lo is loopback, tun0 has no bytes and dummy is all zeros.
  EXPECT_EQ(GetMacAddresses('|'), "00-1A-2B-3C-4D-5E|00-1A-2B-3C-4D-5E|3C-A9-F4-10-20-30");
  EXPECT_EQ(GetMacAddresses(','), "00-1A-2B-3C-4D-5E,00-1A-2B-3C-4D-5E,3C-A9-F4-10-20-30");
}

TEST_F(MacAddressesTest, ANetworkCardWhoseDeviceCannotBeOpenedAddsNothing) {
  const std::string cards = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\";
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_LOCAL_MACHINE, cards + "7", "ServiceName", "{4D36E972-0001}"));
  UseInterfaces({{"eth0", {0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0x01}, false}});
  EXPECT_EQ(GetMacAddresses('|'), "AA-BB-CC-DD-EE-01");
}

TEST_F(MacAddressesTest, WithoutAdaptersTheMachineIdentifierIsMadeOnceAndKept) {
  UseInterfaces({{"lo", {0, 0, 0, 0, 0, 0}, true}});
  const std::string first = GetMacAddresses('|');
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"))) << first;
  const std::string file = folder_.File("drives/c/Kavrin/Common/ZBCommon.ini");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(rtl::IniFile(file).ReadString("Computer", "COMPGUID", ""), first);
  EXPECT_EQ(GetMacAddresses('|'), first);

  // The identifier in the file is the machine's, whoever wrote it.
  rtl::IniFile(file).WriteString("Computer", "COMPGUID", "5F0C2A51-1B7E-4C2D-9A0B-77E2C1D3A4B5");
  // The two earlier calls returned the first identifier, so an answer remembered in memory would
  // fail here.
  EXPECT_EQ(GetMacAddresses('|'), "5F0C2A51-1B7E-4C2D-9A0B-77E2C1D3A4B5");
}

}  // namespace
}  // namespace carravel
