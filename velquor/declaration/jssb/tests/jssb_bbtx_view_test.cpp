// The settlement form: the year choice and its refusals, the two reports of the downloaded details, the
// amounts typed into either and what they recompute, the save (also without a change) and the message
// to the records view that opened it, read-only records, and records in the parameter string that
// cannot be opened.

#include "velquor/declaration/jssb/tests/jssb_views_world.h"

#include "common/amount_text.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "host/base_funcs.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/page_control.h"
#include "velquor/declaration/jssb/jssb_amounts.h"

namespace velquor {
namespace {

class JssbBbtxTest : public testing::JssbViewsWorld {
protected:
  // Two details, so that a test can tell the edited one from its untouched neighbour: D1 is column
  // 2 of the schedule and row 1 of the main table, D2 is column 3 and row 2.
  JssbBbtxTest() { Seed({{"initData", {testing::JssbDetail("D1"), testing::JssbDetail("D2")}}}); }

  // A new declaration of 2025 for the first tax office.
  void StartNew() {
    // Index 0 of the office box is the prompt, so the first real office is at 1. The confirming
    // click downloads the seeded details and leaves the form on the schedule page.
    OpenForm();
    form->dtJsnf->SetDate(rtl::EncodeDate(2025, 6, 1));
    form->cbbSwjg->SetItemIndex(1);
    driver.Click(*form->btnOK);
  }
  // Column first, then row, as in the grid's own Cells. Fb reads the schedule, Zb the main table.
  std::string Fb(int col, int row) { return form->Schedule()->Cells(col, row); }
  std::string Zb(int col, int row) { return form->MainTable()->Cells(col, row); }
  // The parameter string the records view gives for a record.
  static std::string ParamsOf(const nlohmann::json& record, const std::string& handle) {
    // SetParamValue writes the string, so the JSON text and the notes inside it may contain
    // separators. The handle travels as decimal text.
    host::BaseFuncs funcs({});
    std::string params;
    funcs.SetParamValue(params, "zbdata", record.dump());
    funcs.SetParamValue(params, "ViewJssbSbjl_Handle", handle);
    return params;
  }
};

// Goes through the outcomes in turn on one form: no office chosen, one unsubmitted record, one
// submitted record answered with no, and two records. Messages() gives only what was shown since
// it was last read, so each list below belongs to the latest click.
TEST_F(JssbBbtxTest, TheYearChoiceWarnsRefusesOrAsksBeforeDownloading) {
  OpenForm();
  EXPECT_EQ(form->pgcBb->ActivePage(), form->tsJsnfXz);
  EXPECT_EQ(form->cbbSwjg->Items().Count(), 3);
  EXPECT_EQ(form->cbbSwjg->Items()[0], "请选择");
  driver.Click(*form->btnOK);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"请选择主管税务机关。"}));

  form->dtJsnf->SetDate(rtl::EncodeDate(2025, 6, 1));
  form->cbbSwjg->SetItemIndex(1);
  Seed({{"records", {testing::JssbMain(3, testing::kJssbOffice, "2025", -1)}}});
  driver.Click(*form->btnOK);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"当前主管税务机关及结算年份存在待申报的核定信息，不可进行结算申报"}));
  // The two -1 stand where the records view passes page number and page size.
  EXPECT_EQ(Calls("QueryJssbList").back().arguments,
            nlohmann::json({{{"jsnf", "2025"}, {"swjgdm", testing::kJssbOffice}}, -1, -1}));

  Seed({{"records", {testing::JssbMain(3, testing::kJssbOffice, "2025", 1)}}});
  // The answer is queued before the click, because the question is asked and answered inside it. A
  // no must end the attempt before anything is downloaded.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*form->btnOK);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"当前主管税务机关及结算年份已进行结算申报，是否继续申报？"}));
  EXPECT_TRUE(Calls("DownloadJssbInitData").empty());

  // Two records of the year and office ask nothing.
  Seed({{"records",
         {testing::JssbMain(3, testing::kJssbOffice, "2025", 1), testing::JssbMain(4, testing::kJssbOffice, "2025", -1)}}});
  driver.Click(*form->btnOK);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ASSERT_EQ(Calls("DownloadJssbInitData").size(), 1u);
  EXPECT_EQ(Calls("DownloadJssbInitData")[0].arguments[0], "2025");
  EXPECT_EQ(form->pgcBb->ActivePage(), form->tsFb);
  EXPECT_EQ(form->Main()["sbdh"], "1215093600");
  EXPECT_EQ(form->Main()["sbzt"], -1);
  // A declaration not yet stored has the id -1; the first save replaces it.
  EXPECT_EQ(form->Main()["id"], -1);
  EXPECT_EQ(form->lblJsnf->Caption(), "2025");
  EXPECT_EQ(form->lblSwjg->Caption(), testing::kJssbOffice);
  // The total still reads zero although both downloaded details carry a fee of 1700.00; it is
  // summed when a detail is recomputed.
  EXPECT_EQ(form->lblYbjfehj->Caption(), "0.00元");
}

