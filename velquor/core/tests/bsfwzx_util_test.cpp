// The channel notice: published once per channel and caption as "Nav", its members in the table's order,
// the channel and software code chosen by the application, and the company taken from the list when
// none is current.

#include "common/bsfwzx_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/tests/fake_kjywr_info.h"
#include "host/host_state.h"
#include "host/platform_manager.h"
#include "rtl/clock.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "common/platform_params.h"
#include "common/tests/fake_syspzxx.h"
#include "common/tests/unused_kjywr_service.h"
#include "velquor/core/tests/unused_share_data.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

// Keeps each SetValue as one "key=value" string and the flag of each Save, so a test can check the
// number of notices, their order and their exact text.
class RecordingShareData : public common::testing::UnusedShareData {
public:
  void SetValue(const std::string& key, const std::string& value) override { published.push_back(key + "=" + value); }
  bool Save(bool now) override {
    saved.push_back(now);
    return true;
  }
  std::vector<std::string> published;
  std::vector<bool> saved;
};

// The account service of these tests: it hands out the recording share data, and its company list
// is whatever the test has put into companies.
class NavAccounts : public common::testing::UnusedKjywrService {
public:
  void GetNavShareData(rtl::ComPtr<common::IShareDataInf>& data) override { data = share; }
  bool getData(common::TKjywrEntityList& list, std::string&, const std::string& djxh, const std::string& kjywrbm,
               const std::string& kjywrmc) override {
    // The joined string is empty only if all three filters are empty, so this checks that the list
    // is asked for without any restriction.
    EXPECT_EQ(djxh + kjywrbm + kjywrmc, "");
    list = companies;
    return true;
  }
  rtl::ComPtr<RecordingShareData> share = rtl::MakeCom<RecordingShareData>();
  common::TKjywrEntityList companies;
};

// Sets up a complete sending situation: the switch on, a current company, a channel with a
// caption, and application M7 in area 33. Each test then changes just the part it is about.
class BsfwzxUtilTest : public ::testing::Test {
protected:
  BsfwzxUtilTest() {
    UseApplication("M7", "33");
    syspzxx->xtcs["ENABLE_BSFWZX"] = "Y";
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    services.library->Register(common::IKjywrService::IID, static_cast<common::IKjywrService*>(accounts.Get()));
    company->SetKjywrbm("91330100MA2H000001");
    company->SetKjywrmc("杭州云帆科技有限公司");
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    SetNavigation("申报缴费", "单位社保费申报");
    // The host gets a pointer to params, whose entries point to channelValue and captionValue. A
    // later SetNavigation therefore takes effect without registering anything again.
    host::HostState::Instance().SetMainFrameData(&params);
  }
  // The host state is a singleton that outlives the fixture while params is a member of it, so the
  // pointer is taken back before the member is destroyed.
  ~BsfwzxUtilTest() override { host::HostState::Instance().SetMainFrameData(nullptr); }

  // Replaces the platform manager by one with the given application and area. The accessors are
  // released after the registration, so that the next access looks up the new manager and not one
  // held from an earlier case.
  void UseApplication(const std::string& appCode, const std::string& area) {
    host::HostConfig config = services.Config();
    config.appCode = appCode;
    config.areaCode = area;
    config.versions[appCode] = "7.3.1";
    platform = rtl::MakeCom<host::PlatformManager>(config);
    services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
    common::ReleaseServiceAccessors();
  }
  void SetNavigation(const std::string& channel, const std::string& caption) {
    channelValue = channel;
    captionValue = caption;
  }
  std::string Encoded(const std::string& text) {
    std::string encoded;
    services.host.baseFuncs->EncodeParamText(text, encoded);
    return encoded;
  }
  // The last notice published, as parsed JSON keeping the member order.
  nlohmann::ordered_json LastNotice() {
    // At least one notice must have been published, since back() on an empty vector is undefined.
    // The four characters of "Nav=" are cut off before parsing.
    const std::string entry = accounts->share->published.back();
    EXPECT_EQ(entry.rfind("Nav=", 0), 0u);
    return rtl::ParseJson<nlohmann::ordered_json>(entry.substr(4));
  }

