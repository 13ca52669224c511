#include "velquor/refund/refund_accessors.h"

#include <gtest/gtest.h>

#include "common/tests/access_failure.h"

namespace velquor {
namespace {

TEST(RefundAccessorsTest, WithoutTheServiceLibraryEachRaisesItsOwnText) {
  EXPECT_EQ(common::testing::AccessFailure([] { GetITfglServiceIntf(); }), "创建平台组件接口[IITfglServiceIntf]失败！");
  EXPECT_EQ(common::testing::AccessFailure([] { GetIDwtfglDAOIntf(); }), "创建平台组件接口[IDwtfglDAOIntf]失败！");
}

}  // namespace
}  // namespace velquor
