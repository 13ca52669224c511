// The confirm-and-declare view: the download under kind 5 and its outcomes, the sorted and grouped list
// with its offsets, the period checks and the deregistration question, the selection groups, submitting
// with the results fetched, and the export of the checked rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/brel_panel.h"
#include "controls/count_down_form.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "host/rcsb_mx_items.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/controls/label.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/qrsb/qrsb_columns.h"
#include "velquor/declaration/qrsb_groups.h"
#include "velquor/declaration/qrsb/qrsb_view.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"
#include "velquor/core/tests/openpyxl_sheet.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

// One undeclared item as the scripted manager returns it, with an amount of 1000 and the given
// amount payable. It starts out selected, so a click on its check box takes it out of the
// selection.
nlohmann::json QrsbRow(const std::string& dwbh, const std::string& ssq, const std::string& merge,
                       const std::string& sjly, double ybtfe) {
  nlohmann::json row = DeclItemRow(dwbh, ssq, merge, 1000, ybtfe);
  row["sjly"] = sjly;
  row["selected"] = true;
  return row;
}

// The default answer to the balance query: offsets on, and 100 under one key that belongs to
// DW001. Items of other units find no balance and stay without an offset.
const nlohmann::json kQrsbBalance100 = {
    {"result", true},
    {"out", {{"enabled", "1"}, {"balances", {"440305000DW00110201102010700102010701=100"}}, {"balancesJson", {}}}}};

// Holds one view at a time over a scripted manager. A test scripts the items, opens the view, acts
// on it, and then reads the grid, the messages and the recorded manager calls.
class QrsbViewTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  QrsbViewTest() {
    // Registered here as well, so opening the view by its menu code does not rest on the static
    // initializer in the view's own source.
    RegisterViewClass(&TFrmHdsb_Qrsb::StaticClass(), ViewId(kQrsbMenuCode));
    syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
  }
  ~QrsbViewTest() override {
    // Tests that reopen the view free it themselves and reset the pointer, hence the check.
    if (qrsb != nullptr) qrsb->Free();
  }

  // Fills in a default answer only for steps the test has not scripted, while the items are
  // replaced each time. The default download result is the number of items, so an empty list also
  // reads as nothing to declare.
  void ScriptItems(const std::vector<nlohmann::json>& items, nlohmann::json script = nlohmann::json::object()) {
    for (const char* step : {"PrepareWorkData", "CheckSbxx"}) {
      if (!script.contains(step)) script[step] = {{"result", true}};
    }
    if (!script.contains("DownloadUndeclaredItems")) script["DownloadUndeclaredItems"] = {{"result", items.size()}};
    if (!script.contains("HasZgmx")) script["HasZgmx"] = {{"result", false}};
    if (!script.contains("QueryKdjye")) script["QueryKdjye"] = kQrsbBalance100;
    script["items"] = items;
    Script(script);
  }
  // The first download starts from a posted message after a pause, so showing the form is not
  // enough. The first wait ends when the download call is recorded. The second has a condition
  // that stays false and simply lets 200 ms pass for the balances, the query and the grid to
  // follow.
  void OpenQrsb() {
    qrsb = testing::MenuView<TFrmHdsb_Qrsb>(kQrsbMenuCode);
    ASSERT_NE(qrsb, nullptr);
    qrsb->SetBounds(0, 0, 1392, 700);
    qrsb->Show();
    driver.WaitUntil([&] { return !manager_calls("DownloadUndeclaredItems").empty(); }, 2000);
    driver.WaitUntil([] { return false; }, 200);
  }
  grid::TAdvStringGrid& QGrid() { return *qrsb->Grid(); }
  // Takes the column before the row, the reverse of the view's own ClickCell.
  void QClick(int col, int row) { grid::testing::ClickCellCentre(QGrid(), col, row); }
  std::vector<std::string> Column(int col) { return testing::GridColumnTexts(QGrid(), col); }
  // As the calendar sets a month; "" empties the edit.
  static void SetMonth(controls::TjwQuillonDateEdit& edit, const std::string& month) {
    // "2024-05" is cut into year 2024 and month 5, and the first day of that month is set.
    if (month.empty()) edit.SetText("");
    else edit.SetDate(rtl::EncodeDate(std::stoi(month.substr(0, 4)), std::stoi(month.substr(5, 2)), 1));
  }
  // The focus first leaves the edits, as it does when the user picks from the calendar.
  void SetPeriod(const std::string& start, const std::string& end) {
    if (QGrid().CanFocus()) QGrid().SetFocus();
    SetMonth(*qrsb->dtSsqq, start);
    SetMonth(*qrsb->dtSsqz, end);
  }

  TFrmHdsb_Qrsb* qrsb = nullptr;
};

