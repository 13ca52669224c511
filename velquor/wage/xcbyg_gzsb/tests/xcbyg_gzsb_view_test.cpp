// The newly insured employees' wage view over the manager's stand-in: the person-type lists of a public
// institution, the filter limit, typed wages, the submissions with their checks and texts, the export and
// the import.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_public_institution.h"
#include "host/scripted/scripted_new_insured_wages.h"
#include "host/scripted/scripted_regional_settings.h"
#include "host/ui_service.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/xcbyg_gzsb/xcbyg_gzsb_view.h"
#include "velquor/wage/new_insured_texts.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"
#include "velquor/wage/tick_wage_grid.h"

namespace velquor {
namespace {

using nlohmann::json;

// 张三 (establishment staff) has two periods with both wages; 李四 (establishment) is a disability-allowance
// row; 王五 is non-establishment staff with one wage; 赵六 a retiree whose medical part is locked.
constexpr char kXcbygScenario[] = R"({
  "rows": [
    {"type": "1", "personKey": "P1", "category": 1, "segment": 1, "insuredTypes": 3, "year": "2026",
     "monthFrom": "2026-01", "monthTo": "2026-06", "name": "张三", "idNumber": "110101199001011234", "idTypeCode": "201",
     "socialEditable": true, "medicalEditable": true},
    {"type": "1", "personKey": "P1", "category": 1, "segment": 2, "insuredTypes": 3, "year": "2026",
     "monthFrom": "2026-07", "monthTo": "2026-12", "name": "张三", "idNumber": "110101199001011234", "idTypeCode": "201",
     "socialEditable": true, "medicalEditable": true},
    {"type": "1", "personKey": "P3", "category": 1, "segment": 1, "insuredTypes": 1, "year": "2026",
     "monthFrom": "2026-01", "monthTo": "2026-12", "name": "李四", "idNumber": "110101198502023456", "idTypeCode": "201",
     "socialWage": 3000, "disabilityAllowance": true, "socialEditable": true},
    {"type": "0", "personKey": "P4", "category": 1, "segment": 1, "year": "2026", "monthFrom": "2026-03",
     "monthTo": "2026-12", "name": "王五", "idNumber": "110101199203034567", "idTypeCode": "201", "wage": 5000,
     "wageEditable": true},
    {"type": "2", "personKey": "P5", "category": 1, "segment": 1, "insuredTypes": 3, "year": "2026",
     "monthFrom": "2026-01", "monthTo": "2026-12", "name": "赵六", "idNumber": "110101195604045678", "idTypeCode": "201",
     "retiree": true, "retireeSocialEditable": true, "retireeMedicalLocked": true}]})";

