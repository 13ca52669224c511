/*
 * Checks the shared helpers: finding a free file name in a real temporary folder, then one sample
 * call for several text and amount conversions.
 */
#include "common/common_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(CommonUtilsTest, UniqueFileName) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("unique_name_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string file = (folder / "导出.xlsx").string();
  EXPECT_EQ(TCommonUtils::UniqueFileName(file), file);
  std::ofstream(file) << "x";
  std::ofstream((folder / "导出(1).xlsx").string()) << "x";
  // The plain name and (1) are taken, so the number goes on to 2, before the extension.
  EXPECT_EQ(TCommonUtils::UniqueFileName(file), (folder / "导出(2).xlsx").string());
  const std::string bare = (folder / "README").string();
  std::ofstream(bare) << "x";
  EXPECT_EQ(TCommonUtils::UniqueFileNameW(bare), bare + "(1)");
  fs::remove_all(folder);
}

TEST(CommonUtilsTest, MembersAnswerAsTheirConcepts) {
  Currency amount;
  EXPECT_TRUE(TCommonUtils::TryStrToAmount("1,234.565", amount));
  // Rounded to 1234.57 and held in ten-thousandths.
  EXPECT_EQ(amount.Scaled(), 12345700);
  EXPECT_EQ(TCommonUtils::AmountToCapital(10.5), "壹拾元零伍角整");
  EXPECT_EQ(TCommonUtils::FormatAmount(1000), "1,000.00");
  EXPECT_EQ(TCommonUtils::JoinWithUnderscore({"a", "b"}), "a_b");
  EXPECT_EQ(TCommonUtils::YyyymmToYearMonth("202402"), "2024-02");
}

}  // namespace
}  // namespace common
