#include "carravel/system/sys_differ.h"

#include <gtest/gtest.h>

#include "carravel/core/carravel_accessors.h"
#include "carravel/system/tests/rule_fixture.h"

namespace {

using carravel::testing::CreateService;
using carravel::testing::RuleFolder;
using carravel::testing::ServiceHost;

constexpr char kRegionalFile[] = "AppComs/Difference/Differ.json";

class SysDifferTest : public ::testing::Test {
protected:
  std::string Value(const std::string& name, const std::string& area) {
    std::string value = "left over";
    service_->GetDifferValue(name, area, value);
    return value;
  }
  void Load() { service_ = CreateService<common::ISysDifferService>(carravel::kSysDifferClass); }

  RuleFolder folder_;
  rtl::ComPtr<common::ISysDifferService> service_;
};

struct DifferCase {
  const char* name;
  const char* area;
  const char* value;
};

// The sample file: top levels 4403 and 3302; each switch below is written for its case.
TEST_F(SysDifferTest, WalksFromTheAreaUpToItsTopLevel) {
  folder_.Install("Differ.json", kRegionalFile);
  Load();
  const DifferCase cases[] = {
      // One entry "4401,4403": both codes of the list answer, another city of 44 takes the default.
      {"LogoutMinutes", "4403", "60"},
      {"LogoutMinutes", "4401", "60"},
      {"LogoutMinutes", "4405", "30"},
      {"LogoutMinutes", "440305", "60"},  // a district of 4403 reaches its city
      // An entry "44": 4401 reaches it after one cut; 4403 is a top level and stops there.
      {"CommType", "4401", "2"},
      {"CommType", "4403", "1"},
      {"CommType", "44", "2"},
      // A district named beside its province: the district's own value wins over the province's.
      {"yzfs", "440106", "03"},
      {"yzfs", "440105", "02"},
      {"yzfs", "45", "01"},
      // Whole codes: "4413" (a city of 44) is no entry for the province "13".
      {"EnableHzl", "13", "N"},
      {"EnableHzl", "4413", "Y"},
      // Odd length: 12345, 123, 1; the entry "1" is met at the last level. An even code stops at 12.
      {"sfktSbzf", "12345", "Y"},
      {"sfktSbzf", "123456", "N"},
      // Chinese values read from the GBK file.
      {"yldz", "330201", "宁波市社保费请于每月20日前缴纳"},
      {"yldz", "3301", "请在每月15日前完成申报缴费"},
      // A switch without areas answers its default; unknown and wrongly-cased names answer "".
      {"isCaptchaReg", "4403", "Y"},
      {"NoSuchSwitch", "4403", ""},
      {"logoutminutes", "4403", ""},
  };
  for (const DifferCase& c : cases) EXPECT_EQ(Value(c.name, c.area), c.value) << c.name << " " << c.area;
}

TEST_F(SysDifferTest, TheFirstEntryOfASwitchNamedTwiceStands) {
  folder_.Install("Differ.json", kRegionalFile);
  Load();
  // The second "CommType" (default 9, 4401 -> 8) is ignored.
  EXPECT_EQ(Value("CommType", "4401"), "2");
  EXPECT_EQ(Value("CommType", "5101"), "1");
}

TEST_F(SysDifferTest, AnEmptyAreaMeansTheHostsCurrentArea) {
  folder_.Install("Differ.json", kRegionalFile);
  Load();
  ServiceHost::Instance().platform->areaCode = "4401";
  EXPECT_EQ(Value("CommType", ""), "2");
  ServiceHost::Instance().platform->areaCode = "3302";
  EXPECT_EQ(Value("yldz", ""), "宁波市社保费请于每月20日前缴纳");
  // No area at all: no level to walk, the default stands.
  ServiceHost::Instance().platform->areaCode = "";
  EXPECT_EQ(Value("LogoutMinutes", ""), "30");
}

TEST_F(SysDifferTest, TheFileIsReadOnceWhenTheServiceIsMade) {
  folder_.Install("Differ.json", kRegionalFile);
  Load();
  folder_.Write(kRegionalFile, R"({"differs":[{"code":"LogoutMinutes","default":"5"}]})");
  EXPECT_EQ(Value("LogoutMinutes", "4405"), "30");
  Load();
  EXPECT_EQ(Value("LogoutMinutes", "4405"), "5");
}

TEST_F(SysDifferTest, AFileThatIsNoRegionalFileLeavesNoSwitches) {
  const char* const texts[] = {
      "",                                         // empty
      "not json",                                 //
      R"(["LogoutMinutes"])",                     // no object
      R"({"topAreaCode":"4403"})",                // no "differs"
      R"({"differs":{"code":"LogoutMinutes"}})",  // "differs" no array
  };
  for (const char* text : texts) {
    folder_.Write(kRegionalFile, text);
    Load();
    EXPECT_EQ(Value("LogoutMinutes", "4403"), "") << text;
  }
  // Elements that are no objects are passed over; a switch whose "areas" is missing keeps its default.
  folder_.Write(kRegionalFile, R"({"differs":[7,"x",{"code":"LogoutMinutes","default":"30","areas":"4403"}]})");
  Load();
  EXPECT_EQ(Value("LogoutMinutes", "4403"), "30");
  // Bytes that are no GBK text: unreadable.
  folder_.Write(kRegionalFile, "{\"differs\":[{\"code\":\"LogoutMinutes\",\"default\":\"\xFF\"}]}");
  Load();
  EXPECT_EQ(Value("LogoutMinutes", "4403"), "");
}

TEST_F(SysDifferTest, WithoutAFileEverySwitchIsEmpty) {
  Load();
  EXPECT_EQ(Value("LogoutMinutes", "4403"), "");
  EXPECT_EQ(Value("CommType", ""), "");
}

TEST_F(SysDifferTest, AFileWithAByteOrderMarkIsReadInItsEncoding) {
  // UTF-8 with its mark, then UTF-16LE with FF FE: "缴费" is E7 BC B4 E8 B4 B9, resp. 34 7F 39 8D.
  folder_.Write(kRegionalFile, "\xEF\xBB\xBF{\"differs\":[{\"code\":\"yldz\",\"default\":\"\xE7\xBC\xB4\xE8\xB4\xB9\"}]}");
  Load();
  EXPECT_EQ(Value("yldz", "4403"), "缴费");
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string(R"({"differs":[{"code":"yldz","default":")")) utf16 += std::string{c, '\0'};
  utf16 += "\x34\x7F\x39\x8D";
  for (char c : std::string(R"("}]})")) utf16 += std::string{c, '\0'};
  folder_.Write(kRegionalFile, utf16);
  Load();
  EXPECT_EQ(Value("yldz", "4403"), "缴费");
}

TEST_F(SysDifferTest, TheServiceIsReachedThroughItsAccessorAndFiledOnce) {
  folder_.Install("Differ.json", kRegionalFile);
  ServiceHost& host = ServiceHost::Instance();
  host.library->makers[common::ISysDifferService::IID.ToString()] = [] {
    return rtl::ComPtr<rtl::IInterface>(carravel::kSysDifferClass.Create());
  };
  rtl::ComPtr<common::ISysDifferService> service = carravel::GetISysDifferService();
  ASSERT_NE(service, nullptr);
  std::string value;
  service->GetDifferValue("LogoutMinutes", "4403", value);
  EXPECT_EQ(value, "60");
  rtl::ComPtr<rtl::IInterface> filed;
  host.library->Query(common::ISysDifferService::IID, filed);
  EXPECT_EQ(filed.As<common::ISysDifferService>(), service);
  EXPECT_EQ(carravel::GetISysDifferService(), service);
}

}  // namespace
