// The batched declaration record's employee list over the scripted declaration manager: the condition by
// the filters, the rows with their names, the buttons by the record's state, and the list export (an
// existing target refused before the template is looked at, a missing template, a workbook read back by
// python3-openpyxl with the 18 captions and every row).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_dialog.h"

namespace velquor {
namespace {

// The persons differ only in name and number, so each other column has one expected value. The
// amounts agree with each other: 8000.5 at a rate of 0.16 gives 1280.08.
nlohmann::json ZgfpsbPerson(const std::string& xm, const std::string& zjhm) {
  return {{"xm", xm},          {"zjlx", "201"},         {"zjhm", zjhm},      {"zsxmdm", "10201"},
          {"zspmdm", "102010700"}, {"zszmdm", "102010701"}, {"ssqq", "2026-05"}, {"ssqz", "2026-05"},
          {"zzgz", 8000.5},    {"jfjs", 8000.5},        {"fl", 0.16},        {"yjfe", 1280.08},
          {"grsbbm", "P001"},  {"dwsbbm", "DW001"},     {"sbjbjgdm", "440305000"}, {"jhsx", "00"},
          {"sbqx", "2026-06-15"}};
}

// Each test gets its own services, scripted manager and output folder. The manager answers with
// two employees unless a test loads other answers, and the journals record what the dialog asked
// and what the user was told.
class ZgfpsbjlMxTest : public ::testing::Test {
protected:
  ZgfpsbjlMxTest() {
    // The manager is registered in the constructor, before a test can open the dialog that looks
    // it up.
    services.library->Register(host::IHdsbMgr::IID, manager.Get());
    // The count answered below has to agree with these two rows, since the dialog asks for the
    // count and the rows in separate calls.
    const nlohmann::json rows = {ZgfpsbPerson("张三", "440301199001011234"), ZgfpsbPerson("李四", "440301198505052345")};
    manager->Load({{"CountZgfpsbMx", {{"result", 2}}}, {"LoadZgfpsbMx", {{"out", {{"rows", rows}}}}}}, "hdsbMgr");
  }

  // Opens the dialog of record 77 with the state; the action runs while it is shown, then it is closed.
  void WithDialog(int sbzt, const std::function<void(TFrmZgfpsbjlMx&)>& action) {
    bool shown = false;
    // The callback has to be set before the dialog opens, because ShowZgfpsbjlMx returns only
    // after the dialog is closed.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      auto& dialog = dynamic_cast<TFrmZgfpsbjlMx&>(form);
      action(dialog);
      dialog.btn_CloseClick(nullptr);
    });
    ShowZgfpsbjlMx(77, sbzt);
    // Without this check, a dialog that did not open would skip the action and its expectations,
    // and the test would pass.
    EXPECT_TRUE(shown);
  }
  // The path is asked from the platform manager, so the tests look in the same folder as the
  // export.
  std::string TemplatePath() const {
    std::string folder;
    common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
    return folder + "Templates/Export/通用导出模板.xlsx";
  }
  void InstallTemplate() const {
    std::filesystem::create_directories(std::filesystem::path(TemplatePath()).parent_path());
    // This overload of copy_file throws when the target exists, so a test can install the template
    // once. Tests that do not call this run without a template.
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", TemplatePath());
  }
  // Reading also clears the journal, so each call returns only the messages since the one before.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return journal->CallsOf("IHdsbMgr." + operation);
  }

  testing::ViewServices services;
  // Members are initialized in the order of declaration, so the journal has to stand before the
  // manager that is built on it.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  vcl::driver::TestDriver driver;
  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
};

