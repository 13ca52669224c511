// The unit payment certificate view: the bounds checked before the company service is asked, the bounds
// and payer kinds it is asked with, the polled query with its count-down, the company's own records
// filtered by office and unit number and paged, the ticks across pages, printing by area (preview with
// the seal picture, or a PDF sealed or, in area "31" without a seal, left unsealed) and the spreadsheet
// read back by openpyxl.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/djs_dialog.h"
#include "grid/adv_string_grid.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/certificate/dw_jfzm/dw_jfzm_dy_view.h"
#include "velquor/certificate/tests/polled_records.h"
#include "velquor/certificate/tests/preview_then_national_seal.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// Drives TFrmDwJfzmDy against a scripted company service: the fixture opens the view by its menu
// code, fills the four date boxes and calls the search handler, and the tests then read the grid,
// the recorded calls and the messages. The order counts. The area and the answers are set before
// the view is opened and searched, and an answer to a dialog is queued before the call that opens
// it. Reading the messages also takes them away, so one search's warning does not show up in the
// check of the next.
constexpr char kDwJfzmOffice[] = "14403050000";
constexpr char kDwJfzmOtherOffice[] = "14403060000";

// The slip number is joined from unit and start month, so two records of one unit and month share
// it. The amount is passed as text so that a test can hand in something unreadable, such as "x".
json DwJfzmRecord(const std::string& unit, const std::string& office, const std::string& start,
                  const std::string& end, const std::string& amount) {
  // The office name is the same for both office codes, so only zsswjgDm tells the two offices
  // apart.
  return {{"dzsphm", "3440362409" + unit + start}, {"zsswjgDm", office}, {"zsswjgMc", "福田税务"},
          {"sbjbjgDm", "440305000"},                {"sbjbjgMc", "福田社保"}, {"dwsbbm", unit},
          {"zsxmDm", "10201"},                      {"zspmDm", "102010700"}, {"zszmDm", ""},
          {"fkssqq", start},                        {"fkssqz", end},       {"jfrq", "2023-07-09 10:00:00"},
          {"rkrq", "2023-07-10 08:00:00"},          {"sjfe", amount}};
}