// The constructor stages a default world and each test alters it before calling Open(), because
// the view reads the kind of unit, the settings and the rows while it opens. After that the tests
// drive the controls and compare what the view shows with what the manager holds.
class XcbygGzsbViewTest : public ::testing::Test, public testing::WageViewClock, public testing::EmployeeViewWorld {
protected:
  XcbygGzsbViewTest() {
    RegisterViewClass(&Tfrm_XcbygGzsb::StaticClass(), ViewId(kXcbygGzsbMenuCode));
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    services.host.platform->SetAreaCode("33");
    Manager().Load(rtl::ParseJson(kXcbygScenario), "wageServices.newInsured");
    // The start month given here is the one the view's hint quotes when it defines a new employee,
    // so the two texts change together.
    Settings().Load(rtl::ParseJson(R"({"values": {"xcbygkssj": "2025年1月"}})"), "wageServices.regionalSettings");
    // An operation scripted with an empty object succeeds; the failure tests put a false "result"
    // and an "error" text in its place.
    services.host.components.contributionInfo->Script().Load(rtl::ParseJson(R"({"PrepareInsuranceInfo": {}})"),
                                                             "contributionInfoService", {});
  }
  ~XcbygGzsbViewTest() override {
    // The hook is set through a free function, not on the fixture, so it would outlive the test
    // and answer the file dialogs of later ones.
    vcl::SetFileDialogHook(nullptr);
    // The view goes before the host protocol is finalized, and this body runs before the base
    // classes are destroyed, so the services are still there while the view is freed.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // Looked up through the journal of this test's services, so rows loaded here are the ones the
  // view shows, and wages typed in the view can be read back from here.
  host::ScriptedNewInsuredWages& Manager() {
    return *host::JournalRegistry<host::ScriptedNewInsuredWages>::Of(*services.host.components.journal);
  }
  host::ScriptedRegionalSettings& Settings() {
    return *host::JournalRegistry<host::ScriptedRegionalSettings>::Of(*services.host.components.journal);
  }
  void SetPublicInstitution(bool value) {
    host::JournalRegistry<host::ScriptedPublicInstitution>::Of(*services.host.components.journal)->Set(value);
  }
  // Counts every call since the test began, so a test interested in one click takes the count
  // before it and compares afterwards.
  size_t ManagerCalls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("IXcbygGzsbMgr." + operation).size();
  }
  // Returns only once the view has finished its start, whether it succeeded or closed itself; the
  // failure tests therefore use it too and check Visible() afterwards. It returns void because the
  // ASSERT macros of gtest need that.
  void Open() {
    view = testing::MenuView<Tfrm_XcbygGzsb>(kXcbygGzsbMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    // Queued before Show(), since the modal form comes up while the view initializes and a handler
    // given later would miss it.
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh of the employees' data runs by itself
    view->Show();
    // The initialization hangs on this timer, so a disabled timer marks its end. Failed starts
    // disable it as well, otherwise the tests of a closing view would stop here.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  grid::TAdvStringGrid& GridOf(Tfrm_XcbygGzsb::Grid which) { return view->GridOf(which).Grid(); }
  // Setting the index from code does not raise the change event in the VCL, so the handler is
  // called by hand; without it the view would keep the grid and query of the former type.
  void ChooseType(const std::string& name) {
    view->cbxCbrylx->SetItemIndex(view->cbxCbrylx->Items().IndexOf(name));
    view->cbxCbrylxChange(view->cbxCbrylx);
  }
  // The rows are grid rows: row 0 holds the titles, so 1 is the first record. Column 0 is the
  // check box.
  void Tick(const char* grid, std::initializer_list<int> rows) {
    for (int row : rows) driver.ClickCell(*view, grid, 0, row);
  }
  // Answers each file dialog from now on with this path, until another call replaces it. The file
  // need not exist, which the export and the failing import rely on. The lambda holds its own copy
  // of the path because it runs after this function has returned.
  std::string ChooseFile(const std::string& name) {
    const std::string file = services.folder.Path() + "/" + name;
    vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(file);
      return true;
    });
    return file;
  }
  // The key alone is not enough: P1 has a row for each of its two periods, told apart by the
  // segment.
  const host::NewInsuredWageRow& BookRow(const std::string& key, int segment) {
    for (const auto& kept : Manager().Book()) {
      if (kept.row.personKey == key && kept.row.segment == segment) return kept.row;
    }
    // There is no row to refer to here, and gtest reports the exception as a failure of the
    // running test.
    throw std::runtime_error("no row " + key);
  }

  // Freed by the destructor. A test that frees it earlier must set it back to null, or it would be
  // freed twice.
  Tfrm_XcbygGzsb* view = nullptr;
};

