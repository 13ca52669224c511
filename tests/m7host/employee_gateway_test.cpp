// The insured employees end to end: the business views' code compiled into this program as the plug-in
// has it, the base services loaded by the host's loader with their code tables, posting to the gateway
// simulator in this process (TLS verified, virtual clock), over the employee demo's employees, company
// registrations and staged-registration manager. The registration import with its failure workbook, the
// template's code-list sheets, the list with its stored groups, its export and its real-time fetch of an
// unknown document number; no name or number of the run reaches the day's log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "company_file.h"
#include "company_groups.h"
#include "controls/nuv_edit.h"
#include "expect_not_logged.h"
#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "in_process_host.h"
#include "office/workbook.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/employee/group_mgr_dialog.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/employee/registration_import.h"
#include "velquor/employee/registration_template.h"
#include "velquor/employee/registration_workbook.h"
#include "velquor/employee/ryxx_service_accessor.h"
#include "velquor/employee/tests/filled_registration_template.h"
#include "velquor/employee/ygcbxx/ygcbxx_view.h"

namespace {

using nlohmann::json;

// The scenario seeds the host, the gateway, the company database and, before each test, the
// component and employee services. The names, numbers and Z001 to Z003 ids expected below depend
// on it.
constexpr char kEmployeeDemo[] = M7_SOURCE_DIR "/resources/scenarios/employee_demo.json";
constexpr char kEmployeeDemoDjxh[] = "10114403000046211548";
// No demo employee has this number, so a search for it comes back empty and makes the list ask the
// gateway.
constexpr char kUnknownNumber[] = "440301199912120057";
// Names, document numbers and the phone number used by the import test, which must stay out of the
// log. A person added to that test's workbook belongs here too, or the log check will not cover
// them.
const std::vector<std::string> kEmployeeRunTexts = {
    "王芳", "440301199003070019", "张伟", "110101199003070011", "李娜",  "440301198805060042", "周敏",
    "440305199107150026", "赵六", "110101199103070028", "钱七", "110101199103070027", "孙八", "440301199212120031",
    "13800138001", kUnknownNumber};

using velquor::testing::ImportedAddition;
using velquor::testing::ImportedInsuranceRow;
using EmployeeSheetCells = velquor::testing::ImportRowCells;

// Looks up a task's URL in the task table, so the tests follow the table instead of repeating
// paths. The lazy [\s\S]*? crosses line breaks and stops at the first URL after the id. An id that
// is not in the table gives an empty string.
std::string EmployeeTaskUrl(const std::string& taskId) {
  const std::string table = m7test::ReadText(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml");
  std::smatch match;
  const std::regex row("<TaskID>" + taskId + "</TaskID>[\\s\\S]*?<URL>([^<]*)</URL>");
  return std::regex_search(table, match, row) ? match[1].str() : "";
}

// Shares one host, company database and gateway among the tests. State is kept apart in two ways:
// SetUp reloads the scenario and clears the journals, while gateway posts and employee queries
// keep growing and are measured from the marks firstPost_ and queriesBefore_.
class EmployeeGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kEmployeeDemo, .gatewayScenario = kEmployeeDemo, .plugins = {"libcarravel.so"}, .differs = {}});
    // The demo company's groups in its database, as m7host stores them for the scenario.
    const json scenario = rtl::ParseJson(m7test::ReadText(kEmployeeDemo));
    // The database has to exist before the groups can be stored in it.
    m7host::EnsureCompanyDatabase(host_->Application(), scenario);
    m7host::SeedCompanyGroups(host_->Application(), scenario);
    common::GetIKjywrInfo()->SetDjxh(kEmployeeDemoDjxh);
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    // The session's configuration, as start-up fetches it.
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  static void TearDownTestSuite() {
    // The employee service is let go while the host is still up; the base class tears the host
    // down afterwards.
    velquor::ReleaseRyxxServiceIntf();
    InProcessHostSuite::TearDownTestSuite();
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    const json scenario = rtl::ParseJson(m7test::ReadText(kEmployeeDemo));
    host_->Application().Services().components.LoadScenario(scenario);
    host_->Application().Services().employees->LoadScenario(scenario);
    host_->Application().Services().components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    // Both marks are taken last, after the scenario is loaded, so that nothing done by SetUp
    // counts as work of the test.
    firstPost_ = host_->Gateway().Posts().size();
    queriesBefore_ = AllEmployeeQueries();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  // Builds the path of an import template under the M7 application folder, which the platform
  // manager supplies.
  static std::string TemplateInBin(const char* name) {
    std::string folder;
    common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
    return (std::filesystem::path(folder) / "Templates" / "Import" / name).string();
  }

  // The plain template of the application folder, filled in.
  std::string FilledWorkbook(const std::vector<EmployeeSheetCells>& employees,
                             const std::vector<std::vector<std::string>>& insurance) {
    const std::string file = folder_.File("导入.xlsx");
    const std::string error = velquor::testing::FillRegistrationTemplate(
        TemplateInBin(velquor::kRegistrationTemplate), file, employees, insurance);
    // A failed fill is recorded here and also returned as an empty path, so the caller can stop
    // before importing a file that was never completed.
    EXPECT_EQ(error, "");
    return error.empty() ? file : "";
  }

  // Every sheet of a workbook as rows of cell values, read by python3-openpyxl.
  json ReadSheets(const std::string& workbook) {
    const std::string dump = folder_.File("sheets.json");
    const std::string command =
        "/usr/bin/python3 -c \"import json,sys,openpyxl; b=openpyxl.load_workbook(sys.argv[1]); "
        "json.dump([[[c.value for c in r] for r in s.iter_rows()] for s in b.worksheets], "
        "open(sys.argv[2],'w'), ensure_ascii=False)\" '" + workbook + "' '" + dump + "'";
    if (std::system(command.c_str()) != 0) return nullptr;
    return rtl::ParseJson(rtl::testing::ReadBytes(dump));
  }

  // The insurance list as the host opens it, after its first query of the three demo employees.
  void OpenList() {
    view_ = vcl::Create<velquor::TfrmYgcbxx>(nullptr, "");
    view_->SetBounds(0, 0, 1392, 700);
    // Registered before Show, because opening the list brings up the update form.
    driver_.OnNextModal([](vcl::TCustomForm&) {});  // the data update runs by itself
    view_->Show();
    // Two waits are needed: the query is counted when it is asked, but the rows appear later. Four
    // rows are the header and the three demo employees.
    ASSERT_TRUE(driver_.WaitUntil([&] { return EmployeeQueries() == 1; }, 5000));
    ASSERT_TRUE(driver_.WaitUntil([&] { return view_->Grid()->RowCount() == 4; }, 5000));
  }
  std::string LastMessage() const {
    const auto journal = host_->Application().Services().ui->Journal();
    return journal.empty() ? "" : journal.back().text;
  }

  // SetUp clears this journal, so the calls returned belong to the current test.
  std::vector<host::RecordedCall> ManagerSaves() {
    return host_->Application().Services().components.journal->CallsOf("IZgjfdjMgr.SaveRegistrations");
  }
  // The list queries asked of the employee service since the test began.
  size_t EmployeeQueries() const { return AllEmployeeQueries() - queriesBefore_; }
  // The service records other requests as well; counting just QueryEmployeeKeys gives one per list
  // query, whatever else the view asks for.
  size_t AllEmployeeQueries() const {
    size_t count = 0;
    for (const std::string& asked : host_->Application().Services().employees->RecordsAsked())
      count += asked == "QueryEmployeeKeys" ? 1 : 0;
    return count;
  }

  rtl::testing::TempFolder folder_;
  vcl::driver::TestDriver driver_;
  // Stays null in tests that do not open the list; otherwise TearDown frees it, also after a
  // failed assertion.
  velquor::TfrmYgcbxx* view_ = nullptr;
  size_t firstPost_ = 0;
  size_t queriesBefore_ = 0;
};