class DwJfzmDyViewTest : public ::testing::Test {
protected:
  DwJfzmDyViewTest() {
    RegisterViewClass(&TFrmDwJfzmDy::StaticClass(), ViewId(kDwJfzmDyMenuCode));
    // The fake seal service is in the library before the accessors are released, so an accessor
    // fetched afterwards finds it there.
    world.services.library->Register(common::ISealService::IID, seals.Get());
    common::ReleaseServiceAccessors();
    // Kind "3" is one the view accepts; the bounds test changes it to "1" to be refused.
    world.company->SetJfrlx("3");
    world.company->SetKjywrmc("测试单位");
    std::filesystem::create_directories(world.SubAppFolder() + "Temp");
    // copy_file creates no folders and only Temp is made here, so Templates/print has to exist in
    // the world already.
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/单位缴费证明.fr3",
                               world.SubAppFolder() + "Templates/print/单位缴费证明.fr3");
    // The registration keys name DW01 and DW02 as the company's own units. The listed record of
    // DW99 matches neither, which is why it is dropped.
    Script({{"companyService",
             {{"GetRegistrationKeys", {{"out", {{"codes", {"DW01_440305000", "DW02_440305000"}}}}}},
              {"StartDwJfjlQuery", {{"out", {{"serial", "U1"}}}}}}}});
  }
  // The view goes first, while the world is still alive, since members are destroyed only after
  // this body. A test that frees the view itself must set the pointer to nullptr, or it would be
  // freed twice.
  ~DwJfzmDyViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // A later scenario adds to the earlier ones: ListRecords scripts only FetchDwJfjlResult and
  // still relies on the registration keys and the serial given by the constructor.
  void Script(const json& scenario) { world.services.host.components.LoadScenario(scenario); }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.services.host.components.journal->CallsOf(operation);
  }
  void Open() {
    view = testing::MenuView<TFrmDwJfzmDy>(kDwJfzmDyMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 600);
    view->Show();
  }
  // All four boxes are written on each call, so nothing is left over from an earlier search. The
  // fee period takes months (2023-01), the payment dates take whole days (2023-01-05).
  void Query(const std::string& fkssqq, const std::string& fkssqz, const std::string& jfrqq = "",
             const std::string& jfrqz = "") {
    view->dtFkssqq->SetText(fkssqq);
    view->dtFkssqz->SetText(fkssqz);
    view->dtJfrqq->SetText(jfrqq);
    view->dtJfrqz->SetText(jfrqz);
    view->btnSearchClick(nullptr);
  }
  // Two offices and two unit numbers of the company, and a record of another company's registration.
  void ListRecords(const std::string& area, int pageSize = 50) {
    world.SetArea(area);
    // The first two fetches answer "not ready" and the third brings the records, which makes three
    // calls. The records are deliberately out of order, and of the four only three belong to the
    // company.
    Script({{"companyService",
             {{"FetchDwJfjlResult",
               testing::PolledRecords(2, {DwJfzmRecord("DW01", kDwJfzmOtherOffice, "2023-03", "2023-03", "300"),
                                          DwJfzmRecord("DW02", kDwJfzmOffice, "2023-01", "2023-02", "1234.5"),
                                          DwJfzmRecord("DW99", kDwJfzmOffice, "2023-02", "2023-02", "999"),
                                          DwJfzmRecord("DW01", kDwJfzmOffice, "2023-01", "2023-01", "x")})}}}});
    Open();
    // The page size needs an opened view and has to be in place before the search splits the
    // records into pages.
    view->FPageSize = pageSize;
    Query("2023-01", "2023-06");
  }
  // Row 0 is the header, so row 1 is the first record of the page. The state is set and the
  // handler called by hand, which together stand for one click.
  void Tick(int row) {
    view->Grid()->SetCheckBoxState(0, row, true);
    view->Grid()->OnCheckBoxClick(view->Grid(), 0, row, true);
  }
  std::vector<std::string> Messages() { return world.services.TakeMessages(); }
  // Queues the answer for the next modal form, so it has to be called before the print that shows
  // the hint.
  void CloseReaderHint() {
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  }

  // The clock is declared before the world and therefore built first and destroyed last, so the
  // world lives entirely in virtual time, starting at 10:00 on 2023-07-20.
  rtl::VirtualClock clock{rtl::EncodeDateTime(2023, 7, 20, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
  testing::PaymentWorld world;
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  vcl::driver::TFileDialogAnswers files;
  TFrmDwJfzmDy* view = nullptr;
};

TEST_F(DwJfzmDyViewTest, TheBoundsAreCheckedBeforeAnythingIsAsked) {
  Open();
  const struct {
    const char* fkssqq;
    const char* fkssqz;
    const char* jfrqq;
    const char* jfrqz;
    const char* warning;
  } cases[] = {{"", "", "", "", "费款所属期起/止 或 缴费日期起/止 需填写至少一组"},
               {"2023-01", "", "", "", "费款所属期止未填写"},
               {"2023-06", "2023-05", "", "", "费款所属期起不能大于费款所属期止"},
               {"", "2023-05", "", "", "费款所属期起未填写"},
               {"", "", "2023-01-01", "", "缴费日期止未填写"},
               {"", "", "2023-02-01", "2023-01-31", "缴费日期起不能大于缴费日期止"},
               {"", "", "", "2023-01-31", "缴费日期起未填写"},
               {"2023-01", "2023-02", "2023-01-01", "", "缴费日期止未填写"}};
  // Exactly one message is expected per case, so the first failed check must end the search. The
  // last case shows that a complete fee period does not excuse a half-filled pair of payment
  // dates.
  for (const auto& c : cases) {
    Query(c.fkssqq, c.fkssqz, c.jfrqq, c.jfrqz);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.warning}) << c.fkssqq << "|" << c.fkssqz << "|" << c.jfrqq;
  }
  // A payer of neither kind is refused while the history switch is off.
  world.company->SetJfrlx("1");
  // The bounds are valid here, so the refusal can only come from the payer kind. After nine
  // refused searches no query may have been started.
  Query("2023-01", "2023-02");
  EXPECT_EQ(Messages(), std::vector<std::string>{"当前缴费人类型暂未支持此功能"});
  EXPECT_TRUE(Calls("ICompanyService.StartDwJfjlQuery").empty());
}

