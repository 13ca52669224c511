// The host loads the built plug-in file and speaks the host protocol with it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/plugin_loader.h"
#include "host/service_library.h"
#include "host/service_library_class.h"
#include "host/tests/plugin_test_support.h"
#include "rtl/tests/test_files.h"

namespace {

const std::string kPluginPath = std::string(M7_BIN_DIR) + "/libvelquor.so";
const rtl::ClassRef kFiledClass("TFiledService", nullptr);

class PluginLoadTest : public ::testing::Test {
protected:
  host::testing::PluginTestHost host_{0x5150};
};

TEST_F(PluginLoadTest, TheHostLoadsThePluginAndItAnswersFromTheClassList) {
  const auto& statuses = host_.loader->Load({"libvelquor.so"});
  ASSERT_EQ(statuses.size(), 1u);
  ASSERT_TRUE(statuses[0].loaded) << statuses[0].error;

  auto getServiceClass =
      host::testing::LoadedExport<host::GetServiceClassProc>(kPluginPath, host::kGetServiceClassExport);
  ASSERT_NE(getServiceClass, nullptr);
  std::string error = "stale";
  EXPECT_EQ(getServiceClass("{0D9245BA-0000-0000-0000-000000000000}", &error), nullptr);
  EXPECT_EQ(error, "{0D9245BA-0000-0000-0000-000000000000}服务不存在或尚未注册！");

  // Velquor files nothing itself, but answers for what the host's list holds.
  host_.library->ClassList().Add("{E6662CA9-E23A-4052-A590-23BCE59BBCF0}", &kFiledClass);
  EXPECT_EQ(getServiceClass("{E6662CA9-E23A-4052-A590-23BCE59BBCF0}", &error), &kFiledClass);
  EXPECT_EQ(error, "");
  std::string why;
  EXPECT_EQ(host_.loader->FindServiceClass("{NOPE}", &why), nullptr);
  EXPECT_THAT(why, ::testing::HasSubstr("{NOPE}服务不存在或尚未注册！"));
  host_.library->ClassList().Delete(0);

  // Finalising and unloading run without a failure reported.
  host_.loader->FinalizeAll();
  host_.loader->UnloadAll();
  EXPECT_TRUE(host_.loader->LoadedPaths().empty());
}

}  // namespace
