// The host loads the built Ostrane file and speaks the host protocol with it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "host/tests/plugin_test_support.h"

namespace {

// The full path is needed by LoadedExport, while the loader takes the bare file name and finds the
// file in its own folder.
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
  // An unregistered class id must give null and an error that starts with the id itself, so that
  // the caller can tell which service was missing.
  EXPECT_EQ(getServiceClass("{0D9245BA-0000-0000-0000-000000000000}", &error), nullptr);
  EXPECT_EQ(error, "{0D9245BA-0000-0000-0000-000000000000}服务不存在或尚未注册！");
  EXPECT_NE(host::testing::LoadedExport<host::BootstrapProc>(kPluginPath, host::kBootstrapProcExport), nullptr);

  host.loader->FinalizeAll();
  host.loader->UnloadAll();
  EXPECT_TRUE(host.loader->LoadedPaths().empty());
}

TEST(OstranePluginLoadTest, LoadingMakesThePrivateTempFolderBesideThePlugin) {
  namespace fs = std::filesystem;
  // A copy in a folder of its own, so that its "Temp" cannot have been made by anything else.
  rtl::testing::TempFolder bin;
  fs::copy_file(kPluginPath, bin.Path() + "/libostrane.so");
  host::testing::PluginTestHost host(0x5152);
  host.context.folder = bin.Path();
  // The loader that came with the host is replaced by one built from the changed context, so the
  // folder has to be set first.
  host.loader = std::make_unique<host::PluginLoader>(host.context);
  // Without this check a "Temp" that was there beforehand would let the rest pass.
  ASSERT_FALSE(fs::exists(bin.Path() + "/Temp"));

  const auto& statuses = host.loader->Load({"libostrane.so"});
  ASSERT_EQ(statuses.size(), 1u);
  ASSERT_TRUE(statuses[0].loaded) << statuses[0].error;
  struct stat made {};
  ASSERT_EQ(::stat((bin.Path() + "/Temp").c_str(), &made), 0);
  EXPECT_TRUE(S_ISDIR(made.st_mode));
  // The mask drops the file type bits, leaving 0700: access for the owner alone.
  EXPECT_EQ(made.st_mode & 0777, 0700u);

  host.loader->FinalizeAll();
  host.loader->UnloadAll();
}

}  // namespace
