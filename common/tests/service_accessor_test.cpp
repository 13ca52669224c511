#include "common/service_accessor.h"

#include <functional>

#include <gtest/gtest.h>

#include "common/service_accessors.h"
#include "common/tests/fake_service_library.h"
#include "common/text_signing_accessor.h"
#include "host/base_funcs.h"

namespace {

using common::testing::FakeServiceLibrary;
using common::testing::PublishedLibrary;

struct IGreeter : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2B1D5C44-7E0A-4E43-9A51-6C0F4E2D9B10}");
  virtual std::string Greet() = 0;
};

struct IOther : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8F3A2D71-0B4C-4D9E-8E22-3A6B5C7D1E90}");
};

class Greeter : public rtl::InterfacedObject<IGreeter> {
public:
  std::string Greet() override { return "hello"; }
};

class Other : public rtl::InterfacedObject<IOther> {};

const std::string kGreeterText = "{2B1D5C44-7E0A-4E43-9A51-6C0F4E2D9B10}";

class ServiceAccessorTest : public ::testing::Test {
protected:
  ServiceAccessorTest() {
    library_->makers[kGreeterText] = [] { return rtl::MakeCom<Greeter>(); };
  }

  rtl::ComPtr<FakeServiceLibrary> library_ = rtl::MakeCom<FakeServiceLibrary>();
  PublishedLibrary published_{library_};
};

TEST_F(ServiceAccessorTest, CreatesAndFilesTheInstanceOnceThenAsksNothing) {
  common::ServiceAccessor<IGreeter> accessor("创建Greeter接口失败！");
  auto first = accessor.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Greet(), "hello");
  EXPECT_EQ(library_->creates, 1);
  ASSERT_EQ(library_->instances.count({IGreeter::IID, ""}), 1u);
  rtl::IInterface* filed = library_->instances[{IGreeter::IID, ""}].Get();
  EXPECT_EQ(filed, static_cast<rtl::IInterface*>(first.Get()));

  int callsBefore = library_->Calls();
  auto second = accessor.Get();
  EXPECT_EQ(second, first);
  EXPECT_EQ(library_->Calls(), callsBefore);
  accessor.Clear();
}

TEST_F(ServiceAccessorTest, TakesTheInstanceAnotherPluginFiled) {
  auto filed = rtl::MakeCom<Greeter>();
  library_->instances[{IGreeter::IID, ""}] = rtl::ComPtr<rtl::IInterface>(static_cast<IGreeter*>(filed.Get()));
  common::ServiceAccessor<IGreeter> accessor("x");
  EXPECT_EQ(accessor.Get().Get(), static_cast<IGreeter*>(filed.Get()));
  EXPECT_EQ(library_->creates, 0);
  accessor.Clear();
}

TEST_F(ServiceAccessorTest, PlainAccessorGivesItsReferenceBack) {
  auto filed = rtl::MakeCom<Greeter>();
  library_->instances[{IGreeter::IID, ""}] = rtl::ComPtr<rtl::IInterface>(static_cast<IGreeter*>(filed.Get()));
  uint32_t before = filed->RefCount();
  {
    common::ServiceAccessor<IGreeter> accessor("x");
    accessor.Get();
    EXPECT_EQ(filed->RefCount(), before + 1);
  }
  EXPECT_EQ(filed->RefCount(), before);
}

TEST_F(ServiceAccessorTest, DefaultAccessorUsesTheNamedInstanceWithoutCountingIt) {
  common::DefaultServiceAccessor<IGreeter> accessor("创建Greeter接口失败！");
  IGreeter* raw = nullptr;
  {
    auto greeter = accessor.Get();
    raw = greeter.Get();
    EXPECT_EQ(library_->instances.count({IGreeter::IID, "Default"}), 1u);
    EXPECT_EQ(library_->instances.count({IGreeter::IID, ""}), 0u);
  }
  // Only the library holds it.
  EXPECT_EQ(static_cast<Greeter*>(raw)->RefCount(), 1u);
  int callsBefore = library_->Calls();
  EXPECT_EQ(accessor.Get().Get(), raw);
  EXPECT_EQ(library_->Calls(), callsBefore);
  accessor.Clear();
  EXPECT_EQ(static_cast<Greeter*>(raw)->RefCount(), 1u);
}

TEST_F(ServiceAccessorTest, FailuresRaiseTheAccessorsTextAndLeaveTheCacheEmpty) {
  library_->makers.clear();
  common::ServiceAccessor<IGreeter> plain("创建Greeter接口失败！");
  common::DefaultServiceAccessor<IGreeter> named("创建通用界面管理接口失败！");
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      plain.Get();
      FAIL() << "no failure";
    } catch (const common::EServiceAccessError& error) {
      EXPECT_STREQ(error.what(), "创建Greeter接口失败！");
    }
    EXPECT_THROW(named.Get(), common::EServiceAccessError);
  }
  EXPECT_EQ(library_->creates, 4);  // every failed call tried again
}

