// The employee payment certificate view: the person picked or checked online, the payment manager's two
// queries polled with the count-down between passes, the company's own records listed by fee month and
// narrowed by tax office; printing by area (preview with the seal picture, or a PDF sealed with the area's
// key word), the one-office rule, and the spreadsheet read back by openpyxl.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/pop_control_driver.h"
#include "controls/pop_menu_control.h"
#include "controls/wide_string_list.h"
#include "dialogs/djs_dialog.h"
#include "grid/adv_string_grid.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/certificate/zgjfzm/zgjfzm_view.h"
#include "velquor/certificate/tests/polled_records.h"
#include "velquor/certificate/tests/preview_then_national_seal.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/widgets/tests/header_outlines.h"

namespace velquor {
namespace {

using nlohmann::json;

// Both codes begin with "14403" and first differ at the seventh character, so they count as one
// office where five characters are compared and as two where the whole code is.
constexpr char kZgjfzmOffice[] = "14403050000";
constexpr char kZgjfzmOtherOffice[] = "14403060000";
constexpr char kZgjfzmPerson[] = "GR20230001";

// The slip number is built from the start month, so records with the same start month share a
// slip. A record belongs to the company when dwsbbm + "_" + sbjbjgDm is one of the registration
// keys: "DW01" gives "DW01_440305000", which the fixture registers, while "DW99" matches nothing.
json ZgjfzmRecord(const std::string& unit, const std::string& office, const std::string& start,
                  const std::string& end, const std::string& amount) {
  // Some values are awkward on purpose: the office name is the text "null", and rtkrq has a
  // leading blank and a time of day, of which the grid must show only "2023-07-10".
  return {{"dzsphm", "3440362409" + start}, {"zsswjgDm", office},  {"zsswjgMc", "null"},
          {"sbjbjgDm", "440305000"},         {"sbjbjgMc", ""},      {"grsbbm", "GR0001"},
          {"dwsbbm", unit},                  {"zsxmDm", "10201"},   {"zspmDm", "102010700"},
          {"zszmDm", ""},                    {"fkssqq", start},     {"fkssqz", end},
          {"rtkrq", " 2023-07-10 08:00:00"}, {"sjtfe", amount}};
}

// Each test scripts the gateway's answers, opens the view and calls its handlers directly, then
// checks the grid, the recorded gateway calls and the messages taken. The view is a raw pointer
// owned by the fixture: a test that frees it early must set it to null or open another, because
// the destructor frees whatever it still points to.
class ZgjfzmViewTest : public ::testing::Test {
protected:
  ZgjfzmViewTest() {
    RegisterViewClass(&TFrmZgjfzm::StaticClass(), ViewId(kZgjfzmMenuCode));
    world.services.library->Register(common::ISealService::IID, seals.Get());
    common::ReleaseServiceAccessors();
    // With this function enabled the view offers the person search that PickPerson uses. The
    // identity test clears the set before opening the view and gets the lookup by name and
    // document number instead.
    world.syspzxx->enabledFunctions.insert("M7300-01-02-01-00");
    std::filesystem::create_directories(world.SubAppFolder() + "Temp");
    // copy_file creates no directories and throws if the target exists, so each test needs a fresh
    // application folder that already has Templates/print. Without the template, printing and PDF
    // export stop with a missing-file error.
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/职工缴费证明.fr3",
                               world.SubAppFolder() + "Templates/print/职工缴费证明.fr3");
    // The standing answers: one registration key, one person, and a serial for each of the two
    // queries. Tests later script just the operations they change and rely on the others staying
    // as set here.
    Script({{"companyService", {{"GetRegistrationKeys", {{"out", {{"codes", {"DW01_440305000"}}}}}}}},
            {"employeeService",
             {{"QueryYgcbxx",
               {{"out", {{"persons", {{{"grbh", kZgjfzmPerson}, {"xm", "张三"}, {"zjlx", "201"},
                                       {"zjhm", "440305199001011234"}}}}}}}}}},
            {"paymentMgr", {{"StartJfjlQuery", {{"out", {{"serial", "Q1"}}}}}, {"StartLsJfjlQuery", {{"out", {{"serial", "Q2"}}}}}}}});
  }
  ~ZgjfzmViewTest() override {
    // The view goes first, while the host protocol and the members it works with still exist; the
    // members are destroyed only after this body.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  void Script(const json& scenario) { world.services.host.components.LoadScenario(scenario); }
  // Operations are named here by interface, as in "IPaymentMgr.FetchJfjlResult", while scenarios
  // name the same service by its key "paymentMgr".
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.services.host.components.journal->CallsOf(operation);
  }
  void Open() {
    view = testing::MenuView<TFrmZgjfzm>(kZgjfzmMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
  }
  // Takes the path of a name typed and chosen from the list: the search result's first object is
  // handed to the selection handler, which must leave the query button enabled.
  void PickPerson() {
    auto found = view->SearchByName("张");
    ASSERT_EQ(found->GetCount(), 1);
    view->edtXmCompleteSelect(nullptr, found->GetObject(0));
    ASSERT_TRUE(view->btnQuery->Enabled());
  }
  // Calls the handler itself, so a disabled button would not stop it. It returns when the polling
  // has ended, which means that scripted answers and any modal answers must be in place
  // beforehand.
  void Query(const std::string& start, const std::string& end) {
    view->dtFkssqq->SetText(start);
    view->dtFkssqz->SetText(end);
    view->btnQueryClick(nullptr);
  }
  // Two offices of the company and one record of another company's registration.
  void ListFourRecords(const std::string& area) {
    // The area is set before the view is created; tests that go through several areas open a new
    // view for each.
    world.SetArea(area);
    // The months arrive as 03, 01, 02, 02 and the third record is foreign. After filtering and
    // sorting, row 1 is 2023-01 (100.5), row 2 is 2023-02 (amount "x") and row 3 is 2023-03 of the
    // other office. The Tick calls in the tests depend on this order.
    Script({{"paymentMgr",
             {{"FetchJfjlResult",
               testing::PolledRecords(3, {ZgjfzmRecord("DW01", kZgjfzmOtherOffice, "2023-03", "2023-03", "300"),
                                          ZgjfzmRecord("DW01", kZgjfzmOffice, "2023-01", "2023-01", "100.5"),
                                          ZgjfzmRecord("DW99", kZgjfzmOffice, "2023-02", "2023-02", "999"),
                                          ZgjfzmRecord("DW01", kZgjfzmOffice, "2023-02", "2023-02", "x")})}}}});
    Open();
    PickPerson();
    Query("2023-01", "2023-06");
  }
  // Sets the box and then raises the click event by hand, since the output buttons are updated
  // from the event. Row 0 is the header box, which ticks every record.
  void Tick(int row) {
    view->Grid()->SetCheckBoxState(0, row, true);
    view->Grid()->OnCheckBoxClick(view->Grid(), 0, row, true);
  }
  // Taking also empties the list, so each comparison covers just the messages since the one
  // before.
  std::vector<std::string> Messages() { return world.services.TakeMessages(); }
  // The answer must be queued before the click that opens the dialog, because the modal form runs
  // inside that click.
  void CloseReaderHint() {
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  }

  // The clock is declared before the scope that installs it and before the world, so the world is
  // built under virtual time and destroyed before the real clock returns. Polling pauses advance
  // this clock, and the count-down test measures them on it.
  rtl::VirtualClock clock{rtl::EncodeDateTime(2023, 7, 20, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
  testing::PaymentWorld world;
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  vcl::driver::TFileDialogAnswers files;
  TFrmZgjfzm* view = nullptr;
};

TEST_F(ZgjfzmViewTest, ListsTheCompanysRecordsByFeeMonthAndNarrowsThemByOffice) {
  ListFourRecords("4403");
  // Three running answers, then the records; the second query is off.
  EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult").size(), 4u);
  EXPECT_TRUE(Calls("IPaymentMgr.StartLsJfjlQuery").empty());
  ASSERT_EQ(Calls("IPaymentMgr.StartJfjlQuery").size(), 1u);
  // The regular query gets the months as typed; the history query gets full days instead.
  EXPECT_EQ(Calls("IPaymentMgr.StartJfjlQuery")[0].arguments, json({kZgjfzmPerson, "2023-01", "2023-06"}));
  auto* grid = view->Grid();
  ASSERT_EQ(grid->RowCount(), 4);  // the other company's record is dropped
  EXPECT_EQ(grid->Cells(10, 1), "2023-01");
  EXPECT_EQ(grid->Cells(10, 2), "2023-02");
  EXPECT_EQ(grid->Cells(10, 3), "2023-03");
  // "100.5" is read as 10050 cents and written back with two decimals.
  EXPECT_EQ(grid->Cells(13, 1), "100.50");
  EXPECT_EQ(grid->Cells(13, 2), "0.00");  // "x" is no amount
  EXPECT_EQ(grid->Cells(12, 1), "2023-07-10");
  EXPECT_EQ(view->cbbSwjg->Items().Count(), 3);  // "请选择" and the two offices, once each
  EXPECT_FALSE(view->btnPrint->Enabled());
  Tick(1);
  EXPECT_TRUE(view->btnPrint->Enabled());

  // RelateItems holds the office codes beside the displayed names, so the index is looked up by
  // code. The change handler is then called by hand.
  view->cbbSwjg->SetItemIndex(view->cbbSwjg->RelateItems().IndexOf(kZgjfzmOtherOffice));
  view->cbbSwjgChange(nullptr);
  ASSERT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cells(10, 1), "2023-03");
  EXPECT_FALSE(view->btnPrint->Enabled());  // ticks are gone
  // Entry 0 stands for no office, which lifts the filter: the header and three records are back
  // without a new query.
  view->cbbSwjg->SetItemIndex(0);
  view->cbbSwjgChange(nullptr);
  EXPECT_EQ(grid->RowCount(), 4);

  // The hidden reset empties the person, the months, the filter and the result.
  EXPECT_FALSE(view->btnReset->Visible());
  view->btnResetClick(nullptr);
  // One row is the header alone.
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(view->edtXm->Text(), "");
  EXPECT_EQ(view->dtFkssqq->Text(), "");
  // Even the "请选择" entry is gone, unlike after a query, when it heads the list.
  EXPECT_EQ(view->cbbSwjg->Items().Count(), 0);
  EXPECT_FALSE(view->btnQuery->Enabled());
}

TEST_F(ZgjfzmViewTest, TheQueryPanelIsFramedAndFoldsToTheButtonsFrame) {
  Open();
  // A horizontal position within the 1200 wide view that Open sets up.
  const int besideTheFields = 1000;
  testing::ExpectHeaderFramesFold(world.driver, *view->pnlQuery, *view->lblExpand, 55,
                                  M7_BIN_DIR "/certificate_employee_conditions.png", besideTheFields);
}

TEST_F(ZgjfzmViewTest, TheMonthsAreCheckedBeforeAnythingIsAsked) {
  Open();
  PickPerson();
  // Each case trips one check: no start, no end, end before start. Equal months are accepted, as
  // the history test shows by asking for 2024-02 to 2024-02.
  const struct {
    const char* start;
    const char* end;
    const char* warning;
  } cases[] = {{"", "2023-06", "请选择费款所属期起。"},
               {"2023-01", "", "请选择费款所属期止。"},
               {"2023-06", "2023-05", "费款所属期止不可早于费款所属期起。"}};
  for (const auto& c : cases) {
    Query(c.start, c.end);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.warning}) << c.start << "-" << c.end;
    // A refused query must leave the button usable, so that the months can be corrected and asked
    // again.
    EXPECT_TRUE(view->btnQuery->Enabled());
  }
  EXPECT_TRUE(Calls("IPaymentMgr.StartJfjlQuery").empty());
}

TEST_F(ZgjfzmViewTest, NoOwnRecordSaysTheMonths) {
  // The service does return a record, but for a foreign unit, so the message has to depend on what
  // is left after the company filter and not on the raw reply.
  Script({{"paymentMgr",
           {{"FetchJfjlResult",
             testing::PolledRecords(0, {ZgjfzmRecord("DW99", kZgjfzmOffice, "2023-02", "2023-02", "9")})}}}});
  Open();
  PickPerson();
  Query("2023-01", "2023-06");
  EXPECT_EQ(Messages(), std::vector<std::string>{"2023-01至2023-06属期范围内查询无缴费记录"});
  EXPECT_EQ(view->Grid()->RowCount(), 1);
}

TEST_F(ZgjfzmViewTest, TheHistoryQueryFinishingFirstIsNotFetchedAgain) {
  // Lower case here and "Y" in the spreadsheet test: the switch is read without regard to case.
  world.syspzxx->xtcs["ENABLE_LSSBFJFQDCXDY"] = "y";
  // The history query is finished on the first pass and the regular one after two running answers,
  // on the third. A finished query must drop out of the later passes, hence one history fetch
  // against three regular ones.
  Script({{"paymentMgr",
           {{"FetchJfjlResult",
             testing::PolledRecords(2, {ZgjfzmRecord("DW01", kZgjfzmOffice, "2023-02", "2023-02", "1")})},
            {"FetchLsJfjlResult",
             testing::PolledRecords(0, {ZgjfzmRecord("DW01", kZgjfzmOffice, "2023-01", "2023-01", "2")})}}}});
  Open();
  PickPerson();
  // A leap-year February shows that the last day is worked out from the calendar: 2024-02 becomes
  // 2024-02-01 to 2024-02-29. The scripted records lie in 2023 and are still listed, so the view
  // does not filter the replies by month.
  Query("2024-02", "2024-02");
  ASSERT_EQ(Calls("IPaymentMgr.StartLsJfjlQuery").size(), 1u);
  EXPECT_EQ(Calls("IPaymentMgr.StartLsJfjlQuery")[0].arguments, json({kZgjfzmPerson, "2024-02-01", "2024-02-29"}));
  EXPECT_EQ(Calls("IPaymentMgr.FetchLsJfjlResult").size(), 1u);
  EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult").size(), 3u);
  ASSERT_EQ(view->Grid()->RowCount(), 3);
  EXPECT_EQ(view->Grid()->Cells(10, 1), "2023-01");  // merged, then sorted
}

TEST_F(ZgjfzmViewTest, AfterSixtyFetchesTheCountDownRunningOutGoesOnAndCancelEndsSilently) {
  // 61 running answers and then the records make 62 fetches. The dialog comes up once after the
  // sixtieth; going on takes the last running answer and then the result.
  Script({{"paymentMgr",
           {{"FetchJfjlResult",
             testing::PolledRecords(61, {ZgjfzmRecord("DW01", kZgjfzmOffice, "2023-02", "2023-02", "1")})}}}});
  Open();
  PickPerson();
  int asked = 0;
  // Runs inside Query, when the dialog is shown. The counter proves that the dialog came exactly
  // once.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    ++asked;
    auto& dialog = dynamic_cast<dialogs::TFrmDjs&>(form);
    // The timer's seconds run out without a click.
    for (int second = 0; second <= 15 && dialog.ModalResult() == vcl::mrNone; ++second) dialog.tmrCountDownTimer(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  });
  const double before = rtl::Now();
  Query("2023-01", "2023-06");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult").size(), 62u);
  // Now counts in days, so the difference times 86400 is seconds: sixty pauses of at least two
  // seconds make 120 or more.
  EXPECT_GE((rtl::Now() - before) * 86400.0, 60 * 2.0);  // the pauses ran on the clock
  EXPECT_EQ(view->Grid()->RowCount(), 2);

