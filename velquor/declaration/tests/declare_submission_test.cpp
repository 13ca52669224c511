// The confirmation dialog's loop and tick, and what the view does after a submission: the home page's
// items withdrawn, the results of every declaration since the view opened fetched after the count-down,
// the records opened when nothing is left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/count_down_form.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/home_page_stand_in.h"
#include "host/rcsb_mx_items.h"
#include "rtl/clock.h"
#include "rtl/json_parse.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/controls/rich_edit.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

// Rows share DW001 and the figures 1000 and 160, so tests tell them apart by office, period or
// merge text. The confirmation grid adds up the 160: two rows of one office show as 320.00.
nlohmann::json SubmissionItem(const std::string& swjg, const std::string& ssq, const std::string& merge) {
  nlohmann::json row = DeclItemRow("DW001", ssq, merge, 1000, 160);
  row["swjgDm"] = swjg;
  return row;
}

// Expected word for word with both 0x8512 and 0x8511, so only the message number tells the two
// withdrawals apart. The texts are compared as strings, so spacing and key order count.
const char kTodoDelete[] =
    R"({"funccode": "M7300-01-04-01-00","funcparam": "sbtype=0","message": "","action": "delete"})";

class DeclareSubmissionTest : public ::testing::Test, public testing::DeclViewWorld {
public:
  DeclareSubmissionTest() {
    // The installed pointer refers to a member of this fixture, so it has to be in place before a
    // test opens a view and must not outlive the fixture.
    rtl::SetClock(&clock);
    syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
  }
  // The destructor body runs before the members are destroyed, so the pointer is cleared while the
  // clock still exists.
  ~DeclareSubmissionTest() override { rtl::SetClock(nullptr); }

  // Takes the script by value because the answers needed for opening are added to it. A test
  // passes just its answers for submitting and fetching; a key of the same name set here replaces
  // the caller's.
  void OpenOn(const nlohmann::json& items, nlohmann::json script) {
    script["PrepareWorkData"] = {{"result", true}};
    // The reported number follows the list, so the download answer and the loaded items agree.
    script["DownloadUndeclaredItems"] = {{"result", static_cast<int>(items.size())}};
    script["HasZgmx"] = {{"result", false}};
    script["CheckSbxx"] = {{"result", true}};
    script["items"] = items;
    Script(script);
    Open("funccode=M7300-01-04-01-00;sbtype=0");
    Messages();
  }
  // Chooses the items, presses 提交申报 and 立即提交 in the confirmation dialog.
  void DeclareItems(std::initializer_list<int> indexes) {
    for (int i : indexes) view->Items()->GetItem(i)->SetSelected(true);
    driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnLjtj->Click(); });
    view->btnTjsbClick(nullptr);
  }
  std::vector<std::pair<uint32_t, std::string>> HomePageTexts() const {
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (const host::HomePageItem& item : homePage.Received()) texts.emplace_back(item.message, item.text);
    return texts;
  }

  rtl::VirtualClock clock;
  // Built from the host's sysParams in the base class, which is complete before the members of
  // this class are initialised.
  host::HomePageStandIn homePage{*services.host.sysParams};
};