TEST_F(DwJfzmDyViewTest, TheQueryIsSentWithMonthBoundsAndPayerKinds) {
  // The first fetch is already final and empty, so each of the four searches ends with the same
  // "nothing found" message.
  Script({{"companyService", {{"FetchDwJfjlResult", testing::PolledRecords(0, {})}}}});
  Open();
  Query("2019-01", "2019-02");
  Query("2020-02", "2020-02");
  Query("", "", "2023-01-05", "2023-02-06");
  world.syspzxx->xtcs["ENABLE_JFZMDY_CJDW"] = "y";
  // The kind is changed while the view is open and the next search follows it, so it is read at
  // the search and not kept from Open(). The text "34" is sent as two kinds, "3" and "4".
  world.company->SetJfrlx("34");
  Query("2023-01", "2023-01");
  const auto started = Calls("ICompanyService.StartDwJfjlQuery");
  ASSERT_EQ(started.size(), 4u);
  // The arguments are fee start and end, payment start and end, the history switch and the payer
  // kinds. Months are widened to their first and last day, with February ending on the 28th in
  // 2019 and on the 29th in 2020, while payment dates go through unchanged.
  EXPECT_EQ(started[0].arguments, json({"2019-01-01", "2019-02-28", "", "", "N", {"3"}}));
  EXPECT_EQ(started[1].arguments, json({"2020-02-01", "2020-02-29", "", "", "N", {"3"}}));
  EXPECT_EQ(started[2].arguments, json({"", "", "2023-01-05", "2023-02-06", "N", {"3"}}));
  EXPECT_EQ(started[3].arguments, json({"2023-01-01", "2023-01-31", "", "", "N", {"3", "4"}}));
  EXPECT_EQ(Messages(), std::vector<std::string>(4, "未查询到缴费记录"));
}

TEST_F(DwJfzmDyViewTest, ListsTheCompanysRecordsSortedAndNarrowsThemByOfficeAndUnit) {
  ListRecords("4403");
  // Two answers that are not ready and one with the records.
  EXPECT_EQ(Calls("ICompanyService.FetchDwJfjlResult").size(), 3u);
  auto* grid = view->Grid();
  ASSERT_EQ(view->ShownRecords().size(), 3u);  // the other company's record is dropped
  // The header and three records.
  ASSERT_EQ(grid->RowCount(), 4);
  // By fee start, then fee end: DW01 2023-01..01 before DW02 2023-01..02.
  EXPECT_EQ(grid->Cells(5, 1), "DW01");
  EXPECT_EQ(grid->Cells(10, 1), "2023-01-01至2023-01-31");
  EXPECT_EQ(grid->Cells(13, 1), "－ －");  // "x" is no amount
  EXPECT_EQ(grid->Cells(10, 2), "2023-01-01至2023-02-28");
  // The amount "1234.5" is grouped by thousands and filled up to two decimals; the two dates below
  // lose their time of day.
  EXPECT_EQ(grid->Cells(13, 2), "1,234.50");
  EXPECT_EQ(grid->Cells(11, 2), "2023-07-09");
  EXPECT_EQ(grid->Cells(12, 2), "2023-07-10");
  EXPECT_EQ(grid->Cells(1, 3), "3");
  // Both offices have the same name in the records, so two entries can only come from comparing
  // the codes.
  EXPECT_EQ(view->cbbSwjg->Items().Count(), 3);  // "请选择" and the two offices, once each
  EXPECT_EQ(view->cbbDwbh->Items().Count(), 3);
  EXPECT_FALSE(view->btnPrint->Enabled());
  Tick(2);
  EXPECT_TRUE(view->btnPrint->Enabled());
  EXPECT_EQ(view->CollectTickedRows().size(), 1u);

  // RelateItems holds the codes in the order of the shown names, so an index found there can be
  // used to pick the item.
  view->cbbSwjg->SetItemIndex(view->cbbSwjg->RelateItems().IndexOf(kDwJfzmOffice));
  view->cbbSwjgChange(nullptr);
  // This office has one record of DW01 and one of DW02, plus the header row.
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_FALSE(view->btnPrint->Enabled());  // ticks are gone
  view->cbbDwbh->SetItemIndex(view->cbbDwbh->Items().IndexOf("DW02"));
  view->cbbSwjgChange(nullptr);
  // Both filters hold together: of the office's two records only the one of DW02 is left.
  ASSERT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cells(5, 1), "DW02");
}

