// The duplicate-registration confirmation: the first load (stored records, or a fetch when none), the
// query with its filters and failures, paging with records counted over the whole result, ticking and
// the two answers, the group column, and the registrations dialog.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/host_protocol.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_cfcbdj.h"
#include "host/ui_service.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "velquor/core/cfcbdj_service_accessor.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/cfcbdj/cfcbdj_mx_dialog.h"
#include "velquor/query/cfcbdj/cfcbdj_qr_view.h"
#include "velquor/widgets/pop_group_tree.h"

namespace velquor {
namespace {

using nlohmann::json;

// The fields that tell records apart are derived from n: 51 gives "RY51", "职工51", an 18-character
// document number ending in 00051, wage 5051 and "DW51". n may have at most five digits; with
// more, the padding length wraps and the string constructor throws.
json Duplicate(int n) {
  const std::string number = std::to_string(n);
  return {{"rybh", "RY" + number},
          {"ygxm", "职工" + number},
          {"zjlx", "201"},
          {"zjhm", "4403011990010" + std::string(5 - number.size(), '0') + number},
          {"mxlist", json::array({{{"xzmc", "企业职工基本养老保险"}, {"ryjfgz", 5000 + n}, {"ksjfyf", "2024-03-01"},
                                   {"tzjfyf", ""}, {"dwsbbm", "DW" + number}, {"sbjbjgmc", "南山分局"},
                                   {"jbsj", "2024-03-05 10:00:00"}}})}};
}

// Numbering starts at 1, so the record at index 50 is Duplicate(51).
json Duplicates(int count) {
  json records = json::array();
  for (int n = 1; n <= count; ++n) records.push_back(Duplicate(n));
  return records;
}

// A scripted registration service and an in-memory group service are registered before a test
// opens the view, and the calls made are read back from the journal.
class CfcbdjViewTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  CfcbdjViewTest() {
    RegisterViewClass(&TFrmCfcbdjQr::StaticClass(), ViewId(kCfcbdjQrMenuCode));
    services.library->Register(host::ICfcbdjService::IID, cfcbdj.Get());
    services.library->Register(common::IGroupService::IID, groups.Get());
  }
  ~CfcbdjViewTest() override {
    // The view goes first, while the services and accessors its code uses are still there.
    if (view != nullptr) view->Free();
    common::ReleaseServiceAccessors();
    common::FinalizeHostProtocol();
  }
  // A failed ASSERT leaves just this helper, and the test goes on with a null view.
  // ProcessMessages is there because FormShow only posts the first load, which would otherwise
  // still be waiting when Open returns.
  void Open() {
    view = testing::MenuView<TFrmCfcbdjQr>(kCfcbdjQrMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1200, 640);
    view->Show();
    vcl::Application->ProcessMessages();
  }
  // Gives the arguments of each call in call order; for QueryCfcbdj, index 4 is the group id.
  std::vector<json> Calls(const std::string& operation) const {
    std::vector<json> calls;
    for (const auto& call : journal->CallsOf("ICfcbdjService." + operation)) calls.push_back(call.arguments);
    return calls;
  }
  std::vector<std::string> Column(int col) const { return testing::GridColumnTexts(*view->Grid(), col); }
  // A click on the row's box: its state flips.
  void Tick(int row) {
    // The view's Tick takes the wanted state, so the present one is read first.
    bool state = false;
    view->Grid()->GetCheckBoxState(0, row, state);
    view->Tick(row, !state);
  }

  rtl::ComPtr<host::ScriptedCfcbdj> cfcbdj = rtl::MakeCom<host::ScriptedCfcbdj>(journal);
  rtl::ComPtr<testing::MemoryGroupService> groups = rtl::MakeCom<testing::MemoryGroupService>();
  TFrmCfcbdjQr* view = nullptr;
};

TEST_F(CfcbdjViewTest, TheFirstShowListsWhatIsStoredWithoutFetching) {
  // Stored and remote differ in size, so a count of 3 proves that the list came from the store.
  cfcbdj->Load({{"stored", Duplicates(3)}, {"remote", Duplicates(5)}}, "cfcbdjService");
  Open();
  EXPECT_TRUE(Calls("SyncCfcbdj").empty());
  ASSERT_EQ(Calls("QueryCfcbdj").size(), 1u);
  EXPECT_EQ(Calls("QueryCfcbdj")[0][4], -1);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"职工1", "职工2", "职工3"}));
  EXPECT_EQ(Column(4), (std::vector<std::string>{"居民身份证", "居民身份证", "居民身份证"}));
  EXPECT_EQ(Column(7), (std::vector<std::string>{"查看", "查看", "查看"}));
  EXPECT_FALSE(view->btnQrjf->Enabled());
  EXPECT_FALSE(view->btnWxjf->Enabled());
}