TEST_F(XcbygGzsbViewTest, APublicInstitutionChoosesAmongItsPersonTypesWithSplitWages) {
  SetPublicInstitution(true);
  Open();
  EXPECT_EQ(view->lblHint->Caption(), "新员工定义：员工在本单位的参保时间大于等于2025年1月。");
  EXPECT_TRUE(view->pnlDataB->Visible());
  EXPECT_FALSE(view->pnlDataA->Visible());
  const std::vector<std::string> types = {kEstablishmentStaff, kNonEstablishmentStaff, kRetiredStaff};
  ASSERT_EQ(view->cbxCbrylx->Items().Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(view->cbxCbrylx->Items()[i], types[static_cast<size_t>(i)]);
  EXPECT_TRUE(view->SplitMode());
  grid::TAdvStringGrid& b = GridOf(Tfrm_XcbygGzsb::Grid::B);
  EXPECT_TRUE(b.Visible());
  EXPECT_EQ(b.Cells(6, 0), "月缴费工资(社保)");
  // Only rows of type "1" are in this grid, so the scenario's five rows give three here: the two
  // periods of 张三, then 李四.
  EXPECT_EQ(std::vector<std::string>({b.Cells(1, 1), b.Cells(2, 1), b.Cells(5, 1), b.Cells(8, 1), b.Cells(9, 1)}),
            std::vector<std::string>({"1", "张三", "2026", "2026-01", "2026-06"}));
  EXPECT_EQ(b.Cells(2, 3), "李四");
  EXPECT_EQ(b.Cells(6, 3), "3,000.00");
  // The disability-allowance row keeps its wage locked and says why.
  EXPECT_EQ(b.CellHint(6, 3), "伤残津贴记录，无需税务申报工资。");
  EXPECT_EQ(b.CellHint(7, 3), "伤残津贴记录，无需税务申报工资。");
  // People are counted, not records: 张三's two periods make one person, so three records give 2人.
  // Only 李四 has a wage yet, hence 3000.00, which the caption writes without the thousands
  // separator the cells use.
  EXPECT_EQ(view->lblGridB->Caption(), "职工总人数：2人    月缴费工资（社保）总额：3000.00元  月缴费工资（医保）总额：0.00元");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  // The insurance information is prepared at the first load only; every load says whether it is one.
  driver.Click(*view->btnSearch);
  EXPECT_EQ(services.host.components.journal->CallsOf("IContributionInfoService.PrepareInsuranceInfo").size(), 1u);
  const auto loads = services.host.components.journal->CallsOf("IXcbygGzsbMgr.LoadRows");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].arguments[1], false);
  EXPECT_EQ(loads[1].arguments[1], true);
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_xcbyg_gzsb_public.png");

  ChooseType(kRetiredStaff);
  EXPECT_TRUE(GridOf(Tfrm_XcbygGzsb::Grid::B2).Visible());
  EXPECT_FALSE(b.Visible());
  EXPECT_EQ(view->Query()["zbry"], "2");
  EXPECT_FALSE(view->btnImport->Enabled());
  grid::TAdvStringGrid& b2 = GridOf(Tfrm_XcbygGzsb::Grid::B2);
  EXPECT_EQ(b2.CellHint(7, 1), "退休险种不可编辑。");
  driver.EditCell(*view, "gridB2", 6, 1, "4,200");
  EXPECT_EQ(b2.Cells(6, 1), "4,200.00");
  // Nobody clicked the check box: typing a valid wage ticks the row by itself.
  bool ticked = false;
  ASSERT_TRUE(b2.GetCheckBoxState(0, 1, ticked));
  EXPECT_TRUE(ticked);
  // The book keeps amounts in ten-thousandths, so 4,200 becomes 4200 x 10000 = 42000000.
  EXPECT_EQ(BookRow("P5", 1).socialWage, 42000000);
  EXPECT_ANY_THROW(driver.EditCell(*view, "gridB2", 7, 1, "1"));  // the locked medical part

  ChooseType(kNonEstablishmentStaff);
  // Non-establishment staff have a single wage, so the view leaves split mode and shows a third
  // grid, B1, whose column 6 is that one wage.
  EXPECT_FALSE(view->SplitMode());
  EXPECT_EQ(view->Query()["zbry"], "0");
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::B1).Cells(6, 1), "5,000.00");
  EXPECT_TRUE(view->btnImport->Enabled());
}

TEST_F(XcbygGzsbViewTest, AnotherUnitSeesOneListWithOneWageAndAnEmptyListIsTold) {
  Open();
  EXPECT_TRUE(view->pnlDataA->Visible());
  EXPECT_FALSE(view->pnlDataB->Visible());
  EXPECT_EQ(view->cbxCbrylx->Items().Count(), 0);
  // The scenario still holds rows of types "1" and "2"; a unit that is no public institution asks
  // for type "0" alone, which leaves only 王五.
  EXPECT_EQ(view->Query()["zbry"], "0");
  grid::TAdvStringGrid& a = GridOf(Tfrm_XcbygGzsb::Grid::A);
  EXPECT_EQ(a.Cells(2, 1), "王五");
  EXPECT_EQ(view->lblGridA->Caption(), "职工总人数：1人    月缴费工资总额：5000.00元");
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_xcbyg_gzsb_unit.png");

  // Typed wages: separators are read, text that is no amount empties the cell and takes the tick away.
  driver.EditCell(*view, "gridA", 6, 1, "6,100.456");
  EXPECT_EQ(a.Cells(6, 1), "6,100.46");
  // Rounded to two decimals before it is stored: 6100.456 becomes 6100.46 and then 61004600.
  // Storing the typed value unrounded would give 61004560.
  EXPECT_EQ(BookRow("P4", 1).wage, 61004600);
  EXPECT_TRUE(view->btnSubmit->Enabled());
  driver.EditCell(*view, "gridA", 6, 1, "abc");
  EXPECT_EQ(a.Cells(6, 1), "");
  // An empty wage is kept as a negative amount, which sets it apart from a typed 0.
  EXPECT_LT(BookRow("P4", 1).wage, 0);
  bool ticked = true;
  ASSERT_TRUE(a.GetCheckBoxState(0, 1, ticked));
  EXPECT_FALSE(ticked);

  view->edtZgxx->SetText("不存在的人");
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "您单位当前不存在新员工，无需办理该业务。");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
}