// Items 0 and 3 share an office but not a period and still form one group, so four items make
// three groups. The loop stops at the first failure: group 1 succeeds, group 2 fails, group 3 is
// not sent.
TEST_F(DeclareSubmissionTest, ThreeGroupsTheSecondFailingSendTwoAndCountTheUnsentAsFailed) {
  OpenOn({SubmissionItem("14403050000", "2024-01", "A"), SubmissionItem("14403060000", "2024-01", "B"),
          SubmissionItem("14403070000", "2024-01", "C"), SubmissionItem("14403050000", "2024-02", "D")},
         rtl::ParseJson(R"({"SubmitDeclaration": [{"out": {"declaration": {"sbbh": "D1"}}},
                                                          {"result": false, "error": "网络中断"}]})"));
  // Queued before the click because the question comes up while btnTjsbClick is running. Yes keeps
  // the view open, which the last check depends on.
  services.host.ui->QueueAnswer(host::kAnswerYes);  // 还有未申报数据
  std::string hint;
  std::vector<std::string> offices;
  for (int i : {0, 1, 2, 3}) view->Items()->GetItem(i)->SetSelected(true);
  // The dialog is modal inside btnTjsbClick, so its handler has to be registered first. The texts
  // are copied into outer variables and compared after the dialog has gone.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmHdsbfsqr&>(form);
    hint = dialog.lblHint->Caption();
    EXPECT_FALSE(dialog.chkInsure->Visible());
    EXPECT_TRUE(dialog.btnLjtj->Enabled());
    // Row 0 holds the headings and is compared too; column 2 is left out of the comparison. The
    // office with two items gives 2 and 320.00, the other two 1 and 160.00.
    for (int row = 0; row < dialog.Grid()->RowCount(); ++row) {
      offices.push_back(dialog.Grid()->Cells(0, row) + "|" + dialog.Grid()->Cells(1, row) + "|" +
                        dialog.Grid()->Cells(3, row) + "|" + dialog.Grid()->Cells(4, row));
    }
    dialog.btnLjtj->Click();
  });
  view->btnTjsbClick(nullptr);

  EXPECT_EQ(hint, " 温馨提示：您本次共勾选 4 条未申报信息，一共将产生 3 笔申报");
  EXPECT_EQ(offices, (std::vector<std::string>{"序号|未申报信息条数|数据来源|应缴费额合计（元）", "1|2|税务生成|320.00",
                                               "2|1|税务生成|160.00", "3|1|税务生成|160.00"}));
  const auto submitted = manager_calls("SubmitDeclaration");
  // Two calls for three groups, yet the message below reports three submitted: one succeeded, and
  // the failed and the unsent group together make two failures with the reason of the one that
  // failed.
  ASSERT_EQ(submitted.size(), 2u);
  EXPECT_EQ(submitted[0].arguments[0], "10114403000046211548");
  EXPECT_EQ(submitted[0].arguments[1], 2);
  EXPECT_EQ(submitted[0].arguments[2], nlohmann::json({{"sbms", 0}}));
  const std::vector<std::string> shown = Messages();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "本次共提交申报3条\r\n成功1条\r\n失败2条，原因：网络中断");
  EXPECT_EQ(shown.back(), "还有未申报数据，是否继续申报？");
  // A failed submission leaves no entry, so just D1 from the first answer is kept.
  ASSERT_EQ(view->SubmittedDeclarations().size(), 1u);
  EXPECT_EQ(view->SubmittedDeclarations()[0]["sbbh"], "D1");
  // The items left (two tax offices, one period) drop the exception reminder; the to-do item stays.
  EXPECT_EQ(HomePageTexts(), (std::vector<std::pair<uint32_t, std::string>>{{0x8512, kTodoDelete}}));
  EXPECT_FALSE(closed());
}

// Drives the dialog directly, without opening the view, and leaves through Cancel each time so
// that the same groups serve all three modes.
TEST_F(DeclareSubmissionTest, TheTickGatesSubmittingOnlyInModeFour) {
  Script({{"items", {SubmissionItem("14403050000", "2024-01", "A")}}});
  rtl::ComPtr<host::IRcsbMxItems> items;
  manager->LoadUndeclaredItems(items, "", "", "", "", "", "", "", "");
  host::RcsbMxGroups groups{items};
  for (int mode : {4, 5, 0}) {
    SCOPED_TRACE(mode);
    nlohmann::json submitted = nlohmann::json::array();
    // Registered anew in each pass, since one handler serves one dialog. The mode is captured by
    // value.
    driver.OnNextModal([this, mode](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmHdsbfsqr&>(form);
      EXPECT_EQ(dialog.chkInsure->Visible(), mode == 4);
      EXPECT_EQ(dialog.btnLjtj->Enabled(), mode != 4);
      // Ticking twice shows that the button follows the box both ways: the first click enables it,
      // the second disables it again.
      if (mode == 4) {
        driver.Click(dialog, "chkInsure");
        EXPECT_TRUE(dialog.btnLjtj->Enabled());
        driver.Click(dialog, "chkInsure");
        EXPECT_FALSE(dialog.btnLjtj->Enabled());
      }
      dialog.btnCancel->Click();
    });
    // Cancelling returns 0 and leaves the caller's array as it was, empty.
    EXPECT_EQ(ShowHdsbfsqr(groups, submitted, mode), 0);
    EXPECT_TRUE(submitted.empty());
  }
  EXPECT_TRUE(manager_calls("SubmitDeclaration").empty());
}