  // This answer reports "running" on every fetch, so only the cancel click can end the polling.
  Script({{"paymentMgr", {{"FetchJfjlResult", {{"result", 1}}}}}});
  world.driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<dialogs::TFrmDjs&>(form).btnCancelClick(nullptr); });
  Query("2023-01", "2023-06");
  // No pending answer means that the dialog really appeared and was cancelled.
  EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
  // The record listed by the first query must be gone as well: a cancelled query leaves an empty
  // grid, not the old result.
  EXPECT_EQ(view->Grid()->RowCount(), 1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(view->btnQuery->Enabled());
}

TEST_F(ZgjfzmViewTest, AFailedFetchIsReported) {
  // A negative result ends the polling at once, and its error text is put behind the view's own
  // prefix.
  Script({{"paymentMgr", {{"FetchJfjlResult", {{"result", -1}, {"error", "网关不可用"}}}}}});
  Open();
  PickPerson();
  Query("2023-01", "2023-06");
  EXPECT_EQ(Messages(), std::vector<std::string>{"查询缴费记录失败：网关不可用"});
}

TEST_F(ZgjfzmViewTest, IdentityLookupTakesThePersonIdOrSaysWhy) {
  // Cleared before Open, because the choice between person search and identity lookup must already
  // hold when the view is shown.
  world.syspzxx->enabledFunctions.clear();
  Open();
  ASSERT_TRUE(view->IdentityLookup());
  EXPECT_FALSE(view->btnQuery->Enabled());
  view->edtXMEx->SetText("李四");
  // The blanks around the number must not reach the gateway, as the recorded argument shows
  // further down.
  view->edtZjhmEx->SetText(" 440305199202021234 ");
  view->cbbZjlx->SetItemIndex(1);
  // The change handler is what enables the query button, once name, number and document type are
  // filled in.
  view->edtXMExChange(nullptr);
  ASSERT_TRUE(view->btnQuery->Enabled());

  Script({{"employeeService", {{"QueryYgDjxx", {{"out", {{"person", {{"resultCode", "9"}}}}}}}}}});
  // Any payment query needs the person number from this lookup. A result code other than the "0"
  // used below yields none, so the reason is told and no query is started.
  Query("2023-01", "2023-06");
  EXPECT_EQ(Messages(), std::vector<std::string>{"查询失败，失败原因：该职工不存在有效参保信息"});
  EXPECT_TRUE(Calls("IPaymentMgr.StartJfjlQuery").empty());
  const auto asked = Calls("IEmployeeService.QueryYgDjxx");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].arguments[1]["zjhm"], "440305199202021234");  // trimmed

  Script({{"employeeService", {{"QueryYgDjxx", {{"out", {{"person", {{"resultCode", "0"}, {"grbh", "GR777"}}}}}}}}},
          {"paymentMgr", {{"FetchJfjlResult", testing::PolledRecords(0, {})}}}});
  Query("2023-01", "2023-06");
  ASSERT_EQ(Calls("IPaymentMgr.StartJfjlQuery").size(), 1u);
  // The number found by the lookup, not anything typed, is the first argument of the payment
  // query.
  EXPECT_EQ(Calls("IPaymentMgr.StartJfjlQuery")[0].arguments[0], "GR777");
}