TEST_F(DwJfzmDyViewTest, TheHeaderTickTakesEveryPageAndPagingDisablesOnlyPrinting) {
  world.syspzxx->xtcs["ENABLE_LSSBFJFQDCXDY"] = "Y";
  ListRecords("99", 2);
  EXPECT_EQ(Calls("ICompanyService.StartDwJfjlQuery")[0].arguments[4], "Y");
  // Three records at two to a page make two pages, the second with a single row.
  ASSERT_EQ(view->FPageCount, 2);
  Tick(2);
  EXPECT_EQ(view->CollectTickedRows()[0]["dwsbbm"], "DW02");
  view->GotoPage(2);
  ASSERT_EQ(view->Grid()->RowCount(), 2);
  // The numbering runs on across pages instead of starting again at 1.
  EXPECT_EQ(view->Grid()->Cells(1, 1), "3");
  // Turning the page drops the ticks, so there is nothing to print, while the export stays
  // available.
  EXPECT_FALSE(view->btnPrint->Enabled());
  EXPECT_TRUE(view->btnExportExcel->Enabled());
  // The only row of the page ticked: the header box follows, and it takes the records of every page.
  Tick(1);
  EXPECT_EQ(view->CollectTickedRows().size(), 3u);
  view->GotoPage(1);
  EXPECT_TRUE(view->CollectTickedRows().empty());
}

TEST_F(DwJfzmDyViewTest, AfterSixtyFetchesTheCountDownGoesOnAndCancelEndsSilently) {
  Script({{"companyService",
           {{"FetchDwJfjlResult",
             testing::PolledRecords(61, {DwJfzmRecord("DW01", kDwJfzmOffice, "2023-02", "2023-02", "1")})}}}});
  Open();
  int asked = 0;
  // The answer is queued first because Query() returns only when the polling is over. The loop
  // stands in for the timer and calls it at most 16 times, by when the count-down must have closed
  // the dialog with mrOk.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    ++asked;
    auto& dialog = dynamic_cast<dialogs::TFrmDjs&>(form);
    for (int second = 0; second <= 15 && dialog.ModalResult() == vcl::mrNone; ++second) dialog.tmrCountDownTimer(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  });
  const double before = rtl::Now();
  Query("2023-01", "2023-06");
  EXPECT_EQ(asked, 1);
  // Sixty fetches come before the dialog. The 61st is still not ready and the 62nd brings the
  // record, so the dialog appears once only.
  EXPECT_EQ(Calls("ICompanyService.FetchDwJfjlResult").size(), 62u);
  // Now() counts in days, so the difference times 86400 is seconds: sixty waits of two seconds
  // make at least 120.
  EXPECT_GE((rtl::Now() - before) * 86400.0, 60 * 2.0);
  EXPECT_EQ(view->ShownRecords().size(), 1u);
  EXPECT_TRUE(view->Enabled());

  // Result 1 means "not ready" and is given for ever, so only the cancel button can end this
  // search.
  Script({{"companyService", {{"FetchDwJfjlResult", {{"result", 1}}}}}});
  world.driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<dialogs::TFrmDjs&>(form).btnCancelClick(nullptr); });
  Query("2023-01", "2023-06");
  // No answer left in the queue proves that the dialog did appear. The record of the earlier
  // search must be gone as well.
  EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
  EXPECT_TRUE(view->ShownRecords().empty());
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(view->Enabled());

  // Result -1 is a failure and ends the polling with the service's own text behind the prefix.
  Script({{"companyService", {{"FetchDwJfjlResult", {{"result", -1}, {"error", "网关不可用"}}}}}});
  Query("2023-01", "2023-06");
  EXPECT_EQ(Messages(), std::vector<std::string>{"缴费记录查询失败：网关不可用"});
}

