#pragma once
// Test support: a sub-application folder holding copies of the sample rule files of tests/data (kept
// in GBK, as the installer lays them out) where the services look for them.

#include <filesystem>
#include <string>

#include "carravel/core/tests/service_host.h"
#include "rtl/tests/test_files.h"

namespace carravel::testing {

class RuleFolder {
public:
  RuleFolder() { ServiceHost::Instance().Prepare(Path()); }

  // The folder as the platform manager gives it, ending in "/".
  std::string Path() const { return folder_.Path() + "/"; }

  // Copies the sample file into the folder under the relative path ("Dictionary/CskzGz.dat").
  void Install(const std::string& sample, const std::string& relative) const {
    std::filesystem::path target = std::filesystem::path(Path()) / relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::filesystem::path(M7_SOURCE_DIR) / "carravel/system/tests/data" / sample, target,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Writes bytes as the file's whole content.
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path target = std::filesystem::path(Path()) / relative;
    std::filesystem::create_directories(target.parent_path());
    rtl::testing::WriteBytes(target.string(), bytes);
  }
  std::string Read(const std::string& relative) const {
    return rtl::testing::ReadBytes((std::filesystem::path(Path()) / relative).string());
  }

private:
  rtl::testing::TempFolder folder_;
};

}  // namespace carravel::testing