  testing::ViewServices services;
  rtl::ComPtr<host::PlatformManager> platform;
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<NavAccounts> accounts = rtl::MakeCom<NavAccounts>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  std::string channelValue, captionValue;
  common::TPlatformParam channelEntry{"CurChannelName", &channelValue};
  common::TPlatformParam captionEntry{"curnavcaption", &captionValue};
  // The count must match the number of entries in the list.
  common::TPlatformParams params{2, {&channelEntry, &captionEntry}};
};

TEST_F(BsfwzxUtilTest, TheNoticeIsPublishedOncePerKeyWithItsMembersInOrder) {
  std::string last;
  common::TBsfwzxUtil::SyncChannel(last, "");
  // The first call left channel plus caption in last; the second finds the same key there and
  // publishes nothing.
  common::TBsfwzxUtil::SyncChannel(last, "");
  ASSERT_EQ(accounts->share->published.size(), 1u);
  EXPECT_EQ(accounts->share->saved, (std::vector<bool>{true}));
  EXPECT_EQ(last, "申报缴费单位社保费申报");
  nlohmann::ordered_json notice = LastNotice();
  std::vector<std::string> names;
  for (const auto& member : notice.items()) names.push_back(member.key());
  EXPECT_EQ(names, (std::vector<std::string>{"openMode", "cpVer", "module", "position", "areaCode", "qymc", "nsrsbh",
                                             "rjdm", "channel"}));
  EXPECT_EQ(notice["openMode"], "1");
  EXPECT_EQ(notice["cpVer"], "7.3.1");
  EXPECT_EQ(notice["module"], Encoded("申报缴费"));
  EXPECT_EQ(notice["position"], Encoded("单位社保费申报"));
  // The two-digit area 33 is filled up to four digits; the next test shows that 4403 stays as it
  // is.
  EXPECT_EQ(notice["areaCode"], "3300");
  EXPECT_EQ(notice["qymc"], Encoded("杭州云帆科技有限公司"));
  EXPECT_EQ(notice["nsrsbh"], "91330100MA2H000001");
  EXPECT_EQ(notice["rjdm"], "22500100010000");
  EXPECT_EQ(notice["channel"], "34");
  // Found only if there is no space after the colon and channel is the last member before the
  // closing brace.
  EXPECT_NE(accounts->share->published[0].find("\"channel\":\"34\"}"), std::string::npos);  // compact
  // The log line names the channel, never the company or its taxpayer id.
  const std::string logged = rtl::testing::ReadBytes(services.library->Log().LogFileFor(rtl::Now()));
  EXPECT_NE(logged.find("请求办税服务中心参数："), std::string::npos);
  EXPECT_EQ(logged.find("91330100MA2H000001"), std::string::npos);
  EXPECT_EQ(logged.find(Encoded("杭州云帆科技有限公司")), std::string::npos);

  // The channel stays but the caption differs, which makes a new key and so a second notice.
  SetNavigation("申报缴费", "缴费");
  common::TBsfwzxUtil::SyncChannel(last, "");
  EXPECT_EQ(accounts->share->published.size(), 2u);
}