TEST_F(EmployeeGatewayTest, TheImportSavesTheGoodRowsInOneCallAndItsFailureWorkbookImportsAgain) {
  // Each pair is a zero-based column and its text, so columns left out stay blank. Column 0 holds
  // the operation, which decides the other columns a row fills: 20 and 21 for a reduction, 22 for
  // a revocation.
  EmployeeSheetCells change{{0, "变更"}, {1, "张伟"}, {2, "201|居民身份证"}, {3, "110101199003070011"},
                            {4, "156|中国"}, {14, "13800138001"}};
  EmployeeSheetCells reduction{{0, "减员"}, {1, "周敏"}, {2, "201|居民身份证"}, {3, "440305199107150026"},
                               {4, "156|中国"}, {20, "2024-05"}, {21, "02|退休"}};
  EmployeeSheetCells revocation{{0, "撤销"}, {1, "李娜"}, {2, "201|居民身份证"}, {3, "440301198805060042"},
                                {4, "156|中国"}, {22, "02|重复登记"}};
  EmployeeSheetCells badOperation = ImportedAddition("钱七", "110101199103070027");
  // Replaces the operation in column 0 with a word the import does not accept, leaving the rest of
  // the row as a good addition.
  badOperation[0].second = "新增";
  // The stop date has month 13, so this row is refused for its date while its operation is a valid
  // one.
  EmployeeSheetCells badStop{{0, "减员"}, {1, "孙八"}, {2, "201|居民身份证"}, {3, "440301199212120031"},
                             {4, "156|中国"}, {20, "2024/13/01"}, {21, "02|退休"}};
  // Eight employee rows: four good ones, 赵六 twice, the wrong operation and the wrong date. The
  // total of 8 below leaves out the two insurance rows, which are on their own sheet.
  const std::string file = FilledWorkbook(
      {ImportedAddition("王芳", "440301199003070019"), change, reduction, revocation,
       ImportedAddition("赵六", "110101199103070028"), ImportedAddition("赵六", "110101199103070028"), badOperation, badStop},
      {ImportedInsuranceRow("王芳", "440301199003070019", "110|企业职工基本养老保险"),
       ImportedInsuranceRow("赵六", "110101199103070028", "110|企业职工基本养老保险")});
  ASSERT_FALSE(file.empty());

  velquor::RegistrationImport result;
  ASSERT_TRUE(velquor::TImportQznry("2024-06").Import(file, result)) << result.error;
  EXPECT_EQ(result.total, 8);
  EXPECT_EQ(result.saved, 4);

  // One call with the addition (with its insurance row), the change, the reduction and the revocation.
  const auto saves = ManagerSaves();
  ASSERT_EQ(saves.size(), 1u);
  const json& saved = saves[0].arguments[0];
  ASSERT_EQ(saved.size(), 4u) << saved.dump();
  // The saved order is the workbook's order. The addition has no zgdjxh yet, and value() reads a
  // missing member as empty; the other three must have been matched to their demo employees.
  const struct {
    const char* xm;
    int jbxxCzlx;
    const char* zgdjxh;
  } expected[] = {{"王芳", 1, ""}, {"张伟", 2, "Z001"}, {"周敏", 3, "Z003"}, {"李娜", 6, "Z002"}};
  for (size_t index = 0; index < std::size(expected); ++index) {
    SCOPED_TRACE(expected[index].xm);
    EXPECT_EQ(saved[index]["xm"], expected[index].xm);
    EXPECT_EQ(saved[index]["jbxxCzlx"], expected[index].jbxxCzlx);
    EXPECT_EQ(saved[index]["swjgDm"], "14403050000");
    EXPECT_EQ(saved[index].value("zgdjxh", ""), expected[index].zgdjxh);
  }
  ASSERT_EQ(saved[0]["xzList"].size(), 1u);
  // The sheet holds "110|企业职工基本养老保险"; what is saved is the code before the bar.
  EXPECT_EQ(saved[0]["xzList"][0]["xzlxDm"], "110");
  EXPECT_EQ(saved[1]["yddh"], "13800138001");
  EXPECT_EQ(saved[2]["tzrq"], "2024-05");

  // The refused rows, each with its reason (column X), written to the failure workbook and read back by
  // openpyxl.
  std::vector<std::string> refusedNames;
  for (const json& row : result.refusedEmployees) refusedNames.push_back(row["xm"]);
  // Both rows of 赵六 are refused, not just the second, so neither copy is saved by accident of
  // order.
  EXPECT_EQ(refusedNames, (std::vector<std::string>{"赵六", "赵六", "钱七", "孙八"}));
  const std::string failures = folder_.File("导入_校验失败信息.xlsx");
  std::string error;
  ASSERT_TRUE(velquor::WriteFailureWorkbook(failures, result.taxOfficeText, result.refusedInsuranceRows,
                                            result.refusedEmployees, result.unitNumber, error))
      << error;
  const json sheets = ReadSheets(failures);
  ASSERT_TRUE(sheets.is_array() && sheets.size() >= 2) << "python3-openpyxl could not read the failure workbook";
  std::vector<std::string> readMessages, wantedMessages;
  for (const json& row : result.refusedEmployees) wantedMessages.push_back(row["msg"]);
  // Reading starts at the fourth row, below the headings. Rows with no name in column B are blank
  // template rows and are skipped. Index 23 is column X, counting A as 0; a shorter row gives an
  // empty message, which then fails the comparison.
  for (size_t row = 3; row < sheets[0].size(); ++row) {
    const json& cells = sheets[0][row];
    if (cells.size() > 1 && cells[1].is_string() && !cells[1].get<std::string>().empty())
      readMessages.push_back(cells.size() > 23 ? rtl::JsonStringValue(cells[23]) : "");
  }
  EXPECT_EQ(readMessages, wantedMessages);
  for (const std::string& message : wantedMessages) EXPECT_FALSE(message.empty());

  // Imported again, the refused rows are refused again and nothing more is saved.
  velquor::RegistrationImport again;
  // The failure workbook has to be a valid import file in its own right. It also has to keep both
  // rows of 赵六: with just one of them there would be no duplicate, and the row could be accepted.
  ASSERT_TRUE(velquor::TImportQznry("2024-06").Import(failures, again)) << again.error;
  EXPECT_EQ(again.total, static_cast<int>(result.refusedEmployees.size()));
  EXPECT_EQ(again.saved, 0);
  std::vector<std::string> againMessages;
  for (const json& row : again.refusedEmployees) againMessages.push_back(row["msg"]);
  EXPECT_EQ(againMessages, wantedMessages);

  const std::string log = host_->LogText();
  // An empty log would pass the next check without proving anything, so it is ruled out first.
  ASSERT_FALSE(log.empty()) << "the day's log";
  m7test::ExpectNotIn(log, kEmployeeRunTexts, "day's log");
}

