// The new-hire by-person wage view over the wage service stand-in: the staged page and its texts, the
// start checks and mode switch, editing wages and months, the clear confirmation and the submission's
// outcomes, the search boxes and "查询" with a picked person.

#include <gtest/gtest.h>

#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "rtl/json_parse.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"
#include "velquor/wage/tests/wage_search_suggestions.h"

namespace velquor {
namespace {

using nlohmann::json;
using testing::NjfgzRcAryViewTest;
using testing::SuggestionsOf;

TEST_F(NjfgzRcAryViewTest, ShowsTheStagedRowsWithMissingWagesAndNoRowActions) {
  Open();
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(grid.Cells(1, 0), "姓名");
  EXPECT_EQ(grid.Cells(6, 0), "新缴费工资（元）");
  EXPECT_EQ(grid.Cells(1, 1), "张三");
  EXPECT_EQ(grid.Cells(2, 1), "居民身份证");
  EXPECT_EQ(grid.Cells(5, 1), "--");
  EXPECT_EQ(grid.Cells(6, 1), "6,000.00");
  EXPECT_EQ(grid.Cells(6, 2), "");
  EXPECT_EQ(grid.Cells(7, 2), "2026-12");
  // Centred: the title row and the check boxes; the rest, the framed editable cells (6 to 8) too, left-aligned.
  for (int col = 0; col < grid.ColCount(); ++col) {
    for (int row : {0, 1}) {
      grid::TAlignment horizontal = vcl::taRightJustify;
      grid::TVAlignment vertical = grid::vtaTop;
      grid.OnGetAlignment(&grid, row, col, horizontal, vertical);
      const bool centred = row == 0 || col == 0;
      EXPECT_EQ(horizontal, centred ? vcl::taCenter : vcl::taLeftJustify) << col << "," << row;
      EXPECT_EQ(vertical, grid::vtaCenter);
    }
  }
  EXPECT_FALSE(view->btnSubmit->Enabled());
  EXPECT_FALSE(view->btnDelete->Enabled());
  EXPECT_EQ(Calls("PrepareDeclaration"), 1u);
  EXPECT_EQ(Calls("SupportsDeclareByPerson"), 1u);
  TickRows({2});
  EXPECT_TRUE(view->btnSubmit->Enabled());
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_rc_ary.png");
}

TEST_F(NjfgzRcAryViewTest, AnEmptyListKeepsAHiddenRowAndNohintSkipsTheStartChecks) {
  Store().Staged("rc_ary").clear();
  Open("nohint=1");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Grid().RowHeights(1), 0);
  // The title's box ticks over no rows and the row actions stay off.
  TickRows({0});
  bool ticked = false;
  EXPECT_TRUE(Grid().GetCheckBoxState(0, 0, ticked) && ticked);
  EXPECT_FALSE(view->btnSubmit->Enabled());
  EXPECT_EQ(Calls("PrepareDeclaration"), 0u);
  EXPECT_EQ(Calls("SupportsDeclareByPerson"), 0u);
  EXPECT_EQ(Calls("HasEmptyWagePersons"), 0u);
  EXPECT_TRUE(services.TakeMessages().empty());
}

TEST_F(NjfgzRcAryViewTest, StartRefusalsCloseTheViewAndArea32SwitchesByTheCompanysMode) {
  services.host.components.newHireWages->Script().Load(
      rtl::ParseJson(R"({"PrepareDeclaration": {"result": false, "error": "未到申报期"}})"), "wage", {});
  Open();
  EXPECT_EQ(LastBox(), "未到申报期");
  EXPECT_EQ(Calls("QueryStagedRows"), 0u);
  EXPECT_FALSE(view->Visible());  // closed itself

  view->Free();
  view = nullptr;
  services.host.components.newHireWages->Script().Load(rtl::ParseJson(R"({"PrepareDeclaration": {}})"), "wage", {});
  Store().Load(rtl::ParseJson(R"({"declaresByPerson": false, "declaresByType": false})"), "wageServices");
  Open();
  EXPECT_EQ(LastBox(), "该单位不支持按人员（按险种）申报");

  view->Free();
  view = nullptr;
  services.host.platform->SetAreaCode("32");
  companyService->Script().Load(rtl::ParseJson(R"({"DeclaresByType": {"result": true}})"), "companyService", {});
  Open();
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-03");
  EXPECT_EQ(Opened()[0].second, "PrevFuncCode=NONFUNCTION001");
  EXPECT_FALSE(view->pnlSbly->Visible());
  EXPECT_EQ(Calls("QueryStagedRows"), 0u);  // switched: no first query
}

TEST_F(NjfgzRcAryViewTest, PersonsWithoutWagesAreStagedWhenTheUserSaysYes) {
  Store().Load(rtl::ParseJson(R"({"declaresByType": false})"), "wageServices");
  Store().Staged("rc_ary").clear();
  services.host.ui->QueueAnswer(host::kAnswerYes);
  Open();
  EXPECT_EQ(LastBox(), "存在缴费工资为空的职工，是否立即进行缴费工资申报？");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");  // P1..P4; P5 has a wage
}

TEST_F(NjfgzRcAryViewTest, TypedWagesAreReadByTheServiceAndShownWithSeparators) {
  Open();
  driver.EditCell(*view, "gridWage", 6, 2, "12,345.6");
  EXPECT_EQ(Grid().Cells(6, 2), "12,345.60");
  EXPECT_EQ(Store().Staged("rc_ary")[1].newWage, 12345.6);
  driver.EditCell(*view, "gridWage", 6, 2, "99999999999999999");  // beyond the currency range
  EXPECT_EQ(Grid().Cells(6, 2), "");
  EXPECT_EQ(Store().Staged("rc_ary")[1].newWage, -1);
  EXPECT_EQ(Calls("ValidateRowWage"), 0u);  // the new-hire kind puts no bound on a typed wage
}

TEST_F(NjfgzRcAryViewTest, TheTypeSwitchStaysByPersonWhenClearingIsDeclinedAndElseOpensTheTypeView) {
  Open();
  Store().Load(rtl::ParseJson(R"({"declaresByType": true})"), "wageServices");
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->rbAxz->SetChecked(true);  // the click on "按险种申报"
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_TRUE(view->rbAry->Checked());
  EXPECT_TRUE(Opened().empty());
  EXPECT_FALSE(Store().Staged("rc_ary").empty());

  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->rbAxz->SetChecked(true);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-03");
}

TEST_F(NjfgzRcAryViewTest, MonthsPassThePastYearSwitchTheServiceAndTheDuplicateTest) {
  Open();
  syspzxx->xtcs["ENABLE_YDWNGZ"] = "N";
  EXPECT_FALSE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(LastBox(), "客户端不支持申报往年工资，若需要申报往年工资，请前往大厅进行申报");
  EXPECT_EQ(Grid().Cells(7, 2), "2026-12");
  EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), 0u);

  // Without the switch the month reaches the service and, earlier than now, is taken after a notice.
  syspzxx->xtcs.erase("ENABLE_YDWNGZ");
  EXPECT_TRUE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), 1u);
  EXPECT_EQ(LastBox(), "调增缴费工资时，若生效年月早于当前月份将产生补缴信息，请确认！");
  EXPECT_EQ(Grid().Cells(7, 2), "2025-12");
  EXPECT_EQ(Store().Staged("rc_ary")[1].monthFrom, "2025-12");

  // P2 staged twice: another row with the same first month is refused only while the kind checks it.
  Store().Stage("rc_ary", Store().Staged("rc_ary")[1]);
  EXPECT_TRUE(PickMonth(7, 2, 2026, 12));
  EXPECT_FALSE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(LastBox(), "列表中已存在该职工重复生效年月的缴费工资待申报数据，不可重复添加。");
  EXPECT_EQ(Grid().Cells(7, 2), "2026-12");
  EXPECT_TRUE(PickMonth(8, 2, 2027, 6));  // the last month never gets the test
  EXPECT_EQ(Store().Staged("rc_ary")[1].monthTo, "2027-06");
  Store().Load(rtl::ParseJson(R"({"checksDuplicateMonths": false})"), "wageServices");
  EXPECT_TRUE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(Store().Staged("rc_ary")[1].monthFrom, "2025-12");
}