TEST_F(QrsbViewTest, TheListIsSortedGroupedAndOffsetInDisplayOrderEachWay) {
  // Manager order: a June and a May item of one balance key, an April item of another unit, and a levy-
  // information item of that unit's group.
  ScriptItems({QrsbRow("DW001", "2024-06", "G1", "01", 80), QrsbRow("DW002", "2024-04", "G2", "01", 10),
               QrsbRow("DW001", "2024-05", "G3", "01", 50), QrsbRow("DW002", "2024-04", "G2", "03", 20)});
  // After the first sort the groups stand as G2, G3, G1, G2. Exchanging the last item into second
  // place gives G2, G2, G1, G3, which is why June comes before May although the order is
  // ascending.
  OpenQrsb();
  EXPECT_EQ(manager_calls("DownloadUndeclaredItems")[0].arguments, rtl::ParseJson("[5,null,0,false,0,0,false]"));
  EXPECT_EQ(manager_calls("LoadUndeclaredItems")[0].arguments, rtl::ParseJson(R"(["","","","","","","",""])"));
  std::vector<nlohmann::json> sorts;
  // The first call covers all four positions. One call follows for each run of equal merge texts:
  // 0 to 1, then 2 and 3 on their own, so a group of one item is sorted too.
  for (const auto& call : manager_calls("SortWsbxx")) sorts.push_back(call.arguments);
  EXPECT_EQ(sorts, (std::vector<nlohmann::json>{rtl::ParseJson(R"([4,"0",true,"3"])"),
                                                 rtl::ParseJson(R"([4,"0",true,"1"])"),
                                                 rtl::ParseJson(R"([4,"2",true,"2"])"),
                                                 rtl::ParseJson(R"([4,"3",true,"3"])")}));
  // Pulling the levy-information item up to its group moves June into its place, before May.
  EXPECT_EQ(Column(kQrsbSsqq), (std::vector<std::string>{"2024-04", "2024-04", "2024-06", "2024-05"}));
  EXPECT_EQ(Column(kQrsbSjly), (std::vector<std::string>{"税务生成", "征集信息", "税务生成", "税务生成"}));
  EXPECT_TRUE(QGrid().IsMergedCell(kQrsbCheck, 1));
  // The two items of G2 share one check cell over two rows, while the single items below keep a
  // cell of their own.
  EXPECT_EQ(QGrid().CellSpan(kQrsbCheck, 1).Y, 2);
  EXPECT_FALSE(QGrid().IsMergedCell(kQrsbCheck, 3));
  // The balance of 100 goes first to June (80), then what is left to May.
  EXPECT_EQ(Column(kQrsbDjje), (std::vector<std::string>{"", "", "80.00", "20.00"}));
  // What remains to pay is the amount less the offset: 80 less 80 gives 0, and 50 less 20 gives
  // 30.
  EXPECT_EQ(Column(kQrsbSjjnfe), (std::vector<std::string>{"", "", "0.00", "30.00"}));
  EXPECT_EQ(qrsb->lblGx->Caption(), "4");
  // The total takes the full amount where there is no offset: 10 + 20 + 0 + 30 = 60.
  EXPECT_EQ(qrsb->lblSjjnfehj->Caption(), "60.00");
  EXPECT_TRUE(qrsb->btnTjsb->Enabled());

  QClick(kQrsbSsqq, 0);
  EXPECT_FALSE(qrsb->Ascending());
  // Still the one load from opening: the click sorts the list already in memory.
  EXPECT_EQ(manager_calls("LoadUndeclaredItems").size(), 1u);
  EXPECT_EQ(Column(kQrsbSsqq), (std::vector<std::string>{"2024-06", "2024-05", "2024-04", "2024-04"}));
  // Sources stay rising: the tax-generated April item before the levy-information one.
  EXPECT_EQ(Column(kQrsbSjly), (std::vector<std::string>{"税务生成", "税务生成", "税务生成", "征集信息"}));
  // The balance is handed out from the full 100 again. Had the first fill's remainder been carried
  // over, nothing would be left for these rows.
  EXPECT_EQ(Column(kQrsbDjje), (std::vector<std::string>{"80.00", "20.00", "", ""}));
  EXPECT_EQ(Column(kQrsbSjjnfe), (std::vector<std::string>{"0.00", "30.00", "", ""}));
}

