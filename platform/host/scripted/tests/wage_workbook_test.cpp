/*
 * Checks how the workbook writers treat the file name they are given: a new file is a regular one
 * with mode 0600, and a symbolic link already at the name is refused with its target left alone.
 * The first test follows the path of an import's error workbook, from picking a free name to
 * writing it, with a link planted before or between the two steps. The second puts four writers
 * through the same checks.
 */
#include "host/scripted/wage_workbook.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "host/scripted/existing_annual_workbook.h"
#include "host/scripted/regional_adjust_workbook.h"
#include "host/scripted/retiree_wage_workbook.h"
#include "office/workbook.h"
#include "rtl/tests/test_files.h"

namespace {

// One row with a reason, which the first test reads back from the written workbook.
std::vector<host::WageRow> WageErrorRows() {
  host::WageRow row;
  row.name = "张三";
  row.idType = "201";
  row.idNumber = "110101199001011234";
  row.newWage = 6000;
  row.errorReason = "缴费工资低于下限";
  return {row};
}

// The error workbook of an import takes a name nothing has, a link included, and is written only there:
// a link planted at the name, before the name is picked or after, is never written through.
TEST(WageWorkbookTest, TheErrorWorkbookIsNeverWrittenThroughALink) {
  const struct {
    const char* name;
    bool plantFirst;      // the link is there before the name is picked
    bool elsewhereExists;  // the link names a workbook, else nothing
  } cases[] = {
      {"a link naming nothing, there first", true, false},
      {"a link naming a workbook, there first", true, true},
      {"a link naming nothing, planted after", false, false},
      {"a link naming a workbook, planted after", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rtl::testing::TempFolder folder;
    const std::string imported = folder.Path() + "/工资.xlsx";
    const std::string elsewhere = folder.Path() + "/elsewhere.xlsx";
    std::string error;
    if (c.elsewhereExists) {
      ASSERT_TRUE(host::WriteWageWorkbook(elsewhere, {}, error)) << error;
    }
    const std::string before = c.elsewhereExists ? rtl::testing::ReadBytes(elsewhere) : "";
    // A symbolic link may name a target that does not exist, so this also makes the links that
    // name nothing.
    const auto plant = [&] { std::filesystem::create_symlink(elsewhere, folder.Path() + "/工资_错误信息.xlsx"); };
    if (c.plantFirst) plant();
    const std::string errorFile = host::FreeErrorFileName(imported);
    // The name was free when it was picked and is taken now, so the writer itself has to notice;
    // the earlier look at the folder cannot help.
    if (!c.plantFirst) plant();
    const bool written = host::WriteWageWorkbook(errorFile, WageErrorRows(), error);
    // Writing through a link that names nothing would create its target, so the file must still be
    // absent in those cases.
    EXPECT_EQ(std::filesystem::exists(elsewhere), c.elsewhereExists);
    if (c.elsewhereExists) {
      EXPECT_TRUE(rtl::testing::ReadBytes(elsewhere) == before) << "the workbook the link names changed";
    }
    if (c.plantFirst) {
      ASSERT_TRUE(written) << error;
      // The link occupies the first name even when its target is missing, hence the name with (1).
      EXPECT_EQ(errorFile, folder.Path() + "/工资_错误信息(1).xlsx");
      struct stat info {};
      // lstat looks at the name itself; stat would follow a link and report on its target.
      ASSERT_EQ(::lstat(errorFile.c_str(), &info), 0);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_mode & 0777, 0600u);
      auto book = office::OpenWorkbook(errorFile, error);
      ASSERT_NE(book, nullptr) << error;
      EXPECT_EQ(book->GetSheet(0)->CellText(7, 1), "缴费工资低于下限");
    } else {
      EXPECT_FALSE(written);
      EXPECT_EQ(error, errorFile + "已经存在");
    }
  }
}

// Every stand-in writer of a workbook with personal rows: a new file is private, and a link at the name
// (naming another workbook) is refused, never written through.
TEST(WageWorkbookTest, EveryWriterWritesPrivatelyAndRefusesALinkAtTheName) {
  using Writer = std::function<bool(const std::string&, std::string&)>;
  // Wraps the writers' different parameters in one signature. Three of them get no rows, so the
  // file mode must hold for a workbook without lines as well.
  const std::pair<const char*, Writer> writers[] = {
      {"wages", [](const std::string& file, std::string& error) { return host::WriteWageWorkbook(file, WageErrorRows(), error); }},
      {"retirees", [](const std::string& file, std::string& error) { return host::WriteRetireeWorkbook(file, {}, error); }},
      {"regional adjustment",
       [](const std::string& file, std::string& error) { return host::WriteRegionalAdjustWorkbook(file, 1, {}, error); }},
      {"existing annual wages",
       [](const std::string& file, std::string& error) { return host::WriteExistingAnnualWorkbook(file, "", 1, {}, error); }},
  };
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    rtl::testing::TempFolder folder;
    std::string error;
    const std::string fresh = folder.File("new.xlsx");
    ASSERT_TRUE(write(fresh, error)) << error;
    struct stat info {};
    ASSERT_EQ(::lstat(fresh.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string elsewhere = folder.File("elsewhere.xlsx");
    // The target is a real workbook with known bytes, whichever writer is being tried, so a write
    // through the link would show in the comparison.
    ASSERT_TRUE(host::WriteWageWorkbook(elsewhere, {}, error)) << error;
    const std::string before = rtl::testing::ReadBytes(elsewhere);
    const std::string linked = folder.File("linked.xlsx");
    std::filesystem::create_symlink(elsewhere, linked);
    EXPECT_FALSE(write(linked, error));
    EXPECT_EQ(error, linked + "已经存在");
    EXPECT_TRUE(rtl::testing::ReadBytes(elsewhere) == before) << "the workbook the link names changed";
  }
}

}  // namespace