TEST_F(NjfgzRcAryViewTest, AMonthLeftInTheEditorIsTheMonthItReadsAsAndNoMonthKeepsTheCell) {
  Open();
  struct {
    const char* typed;
    const char* month;  // the cell and the staged row afterwards
    size_t checks;      // the service's month checks so far
  } const typedMonths[] = {{"2027-13", "2026-12", 0},  // no month
                           {"202706", "2026-12", 0},
                           {"abc", "2026-12", 0},
                           {"2027-6", "2027-06", 1},
                           {" 2027/7 ", "2027-07", 2}};
  auto* months = dynamic_cast<controls::TGridjwQuillonDateEdit*>(Grid().CellEditor(grid::edjwQuillonDateEdit));
  for (const auto& c : typedMonths) {
    // The editor's text when the cell is left (its inner edit is closed to typing: set as a program would).
    ASSERT_TRUE(Grid().EditCell(7, 2));
    months->SetText(c.typed);
    Grid().HideInplaceEdit();
    vcl::Application->ProcessMessages();
    EXPECT_EQ(Grid().Cells(7, 2), c.month) << c.typed;
    EXPECT_EQ(Store().Staged("rc_ary")[1].monthFrom, c.month) << c.typed;
    EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), c.checks) << c.typed;
  }
  const auto checks = services.host.components.journal->CallsOf("Injfgz_rc_aryIntf.CheckPersonEffectiveMonth");
  EXPECT_EQ(checks[0].arguments[0], "2027-06");
  // The editor holds the taken month from its first day.
  EXPECT_EQ(months->Date(), rtl::EncodeDateTime(2027, 7, 1, 0, 0, 0, 0));
}

