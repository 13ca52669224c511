// The registration import templates: the shipped layout, the code lists filled for the company, and the
// failure workbook, with the refused rows and their reasons in a private copy that never replaces an
// existing file and is read again by the import.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/progress_view_intf.h"
#include "host/ui_service_intf.h"
#include "office/workbook.h"
#include "rtl/atomic_file.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/employee/insurance_rows.h"
#include "velquor/employee/registration_template.h"
#include "velquor/employee/registration_workbook.h"

namespace velquor {
namespace {

// Writes registration workbooks into the services' folder and reads them back cell by cell. Tests
// that need the templates call ShipTemplates first, because the writers look for them in that
// folder; they then call a writer and reopen its result through Open. Two outputs are covered, the
// failure workbook and the records export, as well as the filling of code lists inside a template.
// Sheets, columns and rows count from zero: employee headings are in row 2 with data from row 3,
// insurance headings in row 1 with data from row 2.
class FailureWorkbookTest : public ::testing::Test {
protected:
  // Copies both templates from the source tree. The copy throws when a file is already there, so a
  // test may call this only once.
  void ShipTemplates() {
    const std::filesystem::path folder = services_.folder.Path() + "/M7/Templates/Import";
    std::filesystem::create_directories(folder);
    for (const char* name : {kRegistrationTemplate, kRegistrationTemplateByUnit}) {
      std::filesystem::copy_file(std::filesystem::path(M7_SOURCE_DIR "/resources/mirex/Templates/Import") / name,
                                 folder / name);
    }
  }
  // Reports a failed open without ending the test and then returns null, so callers assert on the
  // pointer before they use it.
  std::unique_ptr<office::Workbook> Open(const std::string& path) {
    std::string error;
    auto book = office::OpenWorkbook(path, error);
    EXPECT_NE(book, nullptr) << error;
    return book;
  }

