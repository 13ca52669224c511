/*
 * Calls the functions offered to plug-ins and checks that they answer from the one shared
 * HostState: records of sub-applications, paths, codes and handles, settings, and the host's
 * routines for forms, splash and skin. The fixture registers two sub-applications there and resets
 * the state afterwards, so nothing set by one test reaches the next. Text answers are written
 * through a string pointer and records come back as untyped pointers. The null and unknown
 * arguments tried here give an empty answer or no effect, not an exception.
 */
#include "host/tarvex/tarvex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/host_state.h"
#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"

namespace {

// The record as plug-ins read it: raw bytes at fixed offsets.
std::string CodeAt507(const void* record) {
  // The code is stored with its length in front: byte 507 holds the length and the characters
  // begin at 508, so "M7" is the byte 2 followed by 'M' and '7'.
  const auto* bytes = static_cast<const uint8_t*>(record);
  return std::string(reinterpret_cast<const char*>(bytes + 508), bytes[507]);
}

int32_t IntegerAt2056(const void* record) {
  int32_t value = 0;
  // memcpy reads the four bytes without assuming that the address is aligned or holds an int32_t
  // object.
  std::memcpy(&value, static_cast<const uint8_t*>(record) + 2056, sizeof value);
  return value;
}

class TarvexTest : public ::testing::Test {
protected:
  TarvexTest() {
    // Only this module is created; libcarravel.so is listed below but stays missing, which the
    // lookup by path has to cope with.
    rtl::testing::WriteBytes(folder_.File("libvelquor.so"), "");
    host::SubAppInfo main{"M7", folder_.Path() + "/", {folder_.File("libcarravel.so"), folder_.File("libvelquor.so")}};
    host::SubAppInfo other{"ZX9", folder_.Path() + "/zx/", {folder_.File("libother.so")}};
    // The order of adding counts: the number at 2056 is expected to be 1 for the first
    // sub-application and 2 for the second.
    State().SubApps().Add(main);
    State().SubApps().Add(other);
  }
  ~TarvexTest() override { State().Reset(); }

  static host::HostState& State() { return host::HostState::Instance(); }

