// The import of contribution registrations from a filled-in template: the rows of every operation, blank
// and bad rows, a person twice, the one call to the manager with the good registrations, and the failure
// workbook of the refused rows, read by python3-openpyxl and imported again.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "host/progress_view_intf.h"
#include "host/ui_service_intf.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/cpu_time.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/test_files.h"
#include "velquor/employee/registration_import.h"
#include "velquor/employee/registration_workbook.h"
#include "velquor/employee/tests/filled_registration_template.h"
#include "velquor/employee/tests/import_company_script.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

using testing::ImportedAddition;
using testing::ImportedInsuranceRow;
using testing::ImportRowCells;

// Every test fills a real template, runs TImportQznry on it and then looks at three things: the
// result, the calls the scripted manager received and, where rows were refused, their texts. On
// both sheets the data follows heading rows, so the first employee is on row 4 and the first
// insurance row on row 3.
class RegistrationImportTest : public ::testing::Test {
protected:
  RegistrationImportTest() {
    const std::filesystem::path folder = world_.services.folder.Path() + "/M7/Templates/Import";
    // copy_file does not create missing folders, so the path has to exist before the templates are
    // copied. FilledWorkbook reads its template from the source tree, not from these copies.
    std::filesystem::create_directories(folder);
    for (const char* name : {kRegistrationTemplate, kRegistrationTemplateByUnit})
      std::filesystem::copy_file(std::filesystem::path(M7_SOURCE_DIR "/resources/mirex/Templates/Import") / name,
                                 folder / name);
    // This is the normal state that lets an import pass; a test that needs another answer loads
    // its own script afterwards.
    world_.companyService->Script().Load(rtl::ParseJson(testing::kImportCompanyScript), "companyService", {});
  }

  // The plain template filled with the employee rows from row 4 and the insurance rows from row 3.
  std::string FilledWorkbook(const std::vector<ImportRowCells>& employees,
                             const std::vector<std::vector<std::string>>& insurance) {
    // The path is the same for every call, so a test must be done with one workbook before it
    // fills the next.
    const std::string file = world_.services.folder.Path() + "/导入.xlsx";
    // The helper returns an error text, empty on success. EXPECT is used because ASSERT can only
    // stand in a function returning void.
    EXPECT_EQ(testing::FillRegistrationTemplate(
                  M7_SOURCE_DIR "/resources/mirex/Templates/Import/" + std::string(kRegistrationTemplate), file,
                  employees, insurance),
              "");
    return file;
  }

  // Both sheets of a workbook as rows of cell values, read by python3-openpyxl.
  nlohmann::json ReadWithOpenpyxl(const std::string& workbook) {
    const std::string dump = world_.services.folder.Path() + "/sheets.json";
    const std::string command =
        "/usr/bin/python3 -c \"import json,sys,openpyxl; b=openpyxl.load_workbook(sys.argv[1]); "
        "json.dump([[[c.value for c in r] for r in b.worksheets[i].iter_rows()] for i in (0,1)], "
        "open(sys.argv[2],'w'), ensure_ascii=False)\" '" + workbook + "' '" + dump + "'";
    // A failed command gives JSON null, which is why the caller asks for an array before indexing.
    if (std::system(command.c_str()) != 0) return nullptr;
    return rtl::ParseJson(rtl::testing::ReadBytes(dump));
  }

  testing::StagedDialogWorld world_;
};

