// The user-accounts view opened by its menu code in the built host program, as a user opens it, and
// pictured once its first load has run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/tests/host_test_support.h"
#include "rtl/tests/test_files.h"
#include "vcl/surface.h"

namespace {

using host::testing::CommandResult;
using host::testing::RunCommand;
using host::testing::ShellQuote;
using ::testing::HasSubstr;

std::string Built(const std::string& file) { return std::string(M7_BIN_DIR) + "/" + file; }

TEST(UserAccountsViewTest, OpensByMenuCodeWithTheMergedOperationHeader) {
  rtl::testing::TempFolder folder;
  const std::string png = folder.File("users.png");
  rtl::testing::WriteBytes(folder.File("wait.txt"), "wait 500\n");
  CommandResult run = RunCommand(ShellQuote(Built("m7host")) + " --scenario " +
                                 ShellQuote(std::string(M7_SOURCE_DIR) + "/resources/scenarios/demo.json") +
                                 " --open 01-21-01-00 --script " + ShellQuote(folder.File("wait.txt")) +
                                 " --render " + ShellQuote(png));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: opened M7300-01-21-01-00"));

  // Under the frame's title strip: the add button, then the header row. Its last three columns are one
  // light cell: no line between them, a line under them.
  vcl::Surface picture = vcl::Surface::LoadPng(png);
  const vcl::TColor header(15789033);
  const int headerTop = 28 + 56 + 20;
  const int operations = 20 + 80 + 150 + 150 + 120 + 200;
  for (int x = operations + 1; x < operations + 148; ++x) {
    ASSERT_EQ(picture.Pixel(x, headerTop + 3), header) << x;
  }
  EXPECT_EQ(picture.Pixel(operations + 75, headerTop + 39), vcl::TColor(13885144));
  EXPECT_EQ(picture.Pixel(operations - 1, headerTop + 3), vcl::TColor(13885144));
  EXPECT_EQ(picture.Pixel(operations + 75, headerTop + 60), vcl::clWhite);
}

}  // namespace