TEST_F(ZgfpsbjlMxTest, TheRecordsEmployeesAreListedWithTheirNamesAndFiltersNarrowTheCondition) {
  WithDialog(1, [&](TFrmZgfpsbjlMx& dialog) {
    EXPECT_TRUE(dialog.pnlButton->Visible());
    EXPECT_TRUE(dialog.btnExportEx->Enabled());
    grid::TAdvStringGrid& grid = *dialog.Grid();
    // Three rows are the header and the two employees.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0), "序号");
    EXPECT_EQ(grid.Cells(17, 0), "申报期限");
    EXPECT_EQ(grid.Cells(1, 2), "李四");
    // The rows carry codes such as "201", "00" and an agency number; the grid must show their
    // names, the amounts with separators and the rate as a percentage.
    EXPECT_EQ(grid.Cells(2, 1), "居民身份证");
    EXPECT_EQ(grid.Cells(4, 1), "企业职工基本养老保险费");
    EXPECT_EQ(grid.Cells(9, 1), "8,000.50");
    EXPECT_EQ(grid.Cells(11, 1), "16%");
    EXPECT_EQ(grid.Cells(15, 1), "深圳市社会保险基金管理局南山分局");
    EXPECT_EQ(grid.Cells(16, 1), "正常缴费");
    // Without filters the condition holds the record alone, with its number passed as text. The
    // load adds page 1 and a page size of 50.
    EXPECT_EQ(Calls("CountZgfpsbMx")[0].arguments, rtl::ParseJson(R"([{"zbid":"77"}])"));
    EXPECT_EQ(Calls("LoadZgfpsbMx")[0].arguments, rtl::ParseJson(R"([{"zbid":"77"},1,50])"));

    // From here the manager counts nothing, which leads into the case of an empty list.
    manager->Load({{"CountZgfpsbMx", {{"result", 0}}}}, "hdsbMgr");
    dialog.edtXm->SetText("  王五 ");
    dialog.cbbZjlx->SetItemIndex(1);
    dialog.edtZjhm->SetText("4403");
    dialog.btnSearchClick(nullptr);
    // The condition is copied into a value, because Calls returns a temporary vector that is gone
    // after this statement.
    const nlohmann::json narrowed = Calls("CountZgfpsbMx").back().arguments[0];
    // The spaces typed around the name are trimmed before it reaches the manager.
    EXPECT_EQ(narrowed["xm"], "王五");
    EXPECT_EQ(narrowed["zjlx"], dialog.cbbZjlx->RelateItems()[1]);
    EXPECT_EQ(narrowed["zjhm"], "4403");
    // An empty result leaves the first data row in place but with height 0.
    EXPECT_EQ(grid.RowHeights(1), 0);
    EXPECT_FALSE(dialog.btnExportEx->Enabled());
    // Still the one call from the opening: a count of 0 means that no page is loaded.
    EXPECT_EQ(Calls("LoadZgfpsbMx").size(), 1u);
    dialog.btnResetClick(nullptr);
    EXPECT_EQ(dialog.edtXm->Text(), "");
    EXPECT_EQ(dialog.cbbZjlx->ItemIndex(), 0);
  });
}

