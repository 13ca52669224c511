#include <gtest/gtest.h>

#include "common/service_accessor.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/ryxx_service_accessor.h"
#include "velquor/employee/tests/fake_ryxx_service.h"

namespace velquor {
namespace {

class RyxxServiceAccessorTest : public ::testing::Test {
protected:
  ~RyxxServiceAccessorTest() override { ReleaseRyxxServiceIntf(); }

  testing::ViewServices services_;
};

TEST_F(RyxxServiceAccessorTest, AServiceLibraryWithoutThePersonServiceFailsWithItsText) {
  try {
    GetIRyxxServiceIntf();
    FAIL() << "no exception";
  } catch (const common::EServiceAccessError& error) {
    EXPECT_STREQ(error.what(), "创建平台组件接口IRyxxServiceIntf失败！");
  }
}

TEST_F(RyxxServiceAccessorTest, TheFiledServiceIsHandedOutAndKept) {
  auto service = rtl::MakeCom<testing::FakeRyxxService>();
  services_.library->Register(common::IRyxxServiceIntf::IID, service.Get());
  EXPECT_EQ(GetIRyxxServiceIntf().Get(), service.Get());
  services_.library->Register(common::IRyxxServiceIntf::IID, rtl::MakeCom<testing::FakeRyxxService>().Get());
  EXPECT_EQ(GetIRyxxServiceIntf().Get(), service.Get());
}

}  // namespace
}  // namespace velquor
