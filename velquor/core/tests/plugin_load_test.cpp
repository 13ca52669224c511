// The host loads the built plug-in file and speaks the host protocol with it.

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/plugin_loader.h"
#include "host/service_library.h"
#include "host/service_library_class.h"
#include "host/tests/plugin_test_support.h"
#include "rtl/tests/test_files.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers bring their own heap; GCC ships no header for this call of their runtime.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's __cxa_atexit adds an exit handler of its own, bound to no library, to each one it
// registers. Those stay in the C library's list of exit handlers until the program ends, and the slots
// that an unloaded plug-in's static destructors leave free below them are never taken again: every load
// would leave some 64 bytes per static destructor of the plug-in in that list. This program registers
// straight with the C library, as it does without the sanitizer, so that the heap shows the plug-in's own.
extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* library) {
  using Register = int (*)(void (*)(void*), void*, void*);
  static const Register registerWithLibc = [] {
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    return reinterpret_cast<Register>(dlsym(libc, "__cxa_atexit"));
  }();
  return registerWithLibc(function, argument, library);
}
#endif

namespace {

const std::string kPluginPath = std::string(M7_BIN_DIR) + "/libvelquor.so";
const rtl::ClassRef kFiledClass("TFiledService", nullptr);

// Bytes the heap has handed out and not taken back.
int64_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<int64_t>(mallinfo2().uordblks);
#endif
}

bool PluginInProcess() {
  void* handle = dlopen(kPluginPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

class PluginLoadTest : public ::testing::Test {
protected:
  // Loads, starts, ends and unloads the plug-in as the host does, with a fresh loader (a loader keeps
  // the status of every load).
  void LoadCycle() {
    host_.loader = std::make_unique<host::PluginLoader>(host_.context);
    const auto& statuses = host_.loader->Load({"libvelquor.so"});
    ASSERT_TRUE(statuses[0].loaded) << statuses[0].error;
    host_.loader->FinalizeAll();
    host_.loader->UnloadAll();
    host_.loader.reset();
  }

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

TEST_F(PluginLoadTest, LoadingMakesTheTempFolderBesideThePlugin) {
  // A copy of the plug-in in a folder of its own; what it needs is already loaded with this program.
  rtl::testing::TempFolder appFolder;
  std::filesystem::copy_file(kPluginPath, appFolder.Path() + "/libvelquor.so");
  host::PluginContext context = host_.context;
  context.folder = appFolder.Path();
  host::PluginLoader loader(context);
  const auto& statuses = loader.Load({"libvelquor.so"});
  ASSERT_TRUE(statuses[0].loaded) << statuses[0].error;
  EXPECT_TRUE(std::filesystem::is_directory(appFolder.Path() + "/Temp"));
  EXPECT_EQ(std::filesystem::status(appFolder.Path() + "/Temp").permissions(), std::filesystem::perms::owner_all);
  loader.FinalizeAll();
  loader.UnloadAll();
}

TEST_F(PluginLoadTest, UnloadingFreesWhatTheLoadMade) {
  // The first cycles fill what the platform keeps for the process (module table, window classes, and what
  // grows once with the number of views registered, which fail here without a class repository).
  for (int i = 0; i < 10; ++i) LoadCycle();
  ASSERT_FALSE(PluginInProcess());

  constexpr int kCycles = 50;
  const int64_t before = HeapInUse();
  for (int i = 0; i < kCycles; ++i) LoadCycle();
  // The C library keeps a little of its own bookkeeping across loads (under 2 KB in all); a plug-in that
  // kept its protocol state and procedure lists would leave some 250 bytes a cycle, 12 KB in all.
  EXPECT_LT(HeapInUse() - before, 4096);
  EXPECT_FALSE(PluginInProcess());
}

}  // namespace
