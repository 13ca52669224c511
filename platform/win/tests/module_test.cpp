/*
 * Loads a sample shared library through Windows-style module functions and checks names, handles,
 * reference counts and error codes. Windows names are mapped to Linux file names, and a handle
 * stays valid until its last load is undone. Loaded modules are state of the whole process, so the
 * tests undo what they load; several expect the sample library to be absent at their end. Some
 * tests call dlopen directly to act as a host that manages its plug-ins itself, and some copy the
 * library into a scratch folder to get a second module.
 */
#include "win/module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "scratch_folder.h"
#include "win/last_error.h"

namespace win {
namespace {

using AddFunction = int (*)(int, int);
using OwnInstanceFunction = HINSTANCE (*)();
using LoadFunction = HMODULE (*)(const char*);

// Expected paths are built from this by joining text, so it must be spelled the way
// GetModuleFileName reports the folder.
const std::string kBin = M7_BIN_DIR;

// Follows one module through its life: two loads give one handle with a count of 2, the first free
// leaves it usable, and the second unloads it.
TEST(ModuleTest, LoadsALibraryByItsWindowsNameAndCallsAnExport) {
  const HMODULE module = LoadLibrary("SampleModule.dll");
  ASSERT_NE(module, 0u) << LastModuleLoadMessage();
  // The Windows name is put in lower case, gets the prefix lib, and has .dll replaced by .so.
  EXPECT_EQ(GetModuleFileName(module), kBin + "/libsamplemodule.so");
  const auto add = GetProcAddressAs<AddFunction>(module, "SampleAdd");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 40), 42);

  // The same module again: the same handle, counted.
  EXPECT_EQ(LoadLibrary("SAMPLEMODULE.DLL"), module);
  // Looking a handle up by either name adds nothing to the count: two loads are still undone by
  // two frees.
  EXPECT_EQ(GetModuleHandle("SampleModule.dll"), module);
  EXPECT_EQ(GetModuleHandle("libsamplemodule.so"), module);
  EXPECT_TRUE(FreeLibrary(module));
  // One load remains, so the export must still be found at the same address.
  EXPECT_EQ(GetProcAddress(module, "SampleAdd"), reinterpret_cast<void*>(add));
  EXPECT_TRUE(FreeLibrary(module));