TEST_F(JssbBbtxTest, TheScheduleLaysTheItemsOutUnderTheLabels) {
  StartNew();
  grid::TAdvStringGrid& fb = *form->Schedule();
  // Two items and their total make 3, one item and its total make 2, and 3 + 2 + 8 gives the 13
  // rows.
  EXPECT_EQ(form->IncreaseRows(), 3);
  EXPECT_EQ(form->DecreaseRows(), 2);
  EXPECT_EQ(fb.RowCount(), 13);
  EXPECT_EQ(fb.ColCount(), 4);
  EXPECT_EQ(fb.FixedRows(), 7);
  const std::vector<std::pair<int, std::string>> labels = {{0, "社保经办机构："}, {6, "结算属期："}};
  for (const auto& [row, text] : labels) EXPECT_EQ(Fb(0, row), text);
  EXPECT_EQ(Fb(0, 7), "调增项目");
  EXPECT_EQ(Fb(1, 7), "奖金：");
  EXPECT_EQ(Fb(1, 8), "补贴：");
  EXPECT_EQ(Fb(1, 9), "合计：");
  EXPECT_EQ(Fb(0, 10), "调减项目");
  EXPECT_EQ(Fb(1, 10), "退费：");
  EXPECT_EQ(Fb(1, 11), "合计：");
  EXPECT_EQ(Fb(0, 12), "可扣减项目金额：");
  EXPECT_EQ(Fb(3, 1), "D2");
  EXPECT_EQ(Fb(2, 5), "0.2");
  EXPECT_EQ(Fb(2, 6), "2025-01－2025-12");
  EXPECT_EQ(Fb(2, 7), "0.00");
  // Column 7 of the main table is the wage total. Row 0 is the heading, so the two details make
  // three rows.
  EXPECT_EQ(Zb(7, 1), "10000.00");
  EXPECT_EQ(Zb(12, 2), "0.2");
  EXPECT_EQ(form->MainTable()->RowCount(), 3);
}

// Text that is no number counts as 0, so the increase list sums to 1000.00. The deductible amount
// is decrease less increase, 200.50 - 1000.00 = -799.50, and may be negative; it is subtracted
// from the wage total and here raises the base.
TEST_F(JssbBbtxTest, AnAmountTypedIntoTheScheduleSumsItsListAndRecomputesTheDetail) {
  StartNew();
  driver.EditCell(*form, "grdFb", 2, 7, "1000");
  driver.EditCell(*form, "grdFb", 2, 8, "abc");
  driver.EditCell(*form, "grdFb", 2, 10, "200.5");
  EXPECT_EQ(Fb(2, 8), "0.00");
  EXPECT_EQ(Fb(2, 9), "1000.00");
  EXPECT_EQ(Fb(2, 11), "200.50");
  EXPECT_EQ(Fb(2, 12), "-799.50");
  const nlohmann::json& detail = form->Details()[0];
  EXPECT_EQ(detail["tzxmlb"][0]["tzje"], 1000.0);
  EXPECT_EQ(detail["tjxmlb"][0]["tzje"], 200.5);
  // (10000 + 799.5) x 0.2 - (1800 - 1500) = 1859.90
  EXPECT_EQ(Zb(8, 1), "-799.50");
  EXPECT_EQ(Zb(9, 1), "10799.50");
  EXPECT_EQ(Zb(13, 1), "1859.90");
  EXPECT_TRUE(form->Modified());
  // The second detail keeps its downloaded 1700.00.
  EXPECT_EQ(form->lblYbjfehj->Caption(), "3559.90元");
}

