// The home page's consultation and smart-assistant calls: the edition flag, the navigation id, the unit
// (taxpayer code in area "51", else the registration number) and the main frame's navigation caption.

#include "velquor/home/ostrane_page/ostrane_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform_params.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/unused_kjywr_service.h"
#include "host/host_state.h"
#include "host/platform_manager.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

// Answers just the main-frame request here and leaves the rest of the service to its base class.
class MainFrameAccounts : public common::testing::UnusedKjywrService {
public:
  void* GetMainFrameData() override { return frameData; }
  // Not owned: the fixture points it at its own frameData member, and null plays a host without
  // main-frame data.
  void* frameData = nullptr;
};

// What the last call of the entry got; "(nil)" for a null text.
std::vector<std::string> gCall;

// Building a std::string from a null pointer is undefined, so null gets a mark of its own. It also
// keeps a null argument apart from an empty one in the expected texts.
std::string TextOrNil(const char* text) { return text == nullptr ? "(nil)" : text; }

// A plain function has no object to write to, so the arguments go to the global gCall. They are
// copied as strings, so the checks do not depend on how long the entry's pointers stay valid.
void RecordCall(int32_t isM7, const char* navigationId, const char* unitName, const char* unitId,
                const char* position) {
  gCall = {std::to_string(isM7), TextOrNil(navigationId), TextOrNil(unitName), TextOrNil(unitId),
           TextOrNil(position)};
}

class OstranePageTest : public ::testing::Test {
protected:
  // The unit gets a registration number and a taxpayer code that differ, so a recorded call shows
  // which of the two was picked.
  OstranePageTest() {
    unit->SetDjxh("10114403000012345678");
    unit->SetKjywrbm("91510100MA6TEST01X");
    unit->SetKjywrmc("成都测试有限公司");
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(unit.Get()));
    services.library->Register(common::IKjywrService::IID, static_cast<common::IKjywrService*>(accounts.Get()));
    accounts->frameData = &frameData;
  }
  // May be called again within one test: each call builds a new platform manager from the changed
  // configuration and registers it as "Default" before the service accessors are released.
  void UseApplication(const std::string& appCode, const std::string& area) {
    host::HostConfig config = services.Config();
    config.appCode = appCode;
    config.areaCode = area;
    platform = rtl::MakeCom<host::PlatformManager>(config);
    services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
    common::ReleaseServiceAccessors();
  }

  testing::ViewServices services;
  rtl::ComPtr<common::testing::FakeKjywrInfo> unit = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<MainFrameAccounts> accounts = rtl::MakeCom<MainFrameAccounts>();
  rtl::ComPtr<host::PlatformManager> platform;
  std::string caption = "单位社保费申报";
  // Holds the address of caption, not a copy of its text, and frameData in turn points at this
  // entry; the three must live equally long.
  common::TPlatformParam captionEntry{"CurNavCaption", &caption};
  common::TPlatformParams frameData{1, {&captionEntry}};
};

TEST_F(OstranePageTest, TheEntryGetsTheEditionTheUnitAndTheMainFramesNavigationCaption) {
  struct PageCase {
    const char* appCode;
    const char* area;
    const char* navigationId;
    bool withCompany;
    std::vector<std::string> call;
  };
  // "m7" and "M7" both give edition 1, so letter case does not count, while "DS" gives 0. Area
  // "51" passes 91510100MA6TEST01X as the unit id, area "4403" the 20-digit number. Without the
  // company both unit texts are null, not empty.
  const PageCase cases[] = {
      {"m7", "51", "dwZxzxNav", true,
       {"1", "dwZxzxNav", "成都测试有限公司", "91510100MA6TEST01X", "单位社保费申报"}},
      {"M7", "4403", "dwZxzxNav", true,
       {"1", "dwZxzxNav", "成都测试有限公司", "10114403000012345678", "单位社保费申报"}},
      {"DS", "4403", "dwZnnf", false, {"0", "dwZnnf", "(nil)", "(nil)", "单位社保费申报"}},
  };
  for (const PageCase& c : cases) {
    UseApplication(c.appCode, c.area);
    // Without this a case in which the entry is never called could pass on the values of the case
    // before.
    gCall.clear();
    CallOstranePage(&RecordCall, c.navigationId, c.withCompany);
    EXPECT_EQ(gCall, c.call) << c.appCode << " " << c.area;
  }
  // A host without main-frame data: the caption is empty.
  accounts->frameData = nullptr;
  // Still runs on the "DS" platform that the last case of the loop set up.
  CallOstranePage(&RecordCall, "dwZnnf", false);
  EXPECT_EQ(gCall.back(), "");
}

}  // namespace
}  // namespace velquor