// Before the items arrive the zero totals stand side by side, not drawn over one another.
TEST_F(QrsbViewTest, TheTotalsStandSideBySideBeforeAnyItemArrives) {
  // The view is created but not shown, so no load message is posted and the labels keep the places
  // that FormCreate gave them.
  qrsb = testing::MenuView<TFrmHdsb_Qrsb>(kQrsbMenuCode);
  ASSERT_NE(qrsb, nullptr);
  const vcl::TWinControl& totals = *qrsb->pnlTj;
  ASSERT_EQ(totals.ControlCount(), 18);
  for (int i = 1; i < totals.ControlCount(); ++i) {
    const vcl::TControl& before = *totals.Controls(i - 1);
    // Each control has to start at or beyond the right edge of the one before it.
    EXPECT_GE(totals.Controls(i)->Left(), before.Left() + before.Width()) << totals.Controls(i)->Name();
  }
}

// Runs one open view through the download results. Among the negative ones only -3 still goes on
// to load, after its warning. In these cases an error text that begins with a number is told as it
// stands, and the plain one gets a prefix.
TEST_F(QrsbViewTest, EachDownloadOutcomeIsToldAndOnlyItemsLoad) {
  ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 80)});
  OpenQrsb();
  Messages();
  struct DownloadOutcome {
    nlohmann::json step;
    std::vector<std::string> messages;
    bool loads;
  } const outcomes[] = {
      {{{"result", -1}, {"error", "网络中断"}}, {"获取未申报数据失败：网络中断"}, false},
      {{{"result", -1}, {"error", "10042 超时"}}, {"10042 超时"}, false},
      {{{"result", -2}}, {"单位信息查询失败，为保证业务正常进行，请尝试关闭菜单后重新打开。"}, false},
      {{{"result", -3}},
       {"控制社保费申报配置信息获取失败，如需进行社保费申报，请核对非本月生成的征集信息是否已在其他系统完成申报缴费，避免重复缴费。"},
       true},
      {{{"result", 0}}, {"未查询到未申报信息，可能原因：\r\n1.未生成未申报信息；\r\n2.未申报信息已申报。"}, false},
  };
  for (const DownloadOutcome& outcome : outcomes) {
    ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 80)}, {{"DownloadUndeclaredItems", outcome.step}});
    // Cleared for each outcome, so the load counts below belong to this click alone.
    journal->Clear();
    driver.Click(*qrsb, "btnDownload");
    EXPECT_EQ(Messages(), outcome.messages) << outcome.step.dump();
    EXPECT_EQ(manager_calls("LoadUndeclaredItems").size(), outcome.loads ? 1u : 0u) << outcome.step.dump();
    // A refused outcome leaves the grid empty, not with the former row, because Refresh clears it
    // before downloading.
    EXPECT_EQ(testing::DeclViewWorld::DataRows(QGrid()), outcome.loads ? 1 : 0);
    // Holds for the failures too, as the button is enabled again whatever the download returns.
    EXPECT_TRUE(qrsb->btnDownload->Enabled());
  }
}