// With no current channel the software code decides: 22500100010000 sends "社保", the two codes
// starting with 226 send "代收". A code passed in wins over the application's own, so VORIN with
// 22500100010000 sends "社保". A current channel such as "首页" is sent unchanged, whatever the code.
TEST_F(BsfwzxUtilTest, ChannelAndSoftwareCodeFollowTheApplication) {
  struct Case {
    const char* appCode;
    const char* area;
    const char* channel;
    const char* softwareCode;
    const char* module;  // the channel sent
    const char* rjdm;
    const char* areaCode;
  } cases[] = {
      {"M7", "4403", "", "", "社保", "22500100010000", "4403"},
      {"VORIN", "33", "", "", "代收", "22600100010000", "3300"},
      {"VORIN", "33", "", "22500100010000", "社保", "22500100010000", "3300"},
      {"m7", "33", "", "22600100010001", "代收", "22600100010001", "3300"},
      {"M7", "33", "首页", "22600100010001", "首页", "22600100010001", "3300"},
  };
  for (const Case& c : cases) {
    UseApplication(c.appCode, c.area);
    SetNavigation(c.channel, "");
    // A fresh key for each case; a key carried over from a case with the same channel would
    // suppress the notice.
    std::string last;
    common::TBsfwzxUtil::SyncChannel(last, c.softwareCode);
    nlohmann::ordered_json notice = LastNotice();
    EXPECT_EQ(notice["module"], Encoded(c.module)) << c.appCode << c.softwareCode;
    EXPECT_EQ(notice["rjdm"], c.rjdm) << c.appCode << c.softwareCode;
    EXPECT_EQ(notice["areaCode"], c.areaCode) << c.appCode << c.softwareCode;
    // The caption is empty here, so the key is the channel sent alone, even where that channel was
    // chosen by default.
    EXPECT_EQ(last, c.module);
  }
}

TEST_F(BsfwzxUtilTest, WithoutACurrentCompanyTheFirstOfTheListIsSentOrNone) {
  // An empty number is enough to count as no current company, although the fixture's name is still
  // set.
  company->SetKjywrbm("");
  accounts->companies = {{}, {}};
  accounts->companies[0].KJYWRBM = "91440300MA5FXK7Q2B";
  accounts->companies[0].KJYWRMC = "深圳市南山区云帆科技有限公司";
  std::string last;
  common::TBsfwzxUtil::SyncChannel(last, "");
  EXPECT_EQ(LastNotice()["nsrsbh"], "91440300MA5FXK7Q2B");
  EXPECT_EQ(LastNotice()["qymc"], Encoded("深圳市南山区云帆科技有限公司"));

  accounts->companies.clear();
  // The channel and caption have not changed, so without clearing the key the second notice would
  // not be sent.
  last.clear();
  common::TBsfwzxUtil::SyncChannel(last, "");
  EXPECT_FALSE(LastNotice().contains("qymc"));
  EXPECT_FALSE(LastNotice().contains("nsrsbh"));
}

TEST_F(BsfwzxUtilTest, NothingIsSentWhenTheSwitchIsOffAndErrorsStayInside) {
  // Just the exact value "Y" switches the notice on; lower case or a trailing space leaves it off.
  for (const char* value : {"", "N", "y", "Y "}) {
    syspzxx->xtcs["ENABLE_BSFWZX"] = value;
    EXPECT_FALSE(common::TBsfwzxUtil::IsEnabled()) << value;
    std::string last;
    common::TBsfwzxUtil::SyncChannel(last, "");
    EXPECT_EQ(last, "");
  }
  EXPECT_TRUE(accounts->share->published.empty());

  // A company list that cannot be read: the notice is not sent, nothing escapes.
  syspzxx->xtcs["ENABLE_BSFWZX"] = "Y";
  // Without main frame data there is no channel or caption, so M7 falls back to "社保", as the key
  // below shows.
  host::HostState::Instance().SetMainFrameData(nullptr);
  services.library->Register(common::IKjywrService::IID,
                             static_cast<common::IKjywrService*>(rtl::MakeCom<common::testing::UnusedKjywrService>().Get()));
  // With no current company the code has to ask the replaced service for its list, which is the
  // step that fails.
  company->SetKjywrbm("");
  common::ReleaseServiceAccessors();
  std::string last;
  EXPECT_NO_THROW(common::TBsfwzxUtil::SyncChannel(last, ""));
  // The key is set even though the notice was not published.
  EXPECT_EQ(last, "社保");
  EXPECT_TRUE(accounts->share->published.empty());
}

}  // namespace
}  // namespace velquor