TEST_F(ServiceAccessorTest, AnInstanceWithoutTheInterfaceIsAConversionError) {
  library_->instances[{IGreeter::IID, ""}] = rtl::MakeCom<Other>();
  common::ServiceAccessor<IGreeter> accessor("x");
  EXPECT_THROW(accessor.Get(), common::EIntfCastError);
}

template <class Accessor>
std::string FailureOf(Accessor accessor) {
  try {
    accessor();
  } catch (const common::EServiceAccessError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(ServiceAccessorWithoutLibraryTest, EachAccessorRaisesItsOwnText) {
  EXPECT_EQ(FailureOf(common::GetIClassRepositoryService), "创建ClassRepositoryService接口失败！");
  EXPECT_EQ(FailureOf(common::GetIUIService), "创建通用界面管理接口失败！");
  EXPECT_EQ(FailureOf(common::GetIPlatformManager), "创建门户代理平台组件接口失败！");
  EXPECT_EQ(FailureOf(common::GetIBaseFuncs), "创建公共函数集组件接口失败！");
  EXPECT_EQ(FailureOf(common::GetIDictionaryService), "创建平台组件接口失败！");
  EXPECT_EQ(FailureOf(common::GetISysParamIntf), "创建系统参数组件接口失败！");
  EXPECT_EQ(FailureOf(common::GetIKjywrInfo), "创建门户代理平台组件接口失败！");
}

}  // namespace

namespace {

struct DeclarationAccessorText {
  const char* accessor;
  std::function<void()> call;
  const char* text;
};

TEST(ServiceAccessorWithoutLibraryTest, DeclarationAndPaymentAccessorsRaiseTheirOwnTexts) {
  const DeclarationAccessorText cases[] = {
      {"GetIZcptServiceIntf", [] { common::GetIZcptServiceIntf(); }, "创建平台组件接口IZcptServiceIntf失败！"},
      {"GetIFpsbIntf", [] { common::GetIFpsbIntf(); }, "创建平台组件接口失败！"},
      {"GetIJssbIntf", [] { common::GetIJssbIntf(); }, "创建平台组件接口[IJssbIntf]失败！"},
      {"GetICjdwSbfSbIntf", [] { common::GetICjdwSbfSbIntf(); }, "创建平台组件接口失败！"},
      {"GetIPtqyIntf", [] { common::GetIPtqyIntf(); }, "创建平台组件接口失败！"},
      {"GetISfxyServiceIntf", [] { common::GetISfxyServiceIntf(); }, "创建平台组件接口ISfxyServiceIntf失败！"},
      {"GetIYhxxServiceIntf", [] { common::GetIYhxxServiceIntf(); }, "创建平台组件接口IYhxxServiceIntf失败！"},
      {"GetISxZynjjktzdService", [] { common::GetISxZynjjktzdService(); },
       "创建平台组件接口ISxZynjjktzdService失败！"},
      {"GetICompanyService", [] { common::GetICompanyService(); }, "创建平台组件接口失败！"},
      {"GetIExcelService", [] { common::GetIExcelService(); }, "创建Excel管理组件接口失败！"},
      {"GetIDwcbxxService", [] { common::GetIDwcbxxService(); }, "创建DwcbxxService接口失败！"},
      {"GetInjfgzIntf", [] { common::GetInjfgzIntf(); }, "创建InjfgzIntf接口失败！"},
      {"GetInjfgz_rc_aryIntf", [] { common::GetInjfgz_rc_aryIntf(); }, "创建Injfgz_rc_aryIntf接口失败！"},
      {"GetInjfgz_rc_axzIntf", [] { common::GetInjfgz_rc_axzIntf(); }, "创建Injfgz_rc_axzIntf接口失败！"},
      {"GetIUIExService", [] { common::GetIUIExService(); }, "创建通用界面管理接口失败！"},
      {"GetIDwgzzeManager", [] { common::GetIDwgzzeManager(); }, "创建IDwgzzeManager接口失败！"},
      {"GetIHdsbMgr", [] { common::GetIHdsbMgr(); }, "创建平台组件接口失败！"},
      {"GetIPaymentMgr", [] { common::GetIPaymentMgr(); }, "创建平台组件接口失败！"},
  };
  for (const auto& entry : cases) EXPECT_EQ(FailureOf(entry.call), entry.text) << entry.accessor;
}

}  // namespace

namespace {

// The signing face is asked from the object filed as the base functions, and given by the host's one.
TEST_F(ServiceAccessorTest, TextSigningComesFromTheBaseFunctionsObject) {
  host::HostConfig config;
  config.signingKey = "k";
  library_->instances[{host::IBaseFuncs::IID, "Default"}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(new host::BaseFuncs(config)));
  struct ReleaseAtEnd {
    ~ReleaseAtEnd() { common::ReleaseServiceAccessors(); }
  } release;
  std::string signature;
  common::GetITextSigning()->SignText("text", signature);
  EXPECT_EQ(signature.size(), 32u);
}

TEST(ServiceAccessorWithoutLibraryTest, TextSigningRaisesTheBaseFunctionsText) {
  EXPECT_EQ(FailureOf([] { common::GetITextSigning(); }), "创建公共函数集组件接口失败！");
}

}  // namespace