TEST_F(QrsbViewTest, PeriodChecksAndTheDeregistrationQuestionRunOnlyWithTheSwitch) {
  const std::string month = Today("yyyy-mm");
  ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 80)});
  OpenQrsb();
  Messages();
  // Switch off: one bound is queried as it is.
  SetPeriod("2024-05", "");
  driver.Click(*qrsb, "btnSearch");
  // Argument 2 is the start of the period. With the switch off, a period with only one bound
  // reaches the manager unchecked.
  EXPECT_EQ(manager_calls("LoadUndeclaredItems").back().arguments[2], "2024-05");
  EXPECT_TRUE(Messages().empty());

  syspzxx->xtcs["ENABLE_ZXDWDYSBJK"] = "y";
  // The switch is read when the form is created, so the view must be made anew for the changed
  // value to count.
  qrsb->Free();
  qrsb = nullptr;
  // The first answer serves the opening of the view and the second, with 0 items, the
  // deregistration download.
  ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 80)},
              {{"DownloadUndeclaredItems", {{{"result", 1}}, {{"result", 0}}, {{"result", 1}}}}});
  journal->Clear();
  OpenQrsb();
  Messages();
  const char kQuestion[] = "本月是否注销单位？若需要，可点击【确定】按钮产生月份属期应缴费信息，结清本月欠费。";
  // The two counts run on from the opening, which already made one download and one load. A step
  // that is refused leaves both as they were.
  struct DeregistrationStep {
    std::string start, end;
    int answer;  // 0: no question
    std::vector<std::string> messages;
    size_t downloads, loads;
  } const steps[] = {
      {"2024-05", "", 0, {"费款所属期起、止必须同时选择"}, 1, 1},
      {"2024-06", "2024-05", 0, {"费款所属期起不能大于费款所属期止。"}, 1, 1},
      {"2024-05", month, host::kAnswerNo, {kQuestion}, 1, 2},
      {month, month, host::kAnswerYes, {kQuestion, "当月属期应缴信息生成中，稍后可点击【刷新】，获取最新的应缴信息。"}, 2, 2},
      {month, month, 0, {}, 2, 3},
  };
  // Declining in the third step still loads, and the fourth step asks again. Agreeing there
  // downloads once more, but the result 0 stops before a load. The fifth step uses the same
  // period, gets no question and loads for the third time.
  for (const DeregistrationStep& step : steps) {
    if (step.answer != 0) services.host.ui->QueueAnswer(step.answer);
    SetPeriod(step.start, step.end);
    driver.Click(*qrsb, "btnSearch");
    EXPECT_EQ(Messages(), step.messages) << step.start << "~" << step.end;
    EXPECT_EQ(manager_calls("DownloadUndeclaredItems").size(), step.downloads) << step.start << "~" << step.end;
    EXPECT_EQ(manager_calls("LoadUndeclaredItems").size(), step.loads) << step.start << "~" << step.end;
  }
  // The last argument of the download tells the manager that it is for a deregistration. The
  // opening download passes false there.
  EXPECT_EQ(manager_calls("DownloadUndeclaredItems")[1].arguments.back(), true);
  EXPECT_TRUE(qrsb->DeregistrationAnswered());
}

// The balance of 2000 is far above the items, so in this test each item's own amount is the limit.
// The third row is a special payment and gets no offset even though its unit has a balance.
TEST_F(QrsbViewTest, OffsetEditsAreReadAsAmountsAndStayWithinItemAndBalance) {
  ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 80), QrsbRow("DW001", "2024-06", "G2", "01", 50),
               QrsbRow("DW001", "2024-07", "G3", "02", 60)},
              {{"QueryKdjye", {{"result", true},
                               {"out", {{"enabled", "Y"}, {"balances", {"440305000DW00110201102010700102010701=2000"}}}}}}});
  OpenQrsb();
  Messages();
  // Special payments are never offset.
  EXPECT_EQ(Column(kQrsbDjje), (std::vector<std::string>{"80.00", "50.00", ""}));
  EXPECT_FALSE(QGrid().CanEditCell(kQrsbDjje, 3));
  struct QrsbOffsetStep {
    int row;
    std::string text;
    std::vector<std::string> messages;
    std::string offset, payable;
  } const steps[] = {
      {1, "", {}, "", ""},
      {1, "1,000", {"最多可抵缴：80.00"}, "", ""},
      {1, "80", {}, "80.00", "0.00"},
      {1, "0", {"抵缴金额可为空，不可为0或负数"}, "", ""},
      {1, "-5", {"抵缴金额可为空，不可为0或负数"}, "", ""},
      {1, "abc", {"抵缴金额可为空，不可为0或负数"}, "", ""},
      {1, "inf", {"抵缴金额可为空，不可为0或负数"}, "", ""},
      {1, "1234567890123456789012345", {"最多可抵缴：80.00"}, "", ""},
      {2, "1,0.5", {}, "10.50", "39.50"},
  };
  // The steps run on the same grid, one after another. A refused amount empties both cells and
  // does not bring back the previous offset, as the step after "80" shows. Commas are dropped
  // wherever they stand, so "1,0.5" is read as 10.5 and leaves 50 less 10.5, which is 39.5, to
  // pay.
  for (const QrsbOffsetStep& step : steps) {
    driver.EditCell(*qrsb, "grdQrsb", kQrsbDjje, step.row, step.text);
    EXPECT_EQ(Messages(), step.messages) << step.text;
    EXPECT_EQ(QGrid().Cells(kQrsbDjje, step.row), step.offset) << step.text;
    EXPECT_EQ(QGrid().Cells(kQrsbSjjnfe, step.row), step.payable) << step.text;
  }
  // Row 1 ended without an offset, so the total is 80 + 39.50 + 60 = 179.50. It shows that an edit
  // also renews the totals.
  EXPECT_EQ(qrsb->lblSjjnfehj->Caption(), "179.50");
}