// The fee is wage x 0.2 - 300 for the seeded detail. 1000 would give -100 and is held at 0.00;
// empty, infinite and unreadable input counts as a wage of 0 and ends there too. 12500.5 gives
// 2500.10 - 300 = 2200.10.
TEST_F(JssbBbtxTest, AWageTotalRecomputesTheFeeWhichNeverGoesBelowZero) {
  StartNew();
  driver.Click(*form->btnStep);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1000", "0.00"}, {"", "0.00"}, {"inf", "0.00"}, {"abc", "0.00"}, {"12500.5", "2200.10"}};
  for (const auto& [typed, fee] : cases) {
    driver.EditCell(*form, "grdZb", 7, 1, typed);
    EXPECT_EQ(Zb(13, 1), fee) << typed;
  }
  EXPECT_EQ(Zb(7, 1), "12500.50");
  // Beyond fifteen digits "%.2f" writes the scientific form, as the original's Format does; read back, it
  // is the same number.
  driver.EditCell(*form, "grdZb", 7, 1, "1e20");
  EXPECT_EQ(Zb(7, 1), "1E20");
  // At this size neighbouring doubles lie thousands apart, so subtracting the 300 changes nothing.
  EXPECT_EQ(Zb(13, 1), "2E19");
  EXPECT_EQ(form->Details()[0]["gzze"], 1e20);
}

// 0.125 is exact in binary and thus a true tie: it goes to the even 0.12, where rounding half up
// would give 0.13. 0.135 gives 0.14 either way.
TEST(JssbAmountsTest, FeesRoundToCentsWithTiesToEven) {
  for (const auto& [value, cents] : std::vector<std::pair<double, double>>{{0.125, 0.12}, {0.135, 0.14}, {2.5, 2.5}}) {
    EXPECT_NEAR(RoundCentsHalfEven(value), cents, 1e-9) << value;
  }
  // 100 x 0.001 leaves a fee of 0.10. Once ynfe is 0.1 as well, the two cancel out and the fee
  // must read 0.00, without a remainder or a minus sign.
  nlohmann::json detail = {{"gzze", 100.0}, {"kkjxmje", 0.0}, {"fl", 0.001}, {"ynfe", 0.0}, {"yjfe", 0.0}};
  RecalcJssbDetail(detail);
  EXPECT_EQ(common::PlainAmountText(detail["ybjfe"].get<double>()), "0.10");
  detail["ynfe"] = 0.1;
  RecalcJssbDetail(detail);
  EXPECT_EQ(common::PlainAmountText(detail["ybjfe"].get<double>()), "0.00");
}

// The edit is made in the second detail: 20000 x 0.2 - 300 = 3700, and with the first detail's
// 1700 the total is 5400. The stored record is read back, so the figures are checked beyond the
// form.
TEST_F(JssbBbtxTest, SavingSendsTheWholeDeclarationAndTheStoreKeepsTheRecomputedFee) {
  StartNew();
  driver.Click(*form->btnStep);
  driver.EditCell(*form, "grdZb", 7, 2, "20000");
  EXPECT_EQ(form->pgcBb->ActivePage(), form->tsZb);
  EXPECT_TRUE(form->btnSave->Visible());
  EXPECT_EQ(form->btnStep->Caption(), "上一步");
  // The notes contain the separators of a parameter string and must be stored unchanged.
  driver.Type(*form->mmoBz, "a=1;b=2");
  driver.Click(*form->rdZcxbj);
  driver.Click(*form->btnSave);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功"}));
  EXPECT_FALSE(form->Modified());
  const nlohmann::json stored = Stored(1);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["jhsx"], "01");
  EXPECT_EQ(stored["bz"], "a=1;b=2");
  EXPECT_EQ(stored["mxlb"][1]["gzze"], 20000.0);
  EXPECT_DOUBLE_EQ(stored["mxlb"][1]["ybjfe"].get<double>(), 3700.0);
  EXPECT_DOUBLE_EQ(stored["ybjfehj"].get<double>(), 5400.0);
  // The form takes over the id given by the store. The second click below then finds nothing
  // modified and makes no call.
  EXPECT_EQ(form->Main()["id"], 1);

  // Nothing changed since: no second call, no message.
  driver.Click(*form->btnSave);
  EXPECT_EQ(Calls("SaveJssb").size(), 1u);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Nothing is edited here, so the save button makes no SaveJssb call, yet the records view must
