// The arrived-fee query: one query per span (a search of the loaded span filters again), the span checks,
// the order of the shown records (newest fee month first, each e-ticket gathered by exchanges), the unit
// and registration-key test, the cell texts of odd input, the failure text and the export into a new copy
// of the workbook.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/home_host_intf.h"
#include "host/scripted/scripted_arrived_fees.h"
#include "host/scripted/scripted_home_host.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/dzxx/dzxx_view.h"
#include "velquor/query/fee_query_accessors.h"
#include "velquor/query/tests/independent_sheet_reader.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kDzxxUnitA[] = "DW001";
constexpr char kDzxxUnitB[] = "DW002";
constexpr char kDzxxAgency[] = "14403050000";

json DzxxRecord(const std::string& ticket, const std::string& month, const std::string& unit = kDzxxUnitA) {
  return {{"dzsphm", ticket},   {"dzbjdm", "1"},         {"dwsbbm", unit},           {"sbjbjgDm", kDzxxAgency},
          {"zsxmDm", "10201"},  {"zspmDm", "102010001"}, {"zszmDm", ""},             {"fkssqq", month + "-01"},
          {"fkssqz", month + "-28"}, {"jfrs", "3"},      {"jfgzze", "15000.5"},      {"jfjsze", "abc"},
          {"jfbl", "0.16"},     {"sjje", "1234.5"},      {"jflx", ""},               {"sjrq", "2026-12-05"},
          {"rkrq", "2026-12-06"}, {"yzpzxh", "YZ" + ticket}, {"zjtzlsh", "ZJ" + ticket}, {"dwzjmxlsh", "MX" + ticket}};
}

std::vector<std::string> DzxxTickets(const json& records) {
  std::vector<std::string> tickets;
  for (const json& record : records) tickets.push_back(record["dzsphm"].get<std::string>() + "/" +
                                                       record["fkssqq"].get<std::string>().substr(0, 7));
  return tickets;
}

class DzxxViewTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  DzxxViewTest() {
    RegisterViewClass(&TFrmSbfDzxxCx::StaticClass(), ViewId(kDzxxMenuCode));
    services.library->Register(host::IArrivedFeeQuery::IID, fees.Get());
    services.library->Register(host::ICompanyUnitFacts::IID, home.company.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.host.platform->SetAreaCode("4403");
    differ->values["4403/showDzxx"] = "y";
    home.company->Script().Load(
        json{{"GetRegistrationKeys", {{"out", {{"codes", {std::string(kDzxxUnitA) + "_" + kDzxxAgency}}}}}}},
        "companyUnitFacts", {});
  }
  ~DzxxViewTest() override {
    if (view != nullptr) view->Free();
    common::ReleaseServiceAccessors();
    common::FinalizeHostProtocol();
  }

  // Opens the view and lets its first load run.
  void Open() {
    view = testing::MenuView<TFrmSbfDzxxCx>(kDzxxMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !Queries().empty(); }, 5000));
  }
  void Search(const std::string& first, const std::string& last) {
    view->dtSsqq->SetText(first);
    view->dtSsqz->SetText(last);
    view->btnSearchClick(nullptr);
  }
  std::vector<json> Queries() const {
    std::vector<json> calls;
    for (const auto& call : journal->CallsOf("IArrivedFeeQuery.QueryDzxx")) calls.push_back(call.arguments);
    return calls;
  }
  std::vector<std::string> Column(int col) const { return testing::GridColumnTexts(*view->Grid(), col); }
  std::string Scratch(const std::string& name) const { return services.folder.Path() + "/" + name; }

  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock{clock};
  rtl::ComPtr<host::ScriptedArrivedFees> fees = rtl::MakeCom<host::ScriptedArrivedFees>(journal);
  host::ScriptedHomeHost& home = host::MakeHomeHost(journal);
  rtl::ComPtr<testing::FakeDiffer> differ = rtl::MakeCom<testing::FakeDiffer>();
  vcl::driver::TFileDialogAnswers files;
  TFrmSbfDzxxCx* view = nullptr;
};