TEST_F(QrsbViewTest, GroupsFollowSourceAndOfficeAndTheHistoryFlagLooksAtTaxGeneratedItemsOnly) {
  ScriptItems({});
  auto row = [](const std::string& sjly, const std::string& swjg, const std::string& ssq, bool selected) {
    nlohmann::json item = QrsbRow("DW001", ssq, sjly + swjg + ssq, sjly, 10);
    item["swjgDm"] = swjg;
    item["selected"] = selected;
    return item;
  };
  // Selected items fall into groups by source and office, in the order in which each pair is first
  // met. The first and the fourth row thus form one group although others lie between them, and
  // the two unselected rows join none.
  ScriptItems({row("01", "A", "2024-05", true), row("03", "A", "2024-05", true), row("01", "B", "2024-06", true),
               row("01", "A", "2024-07", true), row("02", "A", "2024-01", false), row("01", "B", "2024-04", false)});
  rtl::ComPtr<host::IRcsbMxItems> items;
  manager->LoadUndeclaredItems(items, "", "", "", "", "", "", "", "");
  const QrsbSelection selection = SelectQrsbGroups(*items);
  std::vector<std::vector<std::string>> groups;
  for (const auto& group : selection.groups) {
    groups.emplace_back();
    for (int i = 0; i < group->GetCount(); ++i) groups.back().push_back(ItemText(*group->GetItem(i), &host::IRcsbMx::GetMergeText));
  }
  EXPECT_EQ(groups, (std::vector<std::vector<std::string>>{
                        {"01A2024-05", "01A2024-07"}, {"03A2024-05"}, {"01B2024-06"}}));
  // The unselected April item of source "01" raises the flag. Once it is selected below, the flag
  // falls although the January item of source "02" is still left out.
  EXPECT_TRUE(selection.historyLeft);
  items->GetItem(5)->SetSelected(true);
  EXPECT_FALSE(SelectQrsbGroups(*items).historyLeft);
  // The items come straight from the manager without passing through the grid, so no default
  // offset has been given to them.
  EXPECT_FALSE(selection.offsetUsed);
}

