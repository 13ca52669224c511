// The host loads the built Ostrane file and speaks the host protocol with it.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/plugin_test_support.h"

namespace {

const std::string kPluginPath = std::string(M7_BIN_DIR) + "/libostrane.so";

TEST(OstranePluginLoadTest, TheHostLoadsThePluginAndFindsItsExports) {
  host::testing::PluginTestHost host(0x5151);
  const auto& statuses = host.loader->Load({"libostrane.so"});
  ASSERT_EQ(statuses.size(), 1u);
  ASSERT_TRUE(statuses[0].loaded) << statuses[0].error;

  auto getServiceClass =
      host::testing::LoadedExport<host::GetServiceClassProc>(kPluginPath, host::kGetServiceClassExport);
  ASSERT_NE(getServiceClass, nullptr);
  std::string error;
  EXPECT_EQ(getServiceClass("{0D9245BA-0000-0000-0000-000000000000}", &error), nullptr);
  EXPECT_EQ(error, "{0D9245BA-0000-0000-0000-000000000000}服务不存在或尚未注册！");
  EXPECT_NE(host::testing::LoadedExport<host::BootstrapProc>(kPluginPath, host::kBootstrapProcExport), nullptr);

  host.loader->FinalizeAll();
  host.loader->UnloadAll();
  EXPECT_TRUE(host.loader->LoadedPaths().empty());
}

}  // namespace