TEST(DzxxSortTest, NewestMonthFirstThenEachTicketGatheredByExchangingWithTheRecordAfterItsGroup) {
  const std::vector<std::tuple<json, std::vector<std::string>>> cases = {
      {json::array({DzxxRecord("T1", "2024-01"), DzxxRecord("T2", "2024-03"), DzxxRecord("T3", "2024-02")}),
       {"T2/2024-03", "T3/2024-02", "T1/2024-01"}},
      // A's later record is exchanged with B, which moves behind C.
      {json::array({DzxxRecord("A", "2024-03"), DzxxRecord("B", "2024-02"), DzxxRecord("C", "2024-02"),
                    DzxxRecord("a", "2024-01")}),
       {"A/2024-03", "a/2024-01", "C/2024-02", "B/2024-02"}},
      {json::array({DzxxRecord("X", "2024-05"), DzxxRecord("Y", "2024-04"), DzxxRecord("X", "2024-03"),
                    DzxxRecord("Y", "2024-02"), DzxxRecord("X", "2024-01")}),
       {"X/2024-05", "X/2024-03", "X/2024-01", "Y/2024-02", "Y/2024-04"}},
      {json::array(), {}},
  };
  for (auto [records, order] : cases) {
    SortArrivedFees(records);
    EXPECT_EQ(DzxxTickets(records), order);
  }
}

TEST_F(DzxxViewTest, TheSameSpanIsQueriedOnceAndAFilterChangeOnlyFiltersAgain) {
  fees->Records() = json::array({DzxxRecord("T1", "2024-01"), DzxxRecord("T2", "2024-03"), DzxxRecord("T3", "2024-02")});
  fees->Records()[2]["dzbjdm"] = "0";
  Open();
  EXPECT_EQ(Queries(), std::vector<json>{json({"2026-11", "2026-12", 0, 0, 0, 0})});
  Search("2024-01", "2024-03");
  EXPECT_EQ(Column(1), (std::vector<std::string>{"T2", "T3", "T1"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  view->cbbDzzt->SetItemIndex(2);
  Search("2024-01", "2024-03");
  EXPECT_EQ(Column(1), (std::vector<std::string>{"T2", "T1"}));
  EXPECT_EQ(Queries().size(), 2u);
  Search("2023-01", "2024-12");
  EXPECT_EQ(Queries().size(), 3u);
  EXPECT_TRUE(services.TakeMessages().empty());
}

TEST_F(DzxxViewTest, TheSpanIsCheckedAndAFailedQueryKeepsTheLastSpan) {
  Open();
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {" ", "2023-12", "请选择所属期起。"},
      {"2023-01", "", "请选择所属期止。"},
      {"2024-01", "2023-12", "所属期起不能大于所属期止。"},
  };
  for (const auto& [first, last, warning] : cases) {
    Search(first, last);
    EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{warning}) << first << ".." << last;
  }
  EXPECT_EQ(Queries().size(), 1u);
  fees->Script().SetSteps("QueryDzxx", {host::ScriptStep{json(false), json::object(), "10042 超时"}});
  Search("2024-01", "2024-02");
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"查询失败：10042 超时"});
  EXPECT_EQ(view->SpanFirst(), "2026-11");
  EXPECT_EQ(view->SpanLast(), "2026-12");
  EXPECT_EQ(view->Grid()->RowCount(), 1);
  EXPECT_FALSE(view->btnExport->Enabled());
}

TEST_F(DzxxViewTest, AnUnregisteredUnitShowsOnlyWhenItsNumberIsChosen) {
  fees->Records() = json::array({DzxxRecord("T1", "2026-12"), DzxxRecord("T2", "2026-12", kDzxxUnitB)});
  Open();
  EXPECT_EQ(Column(1), std::vector<std::string>{"T1"});
  DzxxChoices choices;
  choices.unit = kDzxxUnitB;
  view->FilterRecords(choices);
  EXPECT_EQ(DzxxTickets(view->Shown()), std::vector<std::string>{"T2/2026-12"});
  choices.unit = "dw002";
  view->FilterRecords(choices);
  EXPECT_TRUE(view->Shown().empty());
}