TEST_F(QrsbViewTest, TwoSubmissionsFetchEveryResultAndTheRecordsOpenWhenNothingIsLeft) {
  differ->values["4403/zdfk_hdsb"] = "true";
  // The setting holds no number. The first count-down text, checked near the end of the test,
  // shows 10 seconds all the same.
  differ->values["4403/zdfk_hdsb_ddms"] = "abc";
  ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 80), QrsbRow("DW001", "2024-06", "G2", "02", 60)},
              rtl::ParseJson(R"({"SubmitDeclaration": {"result": true},
                "FetchDeclarationResult": [{"out": {"declaration": {"sbzt": 1}}}, {"result": false, "error": "处理中"}]})"));
  OpenQrsb();
  Messages();
  // Only the special payment: no history question; then the user goes on declaring.
  QClick(kQrsbCheck, 1);
  EXPECT_EQ(qrsb->lblGx->Caption(), "1");
  std::vector<std::string> countDowns;
  auto takeCountDown = [&](vcl::TCustomForm& form) {
    auto& countDown = dynamic_cast<controls::TFrmCountDown&>(form);
    countDowns.push_back(countDown.mmoText->Text());
    countDown.btnOk->Click();
  };
  services.host.ui->QueueAnswer(host::kAnswerYes);  // 还有未申报数据
  // The modal answers are used in the order they are queued: first the submit-confirm dialog, then
  // the count-down before the results are fetched.
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnLjtj->Click(); });
  driver.OnNextModal(takeCountDown);
  qrsb->btnTjsbClick(nullptr);
  std::vector<std::string> shown = Messages();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "社保费申报成功，可前往【缴费】功能进行缴费，或到【申报记录】界面查看详细结果。");
  EXPECT_EQ(shown.back(), "还有未申报数据，是否继续申报？");
  ASSERT_EQ(manager_calls("SubmitDeclaration").size(), 1u);
  // The kind travels in the third argument. It is the same 5 under which the view downloads its
  // items.
  EXPECT_EQ(manager_calls("SubmitDeclaration")[0].arguments[2], nlohmann::json({{"sbms", 5}}));
  EXPECT_EQ(testing::DeclViewWorld::DataRows(QGrid()), 1);

  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnLjtj->Click(); });
  driver.OnNextModal(takeCountDown);
  // The May item was taken out of the selection before the first submission and is still
  // unselected after the reload, so this click selects it.
  QClick(kQrsbCheck, 1);
  qrsb->btnTjsbClick(nullptr);
  shown = Messages();
  // The first declaration is fetched again with the second, and its success wins over the failure.
  ASSERT_EQ(manager_calls("FetchDeclarationResult").size(), 3u);
  EXPECT_EQ(manager_calls("FetchDeclarationResult")[1].arguments[0]["ssqq"], "2024-06");
  EXPECT_EQ(manager_calls("FetchDeclarationResult")[2].arguments[0]["ssqq"], "2024-05");
  EXPECT_EQ(shown.back(), "社保费申报成功，可前往【缴费】功能进行缴费，或到【申报记录】界面查看详细结果。");
  ASSERT_EQ(countDowns.size(), 2u);
  EXPECT_EQ(countDowns[0], "系统将在 10 秒后自动获取申报结果，您也可以点击【立即获取】按钮立即获取申报结果。");
  const auto opened = services.host.platform->Requests().openedFunctions;
  // The records open once only. After the first submission the user chose to go on, and after the
  // second nothing was left to declare.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-04-02-00");
  EXPECT_EQ(qrsb->Results().size(), 2u);
}

TEST_F(QrsbViewTest, WithoutAutomaticFetchTheUserIsToldAndACancelledDialogChangesNothing) {
  ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 80)}, {{"SubmitDeclaration", {{"result", true}}}});
  OpenQrsb();
  Messages();
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnCancel->Click(); });
  qrsb->btnTjsbClick(nullptr);
  // Cancelling returns before the criteria are reset and the list is queried, so the load from
  // opening remains the only one.
  EXPECT_EQ(manager_calls("LoadUndeclaredItems").size(), 1u);
  // The offset of 80 is told before the dialog.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "本次申报使用了可抵缴余额进行费款抵缴，请仔细核实本次申报的各险种应缴费额、抵缴费额、实缴费额。"
                            "如本次申报实缴费额为0，一旦确认不允许作废申报。"}));
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnLjtj->Click(); });
  qrsb->btnTjsbClick(nullptr);
  EXPECT_EQ(Messages().back(), "点击“确定”将跳转到申报记录界面，请稍后获取申报结果。");
  // Neither fetch setting is given in this test, so the results are not fetched. The user is told
  // where to find them, and the records open.
  EXPECT_TRUE(manager_calls("FetchDeclarationResult").empty());
  EXPECT_EQ(services.host.platform->Requests().openedFunctions.size(), 1u);
}