  // Must stay the first member: members are initialised in the order of declaration, and the
  // reference and the target path below are taken from it.
  testing::EmployeeViewWorld world_;
  testing::ViewServices& services_ = world_.services;
  // Only a path at this point; no file exists there until a test or a writer makes one.
  const std::string target_ = services_.folder.Path() + "/导入_校验失败信息.xlsx";
  // A refused employee with its cells as typed; the name looks like a formula and must stay text.
  const nlohmann::json employees_ = rtl::ParseJson(R"js([
      {"czlxData": "增员", "xm": "=SUM(A1)", "zjlxData": "201|居民身份证", "zjhm": "110101199003070011",
       "sjgghdqData": "156|中国", "xbData": "男", "csrqData": "1990-03-07", "yddh": "13800000000",
       "cxyyData": "", "msg": "缺少登记险种"}])js");
};

TEST_F(FailureWorkbookTest, TheShippedTemplatesCarryTheHeadersTheImportReads) {
  for (const char* name : {kRegistrationTemplate, kRegistrationTemplateByUnit}) {
    auto book = Open(M7_SOURCE_DIR "/resources/mirex/Templates/Import/" + std::string(name));
    ASSERT_NE(book, nullptr);
    // Fatal on purpose, since the sheets up to index 17 are dereferenced below.
    ASSERT_EQ(book->SheetCount(), 18) << name;
    office::Sheet& employees = *book->GetSheet(0);
    EXPECT_EQ(employees.CellText(0, 0), "职工个人社会保险费缴费登记基本信息");
    EXPECT_EQ(employees.CellText(0, 1), "*主管税务机关：");
    // The unit number heading exists only in the by-unit template. Turning one side into a string
    // makes this compare the text and not two pointers.
    EXPECT_EQ(employees.CellText(5, 1), name == std::string(kRegistrationTemplate) ? "" : "*单位编号");
    EXPECT_EQ(employees.CellText(0, 2), "*操作类型");
    // The last column of the shipped layout that is checked; the written workbooks put their own
    // columns from 23 on.
    EXPECT_EQ(employees.CellText(22, 2), "撤销原因");
    office::Sheet& insurance = *book->GetSheet(1);
    EXPECT_EQ(insurance.CellText(0, 0), "职工个人社会保险费缴费登记险种信息");
    EXPECT_EQ(insurance.CellText(5, 1), "*社保经办机构");
    EXPECT_EQ(insurance.CellText(13, 1), "缴费工资（元）");
    EXPECT_EQ(book->GetSheet(17)->Name(), "单位编号");
  }
}

TEST_F(FailureWorkbookTest, AMissingTemplateIsNamed) {
  std::string error;
  // ShipTemplates is left out here, so the writer finds no template. It has to fail before
  // anything appears under the target name.
  EXPECT_FALSE(WriteFailureWorkbook(target_, "C2", nlohmann::json::array(), employees_, "", error));
  EXPECT_EQ(error, "缺少文件：" + RegistrationTemplatePath(""));
  EXPECT_NE(error.find("职工社会保险费缴费登记导入模板.xlsx"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(target_));
}

TEST_F(FailureWorkbookTest, RefusedRowsAreWrittenWithTheirReasonsAndImportAgain) {
  ShipTemplates();
  // The refused insurance rows as the import reports them.
  auto source = office::NewWorkbook();
  office::Sheet& typed = *source->AddSheet("险种信息");
  // One insurance row as a clerk would type it, in column order. The date in column 9 has month 13
  // and the wage in column 13 a group separator; both must come through the whole round trip
  // exactly as typed.
  const char* cells[] = {"新增", "李四", "201|居民身份证", "110101199003070011", "156|中国",
                         "440300000|深圳市社会保险基金管理局", "110|基本养老保险", "101|职工", "U1", "2024/13/01",
                         "", "2024-06", "", "1,000"};
  // Row 2 is the first below the title and the headings, where the import starts to read.
  for (int column = 0; column < 14; ++column) typed.SetCellText(column, 2, cells[column]);
  TInsuranceRows imported;
  imported.Read(typed, "U1");
  const nlohmann::json refused = imported.RefusedRows();
  ASSERT_EQ(refused.size(), 1u);

  // Takes the target name beforehand. The write must be refused, and the content read back below
  // must be unchanged.
  rtl::WriteFileAtomically(target_, "a file of someone else", 0644);
  std::string error;
  EXPECT_FALSE(WriteFailureWorkbook(target_, "14403000000|国家税务总局深圳市税务局", refused, employees_, "U1", error));
  EXPECT_EQ(error, target_ + "已经存在");
  std::ifstream kept(target_);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a file of someone else");
  // With the name free again, the same call with the same arguments succeeds, so the existing file
  // was the sole cause of the refusal.
  std::filesystem::remove(target_);
  ASSERT_TRUE(WriteFailureWorkbook(target_, "14403000000|国家税务总局深圳市税务局", refused, employees_, "U1", error))
      << error;
  // The keyword struct is needed because a function of the same name hides the type.
  struct stat info{};
  ASSERT_EQ(stat(target_.c_str(), &info), 0);
  // The mask removes the file type bits. What remains is read and write for the owner alone, as
  // the workbook holds personal data.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Built beside the target under a temporary name that is gone once the file has its name.
  std::vector<std::string> beside;
  for (const auto& entry : std::filesystem::directory_iterator(services_.folder.Path()))
    if (entry.path().filename().string().find("校验失败信息") != std::string::npos)
      beside.push_back(entry.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"导入_校验失败信息.xlsx"});

  auto book = Open(target_);
  ASSERT_NE(book, nullptr);
  office::Sheet& employees = *book->GetSheet(0);
  EXPECT_EQ(employees.CellText(2, 1), "14403000000|国家税务总局深圳市税务局");
  // The value for the unit number heading in column 5 of the by-unit template.
  EXPECT_EQ(employees.CellText(7, 1), "U1");
  EXPECT_EQ(employees.CellText(23, 2), "失败原因");
  // Column 1 must return the formula-like name as plain text. The reason in column 23 comes from
  // the msg field of the employee.
  const std::pair<int, const char*> employeeCells[] = {{0, "增员"}, {1, "=SUM(A1)"}, {2, "201|居民身份证"},
                                                       {5, "男"},   {14, "13800000000"}, {23, "缺少登记险种"}};
  for (const auto& [column, text] : employeeCells) EXPECT_EQ(employees.CellText(column, 3), text) << column;
  // One refused employee fills row 3, and no sample or leftover row may follow it, or the next
  // import would read it as a person.
  EXPECT_EQ(employees.LastUsedRow(), 3);

  office::Sheet& insurance = *book->GetSheet(1);
  EXPECT_EQ(insurance.CellText(14, 1), "失败原因");
  EXPECT_EQ(insurance.CellText(14, 2), kRowNotUsedText);
  // Read again as the import reads it: the same cells, the reason beside them.
  TInsuranceRows again;
  // The added reason column lies to the right of the fourteen cells the import uses, so it does
  // not disturb the second reading.
  again.Read(insurance, "U1");
  ASSERT_EQ(again.Rows().size(), 1u);
  EXPECT_EQ(again.Rows()[0].JsonRow()["bccbrqData"], "2024/13/01");
  EXPECT_EQ(again.Rows()[0].JsonRow()["jfgzData"], "1,000");
  // The code is the part before the bar in "440300000|深圳市社会保险基金管理局".
  EXPECT_EQ(again.Rows()[0].sbjbjgDm, "440300000");
}

// A failure names the file the clerk looks for, in the clerk's words: a name another account's link holds
// (the link left alone), a folder that cannot be made.
TEST_F(FailureWorkbookTest, AFailedWriteNamesTheFileAndLeavesAPlantedLinkAlone) {
  ShipTemplates();
  const std::string elsewhere = services_.folder.File("elsewhere.xlsx");
  rtl::testing::WriteBytes(elsewhere, "another account's file");
  std::filesystem::create_symlink(elsewhere, target_);
  const std::string dangling = services_.folder.Path() + "/悬空_校验失败信息.xlsx";
  // This link points to a file that does not exist. A test that follows links would call the name
  // free, so the writer has to treat the link itself as occupying it.
  std::filesystem::create_symlink(services_.folder.Path() + "/nowhere/x.xlsx", dangling);
  // The parent of this path is an ordinary file, so no folder can be made there and the message
  // speaks of the folder.
  const std::string underAFile = elsewhere + "/导入_校验失败信息.xlsx";
  const std::pair<std::string, std::string> cases[] = {
      {target_, target_ + "已经存在"}, {dangling, dangling + "已经存在"}, {underAFile, "无法写入文件\"" + underAFile + "\"（文件夹不存在）。"}};
  for (const auto& [target, message] : cases) {
    std::string error;
    EXPECT_FALSE(WriteFailureWorkbook(target, "C2", nlohmann::json::array(), employees_, "", error)) << target;
    EXPECT_EQ(error, message);
  }
  // Both sides are checked: the linked file keeps its content, and the links are still links,
  // neither followed nor replaced.
  EXPECT_EQ(rtl::testing::ReadBytes(elsewhere), "another account's file");
  EXPECT_TRUE(std::filesystem::is_symlink(target_));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
}

TEST_F(FailureWorkbookTest, TheRecordsExportShowsCodesWithNamesAndEachResult) {
  ShipTemplates();
  // A reduction that went through and a revocation that was refused: the stop cells belong to the
  // reduction only, the revocation reason to the revocation only, an empty code stays an empty cell.
  const nlohmann::json records = rtl::ParseJson(R"js([
      {"czlx": 3, "xm": "张三", "zjlxDm": "201", "zjhm": "110101199003070011", "sjgghdqDm": "156", "xb": "1",
       "csrq": "1990-03-07", "mz": "01", "hjxzDm": "10", "rysfDm": "", "tzrq": "2024-05", "tzyyDm": "02",
       "cxyyDm": "01", "code": "00000", "sbyy": "不显示"},
      {"czlx": 6, "xm": "李四", "zjlxDm": "201", "zjhm": "110101199103070022", "sjgghdqDm": "156", "xb": "2",
       "mz": "", "tzrq": "2024-05", "tzyyDm": "02", "cxyyDm": "02", "code": "10001", "sbyy": "人员已存在"}])js");
  // The first row has a wage of 12345.6, shown as 12,345.60; the second has -1, the value for a
  // wage not given, shown as an empty cell.
  const nlohmann::json rows = rtl::ParseJson(R"js([
      {"czlx": 1, "xm": "张三", "zjlxDm": "201", "sjgghdqDm": "156", "sbjbjgDm": "440300000", "xzlxDm": "110",
       "dwbh": "U1", "ksjfyf": "2024-01", "jfgz": 12345.6, "code": "00000", "sbyy": "不显示"},
      {"czlx": 3, "xm": "李四", "xzlxDm": "210", "tzjfyf": "2024-05", "jfgz": -1, "code": "20001",
       "sbyy": "已停保"}])js");
  std::string error;
  // The insurance rows come before the employee records in the arguments, although employees are
  // on the first sheet.
  ASSERT_TRUE(WriteRegistrationWorkbook(target_, "14403000000", RegistrationWorkbookMode::Records, rows, records,
                                        "", error))
      << error;
  auto book = Open(target_);
  ASSERT_NE(book, nullptr);
  office::Sheet& employees = *book->GetSheet(0);
  // Only the bare code was passed in, so the name after the bar was looked up by the writer.
  EXPECT_EQ(employees.CellText(2, 1), "14403000000|国家税务总局深圳市税务局");
  EXPECT_EQ(employees.CellText(7, 1), "") << "no unit number in the plain template";
  // This mode adds two columns, the result and the reason, where the failure workbook adds just
  // the reason. On the insurance sheet they are columns 14 and 15.
  EXPECT_EQ(employees.CellText(23, 2), "处理结果");
  EXPECT_EQ(employees.CellText(24, 2), "失败原因");
  // Both lists need 25 entries, one for each column from 0 to 24, because the loop below indexes
  // them without a check. Code 00000 gives 成功 and leaves the reason empty, even though the record
  // carries a text in sbyy; any other code here gives 失败 with that text.
  const std::vector<std::string> reduction{"减员", "张三", "201|居民身份证", "110101199003070011", "156|中国", "男",
                                           "1990-03-07", "01|汉族", "10|本地城镇", "", "", "", "", "", "", "", "", "",
                                           "", "", "2024-05", "02|退休", "", "成功", ""};
  const std::vector<std::string> revocation{"撤销", "李四", "201|居民身份证", "110101199103070022", "156|中国",
                                            "女", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                            "02|重复登记", "失败", "人员已存在"};
  for (int column = 0; column < 25; ++column) {
    EXPECT_EQ(employees.CellText(column, 3), reduction[column]) << column;
    EXPECT_EQ(employees.CellText(column, 4), revocation[column]) << column;
  }
  office::Sheet& insurance = *book->GetSheet(1);
  EXPECT_EQ(insurance.CellText(14, 1), "处理结果");
  EXPECT_EQ(insurance.CellText(15, 1), "失败原因");
  // Only the listed columns are compared. The missing identity type in column 7 must stay empty,
  // not become a lone bar.
  const std::pair<int, const char*> added[] = {{0, "新增"}, {2, "201|居民身份证"}, {4, "156|中国"},
                                               {5, "440300000|深圳市社会保险基金管理局"},
                                               {6, "110|企业职工基本养老保险"}, {7, ""}, {8, "U1"},
                                               {11, "2024-01"}, {13, "12,345.60"}, {14, "成功"}, {15, ""}};
  for (const auto& [column, text] : added) EXPECT_EQ(insurance.CellText(column, 2), text) << column;
  // A stopped row has its month in column 12, while an added row has its month in column 11.
  const std::pair<int, const char*> stopped[] = {{0, "停止"}, {6, "210|失业保险"}, {12, "2024-05"}, {13, ""},
                                                 {14, "失败"}, {15, "已停保"}};
  for (const auto& [column, text] : stopped) EXPECT_EQ(insurance.CellText(column, 3), text) << column;

  // The export ran under the host's progress window, one step per row, closed at the end.
  rtl::ComPtr<host::IProgressView> progress;
  // The service hands out the view that the export used, so its last state can be read after the
  // call.
  common::GetIUIService()->GetProgress(progress);
  std::string caption, title;
  progress->GetCaption(caption);
  progress->GetTitle(title);
  EXPECT_EQ(caption, "正在导出，请稍候");
  EXPECT_EQ(title, "进度");
  // Two insurance rows and two employee records make four steps.
  EXPECT_EQ(progress->GetMax(), 4);
  EXPECT_EQ(progress->GetVisible(), 0);
}

