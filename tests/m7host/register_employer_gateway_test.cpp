// A first start that adds a company without contribution association, end to end: the host's loader with
// the base-services and base-views plug-ins and the gateway simulator in this process serving the
// registration demo, "base.enterLink" off. The unit type "用人单位" leads to the employer association page,
// whose contacts show masked; the submission fails for one unit, "重新提交" sends that unit alone, and the
// flow goes on to the identity check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gateway/gateway_post_check.h"
#include "grid/adv_string_grid.h"
#include "host/plugin_protocol.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "tests/m7host/expect_not_logged.h"
#include "tests/m7host/in_process_host.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"

namespace {

using ::testing::Contains;

// The unit numbers, names and phones checked below belong to the demo scenario's answers for this
// id, so they change together with the scenario file.
constexpr char kEmployerNsrsbh[] = "91630100MA7DEMO03E";

// The TaxML message a post carries in its "data" member.
std::string TaxMlOf(const gateway::ReceivedPost& post) {
  // A body that is no JSON object, has no string "data" or does not decode gives an empty text, so
  // the searches in the test fail to match instead of throwing.
  const nlohmann::json body = rtl::ParseJsonOrDiscarded(post.plainBody);
  if (!body.is_object() || !body.contains("data") || !body["data"].is_string()) return "";
  return rtl::Base64Decode(body["data"].get<std::string>()).value_or("");
}

// One host serves the whole suite, so its posts add up; a test notes their number first and looks
// at the later ones.
class RegisterEmployerGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/register_demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/register_demo.json",
               .plugins = {"libcarravel.so", "libostrane.so"},
               .differs = {{"ShowDXYZ", "Y"}}});
    // The security notice counts as acknowledged, so the login is the first modal form and takes
    // the first queued answer.
    host_->WriteSetting("sys", "aqtx", "1");
  }

  // Counts exact matches of the task's route among the posts from index `from` on; the position is
  // a post count taken earlier.
  size_t Posts(const std::string& task, size_t from) {
    size_t count = 0;
    for (const std::string& path : host_->PostedPaths(from)) count += path == gateway::RoutePath(task) ? 1 : 0;
    return count;
  }

  vcl::driver::TestDriver driver_;
};