TEST_F(XcbygGzsbViewTest, AFilterOverOneHundredFiftyCharactersIsRefusedAndTheGridKept) {
  Open();
  const size_t loads = ManagerCalls("LoadRows");
  std::string longText;
  for (int i = 0; i < 151; ++i) longText += "王";
  view->edtZgxx->SetText(longText);
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "职工信息长度不能超过150个字符。");
  // The unchanged count shows that the refusal comes before the manager is asked, which is why the
  // old rows are still in the grid.
  EXPECT_EQ(ManagerCalls("LoadRows"), loads);
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::A).Cells(2, 1), "王五");

  // 150 characters, quotes among them, are a plain filter.
  view->edtZgxx->SetText(longText.substr(0, 147) + "\"'%");
  driver.Click(*view->btnSearch);
  // Exactly one more load, and the quotes and the percent sign reach the query as they were typed,
  // neither escaped nor dropped.
  EXPECT_EQ(ManagerCalls("LoadRows"), loads + 1);
  EXPECT_EQ(view->Query()["xmzjhm"], longText.substr(0, 147) + "\"'%");

  // "重置" only empties the box; the shown query keeps its filter until the next search.
  view->btnResetClick(nullptr);
  // The box returns the placeholder as its text, so the next search has to tell it from something
  // typed; the query then carries null.
  EXPECT_EQ(view->edtZgxx->Text(), kNewInsuredPlaceholder);
  EXPECT_EQ(view->Query().value("xmzjhm", json()), longText.substr(0, 147) + "\"'%");
  // The placeholder is no filter.
  driver.Click(*view->btnSearch);
  EXPECT_TRUE(view->Query()["xmzjhm"].is_null());
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::A).Cells(2, 1), "王五");
}

TEST_F(XcbygGzsbViewTest, SubmittingTheSelectionChecksPeriodsEmptyWagesAndLargeAmounts) {
  SetPublicInstitution(true);
  services.host.platform->SetAreaCode("3302");
  Open();
  // One of 张三's two periods.
  Tick("gridB", {1});
  driver.Click(*view->btnSubmit);
  // The wages of this row are still empty too, so the message also shows that the period check
  // runs before the check for empty wages.
  EXPECT_EQ(LastBox(), "同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。");

  // Both periods, a split wage of 0 is empty.
  Tick("gridB", {2});
  driver.EditCell(*view, "gridB", 6, 1, "0");
  driver.EditCell(*view, "gridB", 7, 1, "0");
  // Row 1 now has 0 in both wages and row 2 has 3000 with the medical wage left blank. Row 1 is
  // what stops the submission: once its social wage is 40000 the check passes, although its
  // medical wage is still 0. One filled wage of the two is enough for a row.
  driver.EditCell(*view, "gridB", 6, 2, "3000");
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "您当前勾选的记录存在月缴费工资为空的数据，请确认");
  EXPECT_TRUE(Manager().Submitted().empty());

  // Above the default threshold: the question quotes 39570.00; No stops.
  driver.EditCell(*view, "gridB", 6, 1, "40000");
  // Answers are queued before the click, because the question is asked and answered while the
  // click is being handled.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "您单位本次申报的职工月缴费工资中，存在较大金额（39570.00元以上），请核对是否确为月缴费工资。");
  EXPECT_TRUE(Manager().Submitted().empty());

  // Two answers for two questions: the large amount first, then the number of records.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  const auto messages = services.TakeMessages();
  ASSERT_GE(messages.size(), 3u);
  // Read from the end of the list, as boxes of the earlier attempts may stand before these.
  EXPECT_EQ(messages[messages.size() - 2], "共[2]条数据，为保证单位社保费能正常申报，请确认是否全部职工已申报工资？");
  EXPECT_EQ(messages.back(), "提交成功，请稍后获取申报结果。为保证单位社保费能正常申报，请确保全部职工都已申报工资，"
                             "包含机关事业单位在编人员和编外人员、退休人员。");
  // Only the two ticked periods of 张三 are sent; the row of 李四 was never ticked and stays behind as
  // the one record left.
  ASSERT_EQ(Manager().Submitted().size(), 2u);
  EXPECT_EQ(Manager().Submitted()[0].socialWage, 400000000);
  // The search after it shows what is left.
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::B).Cells(2, 1), "李四");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
}