TEST_F(RegistrationImportTest, GoodRowsAreSavedInOneCallAndRefusedRowsWrittenToBeImportedAgain) {
  // Each pair is a column, counted from 0, and its text; columns not named stay empty.
  ImportRowCells reduction{{0, "减员"}, {1, "张伟"}, {2, "201|居民身份证"}, {3, "110101199003070011"},
                           {4, "156|中国"}, {20, "2024-05"}, {21, "02|退休"}};
  ImportRowCells revocation{{0, "撤销"}, {1, "李娜"}, {2, "201|居民身份证"}, {3, "440301198805060042"},
                            {4, "156|中国"}, {22, "02|重复登记"}};
  ImportRowCells badOperation = ImportedAddition("钱七", "110101199103070027");
  // The first pair is the operation column. 新增 is an operation of the insurance sheet, not of the
  // employee sheet, so the row fails on it.
  badOperation[0].second = "新增";
  // The seven employee rows are a good addition, a blank row, a reduction, a revocation, the same
  // person twice and a bad operation. The insurance rows belong to the addition, to the reduction,
  // which needs none, and to the repeated person.
  const std::string file = FilledWorkbook(
      {ImportedAddition("王芳", "440301199003070019"), {{5, "  "}}, reduction, revocation,
       ImportedAddition("赵六", "110101199103070027"), ImportedAddition("赵六", "110101199103070027"), badOperation},
      {ImportedInsuranceRow("王芳", "440301199003070019", "110|企业职工基本养老保险"),
       ImportedInsuranceRow("张伟", "110101199003070011", "210|失业保险"),
       ImportedInsuranceRow("赵六", "110101199103070027", "110|企业职工基本养老保险")});

  RegistrationImport result;
  ASSERT_TRUE(TImportQznry("2024-06").Import(file, result)) << result.error;
  EXPECT_EQ(result.total, 6) << "the blank row is not counted";
  // The six rows counted split into three saved and three refused.
  EXPECT_EQ(result.saved, 3);
  EXPECT_EQ(result.taxOfficeText, "14403050000|国家税务总局深圳市南山区税务局");
  EXPECT_EQ(result.unitNumber, "");

  const auto saves = world_.ManagerCalls("SaveRegistrations");
  // The good registrations go to the manager as one array in a single call, not row by row.
  ASSERT_EQ(saves.size(), 1u);
  const nlohmann::json& saved = saves[0].arguments[0];
  ASSERT_EQ(saved.size(), 3u);
  // The numbers are the jbxxCzlx values expected for 增员, 减员 and 撤销: 1, 3 and 6.
  const std::vector<std::pair<const char*, int>> savedKinds{{"王芳", 1}, {"张伟", 3}, {"李娜", 6}};
  for (size_t index = 0; index < savedKinds.size(); ++index) {
    EXPECT_EQ(saved[index]["xm"], savedKinds[index].first);
    EXPECT_EQ(saved[index]["jbxxCzlx"], savedKinds[index].second);
    EXPECT_EQ(saved[index]["swjgDm"], "14403050000");
  }
  EXPECT_EQ(saved[0]["xzList"].size(), 1u);
  // Neither this value nor the ethnic group below is on the reduction's row, so both must come
  // from the data already held about the person.
  EXPECT_EQ(saved[1]["zgdjxh"], "Z001");
  EXPECT_EQ(saved[1]["tzrq"], "2024-05");
  EXPECT_EQ(saved[1]["mz"], "01") << "the recorded ethnic group";

  ASSERT_EQ(result.refusedEmployees.size(), 3u);
  // Both rows of the repeated person are refused, not just the second, since nothing tells which
  // one is right.
  const std::vector<std::pair<const char*, const char*>> refused{
      {"赵六", "存在重复人员"}, {"赵六", "存在重复人员"}, {"钱七", "[操作类型]无效"}};
  for (size_t index = 0; index < refused.size(); ++index) {
    EXPECT_EQ(result.refusedEmployees[index]["xm"], refused[index].first);
    EXPECT_EQ(result.refusedEmployees[index]["msg"], refused[index].second);
  }
  ASSERT_EQ(result.refusedInsuranceRows.size(), 2u);
  // The reduction itself was saved; only its insurance row comes back, because a reduction uses
  // none.
  EXPECT_EQ(result.refusedInsuranceRows[0]["xm"], "张伟");
  EXPECT_EQ(result.refusedInsuranceRows[0]["msg"], "未被使用或未匹配到人员基本信息（减员、撤销无需导入险种信息）");
  // The insurance row takes over the reason of its refused person instead of the general text for
  // unused rows.
  EXPECT_EQ(result.refusedInsuranceRows[1]["msg"], "存在重复人员");

  // The failure workbook, read by another reader, then imported again.
  const std::string failures = world_.services.folder.Path() + "/导入_校验失败信息.xlsx";
  std::string error;
  ASSERT_TRUE(WriteFailureWorkbook(failures, result.taxOfficeText, result.refusedInsuranceRows,
                                   result.refusedEmployees, result.unitNumber, error))
      << error;
  struct stat info{};
  ASSERT_EQ(stat(failures.c_str(), &info), 0);
  // The mask leaves the permission bits: only the owner may read or write the workbook.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const nlohmann::json sheets = ReadWithOpenpyxl(failures);
  ASSERT_TRUE(sheets.is_array()) << "openpyxl could not read the failure workbook";
  // The indexes are sheet, row and column, all from 0, so this is cell C2 of the employee sheet,
  // which holds the tax office.
  EXPECT_EQ(sheets[0][1][2], "14403050000|国家税务总局深圳市南山区税务局");
  EXPECT_EQ(sheets[0][3][1], "赵六");
  // The reason stands in column index 23, after the employee columns; on the insurance sheet it is
  // index 14, after the columns 0 to 13.
  EXPECT_EQ(sheets[0][3][23], "存在重复人员");
  EXPECT_EQ(sheets[0][5][0], "新增");
  EXPECT_EQ(sheets[0][5][23], "[操作类型]无效");
  EXPECT_EQ(sheets[1][2][14], "未被使用或未匹配到人员基本信息（减员、撤销无需导入险种信息）");

  RegistrationImport again;
  // The failure workbook must pass as an import file despite its added reason column. Its rows
  // still hold the same faults, so the three employees are refused again and nothing is saved.
  ASSERT_TRUE(TImportQznry("2024-06").Import(failures, again)) << again.error;
  EXPECT_EQ(again.total, 3);
  EXPECT_EQ(again.saved, 0);
  EXPECT_EQ(again.refusedEmployees.size(), 3u);
}