// Each case says whether the details were downloaded before, what the user answers, and how the
// download ends. Details already there open without a question. Otherwise the persons' form opens
// only after a yes and a download that succeeds.
TEST_F(QrsbViewTest, ThePayerCountOpensThePersonsAfterADownloadTheUserAgreedTo) {
  struct QrsbPersonsClick {
    bool downloaded;
    int answer;  // 0: no question expected
    nlohmann::json download;
    std::vector<std::string> messages;
    bool opens;
  } const clicks[] = {
      {true, 0, nullptr, {}, true},
      {false, host::kAnswerNo, nullptr, {"是否下载未申报职工明细？"}, false},
      {false, host::kAnswerYes, {{"result", false}, {"error", "明细不存在"}},
       {"是否下载未申报职工明细？", "下载未申报职工失败：明细不存在"}, false},
      {false, host::kAnswerYes, {{"result", false}, {"error", "[10042]超时"}}, {"是否下载未申报职工明细？", "[10042]超时"}, false},
      {false, host::kAnswerYes, {{"result", true}}, {"是否下载未申报职工明细？"}, true},
  };
  for (const QrsbPersonsClick& c : clicks) {
    nlohmann::json row = QrsbRow("DW001", "2024-05", "G1", "01", 80);
    row["hasZgmx"] = true;
    row["zgmxDownloaded"] = c.downloaded;
    nlohmann::json itemScript = {{"CountRymx", {{"result", 0}}}};
    if (!c.download.is_null()) itemScript["DownloadZgmx"] = c.download;
    ScriptItems({row}, {{"item", itemScript}});
    // A fresh view for each case, so the item's download state comes from this case's script and
    // not from the click before.
    if (qrsb != nullptr) qrsb->Free();
    qrsb = nullptr;
    OpenQrsb();
    Messages();
    if (c.answer != 0) services.host.ui->QueueAnswer(c.answer);
    bool opened = false;
    // The closing answer is queued only where the form is expected. If the form failed to open,
    // the answer would stay in the queue and the last check of the loop would find it.
    if (c.opens) {
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        opened = dynamic_cast<TfrmHdsbryxx*>(&form) != nullptr;
        dynamic_cast<TfrmHdsbryxx&>(form).btn_CloseClick(nullptr);
      });
    }
    QClick(kQrsbJfrs, 1);
    EXPECT_EQ(Messages(), c.messages) << c.downloaded << c.answer;
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(driver.PendingModalAnswers(), 0u);
  }
}

// The pictures of the grid: the sort sign over 费款所属期起, the details' state on the payer count, the pen
// where an offset or a special payment's remark may be edited; the hand over the remark only for a
// special payment, even when another item has a remark.
TEST_F(QrsbViewTest, ThePicturesAndTheHandMarkWhatTheUserMayOpenOrEdit) {
  nlohmann::json offsettable = QrsbRow("DW001", "2024-03", "G1", "01", 80);
  offsettable["hasZgmx"] = true;
  offsettable["zgmxDownloaded"] = true;
  nlohmann::json remarked = QrsbRow("DW009", "2024-04", "G2", "01", 50);
  remarked["hasZgmx"] = true;
  remarked["bz"] = "补缴";
  nlohmann::json special = QrsbRow("DW001", "2024-05", "G3", "02", 30);
  ScriptItems({offsettable, remarked, special},
              {{"item", {{"CountRymx", {{"result", 0}}}, {"DownloadZgmx", {{"result", true}}}}}});
  OpenQrsb();
  const int pen = PenPicture(kEditablePenPicture);
  struct Shown {
    int persons;
    int offset;
    int remark;
    bool remarkHand;
  } const rows[] = {
      {kZgmxDownloadedPicture, pen, -1, false},
      {kZgmxPendingPicture, -1, -1, false},
      {-1, -1, pen, true},
  };
  for (int row = 1; row <= 3; ++row) {
    const Shown& want = rows[row - 1];
    EXPECT_EQ(QGrid().ImageIdx(kQrsbJfrs, row), want.persons) << "row " << row;
    EXPECT_EQ(QGrid().ImageIdx(kQrsbDjje, row), want.offset) << "row " << row;
    EXPECT_EQ(QGrid().ImageIdx(kQrsbBz, row), want.remark) << "row " << row;
    EXPECT_EQ(QGrid().CellCursor(kQrsbBz, row) == vcl::crHandPoint, want.remarkHand) << "row " << row;
  }
  EXPECT_EQ(QGrid().ImageIdx(kQrsbSsqq, 0), PenPicture(kSortablePenPicture));
  EXPECT_EQ(QGrid().ImageIdx(kQrsbSsqz, 0), -1);

  // A download the user agreed to turns the pending picture into the downloaded one.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TfrmHdsbryxx&>(form).btn_CloseClick(nullptr); });
  QClick(kQrsbJfrs, 2);
  // The picture changes on the row itself, without the list being loaded again.
  EXPECT_EQ(QGrid().ImageIdx(kQrsbJfrs, 2), kZgmxDownloadedPicture);
  // Sorting the other way (April before March, the special payment still last) keeps the sign and moves
  // the pictures with their items.
  QClick(kQrsbSsqq, 0);
  EXPECT_EQ(QGrid().ImageIdx(kQrsbSsqq, 0), PenPicture(kSortablePenPicture));
  // April now stands in row 1 and has no balance, while March has moved to row 2 and takes its pen
  // along.
  EXPECT_EQ(QGrid().ImageIdx(kQrsbDjje, 1), -1);
  EXPECT_EQ(QGrid().ImageIdx(kQrsbDjje, 2), pen);
  EXPECT_EQ(QGrid().ImageIdx(kQrsbBz, 3), pen);
}