TEST_F(EmployeeGatewayTest, APreparedTemplateListsTheCompanysCodesOnSheetsFourToEighteen) {
  const std::string file = folder_.File("模板.xlsx");
  // Preparation writes into the file it is given, so the test works on a copy and the
  // application's template stays as it was.
  std::filesystem::copy_file(TemplateInBin(velquor::kRegistrationTemplate), file);
  std::string error;
  ASSERT_TRUE(velquor::PrepareRegistrationTemplate(file, error)) << error;
  const json sheets = ReadSheets(file);
  ASSERT_TRUE(sheets.is_array() && sheets.size() >= 18) << "python3-openpyxl could not read the template";
  // Collects the text cells of column A, leaving out blank and non-text cells.
  auto column = [&](size_t sheet) {
    std::vector<std::string> texts;
    for (const json& row : sheets[sheet])
      if (!row.empty() && row[0].is_string()) texts.push_back(row[0]);
    return texts;
  };
  auto holds = [&](size_t sheet, const std::string& line) {
    const std::vector<std::string> texts = column(sheet);
    return std::find(texts.begin(), texts.end(), line) != texts.end();
  };
  // Sheet indexes count from 0, so 3 is sheet four and 17 is sheet eighteen. A line has to match
  // in full, code and name with the bar between them.
  const struct {
    size_t sheet;
    const char* line;
  } demoCodes[] = {
      {3, "14403050000|国家税务总局深圳市南山区税务局"},
      {4, "201|居民身份证"},
      {5, "156|中国"},
      {6, "01|汉族"},
      {14, "440305000|深圳市社会保险基金管理局南山分局"},
      {15, "110|企业职工基本养老保险"},
      {15, "210|失业保险"},
      {17, "44030012345"},
  };
  for (const auto& code : demoCodes) EXPECT_TRUE(holds(code.sheet, code.line)) << code.sheet << " " << code.line;
  for (size_t sheet = 3; sheet <= 17; ++sheet) EXPECT_FALSE(column(sheet).empty()) << "sheet " << sheet + 1;
  const std::vector<std::string> units = column(17);
  EXPECT_EQ(std::count(units.begin(), units.end(), "44030012345"), 1) << "each unit once";
}

