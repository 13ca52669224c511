// The new-hire by-type wage view's files over the wage stand-in: the toolbar and menus, the exports of
// staged persons and of the insured persons (read back by openpyxl, never replacing a file), the
// template download and the import with and without keeping the staged persons.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "host/scripted/wage_workbook.h"
#include "rtl/json_parse.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/tests/new_hire_type_wage_view_world.h"

namespace velquor::testing {

namespace {

using json = nlohmann::json;

// Runs the view's file commands from end to end: a hook answers the file dialog with a path in the
// test's own folder, a menu entry or button starts the command, and the result is read from the
// last message box and from the workbook itself. Workbooks come back as JSON arrays with the
// header at index 0, so data starts at 1. Imports are judged by the ids left in the stage. The
// hook has to be set before the command, and it keeps answering with the same path until it is
// replaced.
constexpr char kClearQuestion[] = "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？";
// The tests index cells by this order: 0 is the name, 2 the id number, 3 the former wage and 4 the
// new wage.
const json kTypeFilesHeader = rtl::ParseJson(
    R"(["姓名", "证件类型", "证件号码", "原缴费工资（元）", "新缴费工资（元）", "生效年月起", "生效年月止"])");

// Adds file helpers to the by-type view's fixture and puts the import template in place before
// each test, as the constructor runs ahead of the test body.
class NjfgzRcAxzFilesTest : public NjfgzRcAxzViewTest {
protected:
  NjfgzRcAxzFilesTest() { InstallImportTemplate(); }

  void InstallImportTemplate() {
    const std::string imports = services.folder.Path() + "/M7/Templates/Import/";
    std::filesystem::create_directories(imports);
    // skip_existing leaves a template that is already there alone, where a plain copy would fail
    // with an error.
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/新参保职工缴费工资导入模板.xlsx",
                               imports + "新参保职工缴费工资导入模板.xlsx", std::filesystem::copy_options::skip_existing);
  }
  // The file the next file dialogs answer with.
  static void AnswerFileDialogs(const std::string& file) {
    // The path is captured by value because the hook outlives this call. Returning true stands for
    // the user confirming the dialog.
    vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(file);
      return true;
    });
  }
  // Returns the full path as well, since the messages about existing files quote it and the tests
  // compare whole texts.
  std::string ChooseFile(const std::string& name) {
    const std::string file = services.folder.Path() + "/" + name;
    AnswerFileDialogs(file);
    return file;
  }
  // Counts over the whole journal, so a test that repeats an action has to compare with a count
  // taken beforehand.
  size_t BoxesWith(const std::string& text) const {
    size_t count = 0;
    for (const auto& box : services.host.ui->Journal()) count += box.text == text ? 1 : 0;
    return count;
  }
  json ReadBack(const std::string& file) {
    return ReadSheetWithOpenpyxl(file, services.folder.Path() + "/sheet.json");
  }
  // Finds the entry by its Name, not its caption, and fails the test if the menu has none of that
  // name.
  static void Pick(controls::TPopControl& menu, const std::string& name) {
    for (const auto& entry : menu.PopForm().Entries()) {
      if (entry->Name == name) return menu.OnPopSelect(nullptr, entry.get());
    }
    FAIL() << "no menu entry " << name;
  }
  static std::vector<std::string> Captions(controls::TPopControl& menu) {
    std::vector<std::string> captions;
    for (const auto& entry : menu.PopForm().Entries()) captions.push_back(entry->Caption);
    return captions;
  }
  std::vector<std::string> StagedIds() {
    std::vector<std::string> ids;
    for (const host::WageTypePerson& person : Staged()) ids.push_back(person.person.personId);
    return ids;
  }
  // An import file of (id number, new wage) lines for the store's persons.
  std::string ImportFile(const std::vector<std::pair<std::string, double>>& lines) {
    std::vector<host::WageRow> rows;
    for (const auto& [idNumber, wage] : lines) {
      host::WageRow row;
      // The same name goes on each line; the import still finds P4, so the persons are matched by
      // id number.
      row.name = "导入";
      row.idType = "201";
      row.idNumber = idNumber;
      row.newWage = wage;
      rows.push_back(row);
    }
    // The number goes up before use, so a test's first file is import1.xlsx. The name of the error
    // file checked in the last test depends on it.
    const std::string file = services.folder.Path() + "/import" + std::to_string(++imports_) + ".xlsx";
    std::string error;
    EXPECT_TRUE(host::WriteWageWorkbook(file, rows, error)) << error;
    return file;
  }