TEST_F(RegistrationImportTest, APersonAlreadyStagedIsRefusedAndAnUnreadableStageEndsTheImport) {
  // Staged with a lower-case x; the card number in the workbook ends in X: one person.
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 1, "xm": "王芳", "zjlxDm": "201",
    "zjhm": "44030119900307001x", "sjgghdqDm": "156", "swjgDm": "14403050000"}]})"));
  const std::string file = FilledWorkbook({ImportedAddition("王芳", "44030119900307001X")},
                                          {ImportedInsuranceRow("王芳", "44030119900307001X", "110|企业职工基本养老保险")});
  RegistrationImport result;
  ASSERT_TRUE(TImportQznry("2024-06").Import(file, result)) << result.error;
  EXPECT_EQ(result.saved, 0);
  // The comparison ignores the case of the number; otherwise the person would be staged a second
  // time.
  ASSERT_EQ(result.refusedEmployees.size(), 1u);
  EXPECT_EQ(result.refusedEmployees[0]["msg"], "已存在该人员缴费登记信息");
  // The staged persons are asked for by the workbook's tax office, which is the single argument.
  EXPECT_EQ(world_.ManagerCalls("GetRegistrationKeys")[0].arguments, rtl::ParseJson(R"(["14403050000"])"));

  // A failed query must end the import with the manager's own error. Going on as if nobody were
  // staged would let duplicates through.
  world_.Stage(rtl::ParseJson(R"({"GetRegistrationKeys": {"result": false, "error": "数据库已锁定"}})"));
  RegistrationImport failed;
  EXPECT_FALSE(TImportQznry("2024-06").Import(file, failed));
  EXPECT_EQ(failed.error, "数据库已锁定");
}

TEST_F(RegistrationImportTest, AWorkbookThatCannotBeImportedEndsWithItsReason) {
  const std::string file = FilledWorkbook({ImportedAddition("王芳", "440301199003070019")}, {});
  // Besides the reason, every failing import is checked to have saved nothing.
  const auto importFails = [&](const std::string& path, const std::string& reason) {
    RegistrationImport result;
    EXPECT_FALSE(TImportQznry("2024-06").Import(path, result)) << reason;
    EXPECT_EQ(result.error, reason);
    EXPECT_TRUE(world_.ManagerCalls("SaveRegistrations").empty()) << reason;
  };
  // State 07 stands for a deregistered office in the expected reason, in contrast to 03 in the
  // normal script.
  world_.companyService->Script().Load(
      rtl::ParseJson(R"({"GetTaxpayerState": {"out": {"state": "07"}}})"), "companyService", {});
  importFails(file, "14403050000|国家税务总局深圳市南山区税务局已经注销，不可导入。");
  world_.companyService->Script().Load(
      rtl::ParseJson(R"({"GetTaxOfficeCodes": {"out": {"codes": ["14403060000"]}}})"), "companyService", {});
  importFails(file, "主管税务机关不在本单位参保登记范围内");

  std::string error;
  auto book = office::OpenWorkbook(file, error);
  ASSERT_NE(book, nullptr) << error;
  // Column 2 of row 1 is C2, the cell of the tax office.
  book->GetSheet(0)->SetCellText(2, 1, "");
  ASSERT_TRUE(book->SaveAs(file, error)) << error;
  importFails(file, "主管税务机关为空");
  // This changes a heading of the insurance sheet. The office cell is still empty in the same
  // book, so the expected reason also shows that the headings are checked before the office.
  book->GetSheet(1)->SetCellText(13, 1, "缴费工资");
  ASSERT_TRUE(book->SaveAs(file, error)) << error;
  importFails(file, "导入文件格式不正确");

  const std::string empty = FilledWorkbook({}, {});
  importFails(empty, "导入文件为空");
  const std::string text = world_.services.folder.Path() + "/不是工作簿.xlsx";
  std::ofstream(text) << "姓名,证件号码\n";
  RegistrationImport result;
  EXPECT_FALSE(TImportQznry("2024-06").Import(text, result));
  // For a text file under a workbook's name only some reason is required, not its wording.
  EXPECT_FALSE(result.error.empty());
}