TEST_F(EmployeeGatewayTest, TheListShowsTheStoredGroupsAndFetchesAnUnknownNumberSignedFromTheGateway) {
  OpenList();
  // The demo's employees with their groups and unit numbers.
  EXPECT_EQ(view_->Grid()->Cells(1, 1), "张伟");
  EXPECT_EQ(view_->Grid()->Cells(5, 1), "销售部");
  EXPECT_EQ(view_->Grid()->Cells(6, 1), "44030012345");
  EXPECT_EQ(view_->Grid()->Cells(5, 2), "研发部");
  // A second-level group is shown with its parent's name in front, joined by a hyphen.
  EXPECT_EQ(view_->Grid()->Cells(5, 3), "销售部-华南区");
  EXPECT_EQ(view_->Grid()->Cells(6, 3), "44030012346");

  view_->edtZjhm->SetText(kUnknownNumber);
  driver_.OnNextModal([](vcl::TCustomForm&) {});  // the data update after the fetch
  driver_.Click(*view_, "btnSearch");
  // Three queries in total: the opening one, the search that finds nobody, and the repeat after
  // the fetch.
  ASSERT_TRUE(driver_.WaitUntil([&] { return EmployeeQueries() == 3; }, 60000)) << EmployeeQueries();
  const auto fetches = host_->PostsTo(EmployeeTaskUrl("0251"), firstPost_);
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0].verdict, gateway::SignatureVerdict::kValid);
  const json body = rtl::ParseJson(fetches[0].plainBody);
  // The task message is Base64 inside the JSON body. Undecodable data becomes an empty string, so
  // the checks below fail and print it instead of throwing.
  const std::string message = rtl::Base64Decode(body["data"].get<std::string>()).value_or("");
  EXPECT_NE(message.find("<cxlx>2</cxlx>"), std::string::npos) << message;
  EXPECT_NE(message.find(std::string("<zjhm>") + kUnknownNumber + "</zjhm>"), std::string::npos) << message;
  // The repeated query still finds nobody, so the fetch ends with an empty list.
  EXPECT_EQ(view_->Keys().size(), 0u);

  // A query that finds employees fetches nothing.
  view_->edtZjhm->SetText("");
  driver_.Click(*view_, "btnSearch");
  EXPECT_EQ(host_->PostsTo(EmployeeTaskUrl("0251"), firstPost_).size(), 1u);
  EXPECT_EQ(view_->Keys().size(), 3u);

  // The seeded second-level group, picked in the selector, narrows the list to its employee.
  driver_.Pick(*view_, "GroupTree", "销售部-华南区");
  ASSERT_NE(view_->GroupTree().SelectedGroup(), nullptr);
  EXPECT_EQ(view_->GroupTree().SelectedGroup()->Id, 2);
  driver_.Click(*view_, "btnSearch");
  // The group filter leaves 周敏 alone, the employee shown in 销售部-华南区 on row 3 above.
  EXPECT_EQ(view_->Keys(), rtl::ParseJson(R"(["Z003"])"));
  EXPECT_EQ(host_->PostsTo(EmployeeTaskUrl("0251"), firstPost_).size(), 1u);

  // The group menu's entry opens the manager on the same stored tree.
  std::vector<std::string> managed;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& manager = dynamic_cast<velquor::TFrmGroupMgr&>(form);
    grid::TVirtualStringTree& tree = manager.vstGroup();
    // GetNext goes down into children before moving on, so 华南区 and 华东区 come between their parent
    // 销售部 and 研发部.
    for (grid::PVirtualNode node = tree.GetFirst(); node != nullptr; node = tree.GetNext(node))
      managed.push_back(manager.CellText(node, velquor::gmcName));
    // The handler has to close the form, since the menu pick below returns after the modal ends.
    manager.Close();
  });
  driver_.Pick(*view_, "ppGroup", "分组管理");
  EXPECT_EQ(managed, (std::vector<std::string>{"销售部", "华南区", "华东区", "研发部"}));

  m7test::ExpectNotIn(host_->LogText(), {kUnknownNumber}, "day's log");
}