  // Unloaded: the handle is stale.
  EXPECT_EQ(GetProcAddress(module, "SampleAdd"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Freeing once too often is reported as an error, the same as any other use of the stale handle.
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetModuleHandle("SampleModule.dll"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// A missing file, an empty name, a missing export and a bad handle each have their own error code,
// which callers can tell apart.
TEST(ModuleTest, MissingLibrariesExportsAndBadHandlesFailWithTheirErrors) {
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LoadLibrary("NoSuchModule.dll"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibrary(""), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  const HMODULE module = LoadLibrary("SampleModule.dll");
  ASSERT_NE(module, 0u);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(module, ""), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(module));

  // Tries null, small numbers and the largest value: an arbitrary number must be refused, not
  // followed as a pointer.
  for (HMODULE bad : {HMODULE{0}, HMODULE{1}, HMODULE{0x12345}, ~HMODULE{0}}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(bad, "SampleAdd"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(bad));
    // Zero is left out because GetModuleFileName takes it to mean the program itself.
    if (bad != 0) {
      EXPECT_EQ(GetModuleFileName(bad), "");
    }
  }
}

// The file is found under its Windows name but cannot be loaded, which must be told apart from a
// file that is not there.
TEST(ModuleTest, AFileThatIsNoLibraryIsABadFormat) {
  testing::ScratchFolder folder;
  folder.Write("libjunk.so", "this is not an ELF file");
  EXPECT_EQ(LoadLibrary(folder.Path() + "\\Junk.dll"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
  EXPECT_NE(LastModuleLoadMessage(), "");
}

// Any address inside a module leads to its handle, whether it belongs to a loaded library, to the
// library under test or to the program.
TEST(ModuleTest, AModuleFindsItsOwnInstanceAndTheProgramIsAModuleToo) {
  const HMODULE module = LoadLibrary("SampleModule.dll");
  ASSERT_NE(module, 0u);
  // Called inside the library, this must give the same handle that LoadLibrary returned outside.
  EXPECT_EQ(GetProcAddressAs<OwnInstanceFunction>(module, "SampleOwnInstance")(), module);

  // An empty name stands for the running program.
  const HMODULE program = GetModuleHandle("");
  ASSERT_NE(program, 0u);
  EXPECT_EQ(HInstanceOf(reinterpret_cast<const void*>(&LastModuleLoadMessage)), GetModuleHandle("libwin.so"));
  // Static, so that it lies in the program's own image; a local variable would be on the stack,
  // which belongs to no module.
  static int dataOfTheProgram = 0;
  EXPECT_EQ(HInstanceOf(&dataOfTheProgram), program);
  EXPECT_EQ(GetModuleFileName(program), kBin + "/win_tests");
  EXPECT_EQ(GetModuleFileName(0), kBin + "/win_tests");
  EXPECT_EQ(GetModuleFileName(GetModuleHandle("libwin.so")), kBin + "/libwin.so");
  EXPECT_EQ(HInstanceOf(nullptr), 0u);
  EXPECT_TRUE(FreeLibrary(program));  // never loaded through LoadLibrary: stays
  EXPECT_EQ(GetModuleHandle(""), program);
  EXPECT_TRUE(FreeLibrary(module));
}

// HInstanceOf hands out a handle without taking a reference, so the last dlclose really unloads
// the library and the handle goes stale.
TEST(ModuleTest, AskingWhichModuleHoldsSomeCodeDoesNotKeepItLoaded) {
  // Loaded by someone else (as the host loads its plug-ins), then asked about by code inside it.
  const std::string path = kBin + "/libsamplemodule.so";
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(dl, nullptr);
  const void* add = dlsym(dl, "SampleAdd");
  const HINSTANCE instance = HInstanceOf(add);
  ASSERT_NE(instance, 0u);
  EXPECT_EQ(GetProcAddress(instance, "SampleAdd"), add);
  dlclose(dl);
  // With RTLD_NOLOAD, dlopen succeeds only for a library still in memory, so null shows that no
  // hidden reference was left.
  EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_EQ(GetProcAddress(instance, "SampleAdd"), nullptr);  // gone, and said so
}

// The two files have the same name but lie in different folders. After the first is unloaded and
// the second looked up, the old handle must not lead to the new module.
TEST(ModuleTest, AModuleFoundAndUnloadedSinceIsForgotten) {
  // The host loads and unloads its plug-ins itself; the table must not keep one entry per load.
  testing::ScratchFolder folder;
  const std::string first = kBin + "/libsamplemodule.so";
  const std::string second = folder / "libsamplemodule.so";
  // A real copy, since the loader would recognise a second path to the same file as the same
  // library.
  std::filesystem::copy_file(first, second);
  void* dl = dlopen(first.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(dl, nullptr);
  const HINSTANCE gone = HInstanceOf(dlsym(dl, "SampleAdd"));
  EXPECT_EQ(GetModuleFileName(gone), first);
  dlclose(dl);

  dl = dlopen(second.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(dl, nullptr);
  const HINSTANCE found = HInstanceOf(dlsym(dl, "SampleAdd"));
  EXPECT_EQ(GetModuleFileName(found), second);
  SetLastError(0);
  // The second library is loaded at this point, so an old handle that was matched by name alone
  // would wrongly give its path.
  EXPECT_EQ(GetModuleFileName(gone), "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // HInstanceOf took no count, so closing the loader's own reference is all the cleanup needed.
  dlclose(dl);
}

// Only the plug-in folder holds libsamplecopy.so, so the same bare name fails when the test
// program asks and succeeds when the plug-in asks.
TEST(ModuleTest, ABareNameIsLookedForBesideTheCallingModule) {
  testing::ScratchFolder folder;
  std::filesystem::create_directories(folder / "Plugins");
  std::filesystem::copy_file(kBin + "/libsamplemodule.so", folder / "Plugins/libsamplemodule.so");
  std::filesystem::copy_file(kBin + "/libsamplemodule.so", folder / "Plugins/libsamplecopy.so");

  // The path has backslashes and a folder name in the wrong case; both must be resolved to the
  // real folder on disk.
  const HMODULE plugin = LoadLibrary(folder.Path() + "\\PLUGINS\\SampleModule.dll");
  ASSERT_NE(plugin, 0u) << LastModuleLoadMessage();
  EXPECT_EQ(GetModuleFileName(plugin), folder / "Plugins/libsamplemodule.so");

  // Not beside the test program...
  EXPECT_EQ(LoadLibrary("SampleCopy.dll"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  // ...but beside the plug-in that asks for it.
  const HMODULE sibling = GetProcAddressAs<LoadFunction>(plugin, "SampleLoadLibrary")("SampleCopy.dll");
  ASSERT_NE(sibling, 0u) << LastModuleLoadMessage();
  EXPECT_EQ(GetModuleFileName(sibling), folder / "Plugins/libsamplecopy.so");
  // Both files export the same names, so this also shows that the copy runs its own code instead
  // of the first library's.
  EXPECT_EQ(GetProcAddressAs<OwnInstanceFunction>(sibling, "SampleOwnInstance")(), sibling);
  EXPECT_EQ(GetModuleHandle("SampleCopy.dll"), sibling);

  EXPECT_TRUE(FreeLibrary(sibling));
  EXPECT_TRUE(FreeLibrary(plugin));
  EXPECT_EQ(GetModuleHandle("SampleCopy.dll"), 0u);
}

// Six threads do 100 loads and frees each, so the count often falls to 0 in one thread while
// another is loading.
TEST(ModuleTest, ConcurrentLoadsAndFreesKeepTheCount) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) {
        const HMODULE module = LoadLibrary("SampleModule.dll");
        // Between its own load and free a thread holds a count, so the export must be found
        // whatever the others do.
        if (module == 0 || GetProcAddress(module, "SampleAdd") == nullptr) ADD_FAILURE() << "load failed";
        FreeLibrary(module);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // All 600 loads were freed; a count lost or added in a race would leave the module loaded.
  EXPECT_EQ(GetModuleHandle("SampleModule.dll"), 0u);
}

}  // namespace
}  // namespace win
