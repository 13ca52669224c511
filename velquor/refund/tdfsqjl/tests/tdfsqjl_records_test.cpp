// The records query of the applications the authority keeps: the local filters over one fetch per date
// range, the review-dependent cells, and the export of every filtered record.

#include "velquor/refund/tdfsqjl/tdfsqjl_cx_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "office/workbook.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_mx_dialog.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_details.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_records.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// The day runs from 01 to 28 and then repeats, so any index gives a valid January date: 27 gives
// 2026-01-28, 900 gives 2026-01-05. The "null" and "NULL" texts are there to come out as empty
// cells.
json TdfsqjlRecord(int i, const std::string& way, const std::string& hyzt, const std::string& tfzt) {
  char day[16];
  std::snprintf(day, sizeof day, "2026-01-%02d", i % 28 + 1);
  return {{"tdsfuuid", "TF" + std::to_string(i)}, {"tdsfs_dm", way}, {"sqtdse", "1234.5"}, {"sqrq", day},
          {"hyzt", hyzt}, {"hyje", "1000"}, {"tfzt", tfzt}, {"sbyy", "null"}, {"tfyhzh", "6222000011112222"},
          {"tfyhzhmc", "NULL"}, {"tfyhyywdmc", "工行测试支行"}, {"jbrlxdh", "13800000000"}};
}

TEST(TdfsqjlRecordsTest, StatusFiltersAreLocalAndARefundStatusNeedsAPassedReview) {
  // One passed record per refund status, one with review "00" and one with an unreadable review,
  // so each condition picks a different set.
  const json records = json::array({TdfsqjlRecord(1, "1", "01", "01"), TdfsqjlRecord(2, "2", "00", "01"),
                                    TdfsqjlRecord(3, "9", "01", "00"), TdfsqjlRecord(4, "1", "x", "01")});
  auto ids = [](const json& kept) {
    Texts texts;
    for (const auto& record : kept) texts.push_back(record["tdsfuuid"]);
    return texts;
  };
  EXPECT_EQ(ids(FilterRecords(records, json::object())), (Texts{"TF1", "TF2", "TF3", "TF4"}));
  EXPECT_EQ(ids(FilterRecords(records, {{"tdsfs_dm", "1"}})), (Texts{"TF1", "TF4"}));
  // TF2 and TF4 carry refund status "01" as well, but their reviews read 0 and not at all.
  EXPECT_EQ(ids(FilterRecords(records, {{"tfzt", "01"}})), Texts{"TF1"});
  EXPECT_EQ(ids(FilterRecords(records, {{"hyzt", "00"}})), Texts{"TF2"});

  const auto passed = RecordCells(records[0]);
  EXPECT_EQ(passed[1], "退费");
  EXPECT_EQ(passed[2], "1,234.50");
  EXPECT_EQ(passed[5], "1,000.00");
  EXPECT_EQ(passed[7], "");
  EXPECT_EQ(passed[9], "");
  // The record holds an amount and a refund status; both cells are blank only because its review
  // is "00".
  const auto inReview = RecordCells(records[1]);
  EXPECT_EQ(inReview[5], "");
  EXPECT_EQ(inReview[6], "");
  EXPECT_EQ(RecordCells(records[3])[4], "");  // "x" is no status

  const json held = {{"sqrqq", "2026-01-01"}, {"sqrqz", "2026-01-31"}, {"success", true}};
  // The extra review condition does not make it a new range.
  EXPECT_TRUE(SameFetchedRange(held, {{"sqrqq", "2026-01-01"}, {"sqrqz", "2026-01-31"}, {"hyzt", "01"}}));
  EXPECT_FALSE(SameFetchedRange(held, {{"sqrqq", "2025-12-01"}, {"sqrqz", "2026-01-31"}}));
  // The same dates after a failed fetch must not count as held, or the query would never be
  // repeated.
  json failed = held;
  failed["success"] = false;
  EXPECT_FALSE(SameFetchedRange(failed, {{"sqrqq", "2026-01-01"}, {"sqrqz", "2026-01-31"}}));
}