TEST_F(FailureWorkbookTest, PreparingATemplateListsTheCompanysCodesEachOnce) {
  ShipTemplates();
  const std::string file = services_.folder.Path() + "/M7/Templates/Import/" + kRegistrationTemplate;
  // The three registrations repeat one agency, one insurance type and one unit number, so each of
  // these lists must come out with two entries, not three.
  world_.companyService->Script().Load(rtl::ParseJson(R"({
    "GetTaxOfficeCodes": {"out": {"codes": ["14403050000"]}},
    "GetUnitRegistrations": {"out": {"registrations": [
      {"sbjbjgDm": "440300000", "xzlxDm": "110", "dwbh": "U1", "ksjfny": "2020-01"},
      {"sbjbjgDm": "440300000", "xzlxDm": "210", "dwbh": "U2", "ksjfny": "2020-01"},
      {"sbjbjgDm": "440305000", "xzlxDm": "110", "dwbh": "U1", "ksjfny": "2021-01"}]}}})"),
                                       "companyService", {});
  std::string error;
  ASSERT_TRUE(PrepareRegistrationTemplate(file, error)) << error;
  auto book = Open(file);
  ASSERT_NE(book, nullptr);
  // Takes sheet numbers counted from one and starts below the heading row. It captures the book by
  // reference, so after book is assigned again further down it reads the new workbook.
  const auto column = [&book](int sheet) {
    std::vector<std::string> lines;
    const office::Sheet& codes = *book->GetSheet(sheet - 1);
    for (int row = 1; row <= codes.LastUsedRow(); ++row) lines.push_back(codes.CellText(0, row));
    return lines;
  };
  EXPECT_EQ(book->GetSheet(14)->CellText(0, 0), "社保经办机构") << "the heading stays";
  EXPECT_EQ(column(4).size(), 1u);
  // A search limited to position 0 tests for a prefix, so the name after the code is left open.
  EXPECT_EQ(column(4)[0].rfind("14403050000|", 0), 0u);
  EXPECT_EQ(column(5)[0], "201|居民身份证");
  const std::vector<std::string> divisions = column(9);
  // Only divisions at the lowest level are offered: 440300 has districts below it and is absent,
  // while its district 440303 is listed once.
  EXPECT_EQ(std::count(divisions.begin(), divisions.end(), "440300|深圳市"), 0) << "a division with children";
  EXPECT_EQ(std::count(divisions.begin(), divisions.end(), "440303|罗湖区"), 1);
  EXPECT_EQ(column(15), (std::vector<std::string>{"440300000|深圳市社会保险基金管理局",
                                                  "440305000|深圳市社会保险基金管理局南山分局"}));
  ASSERT_EQ(column(16).size(), 2u);
  EXPECT_EQ(column(16)[0].rfind("110|", 0), 0u);
  EXPECT_EQ(column(17), (std::vector<std::string>{"101|职工", "102|退休人员"}));
  EXPECT_EQ(column(18), (std::vector<std::string>{"U1", "U2"}));
  EXPECT_EQ(world_.journal->CallsOf("ICompanyService.GetUnitRegistrations")[0].arguments,
            nlohmann::json::array({""}));

  // A company without registrations: those three lists keep only their headings.
  world_.companyService->Script().Load(
      rtl::ParseJson(R"({"GetUnitRegistrations": {"out": {"registrations": []}}})"), "companyService", {});
  // The first file already has its lists filled, so an untouched template is copied from the
  // source tree; otherwise old entries could not be told from new ones.
  const std::string fresh = services_.folder.Path() + "/空.xlsx";
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/" + std::string(kRegistrationTemplate), fresh);
  ASSERT_TRUE(PrepareRegistrationTemplate(fresh, error)) << error;
  book = Open(fresh);
  ASSERT_NE(book, nullptr);
  for (const int sheet : {15, 16, 18}) EXPECT_TRUE(column(sheet).empty()) << sheet;
  EXPECT_FALSE(PrepareRegistrationTemplate(services_.folder.Path() + "/none.xlsx", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace velquor
