// The registration records: the silent feedback at opening and the one on request, the count of
// processed employees asked only until one record has some, this month's records listed, the status
// texts and the link to a record's employees.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_syspzxx.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service.h"
#include "host/platform_manager.h"
#include "host/sys_param.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/zgjfdjjl/zgjfdjjl_view.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using velquor::testing::kNanshan;

// Runs the records view against staged submissions. Each test seeds its data before Open, because
// the view fetches feedback and searches as part of its first load.
class ZgjfdjjlViewTest : public ::testing::Test, public velquor::testing::StagedDialogWorld {
protected:
  ZgjfdjjlViewTest() { RegisterViewClass(&TFrmZgjfdjjl::StaticClass(), ViewId(kZgjfdjjlMenuCode)); }
  // Frees the view before the host protocol is finalized, so that it never outlives it.
  ~ZgjfdjjlViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // Records 1-3 await feedback: 1 with no employee, 2 with one already refused, 3 with one unprocessed;
  // 4 is complete, 5 has an unknown status, 6 was made in 2020.
  void SeedSubmissions() {
    // Stamped with the current time so that records 1 to 5 fall within the view's default range,
    // the running month, whenever the test runs. Record 6, from 2020, must be filtered out.
    const std::string now = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
    json submissions = json::array();
    const std::vector<std::pair<int, std::string>> states = {{1, now}, {1, now}, {1, now},
                                                             {2, now}, {7, now}, {2, "2020-01-05 10:00:00"}};
    for (size_t i = 0; i < states.size(); ++i) {
      submissions.push_back({{"id", std::to_string(i + 1)}, {"tjsj", states[i].second}, {"swjgDm", kNanshan},
                             {"zgrs", 1}, {"zt", states[i].first}, {"list", json::array()}});
    }
    // Employee 21 already carries an error code and so can't count as processed well. Employee 31
    // has no code yet, and feedback can still complete it.
    submissions[1]["list"].push_back({{"id", "21"}, {"xm", "张伟"}, {"czlx", 1}, {"code", "E0001"}});
    submissions[2]["list"].push_back({{"id", "31"}, {"xm", "李娜"}, {"czlx", 1}});
    Stage({{"submissions", submissions}});
  }
  void Open() {
    view = testing::MenuView<TFrmZgjfdjjl>(kZgjfdjjlMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    // The view fetches feedback before its first search, so once a submission count is recorded
    // the silent feedback is over and its calls can be checked.
    ASSERT_TRUE(driver.WaitUntil([&] { return !ManagerCalls("CountSubmissions").empty(); }, 5000));
  }
  TFrmZgjfdjjl* view = nullptr;
};

// Without seeded records nothing has status 1, so FetchFeedback returns before it asks the tax
// side. Opening stays silent; the button gives the message.
TEST_F(ZgjfdjjlViewTest, NothingAwaitingOpensWithoutAMessageAndAskingOnRequestSaysSo) {
  Open();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(ManagerCalls("FetchFeedback").empty());
  // The status combo is reset to its first entry, which has no code, and so "zt" is left out
  // altogether.
  const json condition = ManagerCalls("CountSubmissions")[0].arguments[0];
  EXPECT_FALSE(condition.contains("zt"));
  const std::string month = rtl::FormatDateTime("yyyy-mm", rtl::Now());
  EXPECT_EQ(condition["tjsjq"], month + "-01 00:00:00");
  // The last day differs from month to month, so the test compares the year and month and the time
  // of day but skips the day.
  EXPECT_EQ(condition["tjsjz"].get<std::string>().substr(0, 8), month + "-");
  EXPECT_EQ(condition["tjsjz"].get<std::string>().substr(10), " 23:59:59");

  driver.Click(*view->btnHqfk);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"不存在待反馈的记录，无需获取反馈。"});
  // One count from opening and one from the button, which searches again even when there was
  // nothing to fetch.
  EXPECT_EQ(ManagerCalls("CountSubmissions").size(), 2u);

  // A cleared date is not valid, so its key drops out and the search has no lower bound.
  view->dtTjrqq->SetText("");
  view->btnSearchClick(nullptr);
  EXPECT_FALSE(ManagerCalls("CountSubmissions").back().arguments[0].contains("tjsjq"));
}

