// The employees' payment-registration acceptance: forward pages of 100 fetched with the continuation state
// and kept (going back and forward again asks nothing), the end of the records and a failing fetch, the
// state and group texts, and the export that fetches the rest silently into a new copy of the workbook.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/host_protocol.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service.h"
#include "host/scripted/scripted_employee_fee_queries.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/fee_query_accessors.h"
#include "velquor/query/jfdj_jsqk/jfdj_jsqk_view.h"
#include "velquor/query/tests/independent_sheet_reader.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every record carries a failure reason whatever its state, so a test can tell that the view shows
// it only for "20". The number n makes name, document number and rybh distinct.
json JsqkRecord(int n, const std::string& state = "10") {
  const std::string number = std::to_string(n);
  return {{"xm", "职工" + number},    {"zjlx", "201"},         {"zjhm", "44030119900101" + number},
          {"rybh", "RY" + number},    {"sbjbjgDm", "14403050000"}, {"xzlxMc", "企业职工基本养老保险"},
          {"ksjfrq", "2024-03"},      {"tzjfrq", ""},          {"cbclsj", "2024-03-05 10:00:00"},
          {"cbclzt", state},          {"cbsbyy", "证件号码有误"}};
}

// Records are numbered from 1, so a record's serial in the view equals the number in its name.
json JsqkRecords(int count) {
  json records = json::array();
  for (int n = 1; n <= count; ++n) records.push_back(JsqkRecord(n));
  return records;
}

// Puts a scripted fee service and an in-memory group service behind the view's accessors. The fee
// service writes its calls to the journal, which lets the tests count requests and compare their
// arguments.
class JfdjJsqkViewTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  JfdjJsqkViewTest() {
    RegisterViewClass(&TfrmZgjfdjxxjsqkCx::StaticClass(), ViewId(kJfdjJsqkMenuCode));
    // Both services are registered before a test opens the view, because its FormCreate and first
    // fetch already look for them.
    services.library->Register(host::IEmployeeFeeQueries::IID, queries.Get());
    services.library->Register(common::IGroupService::IID, groups.Get());
  }
  // The view goes first, while the services it works with still stand; then the cached accessors
  // are released, and the host protocol is finished last. The view is null when a test never got
  // it open.
  ~JfdjJsqkViewTest() override {
    if (view != nullptr) view->Free();
    common::ReleaseServiceAccessors();
    common::FinalizeHostProtocol();
  }

  // Opens the view and lets its first page load.
  void Open() {
    view = testing::MenuView<TfrmZgjfdjxxjsqkCx>(kJfdjJsqkMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    // The first page is requested by the form's timer, not by Show, so the driver runs until a
    // request is in the journal, for at most 5000 ms.
    ASSERT_TRUE(driver.WaitUntil([&] { return !Fetches().empty(); }, 5000));
  }
  // Each entry is an argument list: payer number, the two continuation numbers and the page size.
  std::vector<json> Fetches() const {
    std::vector<json> calls;
    for (const auto& call : journal->CallsOf("IEmployeeFeeQueries.FetchJfdjJsqkPage")) calls.push_back(call.arguments);
    return calls;
  }
  std::vector<std::string> Column(int col) const { return testing::GridColumnTexts(*view->Grid(), col); }
  std::string Scratch(const std::string& name) const { return services.folder.Path() + "/" + name; }
  // Puts the workbook where btnExportClick looks for it below the sub-application's folder. A test
  // that has not called this gets the missing-template message.
  void InstallTemplate() {
    const fs::path folder = services.folder.Path() + "/M7/Templates/Export";
    fs::create_directories(folder);
    fs::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/职工缴费登记信息接受情况.xlsx",
                  folder / "职工缴费登记信息接受情况.xlsx");
  }

  // Declared before scopedClock, which refers to it, since members are built in declaration order.
  // The fraction 0.4 of a day is 09:36.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock{clock};
  rtl::ComPtr<host::ScriptedEmployeeFeeQueries> queries = rtl::MakeCom<host::ScriptedEmployeeFeeQueries>(journal);
  rtl::ComPtr<testing::MemoryGroupService> groups = rtl::MakeCom<testing::MemoryGroupService>();
  vcl::driver::TFileDialogAnswers files;
  TfrmZgjfdjxxjsqkCx* view = nullptr;
};

