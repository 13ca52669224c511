/*
 * Checks how service accessors find, create, cache and release the interfaces that a host library
 * supplies. An accessor first looks for an instance filed under the interface id, has the library
 * create and file one if there is none, and keeps the result for later calls. The fake library
 * counts its calls and exposes its filed instances and makers, so tests can tell a cached answer
 * from a fresh request. The later tables run the program's own accessor functions, without a
 * library or with one that refuses, and compare the failure texts.
 */
#include "common/service_accessor.h"

#include <functional>

#include <gtest/gtest.h>

#include "common/annual_wage_accessors.h"
#include "common/base_view_accessors.h"
#include "common/global_var_accessor.h"
#include "common/service_accessors.h"
#include "common/tests/access_failure.h"
#include "common/tests/fake_service_library.h"
#include "common/text_signing_accessor.h"
#include "host/base_funcs.h"

namespace {

using common::testing::AccessFailure;
using common::testing::FakeServiceLibrary;
using common::testing::PublishedLibrary;

struct IGreeter : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2B1D5C44-7E0A-4E43-9A51-6C0F4E2D9B10}");
  virtual std::string Greet() = 0;
};

// An interface that Greeter does not implement, needed for the failed conversion test.
struct IOther : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8F3A2D71-0B4C-4D9E-8E22-3A6B5C7D1E90}");
};

class Greeter : public rtl::InterfacedObject<IGreeter> {
public:
  std::string Greet() override { return "hello"; }
};

class Other : public rtl::InterfacedObject<IOther> {};

// Must spell the same id as IGreeter::IID: makers are looked up by this text, while filed
// instances are looked up by the id itself and a name.
const std::string kGreeterText = "{2B1D5C44-7E0A-4E43-9A51-6C0F4E2D9B10}";

class ServiceAccessorTest : public ::testing::Test {
protected:
  ServiceAccessorTest() {
    // Every test starts with a library able to make a Greeter but with none filed; tests that need
    // a failure or a ready instance change that first.
    library_->makers[kGreeterText] = [] { return rtl::MakeCom<Greeter>(); };
  }

  rtl::ComPtr<FakeServiceLibrary> library_ = rtl::MakeCom<FakeServiceLibrary>();
  // Comes after library_ because it is built from it, and so it is withdrawn before the fixture
  // lets go of the library.
  PublishedLibrary published_{library_};
};

TEST_F(ServiceAccessorTest, CreatesAndFilesTheInstanceOnceThenAsksNothing) {
  common::ServiceAccessor<IGreeter> accessor("创建Greeter接口失败！");
  auto first = accessor.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Greet(), "hello");
  EXPECT_EQ(library_->creates, 1);
  // The plain accessor files what it created under the empty name, where other users of the
  // library can find it.
  ASSERT_EQ(library_->instances.count({IGreeter::IID, ""}), 1u);
  rtl::IInterface* filed = library_->instances[{IGreeter::IID, ""}].Get();
  EXPECT_EQ(filed, static_cast<rtl::IInterface*>(first.Get()));

  // The counter is read after the first Get, so any further request to the library, even a mere
  // lookup, would show as a difference.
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
  // A filed instance is taken as it is. The library does have a maker for Greeter, so a count of
  // zero shows the lookup comes before creation.
  EXPECT_EQ(library_->creates, 0);
  accessor.Clear();
}

TEST_F(ServiceAccessorTest, PlainAccessorGivesItsReferenceBack) {
  auto filed = rtl::MakeCom<Greeter>();
  library_->instances[{IGreeter::IID, ""}] = rtl::ComPtr<rtl::IInterface>(static_cast<IGreeter*>(filed.Get()));
  // Taken after filing, so the count already includes the references of this test and of the
  // library.
  uint32_t before = filed->RefCount();
  {
    common::ServiceAccessor<IGreeter> accessor("x");
    accessor.Get();
    // The pointer returned by Get is a temporary that is gone by now, so the one extra reference
    // is the accessor's cached one.
    EXPECT_EQ(filed->RefCount(), before + 1);
  }
  EXPECT_EQ(filed->RefCount(), before);
}