TEST_F(DzxxViewTest, CellsShowOddInputAsBlanksOrZeroAndPageTwoNumbersFrom51) {
  json records = json::array();
  for (int n = 1; n <= 60; ++n) records.push_back(DzxxRecord("T" + std::to_string(100 + n), "2026-12"));
  records[0]["dzbjdm"] = "5";
  records[1]["dzbjdm"] = "x";
  records[2]["dzbjdm"] = "9";
  records[0]["jfbl"] = "x";
  fees->Records() = records;
  Open();
  EXPECT_EQ(Column(2).at(0), "");
  EXPECT_EQ(Column(2).at(1), "");
  EXPECT_EQ(Column(2).at(2), "到账失败");
  EXPECT_EQ(Column(2).at(3), "已足额到账");
  const std::vector<std::tuple<int, std::string, std::string>> firstRow = {
      {0, "1", "序号"},          {1, "T101", "电子税票号码"}, {3, kDzxxUnitA, "单位编号"},
      {9, "2026-12-01", "费款所属期起"}, {11, "3", "缴费人数"}, {12, "15,000.50", "缴费工资"},
      {13, "0.00", "缴费基数"},   {14, "0%", "缴费比例"},     {15, "1,234.50", "实缴金额"},
      {21, "MXT101", "单位征缴明细流水号"}};
  for (const auto& [col, text, caption] : firstRow) {
    EXPECT_EQ(view->Grid()->Cells(col, 0), caption);
    EXPECT_EQ(view->Grid()->Cells(col, 1), text) << caption;
  }
  EXPECT_EQ(view->Grid()->Cells(14, 2), "16%");
  EXPECT_EQ(view->Grid()->ColWidths(2), 90);
  EXPECT_EQ(view->Grid()->ColWidths(5), 0);
  EXPECT_EQ(view->Grid()->ColWidths(6), 180);
  vcl::RenderToPng(*view, M7_BIN_DIR "/dzxx.png");
  view->GotoPage(2);
  ASSERT_EQ(view->Grid()->RowCount(), 11);
  EXPECT_EQ(view->Grid()->Cells(0, 1), "51");
  EXPECT_EQ(view->Grid()->Cells(0, 10), "60");
}

TEST_F(DzxxViewTest, ResetPutsBothMonthsOnTheCurrentMonth) {
  Open();
  view->cbbDzzt->SetItemIndex(3);
  view->btnResetClick(nullptr);
  EXPECT_EQ(view->dtSsqq->Text(), "2026-12");
  EXPECT_EQ(view->dtSsqz->Text(), "2026-12");
  EXPECT_EQ(view->cbbDzzt->ItemIndex(), 0);
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Queries().back(), json({"2026-12", "2026-12", 0, 0, 0, 0}));
}

TEST_F(DzxxViewTest, TheExportWritesTheShownRecordsIntoANewCopyAndNeverReplacesAFile) {
  fees->Records() = json::array({DzxxRecord("T1", "2026-11"), DzxxRecord("T2", "2026-12")});
  Open();
  files.Choose(Scratch("到账"));
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出失败：模板文件不存在。"});

  const fs::path folder = services.folder.Path() + "/M7/Templates/Export";
  fs::create_directories(folder);
  fs::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/社保费到账信息.xls", folder / "社保费到账信息.xls");
  view->btnExportClick(nullptr);
  EXPECT_EQ(files.Asked().back().fileName, "单位社保费到账信息.xls");
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出成功。"});
  const std::string written = Scratch("到账.xls");
  struct stat info {};
  ASSERT_EQ(stat(written.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::vector<std::string> rows = testing::IndependentSheetRows(written);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].substr(0, rows[0].find('|')), "电子税票号码");
  EXPECT_EQ(rows[1].substr(0, rows[1].find('|')), "T2");
  EXPECT_EQ(rows[2].substr(0, rows[2].find('|')), "T1");

  const auto before = fs::last_write_time(written);
  files.Choose(written);
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"\"" + written + "\"已经存在。"});
  EXPECT_EQ(fs::last_write_time(written), before);
  EXPECT_EQ(journal->CallsOf("IArrivedFeeQuery.ExportDzxx").size(), 1u);
}

// A copy that cannot be made is told plainly, whatever the system says about the folder.
TEST_F(DzxxViewTest, AFailedTemplateCopyIsToldPlainly) {
  fees->Records() = json::array({DzxxRecord("T1", "2026-11")});
  Open();
  const fs::path folder = services.folder.Path() + "/M7/Templates/Export";
  fs::create_directories(folder);
  fs::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/社保费到账信息.xls", folder / "社保费到账信息.xls");
  const std::string notAFolder = Scratch("文件");
  rtl::testing::WriteBytes(notAFolder, "a file where the folder should be");
  files.Choose(notAFolder + "/到账.xls");
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出失败。"});
  EXPECT_TRUE(journal->CallsOf("IArrivedFeeQuery.ExportDzxx").empty());
}

}  // namespace
}  // namespace velquor