TEST_F(JfdjJsqkViewTest, PagesOf100AreFetchedForwardOnceAndShownAgainWithoutACall) {
  // 230 records make pages of 100, 100 and 30; with the title row the grid has 101, 101 and 31
  // rows.
  queries->Acceptance() = JsqkRecords(230);
  Open();
  const std::string djxh = company->GetDjxh();
  EXPECT_EQ(view->Page(), 1);
  ASSERT_EQ(view->Grid()->RowCount(), 101);
  EXPECT_EQ(view->Grid()->Cells(0, 1), "1");
  EXPECT_EQ(view->Grid()->Cells(0, 100), "100");
  EXPECT_FALSE(view->lblPrev->Enabled());
  EXPECT_TRUE(view->btnExport->Enabled());
  view->imgPageNextClick(nullptr);
  EXPECT_EQ(view->Grid()->Cells(0, 1), "101");
  EXPECT_EQ(view->Grid()->Cells(1, 1), "职工101");
  EXPECT_TRUE(view->lblPrev->Enabled());
  view->imgPageNextClick(nullptr);
  EXPECT_EQ(view->Grid()->RowCount(), 31);
  EXPECT_TRUE(services.TakeMessages().empty());
  // A short page is not taken as the end: the view asks once more, gets nothing, tells the user
  // and stays on page 3.
  view->imgPageNextClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"没有更多数据了。"});
  EXPECT_EQ(view->Page(), 3);
  EXPECT_EQ(view->Grid()->RowCount(), 31);
  EXPECT_EQ(view->Grid()->Cells(0, 30), "230");
  // The continuation runs 0/0, 100/1, 200/2, 230/3, that is, records and pages delivered so far;
  // the last call is the one that came back empty.
  EXPECT_EQ(Fetches(), (std::vector<json>{json({djxh, 0, 0, 100}), json({djxh, 100, 1, 100}),
                                          json({djxh, 200, 2, 100}), json({djxh, 230, 3, 100})}));

  view->imgPagePrevClick(nullptr);
  EXPECT_EQ(view->Page(), 2);
  EXPECT_EQ(view->Grid()->Cells(0, 1), "101");
  view->imgPageNextClick(nullptr);
  EXPECT_EQ(view->Page(), 3);
  EXPECT_EQ(view->Grid()->Cells(0, 1), "201");
  view->imgPagePrevClick(nullptr);
  view->imgPagePrevClick(nullptr);
  // The third step back starts from page 1 and must change nothing.
  view->imgPagePrevClick(nullptr);
  EXPECT_EQ(view->Page(), 1);
  EXPECT_EQ(Fetches().size(), 4u);
  EXPECT_TRUE(services.TakeMessages().empty());
}

TEST_F(JfdjJsqkViewTest, AFailingFetchKeepsThePageAndTellsTheServiceText) {
  // The first step answers with a full page, the second returns false with an error text.
  queries->Script().SetSteps("FetchJfdjJsqkPage",
                             {host::ScriptStep{true, json{{"records", JsqkRecords(100)}}, ""},
                              host::ScriptStep{json(false), json::object(), "网络异常"}});
  Open();
  view->imgPageNextClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"获取数据失败，失败原因：网络异常"});
  // The view had moved to page 2 before the request and has to take that back, the previous-page
  // label included.
  EXPECT_EQ(view->Page(), 1);
  EXPECT_FALSE(view->lblPrev->Enabled());
  EXPECT_EQ(view->Grid()->RowCount(), 101);
}

