// The host's static configuration says "TestDebug=1": the shared state saves even with its rule on.
// (The setting is read once per process, hence a program of its own.)

#include <gtest/gtest.h>

#include <filesystem>

#include "carravel/transport/shared_state/share_data.h"
#include "common/tests/fake_service_library.h"
#include "host/base_funcs.h"
#include "rtl/tests/test_files.h"
#include "carravel/transport/shared_state/tests/share_block_test_support.h"

namespace carravel {
namespace {

using common::testing::FakeServiceLibrary;
using common::testing::PublishedLibrary;

TEST(ShareDataDebugTest, WithTestDebugOnTheRuleSuppressesNothing) {
  rtl::testing::TempFolder folder;
  std::filesystem::create_directories(folder.File("AppComs/Main"));
  rtl::testing::WriteBytes(folder.File("AppComs/Main/JexStatic.cfg"), "[StaticInfo]\r\nTestDebug=1\r\n");
  host::HostConfig config;
  config.appFolder = folder.Path() + "/";
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  library->NamedRegister(host::IBaseFuncs::IID, "Default",
                         static_cast<host::IBaseFuncs*>(rtl::MakeCom<host::BaseFuncs>(config).Get()));
  PublishedLibrary published(library);

  auto data = rtl::MakeCom<TShareData>(testing::UniqueBlockName("Debug"));  // the rule stays on
  EXPECT_FALSE(data->IsSuppressed());
  data->OpenedPopup(3, "TFrmTip", "提示", 2);
  EXPECT_EQ(data->PopupView()->GetVisible(), 1);
  EXPECT_TRUE(data->Save(true));
}

}  // namespace
}  // namespace carravel