TEST_F(DwJfzmDyViewTest, OneOfficePerCertificateByArea) {
  const struct {
    const char* area;
    bool accepted;
  } cases[] = {{"4403", false}, {"33", true}, {"99", true}};
  for (const auto& c : cases) {
    // The three listed records belong to two offices, so the outcome depends on the area alone.
    ListRecords(c.area);
    EXPECT_EQ(view->CheckSingleTaxOffice(view->ShownRecords()), c.accepted) << c.area;
    if (!c.accepted) {
      EXPECT_EQ(Messages(), std::vector<std::string>{"单次只能打印一个主管税务机关的缴费记录，请核对后重新提交。"});
    }
    // ListRecords opens a new view on each round, so the old one is freed before the pointer is
    // overwritten.
    view->Free();
    view = nullptr;
  }
  // Area 32 compares the first five characters only.
  ListRecords("32");
  // The check needs nothing but the office code. Both codes begin with 13201 and pass; below,
  // 13202050000 differs in its fifth character and is refused. The office kept as selected is that
  // of the first row.
  const json rows = {{{"zsswjgDm", "13201050000"}}, {{"zsswjgDm", "13201060000"}}};
  EXPECT_TRUE(view->CheckSingleTaxOffice(rows));
  EXPECT_EQ(view->SelectedTaxOffice(), "13201050000");
  EXPECT_FALSE(view->CheckSingleTaxOffice({{{"zsswjgDm", "13201050000"}}, {{"zsswjgDm", "13202050000"}}}));
}

TEST_F(DwJfzmDyViewTest, CertificateRowsCarryThePeriodAndTheTotalInCents) {
  int64_t cents = 0;
  json unreadable = DwJfzmRecord("DW01", kDwJfzmOffice, "2022-12", "2023-02", "0.1");
  // A month with a slash cannot be read, so the whole period falls back to the raw texts,
  // including the start that could have been read.
  unreadable["fkssqz"] = "2023/02";
  const json rows = TFrmDwJfzmDy::CertificateRows(
      {DwJfzmRecord("DW01", kDwJfzmOffice, "2022-12", "2023-02", "0.2"), unreadable,
       DwJfzmRecord("DW01", kDwJfzmOffice, "2023-03", "2023-03", "x")},
      cents);
  // 0.2 and 0.1 are 20 and 10 cents, added as whole numbers without a rounding error; "x" adds
  // nothing.
  EXPECT_EQ(cents, 30);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["fkssqqz"], "2022年12月至2023年02月");
  EXPECT_EQ(rows[1]["fkssqqz"], "2022-12至2023/02");
  EXPECT_EQ(rows[0]["rtkrq"], "2023-07-10");
  EXPECT_EQ(rows[0]["sjtje"], "0.20");
  EXPECT_EQ(rows[2]["sjtje"], "－ －");
}

TEST_F(DwJfzmDyViewTest, PrintingTakesTheAreasWay) {
  world.opened.clear();
  // Area 31 without a seal for the office: the PDF is opened unsealed, without a message.
  ListRecords("31");
  Tick(1);
  // The PDF reader hint is modal, so its answer has to be waiting before the print starts.
  CloseReaderHint();
  view->btnPrintClick(nullptr);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(world.opened.size(), 1u);
  // rfind from position 0 returns 0 only if the file begins with %PDF.
  EXPECT_EQ(rtl::testing::ReadBytes(world.opened[0]).rfind("%PDF", 0), 0u);
  EXPECT_EQ(rtl::testing::ReadBytes(world.opened[0]).find("sealed at"), std::string::npos);
  // The printed certificate must not be readable by other users of the machine.
  EXPECT_EQ(std::filesystem::status(world.opened[0]).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  view->Free();
  view = nullptr;

  // Area 52 without a seal: the reason, nothing opened.
  world.opened.clear();
  ListRecords("52");
  Tick(1);
  // No answer for the reader hint is queued here, since no file gets as far as being opened.
  view->btnPrintClick(nullptr);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("找不到对应的签章信息。"), std::string::npos);
  EXPECT_TRUE(world.opened.empty());
  view->Free();
  view = nullptr;

  // Area 4403: the preview with the office's seal picture; with zjdzqz on, a PDF under the national seal.
  testing::ExpectPreviewThenNationalSeal(world, *seals, view, kDwJfzmOffice, [this] {
    // The view is still null when the helper is called and is opened by this step. Row 1 is the
    // DW01 record of kDwJfzmOffice, the same office the helper is given for the seal.
    ListRecords("4403");
    Tick(1);
  });
}

