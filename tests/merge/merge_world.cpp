/*
 * Resets the one shared login world, writes the merge switch, area code and images into its
 * application folder, then points the process's application folder and registry at the test's own.
 * A caller that gives no installer gets no "Setup" folder from here.
 */
#include "merge_world.h"

#include <filesystem>
#include <fstream>

#include "win/path.h"
#include "win/registry.h"

namespace merge_test {

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

// The result refers to the shared instance, so another call resets the world an earlier caller
// still holds.
startup_test::LoginWorld& MergedWorld(const std::string& registryFile, const std::string& otherFolder,
                                      const char* installer) {
  startup_test::LoginWorld& world = startup_test::LoginWorld::Instance();
  world.Reset("Aa123456");
  const std::string app = world.Folder();
  Write(app + "AppModules/MIREX/AppComs/Difference/Differ.json", R"({"mergeSwitch":"1","mergeSoft":"4401"})");
  Write(app + "AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=4401\r\n");
  std::filesystem::copy(M7_SOURCE_DIR "/resources/mirex/Images", app + "Images",
                        std::filesystem::copy_options::overwrite_existing);
  if (installer != nullptr) {
    std::filesystem::create_directories(app + "Setup");
    std::filesystem::copy_file(installer, app + "Setup/Dorrance.exe", std::filesystem::copy_options::overwrite_existing);
  }
  win::SetApplicationFolder(app);
  win::SetRegistryFile(registryFile);
  // Written after the registry file is set, so that the entry lands in the test's file.
  win::WriteRegistryString(win::HKEY_CURRENT_USER, "Software\\Kavrin\\22600100010000", "AppPath", otherFolder);
  return world;
}

}  // namespace merge_test