private:
  int imports_ = 0;
};

TEST_F(NjfgzRcAxzFilesTest, ToolbarAndMenusOfferTheFiles) {
  Open();
  EXPECT_EQ(Captions(view->ppAdd()),
            (std::vector<std::string>{"单个录入", "外部文件导入", "导入模板下载", "批量添加职工"}));
  EXPECT_EQ(Captions(view->ppExport()), (std::vector<std::string>{"选中数据", "全部数据"}));
  // Laid out from the left: 提交申报, 下载参保职工, 添加, 导出, 删除, 批量修改.
  ASSERT_TRUE(view->btnExportCbzg->Visible());
  // Each control starts 10 to the right of the one before it, so a hidden or resized button would
  // shift those that follow.
  EXPECT_EQ(view->btnExportCbzg->Left(), view->btnSubmit->Left() + view->btnSubmit->Width() + 10);
  EXPECT_EQ(view->ppAdd().Left(), view->btnExportCbzg->Left() + view->btnExportCbzg->Width() + 10);
  EXPECT_EQ(view->ppExport().Left(), view->ppAdd().Left() + view->ppAdd().Width() + 10);
  EXPECT_EQ(view->btnDelete->Left(), view->ppExport().Left() + view->ppExport().Width() + 10);
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_rc_axz_files.png");
}

TEST_F(NjfgzRcAxzFilesTest, ExportsWriteTheTypeRowsAndNeverReplaceAFile) {
  Open();
  // No row is ticked, so the export of selected rows is refused before a file is chosen.
  Pick(view->ppExport(), "select_item");
  EXPECT_EQ(LastBox(), "导出失败：请先选择要导出的数据。");

  const std::string all = ChooseFile("全部.xlsx");
  Pick(view->ppExport(), "all_item");
  EXPECT_EQ(LastBox(), "导出成功。");
  const json rows = ReadBack(all);
  ASSERT_FALSE(rows.is_null());
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], kTypeFilesHeader);
  // A row per insured entry holding a wage; a person without any wage once.
  std::vector<std::string> ids;
  for (size_t row = 1; row < rows.size(); ++row) ids.push_back(rows[row][2].get<std::string>());
  // P1 has a wage in three types and fills rows 1 to 3. P2 and P3 have none and get one row each,
  // so row 4 is P2's, with an empty new wage.
  const std::vector<std::string> expected = {"110101199001011234", "110101199001011234", "110101199001011234",
                                             "110101199202022345", "110101199303033456"};
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(rows[1][4], 6000);
  EXPECT_EQ(rows[4][4], nullptr);

  const auto size = std::filesystem::file_size(all);
  // The hook still answers with the same path, which now exists. The message names it, and the
  // unchanged size backs up that the file was left as it was.
  Pick(view->ppExport(), "all_item");
  EXPECT_EQ(LastBox(), "导出失败：[" + all + "]已经存在，请选择其他文件名");
  EXPECT_EQ(std::filesystem::file_size(all), size);

  // The ticked person only.
  driver.ClickCell(*view, "gridWage", 0, 1 + 2 * 2);
  const std::string ticked = ChooseFile("选中.xlsx");
  Pick(view->ppExport(), "select_item");
  EXPECT_EQ(LastBox(), "导出成功。");
  const json tickedRows = ReadBack(ticked);
  ASSERT_EQ(tickedRows.size(), 2u);
  EXPECT_EQ(tickedRows[1][0], "王五");
}

TEST_F(NjfgzRcAxzFilesTest, TheErrorDialogExportsTheRefusedPersonsOnly) {
  Open();
  driver.ClickCell(*view, "gridWage", 0, 1);  // P1, with wages
  // Each person takes two grid rows here, so person n starts at row 2n-1 and P3 at row 5.
  driver.ClickCell(*view, "gridWage", 0, 5);  // P3, without any
  const std::string file = ChooseFile("错误.xlsx");
  size_t boxes = 0;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& errors = dynamic_cast<TfrmNjfgz_cwjl&>(form);
    // Counted while the dialog is open, so the later comparison covers both the export and the
    // closing.
    boxes = services.host.ui->Journal().size();
    driver.Click(*errors.btnExport);
    driver.Click(*errors.btnOk);
  });
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(services.host.ui->Journal().size(), boxes);  // no message after the export
  const json rows = ReadBack(file);
  // The header and P3 alone: P1 was ticked too but has wages, so it is not among the refused.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0], "王五");
  EXPECT_EQ(rows[1][4], nullptr);
}

