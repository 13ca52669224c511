/*
 * Tests how the home page layout is chosen, read and saved. The service looks for a file named
 * after the taxpayer and the user and falls back to the shared homepage.xml. Saving writes the
 * user's file, and the next read picks that file up. The name of the user's file depends on a
 * system parameter that arrives with a synchronisation, so the fixture scripts such a reply before
 * it asks for paths. The last test reads the layout and configuration from the source tree.
 */
#include "carravel/system/homepage_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/system/rule_file_text.h"
#include "carravel/system/syspzxx.h"
#include "carravel/system/tests/config_fixture.h"
#include "carravel/system/user_rights.h"
#include "common/service_accessors.h"
#include "rtl/json_parse.h"
#include "rtl/text_encoding.h"

namespace {

using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::ScriptedReply;
using carravel::testing::ServeClass;
using carravel::testing::ServiceHost;

// With forward slashes, for files the test writes itself. The service reports its paths with
// backslashes, which Regional() builds.
constexpr char kRegional[] = "AppComs/Difference/";

class HomepageTest : public ::testing::Test {
protected:
  // The taxpayer number and the user name set here make up the file names expected below. "op/1"
  // holds a path separator on purpose.
  HomepageTest() {
    folder_.WriteMenu("<MENUS/>");
    ServeClass<common::ISyspzxxIntf, carravel::TSyspzxxImpl>();
    ServeClass<common::IUserRightsService, carravel::TuserRightsImpl>();
    common::GetIKjywrInfo()->SetDjxh("10014403000000001");
    service_ = CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass);
    SetRoleUsers("N");
    carravel::GetIUserRightsService()->SetUserName("op/1");
  }
  // Switches the parameter the way the program receives it: the reply is queued first, then a
  // synchronisation takes it in. That runs through the accessor and not through service_.
  void SetRoleUsers(const char* value) {
    host_.comm->replies.push_back(
        ScriptedReply{.data = std::string(R"({"menuLb":[],"JS_XTCS":{"ENABLE_ROLE_USER":")") + value + R"("}})"});
    ASSERT_TRUE(carravel::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  }
  std::string LayoutPath(bool defaultOnly) {
    // A foreign text shows that the call sets the path in every case.
    std::string path = "left over";
    service_->GetHomepageXmlFile(defaultOnly, path);
    return path;
  }
  std::string Regional(const std::string& name) { return folder_.Path() + "AppComs\\Difference\\" + name; }

  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::ISyspzxxIntf> service_;
};

TEST_F(HomepageTest, TheUsersLayoutIsUsedWhenItExists) {
  EXPECT_EQ(LayoutPath(true), Regional("homepage.xml"));  // also without the file
  EXPECT_EQ(LayoutPath(false), Regional("homepage.xml"));
  // The fallback is not silent: the log names both the missing file and the one used instead. With
  // role users off, the name ends in "admin" and the operator's name is ignored.
  EXPECT_EQ(host_.Errors().back(), "没有用户定义的文件[" + Regional("homepage-10014403000000001-admin.xml") +
                                       "]，使用默认文件[" + Regional("homepage.xml") + "]。");
  folder_.Write(std::string(kRegional) + "homepage-10014403000000001-admin.xml", "<items/>");
  EXPECT_EQ(LayoutPath(false), Regional("homepage-10014403000000001-admin.xml"));

  // With role users on the operator's name counts, its separator made harmless.
  SetRoleUsers("Y");
  // The "admin" file still exists, but the name now looked for ends in op_1, so the shared layout
  // is used again.
  EXPECT_EQ(LayoutPath(false), Regional("homepage.xml"));
  // The path has to stand right behind the opening bracket, so its position equals the length of
  // the text before it.
  EXPECT_EQ(host_.Errors().back().find(Regional("homepage-10014403000000001-op_1.xml")), std::string(
      "没有用户定义的文件[").size());
}

TEST(HomepageLayoutTest, ShortcutCodesPreferTheAreaAndFollowTheZjmsRule) {
  // Traced for area 4403: the first item gives A1 although the default stands before it. In the
  // second, zjms "1" bars the area's code and leaves D2, while "10" in the third does not bar A3.
  // The fourth has only a default, barred by "2", and the fifth has no code at all; both give an
  // empty entry. The sixth is for another area and falls back to D6. Element names match in any
  // case.
  const char* layout = R"(<items>
    <!-- note -->
    <item><funccode><default>D1</default><AREA_4403>A1</AREA_4403></funccode></item>
    <item><funccode><area_4403 zjms="1">A2</area_4403><default>D2</default></funccode></item>
    <item><funccode><area_4403 zjms="10">A3</area_4403><default>D3</default></funccode></item>
    <item><funccode><default zjms="2">D4</default></funccode></item>
    <item><image/></item>
    <item><funccode><area_3300>X</area_3300><Default>D6</Default></funccode></item>
  </items>)";
  // Every item ends with a semicolon, even an empty one, so the position of a code still tells
  // which item it came from.
  EXPECT_EQ(carravel::ShortcutCodes(layout, "4403"), "A1;D2;A3;;;D6;");
}

TEST_F(HomepageTest, SavingWritesTheUsersGbkLayoutThatReadsBack) {
  // The first item has an empty caption and takes its display name; the third has its own caption,
  // which wins over "x". The second has no "Extend" and is not written at all.
  const nlohmann::json items = rtl::ParseJson(R"([
    {"CODE":"M7300-01-01","DISPLAYNAME":"核定申报","Extend":{"image":"a.png","notice":true,"param":"","caption":""}},
    {"CODE":"M7300-02","DISPLAYNAME":"缴费"},
    {"CODE":"M7300-03","DISPLAYNAME":"x","Extend":{"image":"b&c.png","notice":false,"param":"k=<v>","caption":"查询"}}])");
  ASSERT_TRUE(service_->SaveHomepageSetting(items));
  // Compared as whole text, line ends and mixed quotes included. The notice attribute appears only
  // when true and the param element only when it is not empty; "&", "<" and ">" are escaped.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<items left=\"20\" top=\"24\" canSetShortcut='true'>\r\n"
      "<item>\r\n  <image bz='图片路径' notice='true'>a.png</image>\r\n  <labels>\r\n    <main bz=\"主标题\">\r\n"
      "      <caption>\r\n        <default>核定申报</default>\r\n      </caption>\r\n    </main>\r\n  </labels>\r\n"
      "  <funccode>\r\n    <default>M7300-01-01</default>\r\n  </funccode>\r\n</item>\r\n"
      "<item>\r\n  <image bz='图片路径'>b&amp;c.png</image>\r\n  <labels>\r\n    <main bz=\"主标题\">\r\n"
      "      <caption>\r\n        <default>查询</default>\r\n      </caption>\r\n    </main>\r\n  </labels>\r\n"
      "  <funccode>\r\n    <default>M7300-03</default>\r\n    <param>\r\n      <default>k=&lt;v&gt;</default>\r\n"
      "    </param>\r\n  </funccode>\r\n</item>\r\n</items>\r\n";
  const std::string saved = std::string(kRegional) + "homepage-10014403000000001-admin.xml";
  EXPECT_EQ(folder_.Read(saved), rtl::EncodeText(expected, rtl::TextEncoding::Gbk));
  // Reading the saved file back gives the codes of the two items written, in the order they were
  // saved.
  EXPECT_EQ(carravel::ShortcutConfig(false), "M7300-01-01;M7300-03;");