TEST_F(JfdjJsqkViewTest, StatesReasonsAndGroupsShowTheirTexts) {
  const int sales = groups->Seed("销售部");
  const int south = groups->Seed("华南组", sales);
  const json first = JsqkRecord(1, "20");
  // The employee matches the first record in name, document type and number, the three texts the
  // group lookup hashes. The type is called zjlxDm here and zjlx in the fee record.
  services.host.employees->LoadEmployees(json::array(
      {{{"zgdjxh", "Z1"}, {"xm", first["xm"]}, {"zjlxDm", "201"}, {"zjhm", first["zjhm"]}, {"fzid", south}}}));
  // The state "x" is in no table and must show as an empty cell.
  queries->Acceptance() = json::array({first, JsqkRecord(2, "10"), JsqkRecord(3, "01"), JsqkRecord(4, "x"),
                                       JsqkRecord(5, "00")});
  Open();
  EXPECT_EQ(Column(11), (std::vector<std::string>{"处理失败", "处理成功", "挂起", "", "未处理"}));
  EXPECT_EQ(Column(12), (std::vector<std::string>{"证件号码有误", "", "", "", ""}));
  // The group's full name includes its parent; the other four records match no loaded employee and
  // stay blank.
  EXPECT_EQ(Column(4), (std::vector<std::string>{"销售部-华南组", "", "", "", ""}));
  EXPECT_EQ(view->Grid()->ColWidths(4), 120);
  EXPECT_EQ(view->Grid()->Cells(12, 0), "失败原因");
  vcl::RenderToPng(*view, M7_BIN_DIR "/jfdj_jsqk.png");
}

TEST_F(JfdjJsqkViewTest, TheExportFetchesTheRestAndWritesEveryRecordIntoANewCopy) {
  queries->Acceptance() = JsqkRecords(230);
  Open();
  files.Choose(Scratch("接收情况.xlsx"));
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出失败：模板文件不存在。"});
  // The remaining pages are fetched before the template is looked for, so even this failed export
  // leaves all three pages stored, after three filled answers and one empty one.
  EXPECT_EQ(view->PageCount(), 3u);
  EXPECT_EQ(Fetches().size(), 4u);

  InstallTemplate();
  view->btnExportClick(nullptr);
  EXPECT_EQ(files.Asked().back().fileName, "职工缴费登记信息接收情况.xlsx");
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出成功。"});
  // Nothing records that the end was reached, so the second export asks once more and gets an
  // empty page.
  EXPECT_EQ(Fetches().size(), 5u);
  const std::vector<std::string> rows = testing::IndependentSheetRows(Scratch("接收情况.xlsx"));
  ASSERT_EQ(rows.size(), 231u);
  EXPECT_EQ(rows[0].substr(0, rows[0].find('|')), "序号");
  // The first bar stands at index 1, so searching from 3 finds the second and cuts the row after
  // the name.
  EXPECT_EQ(rows[1].substr(0, rows[1].find("|", 3)), "1|职工1");
  // The bars on both sides make sure the number fills a whole cell.
  EXPECT_NE(rows[1].find("|440301199001011|"), std::string::npos);
  EXPECT_EQ(rows[230].substr(0, rows[230].find('|')), "230");

  // An existing target must be refused with its content untouched.
  const std::string taken = Scratch("已有.xlsx");
  std::ofstream(taken) << "kept";
  files.Choose(taken);
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(),
            std::vector<std::string>{"导出失败：[" + taken + "]已经存在，请选择其他文件名"});
  std::ifstream in(taken);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

TEST_F(JfdjJsqkViewTest, AFetchFailingDuringTheExportEndsTheFetchingSilentlyAndNoGroupsDropTheColumn) {
  companyService->Script().Load(rtl::ParseJson(R"({"EmployeeListOff": {"result": true}})"), "companyService", {});
  // The view's opening uses up the first step; the failing second one is met by the export, which
  // drops the error text and writes the 100 records it has.
  queries->Script().SetSteps("FetchJfdjJsqkPage",
                             {host::ScriptStep{true, json{{"records", JsqkRecords(100)}}, ""},
                              host::ScriptStep{json(false), json::object(), "网络异常"}});
  Open();
  EXPECT_TRUE(view->NoGroups());
  EXPECT_EQ(view->Grid()->ColWidths(4), 0);
  InstallTemplate();
  files.Choose(Scratch("部分.xlsx"));
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出成功。"});
  const std::vector<std::string> rows = testing::IndependentSheetRows(Scratch("部分.xlsx"));
  ASSERT_EQ(rows.size(), 101u);
  // Twelve titles remain: column 4, "分组", is gone and the later ones have moved left.
  EXPECT_EQ(rows[0], "序号|姓名|证件类型|证件号码|人员编号|社保经办机构|险种类型|开始缴费月份|停止缴费月份|处理时间|处理状态|失败原因");
  EXPECT_EQ(rows[100].substr(0, rows[100].find('|')), "100");
}

}  // namespace
}  // namespace velquor