TEST(TdfsqjlRecordsTest, DetailFiltersAndReviewTexts) {
  const testing::RefundTestWorld world;  // the code tables
  // The two lines differ in period, review result, levy item and sub-item, so each filter below
  // can single one out. Only the second has the texts that DetailCells is tested with.
  const json lines = rtl::ParseJson(R"([
      {"id": "a", "fkssqq": "2024-01-01", "fkssqz": "2024-01-31", "sbbmhyjg": "01", "zsxm_dm": "10201", "zspm_dm": "P"},
      {"id": "b", "fkssqq": "2024-03-01", "fkssqz": "2024-03-31", "sbbmhyjg": "02", "zsxm_dm": "10202", "zspm_dm": "Q",
       "hybtgxxyy": "null", "zgxm": "王五", "bcsqtfe": "12.5"}])");
  auto ids = [](const json& kept) {
    Texts texts;
    for (const auto& line : kept) texts.push_back(line["id"]);
    return texts;
  };
  EXPECT_EQ(ids(FilterDetails(lines, {})), (Texts{"a", "b"}));
  EXPECT_EQ(ids(FilterDetails(lines, {.startMonth = "2024-01", .endMonth = "2024-01"})), Texts{"a"});
  // February to March has no line starting in February; "b" is kept because its March period
  // overlaps the range.
  EXPECT_EQ(ids(FilterDetails(lines, {.startMonth = "2024-02", .endMonth = "2024-03"})), Texts{"b"});
  EXPECT_EQ(ids(FilterDetails(lines, {.sbbmhyjg = "01"})), Texts{"a"});
  EXPECT_EQ(ids(FilterDetails(lines, {.zsxmDm = "10202", .zspmDm = "Q"})), Texts{"b"});
  EXPECT_EQ(DetailMonthsRefusal({.startMonth = "2024-01"}), "请同时选择费款所属期起、费款所属期止。");
  EXPECT_EQ(DetailMonthsRefusal({.startMonth = "2024-03", .endMonth = "2024-01"}), "费款所属期起不能大于费款所属期止。");
  // A single month is a valid range, as only a start later than the end is refused.
  EXPECT_EQ(DetailMonthsRefusal({.startMonth = "2024-01", .endMonth = "2024-01"}), "");
  const auto passed = DetailCells(lines[1], true);
  EXPECT_EQ(passed[5], "12.50");
  EXPECT_EQ(passed[6], "审核失败");
  EXPECT_EQ(passed[7], "");
  EXPECT_EQ(passed[8], "王五");
  // The line still has its "02", but a record that has not passed hides it.
  EXPECT_EQ(DetailCells(lines[1], false)[6], "");
}

// Gives each test a shown view with January 2026 as its date range, on a virtual clock and a
// scripted world. The members are built in the order of their declaration, so the clock exists
// before the scoped clock that takes it.
class TdfsqjlViewTest : public ::testing::Test {
protected:
  TdfsqjlViewTest() : scopedClock(clock) {
    // This agency code comes back in the submitted query's "swjgDmLb".
    world.company->SetZgswjg("13101000000");
    view = vcl::Create<TFrmTdfsqjlCx>(nullptr);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
    view->dtSqrqq->SetDate(rtl::EncodeDate(2026, 1, 1));
    view->dtSqrqz->SetDate(rtl::EncodeDate(2026, 1, 31));
  }
  // The body of a destructor runs before the members are destroyed, so the view goes while the
  // world and the clock still exist.
  ~TdfsqjlViewTest() override { view->Free(); }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::RefundTestWorld world;
  TFrmTdfsqjlCx* view = nullptr;
};

