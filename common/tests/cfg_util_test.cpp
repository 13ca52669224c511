// The host installation's static configuration: the "fk" switch of the per-company store.

#include "common/cfg_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rtl/tests/test_files.h"
#include "win/path.h"

namespace common {
namespace {

// Makes a temporary folder the application folder, so the configuration comes from files the test
// writes.
class CfgUtilTest : public ::testing::Test {
protected:
  void SetUp() override { win::SetApplicationFolder(folder_.Path() + "/"); }
  // The setting outlives the fixture, so it is put back before the temporary folder goes away.
  void TearDown() override { win::SetApplicationFolder(""); }
  void WriteStatic(const std::string& text) {
    std::filesystem::create_directories(folder_.File("AppComs/Main"));
    rtl::testing::WriteBytes(folder_.File("AppComs/Main/JexStatic.cfg"), text);
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(CfgUtilTest, FkIsOnOnlyForTheValueOneInStaticInfo) {
  EXPECT_FALSE(TCfgUtil::IsFk()) << "no file";
  struct FkSwitchCase {
    const char* text;
    bool fk;
  };
  // Section and key ignore letter case, but the value must be exactly 1: both "11" and "Y" leave
  // the switch off.
  const FkSwitchCase cases[] = {
      {"[StaticInfo]\r\nfk=1\r\n", true},     {"[staticinfo]\r\nFK=1\r\n", true},
      {"[StaticInfo]\r\nfk=0\r\n", false},    {"[StaticInfo]\r\nfk=Y\r\n", false},
      {"[StaticInfo]\r\nfk=11\r\n", false},   {"[Other]\r\nfk=1\r\n", false},
      {"[StaticInfo]\r\nareaCode=44\r\n", false},
  };
  for (const FkSwitchCase& c : cases) {
    // Replaces the file each time, so the answer has to follow the new content within one process.
    WriteStatic(c.text);
    EXPECT_EQ(TCfgUtil::IsFk(), c.fk) << c.text;
  }
}

TEST_F(CfgUtilTest, AMissingFileOrKeyGivesTheDefault) {
  EXPECT_EQ(TCfgUtil::ReadStaticCfg("areaCode", "StaticInfo", "00"), "00");
  WriteStatic("[StaticInfo]\r\nareaCode=44\r\n");
  EXPECT_EQ(TCfgUtil::ReadStaticCfg("areaCode", "StaticInfo", "00"), "44");
  // The file exists now but lacks this key, which gives the default just as a missing file does.
  EXPECT_EQ(TCfgUtil::ReadStaticCfg("InnerVerType", "StaticInfo", "2"), "2");
}

}  // namespace
}  // namespace common