  // The second save replaces the user's file.
  ASSERT_TRUE(service_->SaveHomepageSetting(nlohmann::json::array({{{"CODE", "A"}}})));
  EXPECT_EQ(folder_.Read(saved),
            "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<items left=\"20\" top=\"24\" canSetShortcut='true'>\r\n</items>\r\n");
}

TEST_F(HomepageTest, AFailedSaveSaysSoThroughTheErrorInfo) {
  // A folder where the user's layout file belongs: the file cannot be written.
  std::filesystem::create_directories(folder_.Path() + kRegional + "homepage-10014403000000001-admin.xml/x");
  EXPECT_FALSE(service_->SaveHomepageSetting(nlohmann::json::array({{{"CODE", "A"}}})));
  rtl::ComPtr<common::IErrorInfo> error;
  service_->GetErrorInfo(error);
  // Stops here on a missing error object, since the next line would use a null pointer.
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetMessage(), "保存快捷按钮设置失败。");
}

TEST_F(HomepageTest, TheShortcutCountComesFromAStrictConfiguration) {
  EXPECT_EQ(service_->GetHomepageShortcutCount(), 5);  // no configuration yet
  // The comma before the closing brace is not allowed in strict JSON, so the 7 is not taken and
  // the count stays at 5.
  folder_.Write(std::string(kRegional) + "homepageConfig.json", R"({"total": 7,})");
  EXPECT_EQ(service_->GetHomepageShortcutCount(), 5);  // not strict JSON: none kept
  // Valid JSON, but a count of 0 is not usable and also gives 5.
  folder_.Write(std::string(kRegional) + "homepageConfig.json", R"({"total": 0})");
  EXPECT_EQ(service_->GetHomepageShortcutCount(), 5);
  // Read once per process.
  folder_.Write(std::string(kRegional) + "homepageConfig.json", R"({"total": 7})");
  EXPECT_EQ(service_->GetHomepageShortcutCount(), 5);
  // The older object still answers 5 although the file now says 7; a new object reads the file
  // again and gives 7. The configuration is held by the service object.
  EXPECT_EQ(CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass)->GetHomepageShortcutCount(), 7);
}

}  // namespace

namespace {

TEST(HomepageSamplesTest, TheShippedLayoutAndConfigurationRead) {
  const std::string folder = std::string(M7_SOURCE_DIR) + "/resources/mirex/AppComs/Difference/";
  // Fixes the codes of the layout in the source tree for area 4403. A change to that file has to
  // be followed here.
  EXPECT_EQ(carravel::ShortcutCodes(carravel::ReadRuleFile(folder + "homepage.xml"), "4403"),
            "M7300-01-02-01-00;M7300-01-01-01-00;M7300-01-05-01-00;M7300-01-06-05-00;M7300-01-06-01-00;jfgzyc4403;");
  const nlohmann::json config = rtl::ParseJson(carravel::ReadRuleFile(folder + "homepageConfig.json"));
  // The count of 6 differs from the fallback of 5, so it can only come from the configuration just
  // read.
  EXPECT_EQ(carravel::ShortcutCount(&config), 6);
  EXPECT_EQ(config["shortcut"][1]["funcs"][1]["caption"], "汇算申报");
}

}  // namespace