// With automatic fetching: a second submission fetches the first one's declaration again; the last
// submission leaves nothing, so the to-do item goes too and the records open.
TEST_F(DeclareSubmissionTest, ResultsOfEveryDeclarationAreFetchedAfterTheCountDownAndOneSuccessWins) {
  differ->values["4403/zdfk_hdsb"] = "TRUE";
  // The text is no number, and the count-down still announces 10 seconds, so an unreadable setting
  // falls back to 10.
  differ->values["4403/zdfk_hdsb_ddms"] = "abc";
  // A single object answers both submissions, while the fetch list is used up in order: answer 1
  // after the first submission, answers 2 and 3 after the second, which asks about both
  // declarations.
  OpenOn({SubmissionItem("14403050000", "2024-01", "A"), SubmissionItem("14403050000", "2024-02", "B")},
         rtl::ParseJson(R"({"SubmitDeclaration": {"result": true},
           "FetchDeclarationResult": [{"result": false, "error": "处理中"},
                                      {"out": {"declaration": {"sbzt": 1}}}, {"result": false}]})"));
  std::vector<std::string> countDowns;
  // Pressing the button ends the count-down at once, so the test needs no ten seconds to pass. The
  // lambda holds countDowns by reference, so both uses add to the same list.
  auto takeCountDown = [&](vcl::TCustomForm& form) {
    auto& countDown = dynamic_cast<controls::TFrmCountDown&>(form);
    countDowns.push_back(countDown.mmoText->Text());
    countDown.btnOk->Click();
  };
  services.host.ui->QueueAnswer(host::kAnswerYes);  // 还有未申报数据
  // Handlers are taken in the order registered: the confirmation dialog comes first, the
  // count-down after it.
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnLjtj->Click(); });
  driver.OnNextModal(takeCountDown);
  view->Items()->GetItem(0)->SetSelected(true);
  view->btnTjsbClick(nullptr);
  std::vector<std::string> shown = Messages();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "获取申报结果失败：处理中");
  EXPECT_EQ(manager_calls("FetchDeclarationResult").size(), 1u);

  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnLjtj->Click(); });
  driver.OnNextModal(takeCountDown);
  // Index 0 is now the 2024-02 item, because the one submitted before has left the list; the third
  // fetch below confirms its period.
  view->Items()->GetItem(0)->SetSelected(true);
  view->btnTjsbClick(nullptr);
  shown = Messages();
  // The success message appears although the last fetch failed: one declaration with a good result
  // is enough.
  EXPECT_EQ(shown.back(), "社保费申报成功，可前往【缴费】功能进行缴费，或到【申报记录】界面查看详细结果。");
  const auto fetched = manager_calls("FetchDeclarationResult");
  ASSERT_EQ(fetched.size(), 3u);
  // The earlier declaration is asked about again, ahead of the new one, because its first fetch
  // brought no result.
  EXPECT_EQ(fetched[1].arguments[0]["ssqq"], "2024-01");
  EXPECT_EQ(fetched[2].arguments[0]["ssqq"], "2024-02");
  ASSERT_EQ(countDowns.size(), 2u);
  EXPECT_EQ(countDowns[0], "系统将在 10 秒后自动获取申报结果，您也可以点击【立即获取】按钮立即获取申报结果。");
  // The first entry belongs to the first submission, when an item was still left. The second
  // submission adds the other two, 0x8511 being sent just when the list is empty.
  EXPECT_EQ(HomePageTexts(), (std::vector<std::pair<uint32_t, std::string>>{
                                 {0x8512, kTodoDelete}, {0x8512, kTodoDelete}, {0x8511, kTodoDelete}}));
  const auto opened = services.host.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-04-02-00");
  EXPECT_EQ(opened[0].second, "");
  // The view may close after the click has returned, so the test gives it time; the check that
  // follows turns a timeout into a failure.
  driver.WaitUntil([&] { return closed(); }, 1000);
  EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace velquor