// A cell far outside the template's columns (one at XFD1048576) adds no rows to read: the import stops at
// the last row with data in its columns, and the progress counts the rows of both sheets it reads.
TEST_F(RegistrationImportTest, ACellFarOutsideTheColumnsAddsNoRowsToRead) {
  const std::string file = FilledWorkbook({ImportedAddition("王芳", "440301199003070019")},
                                          {ImportedInsuranceRow("王芳", "440301199003070019", "110|企业职工基本养老保险")});
  std::string error;
  auto book = office::OpenWorkbook(file, error);
  ASSERT_NE(book, nullptr) << error;
  // Counted from 0, these are the last column and the last row a sheet can have, so the used range
  // grows to over a million rows while the real data stays at one.
  book->GetSheet(0)->SetCellText(16383, 1048575, "x");
  book->GetSheet(1)->SetCellText(16383, 1048575, "x");
  ASSERT_TRUE(book->SaveAs(file, error)) << error;
  // Reading up to the far cell would be a hang: the guard catches it, the progress below shows the rows read.
  RegistrationImport result;
  bool imported = false;
  // The helper returns the seconds, so the import's own result is carried out of the lambda in a
  // variable.
  const double seconds = rtl::testing::CpuSecondsOf([&] { imported = TImportQznry("2024-06").Import(file, result); });
  ASSERT_TRUE(imported) << result.error;
  EXPECT_LT(seconds * 1000, rtl::testing::kHangGuardMs);
  EXPECT_EQ(result.total, 1);
  EXPECT_EQ(result.saved, 1);
  rtl::ComPtr<host::IProgressView> progress;
  // The import reports to the progress view of the UI service, and its maximum tells how many rows
  // were set out to be read.
  common::GetIUIService()->GetProgress(progress);
  EXPECT_EQ(progress->GetMax(), 2) << "one insurance row and one employee row";
}