TEST_F(CfcbdjViewTest, NothingStoredFetchesAtOnceAndLists) {
  // With no stored records the first query comes back empty, so the view syncs and queries again.
  cfcbdj->Load({{"remote", Duplicates(2)}}, "cfcbdjService");
  Open();
  ASSERT_EQ(Calls("SyncCfcbdj").size(), 1u);
  EXPECT_EQ(Calls("SyncCfcbdj")[0], json::array({"10114403000046211548", "", ""}));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  // The group picker shows its own hint first; the fetch's hint follows it.
  EXPECT_THAT(services.host.platform->WaitHint().shown, ::testing::Contains("正在查询，请稍候"));
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(CfcbdjViewTest, FetchFailuresAreWarnedATimeOutWithoutPrefix) {
  struct Case {
    std::string error, shown;
  } const cases[] = {{"10042 请求超时", "10042 请求超时"}, {"网络中断", "查询失败：网络中断"}};
  // Stored records keep Open from fetching, so the scripted failures meet the searches below.
  cfcbdj->Load({{"stored", Duplicates(2)}}, "cfcbdjService");
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    cfcbdj->Script().SetSteps("SyncCfcbdj", {host::ScriptStep{false, json::object(), c.error}});
    services.TakeMessages();
    view->btnSearchClick(nullptr);
    EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{c.shown});
    // The header row is all that is left, because the search clears the list before it fetches.
    EXPECT_EQ(view->Grid()->RowCount(), 1);
    EXPECT_FALSE(services.host.platform->WaitHint().visible);
  }
}

TEST_F(CfcbdjViewTest, TheFiltersReachTheServiceTrimmedAndFilter) {
  cfcbdj->Load({{"remote", Duplicates(12)}}, "cfcbdjService");
  Open();
  driver.Type(*view->edtRybh, " RY1 ");
  driver.Type(*view->edtXm, "职工1");
  // Chosen by its text, so the test does not depend on the order of the entries; the query gets
  // the code 201.
  view->cbbZjlx->SetItemIndex(view->cbbZjlx->Items().IndexOf("居民身份证"));
  driver.Type(*view->edtZjhm, "  ");
  view->btnSearchClick(nullptr);
  // The filters match more than the exact text, so RY1 also brings RY10 to RY12. A field holding
  // only spaces arrives as "".
  const json query = Calls("QueryCfcbdj").back();
  EXPECT_EQ(query[0], "RY1");
  EXPECT_EQ(query[1], "职工1");
  EXPECT_EQ(query[2], "201");
  EXPECT_EQ(query[3], "");
  EXPECT_EQ(query[4], -1);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"RY1", "RY10", "RY11", "RY12"}));
  view->btnResetClick(nullptr);
  EXPECT_EQ(view->edtRybh->Text(), "");
  EXPECT_EQ(view->cbbZjlx->ItemIndex(), 0);
  EXPECT_EQ(Calls("QueryCfcbdj").size(), 3u);  // first load, its fetch, the search; a reset does not query
}

