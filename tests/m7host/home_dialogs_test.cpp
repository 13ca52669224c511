// The home page's reminders through m7host and the gateway simulator, as scripts/run plays
// home_reminders.txt: the wage-check stand-in leaves its encrypted findings and reports, the reminder
// opens the conflict list and exports all 120 rows, the pop-up's click on the unit-status reminder opens
// its pending matters (one row, the earliest date) and exports them; no employee's name or identity
// number reaches the log or lies in the clear on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "office/xls_workbook.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "velquor/core/tests/openpyxl_sheet.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kDjxh[] = "10114403000046211548";

class HomeDialogsTest : public m7test::GatewayAppTest {
protected:
  // The demo script copied here with its exports written here, and the findings beside it.
  std::string ReminderScript() {
    const std::string script = DemoScript("home_reminders.txt");
    fs::copy_file(m7test::kBin / "resources/scenarios/wage_check_demo.json", folder_.File("wage_check_demo.json"));
    return script;
  }
  // Names and identity numbers of the demo findings.
  static std::vector<std::string> PersonalTexts() {
    const json findings = rtl::ParseJson(rtl::testing::ReadBytes(m7test::kBin / "resources/scenarios/wage_check_demo.json"));
    std::vector<std::string> texts;
    for (const json& record : findings["result"]) {
      texts.push_back(record["xm"]);
      texts.push_back(record["zjhm"]);
    }
    return texts;
  }
};

// The rows of the conflict workbook below its header that carry a serial.
std::vector<std::vector<std::string>> ConflictRows(office::Sheet& sheet) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row <= sheet.LastUsedRow(); ++row) {
    if (sheet.CellText(1, row).empty() || sheet.CellText(1, row) == "姓名") continue;
    std::vector<std::string> cells;
    for (int column = 0; column < 10; ++column) cells.push_back(sheet.CellText(column, row));
    rows.push_back(cells);
  }
  return rows;
}

TEST_F(HomeDialogsTest, TheRemindersOpenTheirListsAndExportThem) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const rtl::testing::CommandResult run = Host("--scenario " + rtl::testing::ShellQuote(scenario) +
                                               " --open 01-01-01-00 --script " +
                                               rtl::testing::ShellQuote(ReminderScript()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("called: IHdsbMgr.GetReminderDetails [\"djxh=" + std::string(kDjxh) + ";\"]"),
            std::string::npos)
      << run.output;

  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenXls(folder_.File("conflict.xls"), error);
  ASSERT_NE(book, nullptr) << error;
  const auto rows = ConflictRows(*book->GetSheet(0));
  ASSERT_EQ(rows.size(), 120u);
  EXPECT_EQ(rows[101][1], "徐佳怡");
  EXPECT_EQ(rows[101][8], "12,345.60");
  EXPECT_EQ(rows[101][9], "2024-01至2024-12");

  const json matters = velquor::testing::ReadSheetWithOpenpyxl(folder_.File("dwztdbxx.xlsx"), folder_.File("m.json"));
  ASSERT_TRUE(matters.is_array()) << "python3-openpyxl could not read the export";
  // One matter at each of the company's two agencies.
  ASSERT_EQ(matters.size(), 3u) << matters.dump();
  EXPECT_EQ(matters[1], json({"1", "已申报未入库", "深圳市社会保险基金管理局福田分局", "44030012346", "企业职工基本养老保险",
                              "2026-10-01", "2026-10-31", "2026-11-02"}));
  EXPECT_EQ(matters[2], json({"2", "已申报未入库", "深圳市社会保险基金管理局南山分局", "44030012345", "企业职工基本养老保险",
                              "2026-10-01", "2026-10-31", "2026-11-12"}));

  for (const char* picture : {"conflict.png", "home_reminders.png", "popup.png", "dwztdbxx.png", "home_after.png"}) {
    EXPECT_TRUE(fs::exists(folder_.File(picture))) << picture;
  }
  // The findings lie encrypted and private in the sub-application's folder.
  const fs::path result = fs::path(app_) / "AppModules/MIREX/JfgzCheck" / (std::string(kDjxh) + ".dat");
  ASSERT_TRUE(fs::exists(result));
  EXPECT_EQ(fs::status(result).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<std::string> personal = PersonalTexts();
  m7test::ExpectNotIn(m7test::ReadText(result), personal, "result file");
  m7test::ExpectNotIn(Logs(), personal, "log");
}

}  // namespace