// still be told. Its reload shows as exactly one more QueryJssbList call.
TEST_F(JssbBbtxTest, ASaveReloadsTheRecordsViewThatOpenedTheFormAndNoOtherWindow) {
  Seed({{"records", {testing::JssbMain(3, testing::kJssbOffice, "2025", -1)}}});
  OpenRecords();
  const std::string handle = std::to_string(static_cast<uint64_t>(records->Handle()));
  OpenForm(ParamsOf(testing::JssbMain(3, testing::kJssbOffice, "2025", -1), handle));
  EXPECT_TRUE(form->Editable());
  // Counted after both windows are open, so that queries made while opening are left out.
  const size_t pagesBefore = Calls("QueryJssbList").size();
  driver.Click(*form->btnStep);
  driver.Click(*form->btnSave);
  EXPECT_TRUE(Calls("SaveJssb").empty());
  EXPECT_EQ(Calls("QueryJssbList").size(), pagesBefore + 1);
  // The form is freed and the pointer cleared before OpenForm is used a second time.
  form->Free();
  form = nullptr;

  // A handle of a window that is no records view hears nothing.
  vcl::TForm* stranger = vcl::Create<vcl::TForm>(nullptr);
  // The records view is still open during this part, so a message sent to it in spite of the other
  // handle would raise the count.
  OpenForm(ParamsOf(testing::JssbMain(3, testing::kJssbOffice, "2025", -1),
                    std::to_string(static_cast<uint64_t>(stranger->Handle()))));
  driver.Click(*form->btnStep);
  driver.Click(*form->btnSave);
  EXPECT_EQ(Calls("QueryJssbList").size(), pagesBefore + 1);
  stranger->Free();
}

// The record is passed without its details, so the form has to load them by id, which it sends as
// text. The notes with separators must come through the parameter string whole.
TEST_F(JssbBbtxTest, ASubmittedRecordOpensReadOnly) {
  Seed({{"records", {testing::JssbMain(4, testing::kJssbOffice, "2025", 1)}}});
  nlohmann::json record = testing::JssbMain(4, testing::kJssbOffice, "2025", 1);
  record.erase("mxlb");
  record["bz"] = "x;y=z";
  OpenForm(ParamsOf(record, "77"));
  EXPECT_FALSE(form->Editable());
  EXPECT_EQ(form->mmoBz->Text(), "x;y=z");
  EXPECT_TRUE(form->rdZc->Checked());
  EXPECT_FALSE(form->mmoBz->Enabled());
  EXPECT_FALSE(form->pnlJhsx->Enabled());
  EXPECT_EQ(Calls("LoadJssbMx")[0].arguments, nlohmann::json({"4"}));
  // Row 7 of column 2 takes input in an editable declaration; here the driver throws because the
  // cell is closed.
  EXPECT_THROW(driver.EditCell(*form, "grdFb", 2, 7, "5"), vcl::driver::EDriverError);
  driver.Click(*form->btnStep);
  EXPECT_FALSE(form->btnSave->Visible());
  EXPECT_THROW(driver.EditCell(*form, "grdZb", 7, 1, "5"), vcl::driver::EDriverError);
  EXPECT_FALSE(form->Modified());
}

// Four kinds of bad record: an array, an object without an id, an id that is no number, and text
// that is no JSON. Each gives one message and leads to the year choice page, and none may ask for
// details.
TEST_F(JssbBbtxTest, ARecordThatIsNoObjectWithANumericIdStartsANewDeclaration) {
  for (const std::string& zbdata : {std::string("[1,2]"), std::string("{}"), std::string(R"({"id":"x"})"),
                                    std::string("{not json")}) {
    host::BaseFuncs funcs({});
    std::string params;
    funcs.SetParamValue(params, "zbdata", zbdata);
    funcs.SetParamValue(params, "ViewJssbSbjl_Handle", "12");
    OpenForm(params);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"结算申报数据有误，将新建结算申报。"})) << zbdata;
    EXPECT_EQ(form->pgcBb->ActivePage(), form->tsJsnfXz) << zbdata;
    form->Free();
    form = nullptr;
  }
  EXPECT_TRUE(Calls("LoadJssbMx").empty());
}

// Cancelling the question keeps the form and its change, so the second click asks again. Yes then
// saves once. After that only messages and calls are read, not the form.
TEST_F(JssbBbtxTest, CancelAsksToSaveAChangedDeclaration) {
  StartNew();
  driver.Click(*form->btnStep);
  driver.EditCell(*form, "grdZb", 7, 1, "1");
  services.host.ui->QueueAnswer(host::kAnswerCancel);
  driver.Click(*form->btnCancel);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"报表已经修改，是否保存？"}));
  EXPECT_TRUE(form->Modified());
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*form->btnCancel);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"报表已经修改，是否保存？", "保存成功"}));
  EXPECT_EQ(Calls("SaveJssb").size(), 1u);
}

}  // namespace
}  // namespace velquor