// Walks through three awaiting records: the first fails, the second has nobody processed well, the
// third has one.
TEST_F(ZgjfdjjlViewTest, FeedbackGoesOnAfterAFailureAndCountsProcessedEmployeesUntilSomeAreFound) {
  SeedSubmissions();
  // The answers are used in call order: three for opening, the fourth for the later click on the
  // button.
  Stage(rtl::ParseJson(R"({"FetchFeedback": [{"result": false, "error": "税务端超时"}, {}, {}, {"result": false, "error": "税务端超时"}]})"));
  auto syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
  syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";  // the records view forces it all the same
  services.host.employees->SetTask("0228", host::EmployeeTaskScript{"", {{0, R"({"count":1})", ""}}});
  services.host.employees->SetTask("0276", host::EmployeeTaskScript{"", {{0, "{}", ""}}});
  std::vector<std::string> modals;
  driver.OnNextModal([&](vcl::TCustomForm& form) { modals.push_back(form.ClassName()); });
  Open();
  EXPECT_TRUE(Boxes().empty());  // silent at opening
  // Three calls prove that the failure of record 1 did not end the loop.
  ASSERT_EQ(ManagerCalls("FetchFeedback").size(), 3u);
  // Record 1 failed and is not counted. Record 2 counts 0, so record 3 is asked as well; it counts
  // 1, and that is enough to start the update of the employees' registration data.
  const auto counted = ManagerCalls("CountEmployeeResults");
  ASSERT_EQ(counted.size(), 2u);
  EXPECT_EQ(counted[0].arguments[0], rtl::ParseJson(R"({"id": "2", "cljg": "1"})"));
  EXPECT_EQ(counted[1].arguments[0], rtl::ParseJson(R"({"id": "3", "cljg": "1"})"));
  EXPECT_EQ(modals, std::vector<std::string>{"TFrmUpdateYgcbxx"});  // record 3 had one processed well
  const std::vector<std::string> hints = services.host.platform->WaitHint().shown;
  EXPECT_NE(std::find(hints.begin(), hints.end(), "职工参保登记信息更新中"), hints.end());
  EXPECT_EQ(services.host.employees->Saved().size(), 1u);
  std::string stamp;
  services.host.sysParams->GetValue("ygcbxx_qzn_gxsj", stamp);
  EXPECT_TRUE(stamp.empty());  // only the contribution kind stamps its download

  grid::TAdvStringGrid& grid = *view->Grid();
  ASSERT_EQ(grid.RowCount(), 6);  // this month's five
  // Record 1 still waits after its failure, record 2 failed through its refused employee, record 3
  // was completed by the feedback, record 4 was complete before, and the unknown status 7 shows as
  // blank.
  const std::vector<std::string> states = {grid.Cells(4, 1), grid.Cells(4, 2), grid.Cells(4, 3), grid.Cells(4, 4),
                                           grid.Cells(4, 5)};
  EXPECT_EQ(states, (std::vector<std::string>{"待反馈", "处理失败", "处理完成", "处理完成", ""}));
  EXPECT_EQ(grid.Cells(3, 2), "1");
  EXPECT_EQ(grid.Cells(5, 1), "查看");
  vcl::RenderToPng(*view, M7_BIN_DIR "/zgjfdjjl.png");

  // Taken before the click so that the last check sees exactly one new search, which runs although
  // the feedback failed.
  const size_t queries = ManagerCalls("CountSubmissions").size();
  driver.Click(*view->btnHqfk);  // record 1 still awaits and fails again
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"获取反馈失败，失败原因【税务端超时】，请稍后尝试。"});
  EXPECT_EQ(ManagerCalls("CountSubmissions").size(), queries + 1);
}

// One success is enough for the good message, whatever happened to the other records.
TEST_F(ZgjfdjjlViewTest, ARequestWithOneSuccessSaysSoAndTheLinkOpensTheRecordsEmployees) {
  SeedSubmissions();
  Stage(rtl::ParseJson(R"({"FetchFeedback": [{"result": false, "error": "税务端超时"}, {}]})"));
  // Cancels the update form that FetchFeedback brings up when a record has an employee processed
  // well.
  driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  Open();
  driver.Click(*view->btnHqfk);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"获取反馈成功，处理结果请在列表中查看。"});

  // Column 5 is the link and column 4 the status, so the two clicks must open one function between
  // them.
  view->CellClicked(5, 2);
  view->CellClicked(4, 2);  // not the link
  const auto opened = services.host.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-14-02-01");
  std::string id, office, previous;
  auto funcs = services.host.baseFuncs;
  funcs->GetParamValue(opened[0].second, "id", id);
  funcs->GetParamValue(opened[0].second, "zgswjgdm", office);
  funcs->GetParamValue(opened[0].second, "PrevFuncCode", previous);
  // Grid row 2 is entry 1 of PageRows, as row 0 holds the titles.
  EXPECT_EQ(id, view->PageRows()[1]["id"]);
  EXPECT_EQ(office, kNanshan);
  EXPECT_EQ(previous, "M7300-01-14-02-00");
}

}  // namespace
}  // namespace velquor
