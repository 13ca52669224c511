#pragma once
// Test support for the home page: the host's services with the shipped sub-application folder (layout
// file and pictures), the company, the configuration, rights, regional options and notices in fakes, the
// registrations scripted, a main frame that keeps the copy-data texts it gets, and the virtual clock.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/tests/fake_kjywr_info.h"
#include "host/platform_manager.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/home/homepage/homepage_view.h"
#include "velquor/home/homepage/tests/fake_tzgg_service.h"
#include "velquor/home/homepage/tests/recording_syspzxx.h"
#include "win/types.h"

namespace velquor::testing {

inline constexpr char kUnitDjxh[] = "10114403000012345678";
inline constexpr char kUnitOffice[] = "14403050000";

class HomePageWorld {
public:
  HomePageWorld();
  ~HomePageWorld();

  // Opens the home page 936 pixels wide and lets its first load run; the registration dialog of the
  // first load is answered with OK unless the test queued its own answer.
  void Open(bool answerRegistration = true);
  // Handles messages until nothing is left (virtual time stands still).
  void Settle();
  // Sends an item message as views do: GBK, zero-terminated.
  void SendItem(win::UINT message, const std::string& json);
  void SendCopyData(const std::string& text);
  void ScriptRegistrations(const nlohmann::json& step);
  std::vector<std::string> Messages();
  std::vector<std::string> OpenedFunctions() const;
  int Count(const std::vector<std::string>& texts, const std::string& text) const;
  // The arguments of each call of the operation ("IPlatformManager.SetNavItem"), as JSON texts.
  std::vector<std::string> Calls(const std::string& qualified) const;
  size_t CallCount(const std::string& qualified) const;

  rtl::VirtualClock clock;
  // Time stands still while the test's thread works; it moves only while the thread waits on the clock.
  rtl::VirtualClock::Participant mainThread{clock};
  ViewServices services;
  vcl::driver::TestDriver driver;
  rtl::ComPtr<host::PlatformManager> platform;
  rtl::ComPtr<common::testing::FakeKjywrInfo> unit = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<RecordingSyspzxx> config = rtl::MakeCom<RecordingSyspzxx>();
  rtl::ComPtr<CountingUserRights> rights = rtl::MakeCom<CountingUserRights>();
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  rtl::ComPtr<FakeTzggService> notices = rtl::MakeCom<FakeTzggService>();
  TfrmHomepage* view = nullptr;
  win::HWND mainFrame = 0;
  static std::vector<std::string> frameTexts;  // the copy-data texts the main frame got, "id text"
};

}  // namespace velquor::testing