// "导出" drops down the list export and the PDF form; the document types show whole in their list.
TEST_F(ZgfpsbjlMxTest, TheExportDropsDownTheListAndThePdfAndTheDocumentTypeListFitsItsNames) {
  auto syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  auto company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  // The fakes have to be registered before the dialog opens, and the local pointers hold them
  // until the test ends.
  services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
  services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
  WithDialog(1, [&](TFrmZgfpsbjlMx& dialog) {
    // The picture is written for viewing; no expectation reads it.
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgfpsbjl_mx_dialog.png");
    EXPECT_EQ(dialog.btnExportEx->Text(), "导出");
    const auto& entries = dialog.btnExportEx->PopForm().Entries();
    EXPECT_EQ(entries.size(), 2u);
    // No assertion that returns here: the dialog would stay open.
    if (entries.size() == 2) {
      EXPECT_EQ(entries[0]->Caption, "导出列表");
      EXPECT_EQ(entries[1]->Caption, "导出PDF");
      // Earlier messages are dropped here, so the check below sees just those of the two menu
      // entries.
      Messages();
      // The file dialog is cancelled, yet it still records the name it was offered, which is what
      // the next check reads.
      files.Cancel();
      dialog.btnExportEx->OnPopSelect(nullptr, entries[0].get());
      EXPECT_EQ(files.Asked().back().fileName, "职工分批申报记录明细.xlsx");
      dialog.btnExportEx->OnPopSelect(nullptr, entries[1].get());  // without its print template
      const std::vector<std::string> messages = Messages();
      // Finding the prefix at position 0 makes this a starts-with test, so the path after it can
      // vary with the machine.
      EXPECT_TRUE(messages.size() == 1 && messages[0].rfind("缺少文件：", 0) == 0) << ::testing::PrintToString(messages);
    }
    controls::TNuvComboBox& types = *dialog.cbbZjlx;
    int widest = 0;
    for (int i = 0; i < types.Items().Count(); ++i) {
      // The names are measured in the box's own font, so the expected width follows the fonts of
      // the machine and no fixed number is needed.
      widest = std::max(widest, vcl::MeasureText(types.Font(), types.Items()[i]).cx);
    }
    // The longest name with the list's margin and scroll room does not fit the box: the list drops wider,
    // and a chosen name clipped in the box shows whole as its hint.
    EXPECT_NE(types.Items().IndexOf("港澳居民来往内地通行证"), -1);
    EXPECT_GT(types.DroppedWidth(), types.Width());
    EXPECT_GE(types.DroppedWidth(), widest);
    EXPECT_TRUE(types.ShowHint());
    // The list is open only for the second picture and closed again before the dialog ends.
    types.SetDroppedDown(true);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgfpsbjl_mx_dialog_types.png");
    types.SetDroppedDown(false);
  });
}

TEST_F(ZgfpsbjlMxTest, ARecordNotDeclaredShowsTheListWithoutItsButtons) {
  // State 2 hides the whole button panel while the two employees are still loaded under the
  // header.
  WithDialog(2, [&](TFrmZgfpsbjlMx& dialog) {
    EXPECT_FALSE(dialog.pnlButton->Visible());
    EXPECT_EQ(dialog.Grid()->RowCount(), 3);
  });
}

TEST_F(ZgfpsbjlMxTest, TheListExportRefusesAnExistingFileFirstAndNamesAMissingTemplateOnce) {
  const std::string existing = output.File("已有.xlsx");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // dialog tries to use its name.
  std::ofstream(existing) << "kept";
  WithDialog(1, [&](TFrmZgfpsbjlMx& dialog) {
    files.Choose(existing);
    dialog.N1Click(nullptr);
    // This name has no extension and no such file exists, so the second export gets past the first
    // check and stops at the missing template.
    files.Choose(output.File("明细"));
    dialog.N1Click(nullptr);
  });
  // One message for each attempt, in order: the existing target alone is named first, and the
  // template appears once, for the second attempt.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"\"" + existing + "\"已经存在。",
                                                  "导出失败：模板文件【" + TemplatePath() + "】不存在。"}));
  ASSERT_EQ(files.Asked().size(), 2u);
  EXPECT_EQ(files.Asked()[0].fileName, "职工分批申报记录明细.xlsx");
  EXPECT_EQ(files.Asked()[0].filter, "*.xlsx|*.xlsx");
  std::ifstream kept(existing);
  // The refused file still holds its text, so it was neither emptied nor replaced.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  // The name is checked with the extension added, so a half-made export would be noticed too.
  EXPECT_FALSE(std::filesystem::exists(output.File("明细.xlsx")));
}