TEST_F(XcbygGzsbViewTest, SubmittingEverythingSkipsThePeriodCheckAndFailuresShowTheReason) {
  Open();
  driver.EditCell(*view, "gridA", 6, 1, "6000");
  Manager().Script().Load(rtl::ParseJson(R"({"SubmitRows": {"result": false, "error": "不在申报期内"}})"),
                          "IXcbygGzsbMgr", {});
  // One Yes is enough for each submission here: 6000 raises no question about large amounts, so
  // only the confirmation is asked.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "提交失败：不在申报期内");
  // Scripting the operation again with an empty object lifts the failure, so the same click now
  // succeeds.
  Manager().Script().Load(rtl::ParseJson(R"({"SubmitRows": {}})"), "IXcbygGzsbMgr", {});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "提交成功，请稍后获取申报结果。");
}

TEST_F(XcbygGzsbViewTest, TheExportIsANewWorkbookAndAnExistingFileIsRefusedUntouched) {
  Open();
  // Nothing is ticked and no file name has been staged yet, so the refusal depends on the
  // selection alone.
  view->ppExportPopSelect("select_item");
  EXPECT_EQ(LastBox(), "请先选择要导出的数据。");

  const std::string file = ChooseFile("新参保.xlsx");
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出成功");
  const json rows = testing::ReadSheetWithOpenpyxl(file, services.folder.Path() + "/xcbyg.json");
  // The titles, the one person and the line of totals.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "姓名");
  EXPECT_EQ(rows[0][6], "月缴费工资(医保)");
  // The layout is the same for every kind of unit: the single wage fills the fifth column as a
  // number and the two split wages after it stay null. The id type is written as its code, not its
  // name.
  EXPECT_EQ(rows[1], rtl::ParseJson(R"(["王五", "201", "110101199203034567", "2026", 5000, null, null, "2026-03", "2026-12"])"));
  EXPECT_EQ(rows[2][0], "职工总人数：1人    月缴费工资总额：5000.00元");
  // Exactly read and write for the owner and nothing for group or others, as the workbook carries
  // names and id numbers.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const auto size = std::filesystem::file_size(file);
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "[" + file + "]已经存在，请选择其他文件名");
  EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST_F(XcbygGzsbViewTest, TheImportSendsTheFileNameThroughJsonAndSearchesAgain) {
  Open();
  // A workbook of the export's layout with a new wage; the file's name holds a quote.
  const std::string exported = ChooseFile("导出.xlsx");
  view->ppExportPopSelect("all_item");
  ASSERT_EQ(LastBox(), "导出成功");
  const std::string file = services.folder.Path() + "/工资\"2026\".xlsx";
  // E2 is the single wage of the first person, below the title row, in the layout the export
  // writes.
  const std::string script = "import openpyxl,sys; b=openpyxl.load_workbook(sys.argv[1]); b.active['E2']=7200; "
                             "b.save(sys.argv[2])";
  // The paths go in as arguments within single quotes, so the double quote in the new file name
  // reaches Python unchanged.
  ASSERT_EQ(std::system(("/usr/bin/python3 -c \"" + script + "\" '" + exported + "' '" + file + "'").c_str()), 0);
  ChooseFile("工资\"2026\".xlsx");
  driver.Click(*view->btnImport);
  // The workbook also ends with the line of totals, which is not counted as a record.
  EXPECT_EQ(LastBox(), "共 1 条数据，成功导入 1 条数据。");
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::A).Cells(6, 1), "7,200.00");

  // This file does not exist. The import must not report success, and the wage taken in before
  // must still be shown.
  ChooseFile("没有.xlsx");
  driver.Click(*view->btnImport);
  EXPECT_NE(LastBox(), "导入成功。");
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::A).Cells(6, 1), "7,200.00");
}

