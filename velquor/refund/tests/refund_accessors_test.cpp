#include "velquor/refund/refund_accessors.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/service_accessor.h"

namespace velquor {
namespace {

std::string RefundAccessFailure(const std::function<void()>& access) {
  try {
    access();
  } catch (const common::EServiceAccessError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(RefundAccessorsTest, WithoutTheServiceLibraryEachRaisesItsOwnText) {
  EXPECT_EQ(RefundAccessFailure([] { GetITfglServiceIntf(); }), "创建平台组件接口[IITfglServiceIntf]失败！");
  EXPECT_EQ(RefundAccessFailure([] { GetIDwtfglDAOIntf(); }), "创建平台组件接口[IDwtfglDAOIntf]失败！");
}

}  // namespace
}  // namespace velquor