TEST_F(ZgjfzmViewTest, OneOfficePerCertificateByArea) {
  const struct {
    const char* area;
    bool accepted;
  } cases[] = {{"51", false}, {"33", true}, {"99", true}};
  for (const auto& c : cases) {
    ListFourRecords(c.area);
    Tick(1);
    Tick(3);  // 14403050000 and 14403060000
    EXPECT_EQ(view->CheckOneTaxOffice(), c.accepted) << c.area;
    if (!c.accepted) {
      EXPECT_EQ(Messages(), std::vector<std::string>{"单次只能打印一个主管税务机关的职工缴费记录，请核对后重新提交。"});
    }
    // The view is freed and the pointer cleared so that the next round opens a view for its own
    // area and the destructor does not free this one again.
    view->Free();
    view = nullptr;
  }
  // Area 32 compares the first five characters only.
  world.SetArea("32");
  // "13201050000" and "13201060000" share "13201" and pass together; "13202050000" does not. The
  // rising months fix them as rows 1, 2 and 3.
  Script({{"paymentMgr",
           {{"FetchJfjlResult", testing::PolledRecords(0, {ZgjfzmRecord("DW01", "13201050000", "2023-01", "2023-01", "1"),
                                                           ZgjfzmRecord("DW01", "13201060000", "2023-02", "2023-02", "1"),
                                                           ZgjfzmRecord("DW01", "13202050000", "2023-03", "2023-03", "1")})}}}});
  Open();
  PickPerson();
  Query("2023-01", "2023-06");
  Tick(1);
  Tick(2);
  EXPECT_TRUE(view->CheckOneTaxOffice());
  // Of several offices that pass together, the first ticked record's code is the one kept.
  EXPECT_EQ(view->SelectedTaxOffice(), "13201050000");
  Tick(3);
  EXPECT_FALSE(view->CheckOneTaxOffice());
}

