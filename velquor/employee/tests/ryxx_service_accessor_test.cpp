/*
 * Checks how GetIRyxxServiceIntf finds, keeps and gives up the person service. The accessor looks
 * in the library of the test's services, throws when nothing is filed there, and otherwise answers
 * with the first service it found. That cached reference is shared by the whole process, so the
 * fixture's destructor drops it before the next test files its own fake.
 */
#include <gtest/gtest.h>

#include "common/service_accessor.h"
#include "common/service_accessors.h"
#include "common/service_procedures.h"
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
  // A second fake under the same IID must not show through: the accessor answers from its cache.
  services_.library->Register(common::IRyxxServiceIntf::IID, rtl::MakeCom<testing::FakeRyxxService>().Get());
  EXPECT_EQ(GetIRyxxServiceIntf().Get(), service.Get());
}

// Velquor queues no procedure of its own for the end of the services: the person service goes back with
// the plug-in's other accessors.
TEST_F(RyxxServiceAccessorTest, TheCachedServiceGoesBackWithTheAccessorsNotByAFinalProcedure) {
  auto service = rtl::MakeCom<testing::FakeRyxxService>();
  services_.library->Register(common::IRyxxServiceIntf::IID, service.Get());
  GetIRyxxServiceIntf();
  // Counted after the first access, so held includes the accessor's own reference, the one missing
  // at the end.
  const uint32_t held = service->RefCount();
  common::RunServiceFinalProcs();
  EXPECT_EQ(service->RefCount(), held);
  common::ReleaseServiceAccessors();
  EXPECT_EQ(service->RefCount(), held - 1);
}

}  // namespace
}  // namespace velquor