// Follows one view through a fetch, a local filter, an export, the detail dialog and a failed
// fetch. The steps build on each other: the submit counter and the held records carry over, so
// their order matters.
TEST_F(TdfsqjlViewTest, OneFetchPerDateRangeAndEveryFilteredRecordExported) {
  json records = json::array();
  for (int i = 0; i < 250; ++i) records.push_back(TdfsqjlRecord(i, i % 2 == 0 ? "1" : "2", "01", "01"));
  // The one record that has not passed its review; it makes 251 in all and is what the refund
  // status filter later removes.
  records.push_back(TdfsqjlRecord(900, "1", "02", ""));
  world.service->polls["S1"] = {1, 0, records};
  view->btnSearchClick(nullptr);
  ASSERT_EQ(world.service->submits.size(), 1u);
  // Only the date range and the agency are sent; way, review and refund status are absent.
  EXPECT_EQ(world.service->submits[0]["args"],
            (json{{"sqrqq", "2026-01-01"}, {"sqrqz", "2026-01-31"}, {"swjgDmLb", {"13101000000"}}}));
  EXPECT_EQ(view->ShownRecords().size(), 251u);
  // Day 28 is the latest the helper gives, and the first record was sent with day 01, so this
  // shows the newest-first order.
  EXPECT_EQ(view->ShownRecords()[0]["sqrq"], "2026-01-28");
  vcl::RenderToPng(*view, std::string(M7_BIN_DIR) + "/refund_tdfsqjl.png");

  view->cbbTfzt->SetItemIndex(2);  // 退费成功
  view->btnSearchClick(nullptr);
  EXPECT_EQ(view->ShownRecords().size(), 250u);
  // Still one submit: the dates have not changed, so the second search filtered the records
  // already held.
  EXPECT_EQ(world.service->submits.size(), 1u);

  // The export is given an empty workbook as its template, under the name and folder set up here.
  const std::string folder = world.services.folder.Path() + "/M7/Templates/Export";
  std::filesystem::create_directories(folder);
  auto book = office::NewWorkbook();
  book->AddSheet("Sheet1");
  std::string error;
  ASSERT_TRUE(book->SaveAs(folder + "/通用导出模板.xlsx", error)) << error;
  const std::string target = world.services.folder.Path() + "/记录";
  // The hook answers the save dialog with a name that has no extension; the message checked below
  // shows ".xlsx" added.
  vcl::SetFileDialogHook([target](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(target);
    return true;
  });
  view->btnExportClick(nullptr);
  vcl::SetFileDialogHook(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"导出成功：" + target + ".xlsx"});
  const json rows = testing::ReadSheetWithOpenpyxl(target + ".xlsx", world.services.folder.Path() + "/rows.json");
  // One header row and the 250 filtered records, not just those of the current page.
  ASSERT_EQ(rows.size(), 251u);
  // Index 12 is the last column: the serial number followed by the twelve texts of RecordCells.
  EXPECT_EQ(rows[0][12], "经办人联系电话");
  EXPECT_EQ(rows[250][0], "250");

  json withDetails = TdfsqjlRecord(0, "1", "01", "01");
  withDetails["sqrq"] = "2026-01-30";
  // The lines are given oldest first, so a February period in the first row proves that the dialog
  // sorted them.
  withDetails["mxList"] = rtl::ParseJson(R"([{"fkssqq": "2024-01-01", "fkssqz": "2024-01-31", "sbbmhyjg": "01"},
      {"fkssqq": "2024-02-01", "fkssqz": "2024-02-29", "sbbmhyjg": "01"}])");
  // One levy item and no sub-items, so the sub-item combo takes the path for an empty list.
  world.companies->Script().Load(json{{"GetLevyItems", {{"out", {{"codes", {"10201"}}}}}},
                                      {"GetLevySubItems", {{"out", {{"codes", json::array()}}}}}},
                                 "companyService", {});
  int detailRows = 0;
  std::string firstPeriod;
  // ShowTdfsqjlMx frees the dialog before it returns, so everything is checked or copied out
  // inside the hook. Setting the modal result is what lets the call end.
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    auto& detail = dynamic_cast<TFrmTdfsqjlMx&>(form);
    detailRows = static_cast<int>(detail.ShownDetails().size());
    firstPeriod = detail.Grid()->Cells(4, 1);
    // The cell is filled only because the record's own "hyzt" is "01" as well.
    EXPECT_EQ(detail.Grid()->Cells(7, 1), "审核通过");
    // The single levy item plus the leading entry that FillCombo adds.
    EXPECT_EQ(detail.cbbZsxm->Items().Count(), 2);
    vcl::RenderToPng(detail, std::string(M7_BIN_DIR) + "/refund_tdfsqjl_mx.png");
    detail.SetModalResult(vcl::mrCancel);
  });
  ShowTdfsqjlMx(withDetails);
  vcl::SetModalHook(nullptr);
  EXPECT_EQ(detailRows, 2);
  EXPECT_EQ(firstPeriod, "2024-02-01");

  // A new start date is a new range, so this search has to fetch again, and the scripted answer is
  // a failure.
  view->dtSqrqq->SetDate(rtl::EncodeDate(2025, 12, 1));
  world.service->polls["S2"] = {0, -1, json()};
  view->btnSearchClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"查询失败：网关拒绝"});
  // The records of the earlier range must not stay on under the new dates, and with nothing shown
  // there is nothing to export.
  EXPECT_TRUE(view->ShownRecords().empty());
  EXPECT_FALSE(view->btnExport->Enabled());
}

// The hint that the longer wait shows goes when the wait raises, rather than spin on over the view.
TEST_F(TdfsqjlViewTest, AFetchThatRaisesWhileTheUserWaitsLongerLeavesNoWaitHint) {
  // The answer is set to raise after the normal number of passes, so the exception comes in the
  // longer wait that the queued "yes" starts.
  world.service->polls["S1"] = {kRefundQueryPasses, 0, json(), true};
  world.services.host.ui->QueueAnswer(1);  // yes, keep waiting
  EXPECT_THROW(view->btnSearchClick(nullptr), rtl::Exception);
  // One poll more than the normal passes shows that the wait did go on before it raised.
  EXPECT_EQ(world.service->polled.size(), static_cast<size_t>(kRefundQueryPasses) + 1);
  EXPECT_EQ(world.services.host.platform->WaitHint().shown, Texts{"正在查询"});
  // The hint was shown once, and must be hidden even though the search left by an exception.
  EXPECT_FALSE(world.services.host.platform->WaitHint().visible);
}

}  // namespace
}  // namespace velquor