TEST_F(ZgjfzmViewTest, CertificateRowsCarryThePeriodTextAndTheTotalInCents) {
  // The unit of the first record is the text "null". The key "null_440305000" is registered as
  // well, since the record would otherwise be dropped as foreign before its unit text could be
  // checked.
  Script({{"paymentMgr",
           {{"FetchJfjlResult", testing::PolledRecords(0, {ZgjfzmRecord("null", kZgjfzmOffice, "2022-12", "2023-02", "0.1"),
                                                           ZgjfzmRecord("DW01", kZgjfzmOffice, "2023-03", "2023-03", "0.2")})}}},
          {"companyService", {{"GetRegistrationKeys", {{"out", {{"codes", {"DW01_440305000", "null_440305000"}}}}}}}}});
  Open();
  PickPerson();
  Query("2022-12", "2023-03");
  Tick(0);  // the header box ticks every row
  int64_t cents = 0;
  const json rows = view->CertificateRows(cents);
  // 0.1 and 0.2 are added as 10 and 20 cents, so the total is exactly 30 with no rounding.
  EXPECT_EQ(cents, 30);
  ASSERT_EQ(rows.size(), 2u);
  // Start and end differ, so the start field carries the whole period as text. The record comes
  // first because its start month is the earliest.
  EXPECT_EQ(rows[0]["fkssqq"], "2022年12月至2023年02月");
  EXPECT_EQ(rows[0]["dwbh"], "");
  EXPECT_EQ(rows[0]["sjtje"], "0.10");
  EXPECT_EQ(view->Grid()->Cells(5, 1), "");
}

