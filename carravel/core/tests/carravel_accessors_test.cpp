#include "carravel/core/carravel_accessors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "carravel/core/tests/service_host.h"
#include "common/service_accessor.h"
#include "common/tests/fake_service_library.h"
#include "rtl/interfaced_object.h"

namespace {

using common::INetCommIntf;
using common::testing::FakeServiceLibrary;
using common::testing::PublishedLibrary;

const std::string kNetCommGuid = "{2B7C15F4-F384-4A25-870D-A6FA1EA8A61B}";

// A communication object that only answers who it is.
class NamedNetComm : public carravel::testing::FakeNetComm {
public:
  std::string GetErrorMsg() override { return "comm"; }
};

std::optional<std::string> FailureOf(void (*call)()) {
  try {
    call();
  } catch (const common::EServiceAccessError& error) {
    return error.what();
  }
  return std::nullopt;
}

// The accessor keeps what it found for the life of the program, so its life is one story here.
TEST(CarravelAccessorsTest, NetCommIsCreatedOnceThroughTheLibraryAndThenKept) {
  // No library yet, then a library that cannot make the class: the accessor's text, nothing kept.
  EXPECT_EQ(FailureOf([] { carravel::GetINetCommIntf(); }), "创建平台组件接口失败！");
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  PublishedLibrary published(library);
  EXPECT_EQ(FailureOf([] { carravel::GetINetCommIntf(); }), "创建平台组件接口失败！");

  library->makers[kNetCommGuid] = [] { return rtl::MakeCom<NamedNetComm>(); };
  rtl::ComPtr<INetCommIntf> comm = carravel::GetINetCommIntf();
  ASSERT_NE(comm, nullptr);
  EXPECT_EQ(comm->GetErrorMsg(), "comm");
  // Filed under its interface, so the other plug-ins find the same object.
  rtl::ComPtr<rtl::IInterface> filed;
  library->Query(INetCommIntf::IID, filed);
  EXPECT_EQ(filed.As<INetCommIntf>(), comm);

  int callsBefore = library->Calls();
  EXPECT_EQ(carravel::GetINetCommIntf(), comm);
  EXPECT_EQ(library->Calls(), callsBefore);
}

}  // namespace
