#include "common/common_utils.h"

#include <gtest/gtest.h>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_service_library.h"

namespace common {
namespace {

using testing::FakeKjywrInfo;
using testing::FakeServiceLibrary;
using testing::PublishedLibrary;

// The accessor keeps the instance it first gets for the life of the process, as a plug-in does, so the
// case without the service comes first and everything else runs against one filed company.
TEST(PayerKindTest, FalseWithoutTheServiceThenASubstringOfTheCompanysPayerKinds) {
  EXPECT_FALSE(TCommonUtils::ContainsCode("3"));  // no service library at all
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  PublishedLibrary published(library);
  EXPECT_FALSE(TCommonUtils::ContainsCode("3"));  // a library that cannot make it
  EXPECT_GE(library->creates, 1);

  auto company = rtl::MakeCom<FakeKjywrInfo>();
  library->instances[{IKjywrInfo::IID, ""}] = rtl::ComPtr<rtl::IInterface>(static_cast<IKjywrInfo*>(company.Get()));

  struct Case {
    const char* payerKinds;
    const char* code;
    bool contained;
  };
  const Case cases[] = {
      {"3", "3", true},    {"3", "4", false},  {"4", "4", true},    {"C", "C", true},   {"C", "c", false},
      {"34C", "3", true},  {"34C", "4", true}, {"34C", "C", true},  {"34C", "5", false},
      {"34C", "4C", true}, {"34C", "3C", false},  // a substring, not a set of codes
      {"", "3", false},                           // no company made current
      {"34C", "", false},                         // an empty code is in no text
  };
  for (const Case& c : cases) {
    company->SetJfrlx(c.payerKinds);
    EXPECT_EQ(TCommonUtils::ContainsCode(c.code), c.contained) << c.payerKinds << " / " << c.code;
  }
  EXPECT_EQ(library->creates, 1);  // the filed company was found, nothing more was made
}

}  // namespace
}  // namespace common