TEST_F(ZgjfzmViewTest, PrintingTakesTheAreasWay) {
  seals->netSealId = "SEAL51";
  world.opened.clear();
  // Area 51: a PDF sealed with its key word after the seal lookup, then opened.
  ListFourRecords("51");
  Tick(1);
  // Queued for the dialog shown during a successful print. The second print below fails before
  // that point and queues none.
  CloseReaderHint();
  view->btnPrintClick(nullptr);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(world.opened.size(), 1u);
  EXPECT_NE(rtl::testing::ReadBytes(world.opened[0]).find("sealed at 开具机关（盖章）"), std::string::npos);
  // rfind with position 0 matches only at the start, so this checks the beginning of the last seal
  // call: the operation and the seal found for the office.
  EXPECT_EQ(seals->calls.back().rfind("synScdzqz|10114403000046211548|SEAL51", 0), 0u) << seals->calls.back();
  // The opened certificate holds personal data, so its file must not be readable by other users.
  EXPECT_EQ(std::filesystem::status(world.opened[0]).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  // No seal for the office: the reason, nothing opened.
  seals->netSealId.clear();
  world.opened.clear();
  // The record is still ticked from the first print, so only the missing seal differs.
  view->btnPrintClick(nullptr);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("找不到对应的签章信息。"), std::string::npos);
  EXPECT_TRUE(world.opened.empty());
  // Area 4403 needs a view of its own, opened by the callback below.
  view->Free();
  view = nullptr;

  // Area 4403: the preview with the seal picture of the office; with zjdzqz on, the national seal.
  testing::ExpectPreviewThenNationalSeal(world, *seals, view, kZgjfzmOffice, [this] {
    ListFourRecords("4403");
    Tick(1);
  });
}