TEST_F(NjfgzRcAryViewTest, APartlyAcceptedSubmissionKeepsTheViewAndAFullOneOpensTheRecords) {
  Open();
  for (int row = 2; row <= 4; ++row) driver.EditCell(*view, "gridWage", 6, row, "5000");
  Store().Stage("rc_ary", Store().Staged("rc_ary")[0]);  // a fifth row: the same person, a later month
  Store().Staged("rc_ary").back().monthFrom = "2027-01";
  view->LoadStagedPage();
  TickRows({0});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "本次共提交[5]条数据\r\n成功[3]条，请在“申报记录”模块获取申报结果\r\n失败[2]条，错误原因 \r\n"
                       "缴费工资低于当地缴费基数下限");
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");

  // The unit-total-wage offer comes first; no goes on to the records view with the regional option.
  syspzxx->enabledFunctions.insert("M7300-01-16-01-00");
  services.host.components.dwgzzeManager->Script().Load(rtl::ParseJson(R"({"NeedDeclare": {"result": true}})"),
                                                        "dwgzzeManager", {});
  differ->values["44/zdfk_jfgzsb"] = "TRUE";
  TickRows({0});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnSubmit);
  const auto messages = services.TakeMessages();
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[messages.size() - 2], "职工缴费工资提交成功，是否立即申报单位工资总额？");
  EXPECT_EQ(messages.back(), "提交成功，请稍后获取申报结果。");
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-02-00");
  EXPECT_EQ(Opened()[0].second, "autoresponse=1");
}