TEST_F(ServiceAccessorTest, DefaultAccessorUsesTheNamedInstanceWithoutCountingIt) {
  common::DefaultServiceAccessor<IGreeter> accessor("创建Greeter接口失败！");
  // Kept as a raw pointer so that the test itself adds nothing to the reference count; the
  // library's filed instance keeps the object alive.
  IGreeter* raw = nullptr;
  {
    // The inner block releases this counted pointer before the count is read; otherwise it would
    // be 2 and not 1.
    auto greeter = accessor.Get();
    raw = greeter.Get();
    EXPECT_EQ(library_->instances.count({IGreeter::IID, "Default"}), 1u);
    EXPECT_EQ(library_->instances.count({IGreeter::IID, ""}), 0u);
  }
  // Only the library holds it.
  EXPECT_EQ(static_cast<Greeter*>(raw)->RefCount(), 1u);
  int callsBefore = library_->Calls();
  // The cached pointer still answers without a request to the library, although the accessor holds
  // no reference to the object.
  EXPECT_EQ(accessor.Get().Get(), raw);
  EXPECT_EQ(library_->Calls(), callsBefore);
  accessor.Clear();
  // Clear must not release a reference the accessor never took. The count staying at 1 shows it
  // only forgets the pointer.
  EXPECT_EQ(static_cast<Greeter*>(raw)->RefCount(), 1u);
}

TEST_F(ServiceAccessorTest, FailuresRaiseTheAccessorsTextAndLeaveTheCacheEmpty) {
  // With no maker left and nothing filed, both the lookup and the creation fail.
  library_->makers.clear();
  common::ServiceAccessor<IGreeter> plain("创建Greeter接口失败！");
  common::DefaultServiceAccessor<IGreeter> named("创建通用界面管理接口失败！");
  // The second round shows that a failure is not remembered: two accessors in two rounds give the
  // 4 creation attempts counted below.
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
  // Files an object under IGreeter's id that does not implement it. The lookup succeeds, so the
  // failure comes from the conversion and has its own exception type.
  library_->instances[{IGreeter::IID, ""}] = rtl::MakeCom<Other>();
  common::ServiceAccessor<IGreeter> accessor("x");
  EXPECT_THROW(accessor.Get(), common::EIntfCastError);
}


// This suite does not use the fixture, so no library is published while it runs. Some accessors
// share a text, such as GetIPlatformManager and GetIKjywrInfo, so these checks alone do not show
// which interface was asked for.
TEST(ServiceAccessorWithoutLibraryTest, EachAccessorRaisesItsOwnText) {
  EXPECT_EQ(AccessFailure(common::GetIClassRepositoryService), "创建ClassRepositoryService接口失败！");
  EXPECT_EQ(AccessFailure(common::GetIUIService), "创建通用界面管理接口失败！");
  EXPECT_EQ(AccessFailure(common::GetIPlatformManager), "创建门户代理平台组件接口失败！");
  EXPECT_EQ(AccessFailure(common::GetIBaseFuncs), "创建公共函数集组件接口失败！");
  EXPECT_EQ(AccessFailure(common::GetIDictionaryService), "创建平台组件接口失败！");
  EXPECT_EQ(AccessFailure(common::GetISysParamIntf), "创建系统参数组件接口失败！");
  EXPECT_EQ(AccessFailure(common::GetIKjywrInfo), "创建门户代理平台组件接口失败！");
}

}  // namespace