TEST_F(XcbygGzsbViewTest, AFailedConfigurationClosesTheView) {
  // Scripted before Open(), since the configuration is read during the start. The zero count below
  // shows that a failure there ends the start before any row is loaded.
  Settings().Script().Load(rtl::ParseJson(R"({"Load": {"result": false, "error": "未获取到地区配置"}})"),
                           "IXjSyspzxxIntf", {});
  Open();
  EXPECT_EQ(LastBox(), "未获取到地区配置");
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(ManagerCalls("LoadRows"), 0u);
}

TEST_F(XcbygGzsbViewTest, AFailedPreparationOrLoadClosesTheView) {
  services.host.components.contributionInfo->Script().Load(
      rtl::ParseJson(R"({"PrepareInsuranceInfo": {"result": false, "error": "网络异常"}})"), "contributionInfoService", {});
  Open();
  EXPECT_EQ(LastBox(), "参保信息预处理失败：网络异常");
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(ManagerCalls("LoadRows"), 0u);
  // Open() overwrites the pointer, so the first view is freed before the second is made; the null
  // keeps the destructor from freeing it again should the second one fail to appear.
  view->Free();
  view = nullptr;

  // The preparation succeeds again, so the second failure can only come from loading the rows.
  services.host.components.contributionInfo->Script().Load(rtl::ParseJson(R"({"PrepareInsuranceInfo": {}})"),
                                                           "contributionInfoService", {});
  Manager().Script().Load(rtl::ParseJson(R"({"LoadRows": {"result": false, "error": "加载失败"}})"), "IXcbygGzsbMgr", {});
  Open();
  EXPECT_EQ(LastBox(), "加载失败");
  EXPECT_FALSE(view->Visible());
}

TEST_F(XcbygGzsbViewTest, APersonTypeWithoutASelectableRowDisablesTheImport) {
  SetPublicInstitution(true);
  // Takes the place of the rows loaded by the constructor. The first type has an editable row, the
  // second only one with a status of 1.
  Manager().Load(rtl::ParseJson(R"({"rows": [
      {"type": "1", "personKey": "P1", "insuredTypes": 3, "name": "张三", "idNumber": "1", "socialEditable": true},
      {"type": "0", "personKey": "P4", "name": "王五", "idNumber": "2", "wage": 5000, "status": 1}]})"),
                 "wageServices.newInsured");
  Open();
  EXPECT_TRUE(view->btnImport->Enabled());
  ChooseType(kNonEstablishmentStaff);  // 王五's wage is declared already: nothing to tick
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::B1).Cells(2, 1), "王五");
  EXPECT_FALSE(view->btnImport->Enabled());
  // Going back enables the button again, so its state follows the type being shown and is not
  // settled once at the start.
  ChooseType(kEstablishmentStaff);
  EXPECT_TRUE(view->btnImport->Enabled());
}

TEST_F(XcbygGzsbViewTest, APublicInstitutionWithOnePersonTypeOffersNoChoice) {
  SetPublicInstitution(true);
  Manager().Load(rtl::ParseJson(R"({"rows": [{"type": "0", "personKey": "P9", "name": "孙七", "idNumber": "1", "wage": 100,
                                           "wageEditable": true}]})"),
                 "wageServices.newInsured");
  Open();
  EXPECT_EQ(view->cbxCbrylx->Items().Count(), 1);
  // The list is filled with its one entry but hidden. The hint panel folds to no height, and the
  // caption moves left to where it stands in the other panel.
  EXPECT_FALSE(view->cbxCbrylx->Visible());
  EXPECT_EQ(view->pnlHintB->Height(), 0);
  EXPECT_EQ(view->lblGridB->Left(), view->lblGridA->Left());
  EXPECT_EQ(GridOf(Tfrm_XcbygGzsb::Grid::B1).Cells(2, 1), "孙七");
  // The row already has a wage of 100, so nothing needs typing or ticking before everything is
  // submitted.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmitAll);
  // The short text with a single type; the search after it finds nobody left.
  const auto messages = services.TakeMessages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2], "提交成功，请稍后获取申报结果。");
  EXPECT_EQ(messages.back(), "您单位当前不存在新员工，无需办理该业务。");
}

}  // namespace
}  // namespace velquor
