// The scripted manager's export of undeclared items writes a caption row and one row per item into the
// copied summary workbook, read back by xlrd; a scripted failure or a file that is no workbook writes
// nothing and leaves the reason as the manager's failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/scripted/scripted_hdsb_mgr.h"
#include "office/tests/workbook_files.h"
#include "rtl/json_parse.h"

namespace {

// M7_SOURCE_DIR is put in at compile time, so the path leads into the source tree. The export
// writes into the file it is given, so tests copy this template and never pass it directly.
constexpr char kWsbxxTemplate[] = M7_SOURCE_DIR "/resources/mirex/Templates/Export/社保费预处理汇总信息.xls";

// The first item fills every exported column. The second leaves out several fields and has a jfrs
// of -1, which must reach the sheet as the number -1.
nlohmann::json WsbxxItems() {
  return rtl::ParseJson(R"([
    {"dwbh": "DW001", "zjtzlsh": "ZJ1", "ssqq": "2024-05", "ssqz": "2024-05", "jfrs": 3, "zggzze": 9000,
     "jfjs": 9000, "fl": 0.16, "zje": 1440, "jmfe": 40, "ybtfe": 1400, "xzlxDm": "110", "zsxmDm": "10201",
     "sjly": "01", "bz": "补缴"},
    {"dwbh": "DW002", "ssqq": "2024-06", "ssqz": "2024-06", "jfrs": -1, "zje": 16.5, "ybtfe": 16.5, "sjly": "02"}
  ])");
}

class HdsbWsbxxExportTest : public ::testing::Test {
protected:
  // Items and the scripted ExportWsbxx answer go into one Load, so the failure cases can reuse the
  // same manager with a new step for each case.
  rtl::ComPtr<host::IRcsbMxItems> LoadItems(const nlohmann::json& exportStep) {
    manager_->Load({{"items", WsbxxItems()}, {"ExportWsbxx", exportStep}}, "hdsbMgr");
    rtl::ComPtr<host::IRcsbMxItems> items;
    manager_->LoadUndeclaredItems(items, "", "", "", "", "", "", "", "");
    return items;
  }
  std::string CopiedTemplate() {
    const std::string file = folder_.File("汇总.xls");
    std::filesystem::copy_file(kWsbxxTemplate, file);
    return file;
  }
  std::string ManagerError() {
    std::string text;
    manager_->GetErrorText(text);
    return text;
  }
  // Binary mode keeps line-end translation out of the before and after comparison.
  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  office::test::TempFolder folder_;
  rtl::ComPtr<host::ScriptedHdsbMgr> manager_ = rtl::MakeCom<host::ScriptedHdsbMgr>(std::make_shared<host::CallJournal>());
};

TEST_F(HdsbWsbxxExportTest, TheItemsAreWrittenUnderTheCaptionsIntoTheCopiedWorkbook) {
  rtl::ComPtr<host::IRcsbMxItems> items = LoadItems({{"result", true}});
  const std::string file = CopiedTemplate();
  ASSERT_TRUE(manager_->ExportWsbxx(file, items.Get(), 0)) << ManagerError();
  // The script answers with JSON. A cell is keyed "column,row" from zero and holds its value first
  // and its bold flag second.
  const nlohmann::json sheet = rtl::ParseJson(office::test::RunScript(
      "read_xls_formats.py", office::test::ShellQuote(file)))["sheets"][0]["cells"];
  // A cell that is absent falls back to [null], so it reads as null. Plain indexing of a missing
  // key in this const object would not be valid.
  auto value = [&](int col, int row) {
    return sheet.value(std::to_string(col) + "," + std::to_string(row), nlohmann::json::array({nullptr}))[0];
  };
  // The position in this list is the sheet column, so the order here is part of what is tested.
  const std::vector<nlohmann::json> captions = {"序号", "单位编号", "征集通知流水号", "费款所属期起", "费款所属期止", "缴费人数",
                                                "缴费工资合计", "缴费基数", "费率", "应缴费额", "减免金额", "应补（退）费额",
                                                "险种类型", "征收项目", "数据来源", "备注"};
  for (size_t col = 0; col < captions.size(); ++col) {
    EXPECT_EQ(value(static_cast<int>(col), 0), captions[col]) << col;
    EXPECT_TRUE(sheet[std::to_string(col) + ",0"][1].get<bool>()) << "caption bold " << col;
  }
  // Column 0 is the running number from 1, not a field of the item. Item 1 lands in row 1 because
  // the captions take row 0.
  const std::vector<nlohmann::json> first = {1.0, "DW001", "ZJ1", "2024-05", "2024-05", 3.0, 9000.0, 9000.0,
                                             0.16, 1440.0, 40.0, 1400.0, "110", "10201", "01", "补缴"};
  for (size_t col = 0; col < first.size(); ++col) EXPECT_EQ(value(static_cast<int>(col), 1), first[col]) << col;
  EXPECT_EQ(value(0, 2), 2.0);
  EXPECT_EQ(value(1, 2), "DW002");
  EXPECT_EQ(value(5, 2), -1.0);
  EXPECT_EQ(value(9, 2), 16.5);
  EXPECT_EQ(value(14, 2), "02");
  EXPECT_EQ(value(0, 3), nullptr);  // nothing below the items
}

TEST_F(HdsbWsbxxExportTest, AFailureWritesNothingAndKeepsItsReason) {
  // An empty error means only that some reason must be left, since the wording for an unreadable
  // file is not fixed here.
  struct WsbxxFailureCase {
    const char* name;
    nlohmann::json step;
    std::string content;  // empty: the template
    std::string error;
  } const cases[] = {
      {"scripted failure", {{"result", false}, {"error", "写入失败"}}, "", "写入失败"},
      {"no workbook", {{"result", true}}, "not a workbook", ""},
  };
  for (const WsbxxFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    rtl::ComPtr<host::IRcsbMxItems> items = LoadItems(c.step);
    // Each case needs its own file name, because copy_file fails when the target already exists.
    const std::string file = folder_.File(std::string(c.name) + ".xls");
    if (c.content.empty()) std::filesystem::copy_file(kWsbxxTemplate, file);
    else std::ofstream(file, std::ios::binary) << c.content;
    // Taken before the export, so that even a partial write shows as a difference.
    const std::string before = Bytes(file);
    EXPECT_FALSE(manager_->ExportWsbxx(file, items.Get(), 0));
    EXPECT_EQ(Bytes(file), before);
    if (!c.error.empty()) EXPECT_EQ(ManagerError(), c.error);
    else EXPECT_FALSE(ManagerError().empty());
  }
}

}  // namespace