TEST_F(ZgjfzmViewTest, ThePdfExportNeverReplacesAFile) {
  ListFourRecords("99");
  EXPECT_TRUE(view->btnExport->Visible());  // no history switch: no export list
  EXPECT_FALSE(view->btn_export->Visible());
  Tick(1);
  // The extension is chosen in capitals, yet the file is written as ".pdf".
  const std::string target = world.services.folder.Path() + "/证明.PDF";
  files.Choose(target);
  view->btnExportClick(nullptr);
  const std::string written = world.services.folder.Path() + "/证明.pdf";
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功。"});
  EXPECT_EQ(rtl::testing::ReadBytes(written).rfind("%PDF", 0), 0u);
  // Choosing the file just written must be refused with its name, leaving it as it is.
  files.Choose(written);
  view->btnExportClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\"" + written + "\"已经存在。"});
  // No temporary PDF is left behind.
  size_t left = 0;
  // Each regular file adds one. Both attempts are covered, the successful one and the refused one.
  for (const auto& entry : std::filesystem::directory_iterator(world.SubAppFolder() + "Temp")) left += entry.is_regular_file();
  EXPECT_EQ(left, 0u);
}

// The person's name comes from the gateway: the names offered for the PDF and the spreadsheet keep it in
// the chosen folder, and a name too long for the file system is offered cut; a chosen name the file
// system refuses is told, not raised.
TEST_F(ZgjfzmViewTest, TheOfferedNamesKeepTheCertificateInTheChosenFolder) {
  // The fixture copies only the print template; the spreadsheet export needs this one too.
  std::filesystem::create_directories(world.SubAppFolder() + "Templates/Export");
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                             world.SubAppFolder() + "Templates/Export/通用导出模板.xlsx");
  std::string ups, longName;
  for (int i = 0; i < 10; ++i) ups += "../";
  // The name takes 240 bytes. With "缴费记录" (12) and ".pdf" (4) that is 256, one too many, so a
  // whole three-byte character is dropped: 253 bytes, and 254 with ".xlsx".
  for (int i = 0; i < 80; ++i) longName += "张";  // 240 bytes
  const struct {
    std::string xm, stem;
  } cases[] = {
      {ups + "tmp/张三", "tmp张三缴费记录"},
      {"部门/张三", "部门张三缴费记录"},
      {longName, longName + "缴费记"},  // cut to 255 bytes with the extension
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem.substr(0, 20));
    Script({{"employeeService",
             {{"QueryYgcbxx", {{"out", {{"persons", {{{"grbh", kZgjfzmPerson}, {"xm", c.xm}, {"zjlx", "201"},
                                                     {"zjhm", "440305199001011234"}}}}}}}}}}});
    // The view of the previous case goes before ListFourRecords opens another and overwrites the
    // pointer.
    if (view != nullptr) view->Free();
    ListFourRecords("99");
    Tick(1);
    // Cancelling is enough here: the dialog still records the name it was offered, and nothing is
    // written.
    files.Cancel();
    view->btnExportClick(nullptr);
    files.Cancel();
    view->EXCEL1Click(nullptr);
    ASSERT_GE(files.Asked().size(), 2u);
    // The PDF was asked for first and the spreadsheet last, so they are the last two entries.
    EXPECT_EQ(files.Asked()[files.Asked().size() - 2].fileName, c.stem + ".pdf");
    EXPECT_EQ(files.Asked().back().fileName, c.stem + ".xlsx");
  }
  // The shortened name of 253 bytes has to be writable, not merely offered. The view and its tick
  // are those of the last case.
  const std::string offered = world.services.folder.Path() + "/" + longName + "缴费记.pdf";
  files.Choose(offered);
  view->btnExportClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功。"});
  EXPECT_EQ(rtl::testing::ReadBytes(offered).rfind("%PDF", 0), 0u);
  // One character more makes 256 bytes, which the file system refuses.
  const std::string tooLong = world.services.folder.Path() + "/" + longName + "缴费记录.pdf";
  files.Choose(tooLong);
  EXPECT_NO_THROW(view->btnExportClick(nullptr));
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出失败：无法写入文件\"" + tooLong + "\"。"});
}