TEST_F(NjfgzRcAxzFilesTest, InsuredPersonsAndTheTemplateGoToNewFilesOnly) {
  Open();
  const std::string insured = ChooseFile("参保.xlsx");
  driver.Click(*view->btnExportCbzg);
  EXPECT_EQ(LastBox(), "导出成功。");
  const json rows = ReadBack(insured);
  ASSERT_EQ(rows.size(), 6u);  // the header and the unit's five persons
  EXPECT_EQ(rows[5][0], "钱七");
  EXPECT_EQ(rows[5][3], 4800);
  // Runs again with the path just written. This message ends without the full stop that the
  // template's message has, and the texts are compared exactly.
  driver.Click(*view->btnExportCbzg);
  EXPECT_EQ(LastBox(), "[" + insured + "]已经存在，请选择其他文件名");

  const std::string filled = ChooseFile("模板.xlsx");
  Pick(view->ppAdd(), "download_template");
  EXPECT_EQ(LastBox(), "下载成功");
  // The downloaded template is already filled in: a header and five persons, as many as in the
  // insured export.
  EXPECT_EQ(ReadBack(filled).size(), 6u);
  Pick(view->ppAdd(), "download_template");
  EXPECT_EQ(LastBox(), "[" + filled + "]已经存在，请选择其他文件名。");
}

TEST_F(NjfgzRcAxzFilesTest, ImportClearsOrKeepsTheStagedPersons) {
  struct Case {
    const char* keepStaged;  // "ENABLE_JFGZZBDR"
    std::vector<std::string> staged;
    size_t questions;
  };
  const Case cases[] = {
      {"Y", {"P1", "P2", "P3", "P4"}, 0},
      {"", {"P4"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keepStaged);
    // The import of the previous case changed the stage, so each case starts again from the
    // scenario. The switch is set before Open.
    Store().Load(rtl::ParseJson(kNewHireTypeWageScenario), "wageServices");
    syspzxx->xtcs["ENABLE_JFGZZBDR"] = c.keepStaged;
    Open();
    // The journal carries over from one case to the next, so only the questions added after this
    // point count.
    const size_t asked = BoxesWith(kClearQuestion);
    if (c.questions > 0) services.host.ui->QueueAnswer(host::kAnswerYes);
    AnswerFileDialogs(ImportFile({{"110101199404044567", 7000}}));
    Pick(view->ppAdd(), "import");
    EXPECT_EQ(LastBox(), "共 1 条数据，成功导入 1 条数据。");
    EXPECT_EQ(BoxesWith(kClearQuestion) - asked, c.questions);
    EXPECT_EQ(StagedIds(), c.staged);
    // Two rows a person and the title: four persons give 9 rows, and one gives 3.
    EXPECT_EQ(Grid().RowCount(), static_cast<int>(c.staged.size()) * 2 + 1);
    view->Free();
    // Cleared after freeing so that the next case opens a new view and no stale pointer is left.
    view = nullptr;
  }
}

TEST_F(NjfgzRcAxzFilesTest, ImportOfAnUnknownPersonStagesNothingAndNamesTheErrorFile) {
  syspzxx->xtcs["ENABLE_JFGZZBDR"] = "Y";
  Open();
  AnswerFileDialogs(ImportFile({{"110101199404044567", 7000}, {"999999", 7000}}));
  Pick(view->ppAdd(), "import");
  // The error file lies beside the import file and takes its name with a suffix.
  const std::string errorFile = services.folder.Path() + "/import1_错误信息.xlsx";
  EXPECT_EQ(LastBox(), "共 2 条数据，成功导入 0 条数据。\r\n可打开 " + errorFile + " ，查询导入错误信息。");
  // One unknown id number turns the whole file down: P4's line is valid, yet P4 is not staged and
  // the message counts 0 imported.
  EXPECT_EQ(StagedIds(), (std::vector<std::string>{"P1", "P2", "P3"}));
  const json refused = ReadBack(errorFile);
  // The error file holds the header and the refused line only; the reason stands in column 7,
  // behind the seven columns 0 to 6.
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[1][2], "999999");
  EXPECT_EQ(refused[1][7], "未找到该职工的参保信息");
}

}  // namespace

}  // namespace velquor::testing