TEST_F(NjfgzRcAryViewTest, RowsMissingAWageAreRefusedBeforeTheQuestionAndNothingIsSubmitted) {
  Open();
  TickRows({0});
  std::string refused;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& errors = dynamic_cast<TfrmNjfgz_cwjl&>(form);
    refused = errors.Grid().Cells(1, 1) + "：" + errors.Grid().Cells(0, 1);
    driver.Click(*errors.btnOk);
  });
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(refused, "李四：新缴费工资不能为空");
  EXPECT_EQ(Calls("SubmitDeclaration"), 0u);
}

TEST_F(NjfgzRcAryViewTest, ImportAsksToClearTheRowsFirstAndNoChangesNothing) {
  Open();
  services.host.ui->QueueAnswer(host::kAnswerNo);
  bool asked = false;
  vcl::SetFileDialogHook([&](vcl::TOpenDialog&) { return asked = true; });
  view->ppAdd().OnPopSelect(nullptr, view->ppAdd().PopForm().Entries()[1].get());  // "外部文件导入"
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_FALSE(asked);
  EXPECT_EQ(Store().Staged("rc_ary").size(), 4u);
  EXPECT_EQ(Calls("ClearStagedRows"), 0u);
}

TEST_F(NjfgzRcAryViewTest, SearchBoxesSuggestTrimmedTextsAndAnIdNumberOnlyBeyondThreeCharacters) {
  Open("nohint=1");
  struct Case {
    bool byName;
    const char* typed;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {true, "  钱  ", {"钱七"}},
      {true, "   ", {}},
      {true, "", {}},
      {false, " 5678 ", {"110101199505055678"}},
      {false, " 678 ", {}},  // three characters once trimmed
      {false, "0101199", {"110101199001011234", "110101199202022345", "110101199303033456", "110101199404044567",
                          "110101199505055678"}},
  };
  size_t asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(SuggestionsOf(c.byName ? *view->edtXm : *view->edtZjhm, c.typed), c.shown);
    if (!c.shown.empty()) ++asked;
  }
  const auto queries = services.host.components.journal->CallsOf("Injfgz_rc_aryIntf.QueryPersons");
  ASSERT_EQ(queries.size(), asked);
  for (const auto& query : queries) EXPECT_EQ(query.arguments[0], 1) << query.Text();    // page 1
  for (const auto& query : queries) EXPECT_EQ(query.arguments[1], 100) << query.Text();  // page size
}

TEST_F(NjfgzRcAryViewTest, APickedPersonFillsTheBoxesAndSearchAddsThemWhenNotStaged) {
  Open("nohint=1");
  driver.Pick(*view, "edtZjhm", "5678=110101199505055678");
  ASSERT_NE(view->PickedPerson(), nullptr);
  EXPECT_EQ(view->edtXm->Text(), "钱七");
  EXPECT_EQ(view->cbbZjlx->RelateItems()[view->cbbZjlx->ItemIndex()], "201");

  driver.Click(*view->btnSearchAdd);
  EXPECT_EQ(Calls("PreparePerson"), 1u);
  EXPECT_EQ(Calls("SaveSingleRow"), 1u);
  ASSERT_EQ(Store().Staged("rc_ary").size(), 5u);
  EXPECT_EQ(Store().Staged("rc_ary").back().personId, "P5");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(1, 1), "钱七");

  // A person already staged is only shown.
  driver.Pick(*view, "edtXm", "张三");
  driver.Click(*view->btnSearchAdd);
  EXPECT_EQ(Calls("SaveSingleRow"), 1u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(1, 1), "张三");

  // "重置" forgets the pick and empties the boxes; "查询" then lists every staged row.
  driver.Click(*view->btnReset);
  EXPECT_EQ(view->PickedPerson(), nullptr);
  EXPECT_EQ(view->edtXm->Text(), "");
  EXPECT_EQ(view->edtZjhm->Text(), "");
  EXPECT_EQ(view->cbbZjlx->ItemIndex(), 0);
  driver.Click(*view->btnSearchAdd);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共5条记录");
}

}  // namespace
}  // namespace velquor
