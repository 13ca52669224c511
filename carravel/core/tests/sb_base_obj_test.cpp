/*
 * Checks how an object built on TSBBaseObj keeps its error text and that it can be reached as a
 * business object. ProbeService sets the text when Check fails and leaves it alone on success, so
 * a caller must go by the returned bool.
 */
#include "carravel/core/sb_base_obj.h"

#include <gtest/gtest.h>

#include "rtl/com_ptr.h"

namespace {

struct IProbeService : common::IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0E4D6F2A-7B91-4C3E-A5D8-6F1B2C3D4E5A}");
  // Fails (setting the error text) when the code is empty.
  virtual bool Check(const std::string& code) = 0;
};

class ProbeService : public carravel::TSBBaseObj<IProbeService> {
public:
  bool Check(const std::string& code) override {
    if (!code.empty()) return true;
    SetErrorMsg("代码不能为空");
    return false;
  }
};

TEST(SBBaseObjTest, AFailureTextStaysUntilTheNextFailureReplacesIt) {
  rtl::ComPtr<IProbeService> service = rtl::MakeCom<ProbeService>();
  EXPECT_EQ(service->GetErrorMsg(), "");

  EXPECT_FALSE(service->Check(""));
  EXPECT_EQ(service->GetErrorMsg(), "代码不能为空");
  // The text of the failure above is still there after this success.
  EXPECT_TRUE(service->Check("01"));
  EXPECT_EQ(service->GetErrorMsg(), "代码不能为空");

  service->SetErrorMsg("[19008]登录过期");
  EXPECT_EQ(service->GetErrorMsg(), "[19008]登录过期");
}

TEST(SBBaseObjTest, IsABusinessObjectToo) {
  rtl::ComPtr<IProbeService> service = rtl::MakeCom<ProbeService>();
  auto object = service.As<common::IBusinessObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object.As<IProbeService>(), service);
}

}  // namespace
