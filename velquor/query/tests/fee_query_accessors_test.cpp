#include "velquor/query/fee_query_accessors.h"

#include <gtest/gtest.h>

#include "common/tests/access_failure.h"

namespace velquor {
namespace {

// The arrived fees are the declaration manager's and the fee queries the employee service's: each side
// interface fails with the text of the service it belongs to.
TEST(FeeQueryAccessorsTest, WithoutTheServiceLibraryEachRaisesItsServicesText) {
  EXPECT_EQ(common::testing::AccessFailure([] { GetIArrivedFeeQuery(); }), "创建平台组件接口失败！");
  EXPECT_EQ(common::testing::AccessFailure([] { GetIEmployeeFeeQueries(); }), "创建EmployeeService接口失败！");
}

}  // namespace
}  // namespace velquor