  rtl::testing::TempFolder folder_;
};

TEST_F(TarvexTest, SubAppRecordsCarryTheCodeAt507AndTheNumberAt2056) {
  const void* byModule = GetSubAppMoudleByPath(folder_.File("libvelquor.so").c_str());
  ASSERT_NE(byModule, nullptr);
  EXPECT_EQ(CodeAt507(byModule), "M7");
  EXPECT_EQ(IntegerAt2056(byModule), 1);

  // The same file named another way, and a module that does not exist yet, are found too.
  std::string roundabout = folder_.Path() + "/./zz/../libvelquor.so";
  // No folder zz exists, so the file system could not resolve this path; "/./zz/.." has to be
  // folded away in the text. The equal pointers show that both names lead to one record.
  EXPECT_EQ(GetSubAppMoudleByPath(roundabout.c_str()), byModule);
  EXPECT_EQ(GetSubAppMoudleByPath(folder_.File("libcarravel.so").c_str()), byModule);

  // The lookup ignores case, but the record keeps the code as it was registered.
  const void* other = GetpSubAppInfo("zx9");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(CodeAt507(other), "ZX9");
  EXPECT_EQ(IntegerAt2056(other), 2);
  EXPECT_EQ(GetpSubAppInfo("M7"), byModule);

  // Lies in the same folder as the known modules but is not listed as one, so the folder alone
  // does not decide the match.
  EXPECT_EQ(GetSubAppMoudleByPath(folder_.File("libpellidor.so").c_str()), nullptr);
  EXPECT_EQ(GetSubAppMoudleByPath(nullptr), nullptr);
  EXPECT_EQ(GetSubAppMoudleByPath(""), nullptr);
  EXPECT_EQ(GetpSubAppInfo("M8"), nullptr);
  EXPECT_EQ(GetpSubAppInfo(nullptr), nullptr);
}

TEST_F(TarvexTest, ReportsTheSessionsFoldersCodesAndHandles) {
  State().SetAppPath("/opt/m7");
  State().SetCurSubAppCode("M7");
  State().SetCurFuncCode("M7300-01-04-01-00");
  State().SetAppHandle(0x1234);
  // Starts non-empty so that a call which failed to write its answer would show.
  std::string text = "stale";

  GetAppPath(&text);
  // The path was set without a trailing slash and comes back with one, so callers can append a
  // file name directly.
  EXPECT_EQ(text, "/opt/m7/");
  GetCurSubAppCode(&text);
  EXPECT_EQ(text, "M7");
  GetCurFuncCode(&text);
  EXPECT_EQ(text, "M7300-01-04-01-00");
  GetSubAppPath("ZX9", &text);
  EXPECT_EQ(text, folder_.Path() + "/zx/");
  GetSubAppPath("nothing", &text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(GetAppHandle(), 0x1234u);
  EXPECT_EQ(GetMainFrameHandle(), 0u);
  GetAppPath(nullptr);  // ignored, no crash

  int user = 0;
  // The host passes this pointer through without reading it, so the address of any object will do.
  State().SetUserInfo(&user);
  EXPECT_EQ(GetUserInfoVO(), &user);
  EXPECT_EQ(GetCompanyInfoVO(), nullptr);
  EXPECT_EQ(GetCurParentForm(), nullptr);
}

TEST_F(TarvexTest, UserSettingsGoToTheSubApplicationsFolder) {
  // The folder must exist beforehand, as the setting is dropped when it does not.
  std::filesystem::create_directory(folder_.Path() + "/zx");
  SetSubAppUserConfigParam("ZX9", "glqr", "associate", "1");
  SetSubAppUserConfigParam("unknown", "glqr", "associate", "2");
  SetSubAppUserConfigParam(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(rtl::IniFile(folder_.Path() + "/zx/UserConfig.ini").ReadString("glqr", "associate", ""), "1");
  // The listing shows that the calls with an unknown code and with nulls left no file in the main
  // folder either.
  EXPECT_EQ(folder_.Listing(), "libvelquor.so zx");

  std::filesystem::remove_all(folder_.Path() + "/zx");
  EXPECT_NO_THROW(SetSubAppUserConfigParam("ZX9", "glqr", "associate", "3"));  // folder gone: dropped
}

TEST_F(TarvexTest, StaticParametersComeFromTheStaticInfoSection) {
  std::string file = folder_.File("JexStatic.cfg");
  State().SetStaticParamsFile(file);
  std::string value = "stale";
  GetJexStaticParam("IsHallVer", 0, &value);
  EXPECT_EQ(value, "");  // no file yet

  rtl::testing::WriteBytes(file, "[Other]\nfk=0\n[StaticInfo]\nIsHallVer=1\nfk=1\n");
  // The same path is now found, so the earlier miss was not remembered.
  GetJexStaticParam("IsHallVer", 0, &value);
  EXPECT_EQ(value, "1");
  GetJexStaticParam("ishallver", 0, &value);
  EXPECT_EQ(value, "1");
  // value still holds "1" from the call before, so this checks that an unknown name empties it.
  GetJexStaticParam("missing", 0, &value);
  EXPECT_EQ(value, "");
  GetJexStaticParam(nullptr, 0, &value);
  EXPECT_EQ(value, "");
}

TEST_F(TarvexTest, ModuleFormsSplashAndSkinGoThroughTheHostsRoutines) {
  int form = 0;
  // No presenter is set yet, so there is nothing to show the form and the answer is FALSE.
  EXPECT_EQ(ModuleFormShowProc(1, &form, "funccode=M7300-01-04-01-00", 0, 0, 0, 1), win::FALSE);

  int32_t shownMode = -1;
  std::string shownParams;
  State().SetModuleFormPresenter([&](int32_t mode, void* shown, const std::string& params) {
    shownMode = mode;
    shownParams = params;
    // Accepts only this one form, which lets the test see the presenter's answer come back as
    // TRUE.
    return shown == &form;
  });
  EXPECT_EQ(ModuleFormShowProc(3, &form, "funccode=M7300-01-04-01-00;VIEW_ID=MIREX", 0, 0, 0, 1), win::TRUE);
  EXPECT_EQ(shownMode, 3);
  EXPECT_EQ(shownParams, "funccode=M7300-01-04-01-00;VIEW_ID=MIREX");
  EXPECT_EQ(ModuleFormShowProc(3, nullptr, "", 0, 0, 0, 1), win::FALSE);
  // An exception from the presenter must end inside the call and become FALSE, not travel on into
  // the plug-in.
  State().SetModuleFormPresenter([](int32_t, void*, const std::string&) -> bool { throw std::runtime_error("x"); });
  EXPECT_EQ(ModuleFormShowProc(3, &form, "", 0, 0, 0, 1), win::FALSE);

  SplashStatus("正在检测升级，请稍候。");
  EXPECT_EQ(State().SplashText(), "正在检测升级，请稍候。");
  CloseSplash();
  EXPECT_EQ(State().SplashText(), "");

  void* skinned = nullptr;
  State().SetSkinApplier([&](void* target) { skinned = target; });
  SetSkinSchemeCtrls(&form);
  EXPECT_EQ(skinned, &form);
  host::SkinValues skin;
  skin.scheme = "Blue";
  skin.fontSize = 12;
  skin.moduleBackColor = 0x00F0F0;
  State().SetSkin(skin);
  std::string scheme;
  gsSysSkinScheme(&scheme);
  EXPECT_EQ(scheme, "Blue");
  // These read like plain variables but give the current skin's values, so no call is needed after
  // SetSkin.
  EXPECT_EQ(giSysFontSize, 12);  // the values follow the host's skin
  EXPECT_EQ(gclModuleBackColor, 0x00F0F0);
  State().Reset();
  // After the reset the same name yields the default of a fresh SkinValues instead of the 12 set
  // above.
  EXPECT_EQ(giSysFontSize, host::SkinValues().fontSize);
}

}  // namespace