TEST_F(EmployeeGatewayTest, TheWholeListIsExportedPrivatelyAsTextAndAnExistingTargetIsRefused) {
  OpenList();
  const std::string target = folder_.File("职工参保信息表.xlsx");
  // Answers the save dialog in the test's place, so the path is chosen before the export entry is
  // picked.
  vcl::driver::TFileDialogAnswers files;
  files.Choose(target);
  driver_.Pick(*view_, "ppExport", "全部数据");
  EXPECT_EQ(LastMessage(), "导出成功。");
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  // The mask drops the file-type bits. 0600 means that the owner alone can read and write the
  // exported personal data.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Values and cell types of the first sheet, read by python3-openpyxl.
  const std::string dump = folder_.File("export.json");
  const std::string command =
      "/usr/bin/python3 -c \"import json,sys,openpyxl; s=openpyxl.load_workbook(sys.argv[1]).worksheets[0]; "
      "json.dump([[[c.value, c.data_type] for c in r] for r in s.iter_rows()], open(sys.argv[2],'w'), "
      "ensure_ascii=False)\" '" + target + "' '" + dump + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "python3-openpyxl could not read the export";
  const json rows = rtl::ParseJson(rtl::testing::ReadBytes(dump));
  auto values = [&rows](size_t row) {
    std::vector<json> cells;
    for (const json& cell : rows[row]) cells.push_back(cell[0]);
    return cells;
  };
  ASSERT_EQ(rows.size(), 4u) << "the header and one row per employee";
  EXPECT_EQ(values(0), (std::vector<json>{"姓名", "性别", "证件类型", "证件号码", "分组", "单位编号",
                                          "企业职工基本养老保险", "失业保险", "职工基本医疗保险"}));
  // An insurance type the employee does not have is an empty cell, read back as null, not as an
  // empty string.
  EXPECT_EQ(values(1), (std::vector<json>{"张伟", "男", "居民身份证", "110101199003070011", "销售部", "44030012345", "√",
                                          "√", nullptr}));
  EXPECT_EQ(values(3), (std::vector<json>{"周敏", "女", "居民身份证", "440305199107150026", "销售部-华南区",
                                          "44030012346", "√", nullptr, nullptr}));
  for (size_t row = 0; row < rows.size(); ++row)
    for (const json& cell : rows[row])
      if (!cell[0].is_null()) { EXPECT_EQ(cell[1], "s") << "row " << row << " " << cell[0]; }

  // The first export is still there, so choosing the same path again must end in the refusal
  // message.
  files.Choose(target);
  driver_.Pick(*view_, "ppExport", "全部数据");
  EXPECT_EQ(LastMessage(), "导出失败：[职工参保信息表.xlsx]已经存在，请选择其他文件名");
  m7test::ExpectNotIn(host_->LogText(), {"张伟", "110101199003070011", "周敏", "440305199107150026"}, "day's log");
}

}  // namespace