TEST_F(QrsbViewTest, AFailureInsideAHandlerIsToldAndGoesNoFurther) {
  bool after = false;
  // Runs the guard on its own with a failing body. The exception must end the body at the throw,
  // come out as one message, and not reach the caller.
  EXPECT_NO_THROW(RunGuarded("TFrmHdsb_Qrsb.btnTjsbClick", [&] {
    throw std::runtime_error("网络中断");
    after = true;
  }));
  EXPECT_FALSE(after);
  EXPECT_EQ(Messages(), std::vector<std::string>{"网络中断"});
}

TEST_F(QrsbViewTest, TheExportWritesTheCheckedRowsAsShownWithoutTheHiddenColumns) {
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  const std::string templatePath = folder + "Templates/Export/通用导出模板.xlsx";
  // A file already stands under the name the export will arrive at. Both exports must step aside
  // to a(1) and a(2), and the last check reads this text back to prove that the file was not
  // overwritten.
  std::ofstream(output.File("a.xlsx")) << "kept";
  struct ExportCase {
    const char* showXzlx;
    const char* written;
    const char* absent;
    const char* present;
    size_t columns;
  } const cases[] = {{"N", "a(1).xlsx", "险种类型", "征收子目", 24}, {"Y", "a(2).xlsx", "征收项目", "险种类型", 22}};
  for (const ExportCase& c : cases) {
    differ->values["/showXzlx"] = c.showXzlx;
    ScriptItems({QrsbRow("DW001", "2024-05", "G1", "01", 1234.5), QrsbRow("DW002", "2024-06", "G2", "01", 7)});
    if (qrsb != nullptr) qrsb->Free();
    qrsb = nullptr;
    OpenQrsb();
    Messages();
    // Takes DW002 out of the selection, so the sheet must hold just the title row and DW001.
    QClick(kQrsbCheck, 2);
    // Entered only while the template is absent from the application folder. The export then names
    // the missing file and writes nothing. The template is copied there, so the rest of this case
    // and the next one find it.
    if (!std::filesystem::exists(templatePath)) {
      qrsb->btnExportYclxxClick(nullptr);
      EXPECT_EQ(Messages(), std::vector<std::string>{"缺少文件：" + templatePath});
      std::filesystem::create_directories(std::filesystem::path(templatePath).parent_path());
      std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", templatePath);
    }
    // The chosen name ends in .xls, yet the file is written as .xlsx. That is how it comes to
    // collide with the one made above.
    files.Choose(output.File("a.xls"));
    qrsb->btnExportYclxxClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功：" + output.File(c.written)});
    EXPECT_EQ(files.Asked().back().fileName, "社保费未申报汇总信息.xlsx");
    const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(output.File(c.written), output.File("sheet.json"));
    ASSERT_EQ(sheet.size(), 2u) << c.showXzlx;
    ASSERT_EQ(sheet[0].size(), c.columns);
    EXPECT_EQ(sheet[0][0], "序号");
    EXPECT_EQ(sheet[0][1], "单位编号");
    std::vector<std::string> header = sheet[0];
    EXPECT_EQ(std::count(header.begin(), header.end(), c.absent), 0) << c.showXzlx;
    EXPECT_EQ(std::count(header.begin(), header.end(), c.present), 1) << c.showXzlx;
    EXPECT_EQ(sheet[1][0], "1");
    EXPECT_EQ(sheet[1][1], "DW001");
    // The amount 1234.5 is exported as the text in the grid, with its grouping comma and two
    // decimals.
    EXPECT_EQ(sheet[1][12], "1,234.50");
  }
  std::ifstream kept(output.File("a.xlsx"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

}  // namespace
}  // namespace velquor