TEST_F(ZgjfzmViewTest, TheSpreadsheetHoldsTheTickedRecords) {
  world.syspzxx->xtcs["ENABLE_LSSBFJFQDCXDY"] = "Y";
  // With the history switch on, both queries are polled, so the second one needs an answer too; an
  // empty one leaves the four records as the whole result.
  Script({{"paymentMgr", {{"FetchLsJfjlResult", testing::PolledRecords(0, {})}}}});
  std::filesystem::create_directories(world.SubAppFolder() + "Templates/Export");
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                             world.SubAppFolder() + "Templates/Export/通用导出模板.xlsx");
  ListFourRecords("4403");
  // The history switch puts the export list in the export button's place.
  EXPECT_FALSE(view->btnExport->Visible());
  EXPECT_TRUE(view->btn_export->Visible());
  EXPECT_FALSE(view->btn_export->Enabled());
  // Row 2 is the 2023-02 record whose amount is "x", which explains the "0.00" at the end of the
  // sheet row.
  Tick(2);
  EXPECT_TRUE(view->btn_export->Enabled());
  const std::string target = world.services.folder.Path() + "/记录.xlsx";
  files.Choose(target);
  controls::PickPopEntry(world.driver, *view->btn_export, "导出EXCEL");
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功"});
  const std::string pdf = world.services.folder.Path() + "/记录.pdf";
  files.Choose(pdf);
  controls::PickPopEntry(world.driver, *view->btn_export, "导出PDF");
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功。"});
  EXPECT_EQ(rtl::testing::ReadBytes(pdf).rfind("%PDF", 0), 0u);
  const json rows = testing::ReadSheetWithOpenpyxl(target, world.services.folder.Path() + "/rows.json");
  ASSERT_TRUE(rows.is_array());
  // The header and the one ticked record.
  ASSERT_EQ(rows.size(), 2u);
  // "showXzlx" is off: 12 columns, the amount last.
  ASSERT_EQ(rows[0].size(), 12u);
  EXPECT_EQ(rows[0][4], "单位编号");
  // With the type column left out, "征收项目" moves up from index 6 to 5 and the start month from 9 to
  // 8.
  EXPECT_EQ(rows[0][5], "征收项目");
  // Numbering restarts in the sheet: the record is number 2 in the grid and 1 here.
  EXPECT_EQ(rows[1][0], "1");
  EXPECT_EQ(rows[1][8], "2023-02");
  EXPECT_EQ(rows[1][11], "0.00");
}

}  // namespace
}  // namespace velquor
