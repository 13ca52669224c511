/*
 * Calls service accessors with no service library set up and compares the failure text each one
 * raises with the expected text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/tests/access_failure.h"
#include "velquor/core/cfcbdj_service_accessor.h"
#include "velquor/core/fee_info_query_accessor.h"
#include "velquor/core/home_services.h"

namespace velquor {
namespace {

// Each row wraps one accessor in a callable, and AccessFailure turns the call into the text of its
// failure. The accessor's name is printed with a mismatch because the text alone does not identify
// the row: "创建平台组件接口失败！" is expected from three of them.
TEST(CoreAccessorsTest, WithoutTheServiceLibraryEachRaisesItsOwnText) {
  const struct {
    const char* accessor;
    std::function<void()> call;
    const char* text;
  } rows[] = {
      {"GetIFeeInfoQueryService", [] { GetIFeeInfoQueryService(); }, "创建平台组件接口失败！"},
      {"GetICfcbdjService", [] { GetICfcbdjService(); }, "创建平台组件接口ICfcbdjService失败！"},
      {"Get_DwtfglServiceIntf", [] { Get_DwtfglServiceIntf(); }, "创建平台组件接口[_DwtfglServiceIntf]失败！"},
      {"GetITaxDocService", [] { GetITaxDocService(); }, "创建文书送达管理服务失败！"},
      // Side interfaces fail with the text of the service they belong to.
      {"GetIPlatformManagerHome", [] { GetIPlatformManagerHome(); }, "创建门户代理平台组件接口失败！"},
      {"GetICompanyUnitFacts", [] { GetICompanyUnitFacts(); }, "创建平台组件接口失败！"},
      {"GetIReminderDetails", [] { GetIReminderDetails(); }, "创建平台组件接口失败！"},
  };
  for (const auto& row : rows) EXPECT_EQ(common::testing::AccessFailure(row.call), row.text) << row.accessor;
}

}  // namespace
}  // namespace velquor