TEST_F(ZgfpsbjlMxTest, TheListExportWritesTheCaptionsAndEveryRowReadBackByOpenpyxl) {
  InstallTemplate();
  // The name is chosen with the extension .XLS; the file read back below ends in .xlsx, so the
  // export replaces the extension.
  const std::string target = output.File("职工明细.XLS");
  WithDialog(1, [&](TFrmZgfpsbjlMx& dialog) {
    files.Choose(target);
    dialog.N1Click(nullptr);
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功。"});
  // The export asks with -1 and -1 where the grid asks for page 1 of 50, and so gets the full list
  // and not just the page on screen.
  EXPECT_EQ(Calls("LoadZgfpsbMx").back().arguments, rtl::ParseJson(R"([{"zbid":"77"},-1,-1])"));
  const std::string written = output.File("职工明细.xlsx");
  const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(written, output.File("dump.json"));
  // These two stop the test on a failure, since the cells below are read by index.
  ASSERT_EQ(sheet.size(), 3u);
  ASSERT_EQ(sheet[0].size(), 18u);
  EXPECT_EQ(sheet[0][0], "序号");
  EXPECT_EQ(sheet[0][9], "缴费工资（元）");
  EXPECT_EQ(sheet[0][17], "申报期限");
  EXPECT_EQ(sheet[1][0], "1");
  EXPECT_EQ(sheet[2][0], "2");
  EXPECT_EQ(sheet[2][1], "李四");
  // The number has 18 digits and must come back as text; a numeric cell keeps about 15 digits and
  // would change the last ones.
  EXPECT_EQ(sheet[2][3], "440301198505052345");
  // The amount is written as the formatted text the grid style uses, not as the number 1280.08.
  EXPECT_EQ(sheet[1][12], "1,280.08");
}

}  // namespace
}  // namespace velquor

namespace velquor {
namespace {

TEST_F(ZgfpsbjlMxTest, PrintAndPdfGoThroughAPersonsFormOfTheRecordAndTheExcelFormAboveAThousand) {
  auto syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  auto company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
  services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
  // Two steps up from the template file's folder name lead to Templates, and the print form lies
  // in its print folder beside Export.
  const std::string printTemplate = std::filesystem::path(TemplatePath()).parent_path().parent_path().string() +
                                    "/print/申报记录人员明细.fr3";
  const std::string pdf = output.File("批量.pdf");
  WithDialog(1, [&](TFrmZgfpsbjlMx& dialog) {
    // The first try runs before the form is copied and gives the missing file message; the second
    // finds it and writes the PDF.
    dialog.PDF1Click(nullptr);
    std::filesystem::create_directories(std::filesystem::path(printTemplate).parent_path());
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/print/申报记录人员明细.fr3", printTemplate);
    files.Choose(pdf);
    dialog.PDF1Click(nullptr);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"缺少文件：" + printTemplate, "导出PDF成功。"}));
  // Finding the second employee's name shows that the PDF holds the list and not just the empty
  // form.
  EXPECT_NE(testing::PdfText(pdf).find("李四"), std::string::npos);
  ASSERT_FALSE(Calls("QueryRecords").empty());
  EXPECT_EQ(Calls("QueryRecords").back().arguments[0], nlohmann::json({{"id", "77"}}));
  // Like the list export, the PDF loads all rows, whatever page the grid shows.
  EXPECT_EQ(Calls("LoadZgfpsbMx").back().arguments, nlohmann::json({{{"zbid", "77"}}, -1, -1}));

  nlohmann::json many = nlohmann::json::array();
  // With 1001 rows the list is one above the thousand in the test's name, and the scripted count
  // has to say the same.
  for (int i = 0; i < 1001; ++i) many.push_back(ZgfpsbPerson("员工", "440301199001011234"));
  manager->Load({{"CountZgfpsbMx", {{"result", 1001}}}, {"LoadZgfpsbMx", {{"out", {{"rows", many}}}}}}, "hdsbMgr");
  WithDialog(1, [&](TFrmZgfpsbjlMx& dialog) {
    files.Cancel();
    dialog.PDF1Click(nullptr);
  });
  // The messages of the first part were already read and cleared, so the notice about the amount
  // stands alone.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"打印的数据量超出限制，可选择保存在本地后查看。"}));
  // The offered name shows the switch to the Excel form; the cancelled dialog keeps the file from
  // being written.
  EXPECT_EQ(files.Asked().back().fileName, "社会保险费缴费明细申报表（适用职工个人）.xlsx");
}

}  // namespace
}  // namespace velquor
