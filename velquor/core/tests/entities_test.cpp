// Employee holders, the parameter-list reader and the notice copy.

#include <gtest/gtest.h>

#include <string>

#include "common/platform_params.h"
#include "velquor/core/bussiness_utils.h"
#include "velquor/core/entity_employee.h"

namespace velquor {
namespace {

// An unknown code such as "X" is kept as given but gets the message of "-1", while "0" and "7"
// leave the message empty. One object goes through all the codes, so each call must also replace
// the message of the one before.
TEST(EntitiesTest, RegistrationResultStartsNotFoundAndEachCodeSetsItsMessage) {
  TDxqy_YgDjxx result;
  EXPECT_EQ(result.ResultCode(), "-1");
  EXPECT_EQ(result.Message(), "未查询到该职工信息");
  struct Case {
    const char* code;
    const char* message;
  };
  for (const Case& c : {Case{"1", "该职工在该单位下不存在有效参保信息。"}, Case{"9", "该职工不存在有效参保信息"},
                        Case{"0", ""}, Case{"7", ""}, Case{"-1", "未查询到该职工信息"}, Case{"X", "未查询到该职工信息"}}) {
    result.SetResultCode(c.code);
    EXPECT_EQ(result.ResultCode(), c.code);
    EXPECT_EQ(result.Message(), c.message) << c.code;
  }
}

TEST(EntitiesTest, ParamValueIgnoresLetterCaseAndFallsBackToTheDefault) {
  std::string caption = "税费", channel = "电子税务局";
  common::TPlatformParam broken{"CurChannelName", nullptr};
  common::TPlatformParam first{"curnavcaption", &caption};
  common::TPlatformParam second{"CurChannelName", &channel};
  // The null third entry is passed over: the search for "Missing" goes through the whole list and
  // still ends with the default.
  common::TPlatformParams params{3, {&broken, &first, nullptr, &second}};
  std::string value;
  common::GetPlatformParamValue(&params, "CurNavCaption", "x", value);
  EXPECT_EQ(value, "税费");
  common::GetPlatformParamValue(&params, "Missing", "默认", value);
  EXPECT_EQ(value, "默认");
  // The first entry of that name cannot be read: the default stays.
  common::GetPlatformParamValue(&params, "CurChannelName", "默认", value);
  EXPECT_EQ(value, "默认");
  // A null list counts as one without entries and gives the default.
  common::GetPlatformParamValue(nullptr, "CurNavCaption", "d", value);
  EXPECT_EQ(value, "d");
}

TEST(EntitiesTest, CloneCopiesEveryFieldButYxbz) {
  // The values are given by position and must follow the field order of the struct; the last one,
  // "Y", is yxbz.
  common::TTzggEntity notice{"标题", 3, "1", "PGI+", "2026-01-01", "2026-01-02 10:00:00", "2026-12-31",
                             "X1", 7, 1, 0, "Y"};
  common::TTzggEntity copy = Clone(notice);
  // The copy leaves this field empty, so a caller that needs it has to assign it, as the next line
  // does.
  EXPECT_EQ(copy.yxbz, "");
  copy.yxbz = notice.yxbz;
  EXPECT_EQ(copy.bt, notice.bt);
  EXPECT_EQ(copy.djs, 3);
  EXPECT_EQ(copy.nr, "PGI+");
  EXPECT_EQ(copy.fbgxsj, notice.fbgxsj);
  EXPECT_EQ(copy.xxId, "X1");
  EXPECT_EQ(copy.id, 7);
  EXPECT_EQ(copy.sftc, 1);
}

}  // namespace
}  // namespace velquor
