#include "carravel/core/module_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Linked into this test program, the code's own module is the program, which lies in the bin folder.
TEST(ModulePathTest, IsTheFolderOfTheModuleHoldingTheCodeWithATrailingDelimiter) {
  std::string folder = carravel::GetModulePath();

  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::equivalent(folder, M7_BIN_DIR)) << folder;
}

}  // namespace