namespace {

// An accessor, a call of it, the failure text it raises and, where a case names it, the id text it asks
// the library to create from.
struct AccessorCase {
  const char* accessor;
  // Returns nothing, so that accessors with different result types fit in one table; each lambda
  // discards the pointer it gets.
  std::function<void()> call;
  const char* text;
  // Stays null in the table below, which has no library to ask and never reads it.
  const char* guidText = nullptr;
};

TEST(ServiceAccessorWithoutLibraryTest, DeclarationAndPaymentAccessorsRaiseTheirOwnTexts) {
  const AccessorCase cases[] = {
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
  // The accessor's name goes into the message because several rows expect the same text, which
  // would not identify the failing one.
  for (const auto& entry : cases) EXPECT_EQ(AccessFailure(entry.call), entry.text) << entry.accessor;
}

}  // namespace

namespace {

// The signing face is asked from the object filed as the base functions, and given by the host's one.
TEST_F(ServiceAccessorTest, TextSigningComesFromTheBaseFunctionsObject) {
  host::HostConfig config;
  config.signingKey = "k";
  // Filed under "Default", the name the base functions accessor looks for, so no creation is
  // needed. The cast to IBaseFuncs selects the interface through which the object is stored.
  library_->instances[{host::IBaseFuncs::IID, "Default"}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(new host::BaseFuncs(config)));
  // The accessor functions keep what they obtained beyond a single call. This local object clears
  // them when the test body ends, also after an exception, and so before the fixture withdraws and
  // releases its library.
  struct ReleaseAtEnd {
    ~ReleaseAtEnd() { common::ReleaseServiceAccessors(); }
  } release;
  std::string signature;
  common::GetITextSigning()->SignText("text", signature);
  // Only the length of the signature is checked, so the test does not depend on its content.
  EXPECT_EQ(signature.size(), 32u);
}

// Signing has no failure text of its own: without a library the request already fails at the base
// functions, whose text reaches the caller.
TEST(ServiceAccessorWithoutLibraryTest, TextSigningRaisesTheBaseFunctionsText) {
  EXPECT_EQ(AccessFailure([] { common::GetITextSigning(); }), "创建公共函数集组件接口失败！");
}

}  // namespace

namespace {

// Each accessor asks the library to create its instance from its interface's id text, and a refusal
// raises the accessor's own text.
TEST_F(ServiceAccessorTest, CoreAccessorsCreateFromTheirIdTextAndRaiseTheirOwnText) {
  // Each row ties an accessor to both its text and its id. The id matters where texts repeat:
  // GetIPaymentMgr and GetIHdsbMgr raise the same text and differ only in the id they ask for.
  const AccessorCase rows[] = {
      {"GetIClassRepositoryService", [] { common::GetIClassRepositoryService(); },
       "创建ClassRepositoryService接口失败！", "{9653ACE2-C8FB-43B6-8829-003E725E081E}"},
      {"GetIUIService", [] { common::GetIUIService(); }, "创建通用界面管理接口失败！",
       "{48E1C55B-0026-4FB0-9DCB-174156FD2DF5}"},
      {"GetIKjywrService", [] { common::GetIKjywrService(); }, "创建门户代理平台组件接口失败！",
       "{FBCC84A3-B260-4B7D-B923-F8A8CA74B55E}"},
      {"GetIPlatformManager", [] { common::GetIPlatformManager(); }, "创建门户代理平台组件接口失败！",
       "{644D3FE1-3F3E-47E4-A51C-8FC1179C5494}"},
      {"GetICompanyService", [] { common::GetICompanyService(); }, "创建平台组件接口失败！",
       "{7C3CC662-8890-440A-B618-AE87B612A6B8}"},
      {"GetIDictionaryService", [] { common::GetIDictionaryService(); }, "创建平台组件接口失败！",
       "{ED2E729B-499D-42A2-8A62-10901241AA07}"},
      {"GetIEmployeeService", [] { common::GetIEmployeeService(); }, "创建EmployeeService接口失败！",
       "{79A5D5A7-E54F-4F6A-9CB1-5E1DB0CDCE56}"},
      {"GetISysParamIntf", [] { common::GetISysParamIntf(); }, "创建系统参数组件接口失败！",
       "{D45F0C1E-3B90-42C5-B3B4-5FC3809D3484}"},
      {"GetIKjywrInfo", [] { common::GetIKjywrInfo(); }, "创建门户代理平台组件接口失败！",
       "{5D797133-EFF1-4BE0-99EF-C9A3FDDBEA57}"},
      {"GetISysDifferService", [] { common::GetISysDifferService(); }, "创建差异化接口失败！",
       "{A22D6A37-4373-4FF5-BE98-035B6498551F}"},
      {"GetIBaseFuncs", [] { common::GetIBaseFuncs(); }, "创建公共函数集组件接口失败！",
       "{D5316A9B-D4F8-4416-9E58-8C82FBBF2141}"},
      {"GetITzggService", [] { common::GetITzggService(); }, "创建TzggService接口失败！",
       "{ABDBB8A9-60F7-40D3-B565-221C95103E32}"},
      {"GetISyspzxxIntf", [] { common::GetISyspzxxIntf(); }, "创建ISyspzxxIntf接口失败！",
       "{2C8E1E96-2998-4B7C-ACB6-E0AEDE54C99E}"},
      {"GetIPaymentMgr", [] { common::GetIPaymentMgr(); }, "创建平台组件接口失败！",
       "{C3000B2F-AB33-4F69-9F4E-77575669F8B1}"},
      {"GetIHdsbMgr", [] { common::GetIHdsbMgr(); }, "创建平台组件接口失败！",
       "{5957D1F1-7BDE-41EF-848C-8DBDCE2D2444}"},
      {"GetIUserRightsService", [] { common::GetIUserRightsService(); }, "创建平台组件接口失败！",
       "{15B8E6E3-7345-49B1-86CF-8B843E678D53}"},
      {"GetIGlobalVar", [] { common::GetIGlobalVar(); }, "创建平台组件接口失败！",
       "{7E6CAE6F-0566-4E6C-B1F9-2C5F8D7B274F}"},
      {"GetIExcelService", [] { common::GetIExcelService(); }, "创建Excel管理组件接口失败！",
       "{580C2705-B3F5-4ACA-9D8E-9A870658781E}"},
      {"GetISealService", [] { common::GetISealService(); }, "创建平台组件接口ISealService失败！",
       "{D708CC47-4227-413C-923B-9081DC838BD0}"},
      {"GetIDwcbxxService", [] { common::GetIDwcbxxService(); }, "创建DwcbxxService接口失败！",
       "{2AB2BCA0-7A14-48B8-8652-A6D069F6B8C3}"},
      {"GetInjfgzIntf", [] { common::GetInjfgzIntf(); }, "创建InjfgzIntf接口失败！",
       "{37388DB0-517E-420E-9378-BD193DE1EA31}"},
      {"GetInjfgz_rc_aryIntf", [] { common::GetInjfgz_rc_aryIntf(); }, "创建Injfgz_rc_aryIntf接口失败！",
       "{374DA4C9-B76B-45DB-BCEE-CF73EE41AE95}"},
      {"GetInjfgz_rc_axzIntf", [] { common::GetInjfgz_rc_axzIntf(); }, "创建Injfgz_rc_axzIntf接口失败！",
       "{304E778D-C4D1-4199-8EFE-B237AF31C1B9}"},
      {"GetInjfgz_nd_aryIntf", [] { common::GetInjfgz_nd_aryIntf(); }, "创建Injfgz_nd_aryIntf接口失败！",
       "{9B2F61B4-7F53-4428-8B81-64BE7FE9EA15}"},
      {"GetInjfgz_nd_axzIntf", [] { common::GetInjfgz_nd_axzIntf(); }, "创建Injfgz_nd_axzIntf接口失败！",
       "{05D92BAE-C940-445E-A578-C975AF636094}"},
      {"GetInjfgztz_nd_aryIntf", [] { common::GetInjfgztz_nd_aryIntf(); },
       "创建Injfgztz_nd_aryIntf接口失败！", "{4BEC100C-5434-4FC8-A6C5-929D87816823}"},
      {"GetInjfgztz_nd_axzIntf", [] { common::GetInjfgztz_nd_axzIntf(); },
       "创建Injfgztz_nd_axzIntf接口失败！", "{30B8DFF3-5771-4E54-8EC7-A964204A79ED}"},
      {"GetIGroupService", [] { common::GetIGroupService(); }, "创建平台组件接口[IGroupService]失败！",
       "{79731195-A391-4D41-8D43-2D6FAB1F7E77}"},
      {"GetISbfjnService", [] { common::GetISbfjnService(); }, "创建平台组件接口ISbfjnService失败！",
       "{E4D9F325-3FAA-400D-9BFC-D33B036673B5}"},
      {"GetIContributionInfoService", [] { common::GetIContributionInfoService(); },
       "创建接口失败！", "{5AADFF84-6049-48DF-8E44-3890FC949CB8}"},
  };
  for (const auto& row : rows) {
    // Fresh for each row, so a request made by an earlier accessor cannot count for this one.
    bool asked = false;
    // The maker is registered under this row's id only, so it runs only if the accessor asks for
    // exactly that id. It notes the request and returns null, which the accessor must treat as a
    // failed creation; the text check and the id check thus come from one call.
    library_->makers[row.guidText] = [&asked] {
      asked = true;
      return rtl::ComPtr<rtl::IInterface>();
    };
    EXPECT_EQ(AccessFailure(row.call), row.text) << row.accessor;
    EXPECT_TRUE(asked) << row.accessor << " did not ask for " << row.guidText;
    // The maker refers to the local variable asked, which ends with this pass of the loop, so it
    // must not stay registered.
    library_->makers.erase(row.guidText);
  }
}

}  // namespace