TEST_F(RegisterEmployerGatewayTest, TheEmployerPageAssociatesTheFailedUnitOnResubmissionAndHandsOnToTheIdentityCheck) {
  const std::string pictures = M7_BIN_DIR "/";
  const size_t before = host_->Gateway().Posts().size();
  std::vector<std::vector<std::string>> shownRows;
  std::vector<std::string> resultRows;
  std::string resultHint;
  size_t submissionsBeforeRetry = 0;
  bool identityPageShown = false;
  // Modal answers are queued in the order in which the forms open and run inside CallBootstrap.
  // They copy what they see into the locals above, because the forms are gone when the checks run.
  driver_.OnNextModal([&](vcl::TCustomForm& login) {
    driver_.Type(login, "edtPassword", "Demo1234");
    driver_.Click(login, "btnLogin");
  });
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    driver_.Type(dialog, "edtNsrsbh", kEmployerNsrsbh);
    // The answer for the unit type has to be queued before the click on btnNext, which opens that
    // form and returns after it closes.
    driver_.OnNextModal([&](vcl::TCustomForm& unitType) {
      driver_.Check(unitType, "rbYrdw", true);
      driver_.Click(unitType, "btnOK");
    });
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
    auto& grid = driver_.Find<grid::TAdvStringGrid>(dialog, "grid");
    // Row 0 is the header, so a count above 1 means that the contacts have arrived.
    driver_.WaitUntil([&] { return grid.RowCount() > 1; }, 10000);
    vcl::RenderToPng(dialog, pictures + "register_employer_page.png");
    for (int row = 0; row < grid.RowCount(); ++row) {
      std::vector<std::string> cells;
      for (int col = 0; col < 7; ++col) cells.push_back(grid.Cells(col, row));
      shownRows.push_back(cells);
    }
    driver_.OnNextModal([&](vcl::TCustomForm& result) {
      // Taken before btnRetry is clicked: 1 here and 2 submissions at the end show that the retry
      // made the second one.
      submissionsBeforeRetry = Posts("dkdj/cbjf/dwcbjfxxgltj", before);
      vcl::RenderToPng(result, pictures + "register_employer_result.png");
      resultHint = driver_.Find<vcl::TLabel>(result, "lblHint").Caption();
      auto& list = driver_.Find<grid::TAdvStringGrid>(result, "grid");
      // Starts after the header row and leaves out column 0. A unit without a failure reason ends
      // in a bare bar.
      for (int row = 1; row < list.RowCount(); ++row) {
        resultRows.push_back(list.Cells(1, row) + "|" + list.Cells(2, row) + "|" + list.Cells(3, row) + "|" +
                             list.Cells(4, row));
      }
      driver_.Click(result, "btnRetry");
    });
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
    // Read while the dialog is still open; it is then closed without doing the identity check.
    identityPageShown = driver_.Find<vcl::TControl>(dialog, "lblDXYZ").Showing();
    driver_.Close(dynamic_cast<vcl::TCustomForm&>(dialog));
  });
  CallBootstrap("a=1");

  // Fatal, since the checks below index three rows: the header and two units.
  ASSERT_EQ(shownRows.size(), 3u) << ::testing::PrintToString(ShownTexts());
  EXPECT_EQ(shownRows[0], (std::vector<std::string>{"序号", "单位编号", "社保经办机构", "登记注册地所在行政区划",
                                                    "联系人姓名", "联系电话", "联系地址"}));
  // The phone 13909716666 keeps its first three and last four digits, 139****6666; the unit number
  // 6301041234567 keeps its first eight, 63010412*****.
  EXPECT_EQ(shownRows[1], (std::vector<std::string>{"1", "63010412*****", "西宁市城西区社会保险经办机构",
                                                    "青海省西宁市城西区", "王*国", "139****6666",
                                                    "西宁市城西区五四西路12号"}));
  EXPECT_EQ(shownRows[2][1], "63010076*****");
  EXPECT_EQ(shownRows[2][4], "李*英");
  EXPECT_EQ(shownRows[2][5], "097****3456");
  EXPECT_EQ(submissionsBeforeRetry, 1u);
  EXPECT_EQ(resultHint,
            "本次共提交 2 条参保信息，其中 1 条处理成功，1 条处理失败，点击【重新提交】按钮可将处理失败的数据再次提交关联，"
            "点击【关闭】按钮将不再继续关联。");
  // The service puts the failures first.
  EXPECT_EQ(resultRows, (std::vector<std::string>{
                            "63010076*****|西宁市社会保险经办机构|失败|社保经办机构暂时无法受理，请稍后重试",
                            "63010412*****|西宁市城西区社会保险经办机构|成功|"}));
  EXPECT_THAT(ShownTexts(), Contains("提交成功"));
  EXPECT_TRUE(identityPageShown);

  // The existing registration at the chosen office (payer status "07") did not block; the second pass sent
  // the failed unit alone.
  const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
  std::vector<std::string> submissions;
  for (size_t i = before; i < posts.size(); ++i) {
    if (posts[i].path == gateway::RoutePath("dkdj/cbjf/dwcbjfxxgltj")) submissions.push_back(TaxMlOf(posts[i]));
  }
  ASSERT_EQ(submissions.size(), 2u);
  EXPECT_NE(submissions[0].find("CB6301"), std::string::npos);
  EXPECT_NE(submissions[0].find("16301040100"), std::string::npos);
  // An empty message would pass this check too; the next one, which needs CB6302, proves that the
  // message was decoded.
  EXPECT_EQ(submissions[1].find("CB6301"), std::string::npos);
  EXPECT_NE(submissions[1].find("CB6302"), std::string::npos);
  // One query of the existing registrations in the whole run: the resubmission does not ask again.
  EXPECT_EQ(Posts("dkdj/dwgl/dwdjcbxxcx", before), 1u);
  // These are the unmasked values behind the masked cells, so masking in the grid alone is not
  // enough to pass.
  m7test::ExpectNotIn(host_->LogText(), {"王建国", "李秀英", "13909716666", "09718123456", "6301041234567",
                                         "6301007654321"},
                      "host log");
}

}  // namespace