TEST_F(CfcbdjViewTest, OnPageTwoTheFirstRowIsRecordFiftyOneForTheLinkAndTheAnswer) {
  // 60 records at 50 to a page leave ten for page 2, so the grid has 11 rows with the header. The
  // remote list serves the sync that follows the answer.
  cfcbdj->Load({{"stored", Duplicates(60)}, {"remote", Duplicates(60)}}, "cfcbdjService");
  Open();
  ASSERT_EQ(view->FPageSize, 50);
  view->NextPage();
  EXPECT_EQ(Column(1).front(), "51");
  EXPECT_EQ(view->Grid()->RowCount(), 11);

  bool shown = false;
  // The handler is set before OpenDetail because ShowModal does not return until the form is
  // closed, which the handler does itself.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& detail = dynamic_cast<TFrmCfcbdjMx&>(form);
    shown = true;
    EXPECT_EQ(detail.Grid().Cells(5, 1), "DW51");
    // The wage is 5000 + 51, shown with a thousands separator and two decimals.
    EXPECT_EQ(detail.Grid().Cells(1, 1), "5,051.00");
    EXPECT_EQ(detail.Grid().Cells(2, 1), "2024-03");
    EXPECT_EQ(detail.Grid().Cells(3, 1), "长期");
    vcl::RenderToPng(detail, M7_BIN_DIR "/cfcbdj_mx.png");
    form.Close();
  });
  view->OpenDetail(1);
  EXPECT_TRUE(shown);

  Tick(1);
  EXPECT_TRUE(view->btnQrjf->Enabled());
  // The answer has to be queued before the click, because the question is asked inside the click
  // handler.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->btnQrjfClick(nullptr);
  ASSERT_EQ(Calls("SubmitCfcbdjQr").size(), 1u);
  const json submitted = Calls("SubmitCfcbdjQr")[0];
  // The whole record goes out, and it is number 51 of the result, not number 1.
  EXPECT_EQ(submitted[1], json::array({Duplicate(51)}));
  EXPECT_EQ(submitted[2], "01");
  EXPECT_EQ(services.TakeMessages(),
            (std::vector<std::string>{"选中职工将从交叉月份开始在新单位参保缴费。", "数据处理成功！"}));
  EXPECT_EQ(Calls("SyncCfcbdj").size(), 1u);  // the list is fetched again
  EXPECT_EQ(view->FCurPage, 1);
}

TEST_F(CfcbdjViewTest, TheHeaderBoxTicksThePageAndTheButtonsFollowTheTicks) {
  cfcbdj->Load({{"stored", Duplicates(3)}}, "cfcbdjService");
  Open();
  // Row 0 is the header box: ticking it ticks the rows, and unticking it turns the buttons off
  // again.
  Tick(0);
  for (int row = 1; row <= 3; ++row) {
    bool state = false;
    ASSERT_TRUE(view->Grid()->GetCheckBoxState(0, row, state));
    EXPECT_TRUE(state) << row;
  }
  EXPECT_TRUE(view->btnQrjf->Enabled());
  EXPECT_TRUE(view->btnWxjf->Enabled());
  Tick(0);
  EXPECT_FALSE(view->btnQrjf->Enabled());
  // One ticked row is enough for both buttons, and removing the last tick turns them off.
  Tick(2);
  EXPECT_TRUE(view->btnWxjf->Enabled());
  Tick(2);
  EXPECT_FALSE(view->btnWxjf->Enabled());
  EXPECT_FALSE(view->btnQrjf->Enabled());
}

TEST_F(CfcbdjViewTest, AnswersAskFirstAndFailuresKeepTheTicksAndTheList) {
  cfcbdj->Load({{"stored", Duplicates(3)}}, "cfcbdjService");
  Open();
  Tick(3);
  // A No ends the answer after the question, and nothing is submitted.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->btnWxjfClick(nullptr);
  EXPECT_TRUE(Calls("SubmitCfcbdjQr").empty());
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"请前往社保部门修改选中职工在本单位的登记时间。"});

  struct Case {
    std::string error, shown;
  } const cases[] = {{"10042 超时", "10042 超时"}, {"人员不存在", "数据处理失败：人员不存在"}};
  // Row 3 is not ticked again between the cases, so the checks at the end of each round show that
  // the tick outlives both failures.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    cfcbdj->Script().SetSteps("SubmitCfcbdjQr", {host::ScriptStep{false, json::object(), c.error}});
    services.host.ui->QueueAnswer(host::kAnswerYes);
    view->btnWxjfClick(nullptr);
    EXPECT_EQ(Calls("SubmitCfcbdjQr").back()[2], "21");
    EXPECT_EQ(services.TakeMessages().back(), c.shown);
    bool state = false;
    view->Grid()->GetCheckBoxState(0, 3, state);
    EXPECT_TRUE(state);
    EXPECT_TRUE(view->btnWxjf->Enabled());
  }
  // A failed answer does not start a new search.
  EXPECT_TRUE(Calls("SyncCfcbdj").empty());

  // A notice on success is a warning; the list is fetched again.
  cfcbdj->Script().SetSteps("SubmitCfcbdjQr", {host::ScriptStep{true, json{{"message", "部分职工已处理"}}, ""}});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->btnWxjfClick(nullptr);
  EXPECT_EQ(services.TakeMessages().back(), "部分职工已处理");
  EXPECT_EQ(Calls("SyncCfcbdj").size(), 1u);
}

