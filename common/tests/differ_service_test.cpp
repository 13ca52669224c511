// Kelvane is found under the product folder of the given base folder, else beside the program or under
// the current directory.

#include "common/differ_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/service_library.h"
#include "host/service_library_class.h"
#include "host/ui_service.h"
#include "rtl/tests/test_files.h"

namespace {

namespace fs = std::filesystem;

class DifferServiceTest : public ::testing::Test {
protected:
  DifferServiceTest()
      : library_(rtl::MakeCom<host::ServiceLibrary>(host::DebuggerSettings{folder_.Path() + "/Log", "test", true})),
        published_(*library_), ui_(rtl::MakeCom<host::UIService>()), startFolder_(fs::current_path()) {
    library_->NamedRegister(host::IUIService::IID, "Default", ui_.Get());
  }
  ~DifferServiceTest() override {
    fs::current_path(startFolder_);
    library_->ReleaseInstances();
  }

  // An install folder holding Kelvane under "AppModules/VORIN/Common/Base/" and an empty regional file;
  // its path.
  std::string PrepareInstallFolder() {
    fs::path base = fs::path(folder_.Path()) / "install";
    fs::path product = base / "AppModules" / "VORIN";
    fs::create_directories(product / "Common" / "Base");
    fs::copy_file(fs::path(M7_BIN_DIR) / "libkelvane.so", product / "Common" / "Base" / "libkelvane.so");
    fs::create_directories(product / "AppComs" / "Difference");
    std::ofstream(product / "AppComs" / "Difference" / "Differ.json") << "{}";
    return base.string();
  }

  rtl::testing::TempFolder folder_;
  rtl::ComPtr<host::ServiceLibrary> library_;
  host::ServiceLibraryClass published_;
  rtl::ComPtr<host::UIService> ui_;
  fs::path startFolder_;
};

TEST_F(DifferServiceTest, MissingLibraryIsShownThenTheBaseFolderIsSearched) {
  fs::current_path(folder_.Path());
  rtl::ComPtr<kelvane::IDifferService> service;
  common::GetDifferService("", service);
  EXPECT_EQ(service, nullptr);
  ASSERT_EQ(ui_->Journal().size(), 1u);
  EXPECT_EQ(ui_->Journal()[0].text, "未找到模块Kelvane.dll");

  // Neither the program's folder nor the current directory holds it: found under the base folder only.
  const std::string base = PrepareInstallFolder();
  common::GetDifferService(base, service);
  ASSERT_NE(service, nullptr);
  // Initialised with the product folder: its regional file is read.
  EXPECT_TRUE(service->InitArea("4403"));
  std::string area;
  service->GetAreaCode(area);
  EXPECT_EQ(area, "4403");

  // Bound for good: found again without looking, from anywhere.
  fs::current_path(startFolder_);
  rtl::ComPtr<kelvane::IDifferService> again;
  common::GetDifferService("", again);
  EXPECT_EQ(again, service);
  EXPECT_EQ(ui_->Journal().size(), 1u);
}

}  // namespace