TEST_F(DwJfzmDyViewTest, AMissingTemplateIsNamed) {
  ListRecords("99");
  Tick(1);
  // The template is removed after the listing, so it is the print that has to notice its absence.
  std::filesystem::remove(world.SubAppFolder() + "Templates/print/单位缴费证明.fr3");
  view->btnPrintClick(nullptr);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("缺少文件：", 0), 0u);
  EXPECT_NE(messages[0].find("单位缴费证明.fr3"), std::string::npos);
}

TEST_F(DwJfzmDyViewTest, TheSpreadsheetDropsTheColumnsTheAreaHides) {
  world.syspzxx->xtcs["ENABLE_LSSBFJFQDCXDY"] = "Y";
  std::filesystem::create_directories(world.SubAppFolder() + "Templates/Export");
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                             world.SubAppFolder() + "Templates/Export/通用导出模板.xlsx");
  const struct {
    const char* area;
    size_t columns;
    const char* fourth;
  } cases[] = {{"4403", 12u, "社保经办机构"}, {"31", 11u, "单位编号"}};
  for (const auto& c : cases) {
    ListRecords(c.area);
    Tick(2);
    const std::string target = world.services.folder.Path() + "/单位" + c.area + ".XLS";
    // The chosen name ends in .XLS but the file is read back as .xlsx, so the export must put its
    // own extension in place of the chosen one.
    files.Choose(target);
    view->btnExportExcelClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功"});
    const json rows = testing::ReadSheetWithOpenpyxl(world.services.folder.Path() + "/单位" + c.area + ".xlsx",
                                                     world.services.folder.Path() + "/rows.json");
    ASSERT_TRUE(rows.is_array()) << c.area;
    // The heading and the one ticked record.
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), c.columns) << c.area;
    EXPECT_EQ(rows[0][1], "电子税票号码");
    EXPECT_EQ(rows[0][3], c.fourth);
    // The record is number 2 in the grid but 1 in the sheet: the export numbers its own rows.
    EXPECT_EQ(rows[1][0], "1");
    // Area 31 leaves out the column of the social insurance office, so the unit number moves from
    // index 4 to index 3.
    EXPECT_EQ(rows[1][4 - (c.columns == 11u ? 1 : 0)], "DW02");
    EXPECT_EQ(rows[1].back(), "1,234.50");
    view->Free();
    view = nullptr;
  }
}

// A folder that cannot take the file: the clerk reads which file and why, not the system's words about a
// temporary file beside it.
TEST_F(DwJfzmDyViewTest, AFailedExportNamesTheChosenFileAndTheReason) {
  world.syspzxx->xtcs["ENABLE_LSSBFJFQDCXDY"] = "Y";
  std::filesystem::create_directories(world.SubAppFolder() + "Templates/Export");
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                             world.SubAppFolder() + "Templates/Export/通用导出模板.xlsx");
  ListRecords("4403");
  Tick(2);
  const std::string notAFolder = world.services.folder.File("只读");
  // A plain file takes the place of the folder, so a path below it cannot be written whatever
  // rights the test runs with.
  rtl::testing::WriteBytes(notAFolder, "a file where the folder should be");
  files.Choose(notAFolder + "/名单.xlsx");
  view->btnExportExcelClick(nullptr);
  // The message must give the path exactly as it was chosen, with its own separator and extension.
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出失败：无法写入文件\"" + notAFolder + "/名单.xlsx\"（文件夹不存在）。"});
}

}  // namespace
}  // namespace velquor