TEST_F(CfcbdjViewTest, GroupsShowTheirFullNamesAndFilterByThePickedGroup) {
  // Groups and employees are seeded before Open because the view reads its group lists once, in
  // FormCreate.
  const int sales = groups->Seed("销售部");
  const int south = groups->Seed("华南组", sales);
  json employees = json::array();
  for (int n : {1, 2}) {
    const json record = Duplicate(n);
    // Name, document type and number must equal the record's, since GroupText builds its key from
    // them. Employee 1 sits in the subgroup, with both ids in its path, and employee 2 in the
    // parent; record 3 has no employee, so its group cell stays empty.
    employees.push_back({{"zgdjxh", "Z" + std::to_string(n)}, {"xm", record["ygxm"]}, {"zjlxDm", "201"},
                         {"zjhm", record["zjhm"]}, {"fzid", n == 1 ? south : sales},
                         {"fullpath", n == 1 ? std::to_string(sales) + "/" + std::to_string(south)
                                             : std::to_string(sales)}});
  }
  services.host.employees->LoadEmployees(employees);
  cfcbdj->Load({{"stored", Duplicates(3)}, {"remote", Duplicates(3)}}, "cfcbdjService");
  Open();
  EXPECT_FALSE(view->NoGroups());
  ASSERT_NE(view->GroupTree(), nullptr);
  EXPECT_EQ(view->Grid()->ColWidths(6), 200);
  EXPECT_EQ(Column(6), (std::vector<std::string>{"销售部-华南组", "销售部", ""}));
  vcl::RenderToPng(*view, M7_BIN_DIR "/cfcbdj_groups.png");

  view->GroupTree()->SelectGroupById(south);
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Calls("QueryCfcbdj").back()[4], south);
  EXPECT_EQ(Column(3), std::vector<std::string>{"职工1"});
  // The parent group also brings in employee 1, whose path runs through it.
  driver.Pick(*view->GroupTree(), "销售部");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"职工1", "职工2"}));
  // Picking the "none" entry after a group filters by no group.
  driver.Pick(*view->GroupTree(), "请选择");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Calls("QueryCfcbdj").back()[4], -1);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"职工1", "职工2", "职工3"}));
}

TEST_F(CfcbdjViewTest, WithoutGroupsThePickerItsLabelAndColumnAreAbsent) {
  companyService->Script().Load(rtl::ParseJson(R"({"EmployeeListOff": {"result": true}})"), "companyService", {});
  cfcbdj->Load({{"stored", Duplicates(2)}}, "cfcbdjService");
  Open();
  EXPECT_TRUE(view->NoGroups());
  EXPECT_EQ(view->GroupTree(), nullptr);
  EXPECT_FALSE(view->lblFz->Visible());
  EXPECT_EQ(view->Grid()->ColWidths(6), 0);
  // Without a picker the search still sends a group id, -1 for none.
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Calls("QueryCfcbdj").back()[4], -1);
  vcl::RenderToPng(*view, M7_BIN_DIR "/cfcbdj_no_groups.png");
}

TEST(CfcbdjMxTextTest, MonthsAndWages) {
  // Spaces are trimmed before the first 7 characters are taken.
  EXPECT_EQ(StartMonthText(" 2024-03-01 "), "2024-03");
  EXPECT_EQ(StopMonthText("  "), "长期");
  EXPECT_EQ(StopMonthText("2025-12-31"), "2025-12");
  // A wage given as a string is read as a number too; text that is no number, or a missing field,
  // gives "".
  EXPECT_EQ(WageText(json{{"ryjfgz", "12345.6"}}), "12,345.60");
  EXPECT_EQ(WageText(json{{"ryjfgz", "abc"}}), "");
  EXPECT_EQ(WageText(json::object()), "");
}

}  // namespace
}  // namespace velquor