// More rows than one import takes are refused before any is read, and the reason names the limit.
TEST_F(RegistrationImportTest, MoreRowsThanOneImportTakesAreRefusedNamingTheLimit) {
  const struct {
    // Rows count from 0 and employee data starts at index 3, so 3 + 20000 is the 20001st data row,
    // the first beyond the limit. On the insurance sheet, 2 + 100000 is likewise the 100001st.
    int sheet, row;
    const char* reason;
  } cases[] = {
      {0, 3 + 20000, "职工信息超过20000行，请分批导入"},
      {1, 2 + 100000, "险种信息超过100000行，请分批导入"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string file = FilledWorkbook({ImportedAddition("王芳", "440301199003070019")}, {});
    std::string error;
    auto book = office::OpenWorkbook(file, error);
    ASSERT_NE(book, nullptr) << error;
    // One cell is enough: the limit applies to the last row with data, not to the number of filled
    // rows between.
    book->GetSheet(c.sheet)->SetCellText(0, c.row, "增员");
    ASSERT_TRUE(book->SaveAs(file, error)) << error;
    RegistrationImport result;
    EXPECT_FALSE(TImportQznry("2024-06").Import(file, result));
    EXPECT_EQ(result.error, c.reason);
    // The good employee on row 4 is not saved either; the whole workbook is turned down.
    EXPECT_TRUE(world_.ManagerCalls("SaveRegistrations").empty());
  }
}

// Texts that cannot be stored (not UTF-8, or a name with control characters) refuse the row with its
// number; the cell is not kept, so the failure workbook can still be written.
TEST_F(RegistrationImportTest, CellsThatCannotBeStoredRefuseTheRowWithItsNumber) {
  const struct {
    const char* name;
    std::string xm;
    // A value of -1 means the bad text is the name itself, in which case text is not used.
    int column;  // of the bad text when it is not the name
    std::string text;
    const char* msg;
  } cases[] = {
      {"GBK bytes", "\xCD\xF5\xB7\xBC", -1, "", "第4行[姓名]含有无效字符"},
      {"a lone 0xFF", "王\xFF", -1, "", "第4行[姓名]含有无效字符"},
      {"a control character", "王\x01芳", -1, "", "第4行[姓名]含有无效字符"},
      {"a C1 control character", "王\xC2\x85芳", -1, "", "第4行[姓名]含有无效字符"},
      {"an address not UTF-8", "王芳", 12, "\xB5\xD8\xD6\xB7", "第4行[常住地地址]含有无效字符"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRowCells row = ImportedAddition(c.xm, "440301199003070019");
    if (c.column >= 0) row.emplace_back(c.column, c.text);
    // The insurance row repeats the same name, so a bad name is met on both sheets, while a bad
    // address is met on the employee sheet only.
    const std::string file =
        FilledWorkbook({row}, {ImportedInsuranceRow(c.xm, "440301199003070019", "110|企业职工基本养老保险")});
    RegistrationImport result;
    // The import as a whole succeeds: a bad cell costs its row, not the workbook.
    ASSERT_TRUE(TImportQznry("2024-06").Import(file, result)) << result.error;
    EXPECT_EQ(result.saved, 0);
    ASSERT_EQ(result.refusedEmployees.size(), 1u);
    EXPECT_EQ(result.refusedEmployees[0]["msg"], c.msg);
    // dump throws on a string that is not valid UTF-8, so this fails if the bad bytes were kept in
    // the refused row.
    EXPECT_NO_THROW(result.refusedEmployees.dump());
    ASSERT_EQ(result.refusedInsuranceRows.size(), 1u);
    EXPECT_NO_THROW(result.refusedInsuranceRows.dump());
    // Only a bad name also spoils the insurance row. It is then reported with its own sheet's row
    // number, 3 instead of 4.
    if (c.column < 0) {
      EXPECT_EQ(result.refusedInsuranceRows[0]["msg"], "第3行[姓名]含有无效字符");
    }
  }
}

// A workbook saved by a spreadsheet program holds the phone as a number cell and the first month as a
// date cell: the phone is read in full and the date is its month.
TEST_F(RegistrationImportTest, NumberAndDateCellsAreReadAsTheyShow) {
  ImportRowCells person = ImportedAddition("王芳", "440301199003070019");
  // Column 14 is O, the phone. Its text is removed here, as is the month in column 11 (L) below,
  // so the values can only come from the cells that openpyxl writes.
  std::erase_if(person, [](const auto& cell) { return cell.first == 14; });
  std::vector<std::string> insurance = ImportedInsuranceRow("王芳", "440301199003070019", "110|企业职工基本养老保险");
  insurance[11] = "";
  const std::string file = FilledWorkbook({person}, {insurance});
  const std::string command =
      "/usr/bin/python3 -c \"import sys,datetime,openpyxl; b=openpyxl.load_workbook(sys.argv[1]); "
      "b.worksheets[0]['O4']=13800000000; c=b.worksheets[1]['L3']; c.value=datetime.date(2024,6,1); "
      "c.number_format='yyyy-mm-dd'; b.save(sys.argv[1])\" " + rtl::testing::ShellQuote(file);
  ASSERT_EQ(rtl::testing::RunCommand(command).exitCode, 0);
  RegistrationImport result;
  ASSERT_TRUE(TImportQznry("2024-06").Import(file, result)) << result.error;
  ASSERT_EQ(result.saved, 1) << (result.refusedEmployees.empty() ? std::string() : result.refusedEmployees.dump());
  const nlohmann::json saved = world_.ManagerCalls("SaveRegistrations")[0].arguments[0][0];
  // The number cell must come back with all eleven digits, not rounded or in exponent form.
  EXPECT_EQ(saved.value("yddh", ""), "13800000000") << saved.dump();
  ASSERT_TRUE(saved.contains("xzList") && saved["xzList"].is_array() && !saved["xzList"].empty()) << saved.dump();
  // The cell holds the day 2024-06-01, and only its month is kept.
  EXPECT_EQ(saved["xzList"][0].value("ksjfyf", ""), "2024-06") << saved.dump();
}

// A name with a wide blank at either end (typed on one sheet, not on the other) is refused for the name
// itself, as other bad names are, not for the insurance rows it then matches none of.
TEST_F(RegistrationImportTest, ANameEndingInAWideBlankIsRefusedForTheName) {
  // These are the ideographic space at the end and at the start, and the no-break space at the
  // end. The insurance row has the plain name, so the two names do not match.
  for (const char* name : {"王芳\u3000", "\u3000王芳", "王芳\u00A0"}) {
    SCOPED_TRACE(name);
    const std::string file = FilledWorkbook({ImportedAddition(name, "440301199003070019")},
                                            {ImportedInsuranceRow("王芳", "440301199003070019", "110|企业职工基本养老保险")});
    RegistrationImport result;
    ASSERT_TRUE(TImportQznry("2024-06").Import(file, result)) << result.error;
    EXPECT_EQ(result.saved, 0);
    ASSERT_EQ(result.refusedEmployees.size(), 1u);
    EXPECT_EQ(result.refusedEmployees[0]["msg"], "第4行[姓名]含有无效字符");
  }
}

TEST_F(RegistrationImportTest, AHostileWorkbookEndsWithTheReadersReasonAndNothingIsSaved) {
  const std::string good = FilledWorkbook({ImportedAddition("王芳", "440301199003070019")}, {});
  const std::string folder = world_.services.folder.Path();
  const std::string cut = folder + "/截断.xlsx";
  std::filesystem::copy_file(good, cut);
  // A zip archive keeps its directory at the end, so half of the file has lost it and cannot be
  // opened.
  std::filesystem::resize_file(cut, std::filesystem::file_size(good) / 2);
  // One more employee row, numbered far past a sheet's last row.
  const std::string farRow = folder + "/远行.xlsx";
  // The script copies the archive entry by entry and changes only the first sheet, adding a row
  // numbered 2000000000 where a sheet ends at 1048576. The rest of the workbook stays valid, so
  // the refusal must come from the row number.
  const std::string command =
      "/usr/bin/python3 -c \"import sys,zipfile; a=zipfile.ZipFile(sys.argv[1]); "
      "b=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED); "
      "[b.writestr(i, a.read(i.filename).replace(b'</sheetData>', "
      "b'<row r=\\\"2000000000\\\"><c r=\\\"A2000000000\\\"><v>1</v></c></row></sheetData>') "
      "if i.filename=='xl/worksheets/sheet1.xml' else a.read(i.filename)) for i in a.infolist()]; b.close()\" '" +
      good + "' '" + farRow + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // An .xls whose directory's sector chain leads out of the file.
  const std::string lost = folder + "/迷失.xls";
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/tests/fuzz/corpus/xls_fuzz/xlwt_small.xls", lost);
  {
    // Opening for both input and output keeps the content, where output alone would empty the
    // file. The enclosing block closes the stream, so the change is on disk before the import
    // reads it.
    std::fstream file(lost, std::ios::in | std::ios::out | std::ios::binary);
    // The file format stores its numbers little-endian; putting them together byte by byte gives
    // the same value on any machine.
    auto le32At = [&file](std::streamoff at) {
      unsigned char bytes[4] = {};
      file.seekg(at).read(reinterpret_cast<char*>(bytes), 4);
      return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    };
    // In the compound file header, offset 76 holds the number of the first allocation table sector
    // and offset 48 that of the directory's first sector.
    const uint32_t fatSector = le32At(76), directorySector = le32At(48);
    const char outside[4] = {char(0x9F), char(0x86), 0x01, 0x00};  // sector 99999
    // Sector n starts at 512 * (n + 1), because the header takes the first 512 bytes, and the
    // table has four bytes for each sector. The write therefore replaces the directory's link to
    // its next sector. It relies on the directory's sector number being below 128, the number of
    // entries in one table sector.
    file.seekp(std::streamoff(512) * (fatSector + 1) + 4 * directorySector).write(outside, 4);
  }
  // The reasons differ by where reading stops: the cut archive and the broken chain are no
  // workbook at all, while the far row is found inside a sheet that does open.
  const std::pair<std::string, std::string> cases[] = {
      {cut, "不是有效的工作簿文件"}, {farRow, "工作表格式错误"}, {lost, "不是有效的工作簿文件"}};
  for (const auto& [file, reason] : cases) {
    RegistrationImport result;
    EXPECT_FALSE(TImportQznry("2024-06").Import(file, result)) << reason;
    EXPECT_EQ(result.error, reason);
  }
  EXPECT_TRUE(world_.ManagerCalls("SaveRegistrations").empty());
}

}  // namespace
}  // namespace velquor
