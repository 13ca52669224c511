// Masking, the ini reader and the own accessors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "common/tests/access_failure.h"
#include "ostrane/bootstrap/ini_util.h"
#include "ostrane/core/base_dict_access.h"
#include "ostrane/core/mask_text.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/tests/test_files.h"

namespace {

using ostrane::TCommonUtils;

// MaskTail hides the last five characters, so twelve digits keep their first seven, and a shorter
// text becomes one star for each character. MaskMiddle keeps three characters in front and four
// behind; "138" is too short for that and comes back unchanged.
TEST(MaskTextTest, MasksCharactersNotBytes) {
  // For MaskRange the first number is a position counted from 1, and lower values are raised to 1,
  // so 0 and -3 both begin at the first character. A second number of 0 still masks one character,
  // and 10 stops at the end of the text. Position 4 lies beyond a text of three characters, which
  // stays as it is.
  struct Case {
    std::string masked;
    std::string expected;
  } cases[] = {
      {TCommonUtils::MaskTail("440300123456"), "4403001*****"},
      {TCommonUtils::MaskTail("1234"), "****"},
      {TCommonUtils::MaskTail("12"), "**"},
      {TCommonUtils::MaskTail(""), ""},
      {TCommonUtils::MaskMiddle("13812345678"), "138****5678"},
      {TCommonUtils::MaskMiddle("138"), "138"},
      {TCommonUtils::MaskSecondChar("张三"), "张*"},
      {TCommonUtils::MaskSecondChar("张"), "张"},
      {TCommonUtils::MaskSecondChar("欧阳明"), "欧*明"},
      {TCommonUtils::MaskRange("深圳市南山区", 0, 2), "**市南山区"},
      {TCommonUtils::MaskRange("深圳市南山区", -3, 0), "*圳市南山区"},
      {TCommonUtils::MaskRange("深圳市", 2, 10), "深**"},
      {TCommonUtils::MaskRange("深圳市", 4, 1), "深圳市"},
      {TCommonUtils::MaskRange("", 0, 1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.masked, c.expected);
}

TEST(IniUtilTest, AMissingFileGivesTheDefaultAndIsNotCreated) {
  rtl::testing::TempFolder folder;
  const std::string file = folder.Path() + "/Portal.ini";
  EXPECT_EQ(ostrane::TIniUtil::ReadString(file, "PortalNetWork", "ProxyServer", "none"), "none");
  // Reading must not leave an empty file behind as a side effect.
  EXPECT_FALSE(std::filesystem::exists(file));

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // reads. The lines end in CR LF, and the values must come back without the CR.
  std::ofstream(file) << "[PortalNetWork]\r\nProxyServer=10.0.0.1\r\nProxyUser=\r\n";
  EXPECT_EQ(ostrane::TIniUtil::ReadString(file, "PortalNetWork", "ProxyServer", "none"), "10.0.0.1");
  // A key that is present but empty gives "", not the default; only a missing key such as
  // ProxyPort falls back.
  EXPECT_EQ(ostrane::TIniUtil::ReadString(file, "PortalNetWork", "ProxyUser", "none"), "");
  EXPECT_EQ(ostrane::TIniUtil::ReadString(file, "PortalNetWork", "ProxyPort", "8080"), "8080");
}

// Without the service library every accessor Ostrane's views call raises its own failure text.
TEST(OstraneAccessorTest, WithoutTheServiceLibraryEachAccessorRaisesItsText) {
  // Each call is wrapped in a function so that it raises inside AccessFailure and not while the
  // table is being built.
  struct Case {
    const char* accessor;
    std::function<void()> access;
    const char* text;
  } cases[] = {
      {"GetIUIService", [] { ostrane::GetIUIService(); }, "创建通用界面管理接口失败！"},
      {"GetIPlatformManager", [] { ostrane::GetIPlatformManager(); }, "创建门户代理平台组件接口失败！"},
      {"GetIBaseFuncs", [] { ostrane::GetIBaseFuncs(); }, "创建公共函数集组件接口失败！"},
      {"GetIKjywrService", [] { ostrane::GetIKjywrService(); }, "创建门户代理平台组件接口失败！"},
      {"GetIKjywrInfo", [] { ostrane::GetIKjywrInfo(); }, "创建门户代理平台组件接口失败！"},
      {"GetIClassRepositoryService", [] { ostrane::GetIClassRepositoryService(); },
       "创建ClassRepositoryService接口失败！"},
      {"GetIGlobalVar", [] { ostrane::GetIGlobalVar(); }, "创建平台组件接口失败！"},
      {"GetISyspzxxIntf", [] { ostrane::GetISyspzxxIntf(); }, "创建ISyspzxxIntf接口失败！"},
      {"GetIUserRightsService", [] { ostrane::GetIUserRightsService(); }, "创建平台组件接口失败！"},
      {"GetINetCommIntf", [] { ostrane::GetINetCommIntf(); }, "创建平台组件接口失败！"},
      {"GetICzyService", [] { ostrane::GetICzyService(); }, "创建CzyService接口失败！"},
      {"GetICskzGzService", [] { ostrane::GetICskzGzService(); }, "创建平台组件接口失败！"},
      {"GetBaseDict", [] { ostrane::GetBaseDict(); }, "创建BaseDict接口失败！"},
  };
  for (const Case& c : cases) {
    // Several accessors share one text, so the accessor's name is printed to tell which row
    // failed.
    EXPECT_EQ(common::testing::AccessFailure(c.access), c.text) << c.accessor;
  }
}

}  // namespace

#include "common/host_window.h"
#include "host/host_state.h"
#include "ostrane/core/config_util.h"
#include "rtl/ini_file.h"

namespace {

TEST(ConfigUtilTest, UserValuesGoToThisPluginsSubApplication) {
  rtl::testing::TempFolder folder;
  // Listing the running module's own file name under the folder is what ties the folder to this
  // plugin.
  host::SubAppInfo own{"M7", folder.Path() + "/", {common::GetModuleFileNameStr()}};
  host::HostState::Instance().SubApps().Add(own);
  ostrane::TConfigUtil::SetUserConfigParam("glqr", "associate", "1");
  // HostState is one instance for the whole process, so the added entry must not reach later
  // tests. The value is then read straight from the file, without that state.
  host::HostState::Instance().Reset();
  EXPECT_EQ(rtl::IniFile(folder.Path() + "/UserConfig.ini").ReadString("glqr", "associate", ""), "1");
}

}  // namespace

#include "ostrane/bootstrap/close_form.h"
#include "vcl/controls/form.h"

namespace {

TEST(CloseFormProcTest, TheFormClosesThroughItsCloseHandlers) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  int closes = 0;
  // With caHide the form is hidden but not freed, so its visibility can still be read below and
  // the unique_ptr stays the one that frees it.
  form->OnClose = [&](vcl::TObject*, vcl::TCloseAction& action) {
    ++closes;
    action = vcl::caHide;
  };
  form->Show();
  ostrane::CloseFormProc(form.get());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form->Visible());
  // A null form must be accepted quietly.
  ostrane::CloseFormProc(nullptr);
}

}  // namespace
