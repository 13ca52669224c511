// The employee-data refresh against the host's scriptable employee service, on the virtual clock: the
// start and poll orders, saving, the synchronisation keys, failures, and the time-out question.

#include "velquor/core/update_ygcbxx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/djs_dialog.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/screen.h"
#include "vcl/testing/test_driver.h"
#include "common/tests/fake_syspzxx.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

using Strings = std::vector<std::string>;

// A test scripts the answers of the tasks, queues a handler for each dialog to come, runs the
// refresh, and then reads what the employee service recorded. The clock and its scope are declared
// first, so they are in place before the services are built and outlast them.
class UpdateYgcbxxTest : public ::testing::Test {
protected:
  UpdateYgcbxxTest() : scopedClock(clock) {
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
  }

  host::EmployeeService& Employees() { return *services.host.employees; }
  // Replaces any script the task had. In a poll, 0 means done with the data that follow, 1 still
  // running, and -1 failed with the message in the last field. A start error keeps the task from
  // being polled at all.
  void Script(const std::string& task, std::vector<host::EmployeePoll> polls, std::string startError = "") {
    Employees().SetTask(task, host::EmployeeTaskScript{std::move(startError), std::move(polls)});
  }
  // The refresh dialog runs by itself; it needs only to be let through.
  void ExpectRefreshDialog() {
    // Must be queued before the refresh is called, because the call returns only after the dialog
    // has closed. Where the time-out question follows, its handler is queued second.
    driver.OnNextModal([](vcl::TCustomForm&) {});
  }
  // A key that was never stamped leaves the text empty, so empty stands for not synchronised.
  std::string SyncValue(const std::string& key) {
    std::string value;
    services.host.sysParams->GetValue(key, value);
    return value;
  }
  // The journal runs on through the whole test, so the texts of several refreshes come back
  // together in the order they were shown.
  Strings Warnings() {
    Strings texts;
    for (const host::MessageRecord& record : services.host.ui->Journal()) {
      if (record.kind == host::MessageKind::Warning) texts.push_back(record.text);
    }
    return texts;
  }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::ViewServices services;
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  vcl::driver::TestDriver driver;
};

// The tasks are started in the order registrations, special registrations, wages, but polled with
// wages before special registrations. The data are saved as received: even the count "x", which is
// no number, reaches the save unchanged.
TEST_F(UpdateYgcbxxTest, ResultsOfTheFirstRoundAreSavedAtOnce) {
  Script("0228", {{0, R"({"count":3})", ""}});
  Script("0276", {{0, R"({"count":0})", ""}});
  Script("0230", {{0, R"({"count":"x"})", ""}});
  ExpectRefreshDialog();
  uint64_t start = clock.Elapsed();
  EXPECT_TRUE(ShowUpdateYgcbxxIfNeeded(true, true, true));
  // Rounds lie 2000 milliseconds apart, so a shorter time shows that no second round was waited
  // for.
  EXPECT_LT(clock.Elapsed() - start, 2000u);
  EXPECT_EQ(Employees().Started(), (Strings{"0228", "0276", "0230"}));
  EXPECT_EQ(Employees().Polled(), (Strings{"0228", "0230", "0276"}));
  ASSERT_EQ(Employees().Saved().size(), 1u);
  EXPECT_EQ(Employees().Saved()[0].registrations, R"({"count":3})");
  EXPECT_EQ(Employees().Saved()[0].wages, R"({"count":"x"})");
  EXPECT_EQ(Employees().Saved()[0].specialRegistrations, R"({"count":0})");
  EXPECT_FALSE(SyncValue("zgcbdj_sc_sjtbsj").empty());
  EXPECT_FALSE(SyncValue("ygcbrytslb_sc_sjtbsj").empty());
  EXPECT_FALSE(SyncValue("zgjfgz_sc_sjtbsj").empty());
  EXPECT_TRUE(Warnings().empty());
}

// One positive count in any of the three results is enough for true, and so is local data of
// either kind when all counts are 0. A missing count, a null count and text that is not JSON each
// count as 0 and raise nothing.
TEST_F(UpdateYgcbxxTest, TheResultFollowsCountsAndLocalData) {
  struct Case {
    const char* registrations;  // data of "0228"
    const char* wages;          // data of "0230"
    const char* special;        // data of "0276"
    bool localRegistrations, localWages, result;
  };
  for (const Case& c : {Case{R"({"count":0})", R"({"count":0})", R"({"count":0})", false, false, false},
                        Case{R"({"x":1})", R"({"count":null})", "not json", false, false, false},
                        Case{R"({"count":0})", R"({"count":2})", R"({"count":0})", false, false, true},
                        Case{R"({"count":0})", R"({"count":0})", R"({"count":1})", false, false, true},
                        Case{R"({"count":0})", R"({"count":0})", R"({"count":0})", true, false, true},
                        Case{R"({"count":0})", R"({"count":0})", R"({"count":0})", false, true, true}}) {
    Script("0228", {{0, c.registrations, ""}});
    Script("0230", {{0, c.wages, ""}});
    Script("0276", {{0, c.special, ""}});
    Employees().SetLocalData(c.localRegistrations, c.localWages);
    ExpectRefreshDialog();
    EXPECT_EQ(ShowUpdateYgcbxxIfNeeded(true, true, true), c.result) << c.registrations << c.wages << c.special;
  }
}

TEST_F(UpdateYgcbxxTest, TheCompatibilitySwitchLeavesOutTheSecondRegistrationTask) {
  syspzxx->xtcs["COMPATIBLE_SBFGL_042"] = "Y";
  ExpectRefreshDialog();
  ShowUpdateYgcbxxIfNeeded(true, false, true);
  EXPECT_EQ(Employees().Started(), (Strings{"0228"}));
  EXPECT_FALSE(SyncValue("zgcbdj_sc_sjtbsj").empty());
  // Wages were not asked for, so their key stays without a stamp.
  EXPECT_TRUE(SyncValue("zgjfgz_sc_sjtbsj").empty());
}

TEST_F(UpdateYgcbxxTest, NothingAskedForOrNotForcedRefreshesNothing) {
  // With neither kind asked for, the answer is false even though the refresh is forced.
  EXPECT_FALSE(ShowUpdateYgcbxxIfNeeded(false, false, true));
  // The switch is read without regard to case: "n" keeps an unforced refresh from starting any
  // task, and "y" below lets one through.
  syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "n";
  ExpectRefreshDialog();
  EXPECT_FALSE(ShowUpdateYgcbxxIfNeeded(true, true, false));
  EXPECT_TRUE(Employees().Started().empty());
  syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "y";
  Script("0228", {{0, R"({"count":1})", ""}});
  ExpectRefreshDialog();
  EXPECT_TRUE(ShowUpdateYgcbxxIfNeeded(true, false, false));
  EXPECT_EQ(Employees().Saved().size(), 1u);
}

// The steps share one fixture, so the started and saved records add up from step to step. Unlike
// ShowUpdateYgcbxxIfNeeded, which answers false when all counts are 0 and nothing is local,
// ShowUpdateYgcbxx answers true once the data are saved.
TEST_F(UpdateYgcbxxTest, TheRegistrationViewsRefreshUnderTheirCaptionAndOnlyTheContributionKindStampsTheDownload) {
  // Saved without any count: the refresh went through, so the registration views may go on.
  Script("0228", {{0, R"({"count":0})", ""}});
  Script("0276", {{0, "{}", ""}});
  ExpectRefreshDialog();
  EXPECT_TRUE(ShowUpdateYgcbxx(YgcbxxKind::Contribution, false, "职工缴费登记信息更新中"));
  EXPECT_EQ(Employees().Started(), (Strings{"0228", "0276"}));
  EXPECT_EQ(services.host.platform->WaitHint().shown,
            (Strings{"职工缴费登记信息更新中", "职工缴费登记信息更新中"}));
  EXPECT_FALSE(SyncValue("ygcbxx_qzn_gxsj").empty());
  EXPECT_FALSE(SyncValue("zgcbdj_sc_sjtbsj").empty());

  // The flag forces the insurance kind even when the switch is off; it leaves the stamp alone.
  services.host.sysParams->SetValue("ygcbxx_qzn_gxsj", "");
  syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
  ExpectRefreshDialog();
  EXPECT_TRUE(ShowUpdateYgcbxx(YgcbxxKind::Insurance, true, "职工参保登记信息更新中"));
  EXPECT_EQ(services.host.platform->WaitHint().shown.back(), "职工参保登记信息更新中");
  EXPECT_EQ(Employees().Saved().size(), 2u);
  // The stamp was emptied before this run, so one found here could only come from the insurance
  // refresh.
  EXPECT_TRUE(SyncValue("ygcbxx_qzn_gxsj").empty());

  // Unforced with the switch off nothing is fetched: the answer is whether the data are already local.
  Employees().SetLocalData(false, false);
  EXPECT_FALSE(ShowUpdateYgcbxx(YgcbxxKind::Contribution, false, "职工缴费登记信息更新中"));
  Employees().SetLocalData(true, false);
  EXPECT_TRUE(ShowUpdateYgcbxx(YgcbxxKind::Contribution, false, "职工缴费登记信息更新中"));
  // Two tasks from the contribution run and two from the forced insurance run; the two unforced
  // calls added none.
  EXPECT_EQ(Employees().Started().size(), 4u);
  EXPECT_TRUE(SyncValue("ygcbxx_qzn_gxsj").empty());

  // A refresh that fails to save answers false and stamps nothing, whatever is local.
  syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "Y";
  Employees().SetSaveError("磁盘已满");
  ExpectRefreshDialog();
  EXPECT_FALSE(ShowUpdateYgcbxx(YgcbxxKind::Contribution, false, "职工缴费登记信息更新中"));
  EXPECT_TRUE(SyncValue("ygcbxx_qzn_gxsj").empty());
}

// The three ways to fail, in turn: a task that does not start, a poll that reports an error, and a
// save that is refused. Each gives one warning.
TEST_F(UpdateYgcbxxTest, FailuresWarnAndAnswerFalse) {
  Script("0276", {}, "任务启动失败");
  ExpectRefreshDialog();
  EXPECT_FALSE(ShowUpdateYgcbxxIfNeeded(true, false, true));
  EXPECT_EQ(Employees().Started(), (Strings{"0228", "0276"}));

  Script("0276", {{0, "{}", ""}});
  // The first round finds the task still running and the second gets the error, so the failure
  // comes after a wait.
  Script("0230", {{1, "", ""}, {-1, "", "网关无响应"}});
  ExpectRefreshDialog();
  EXPECT_FALSE(ShowUpdateYgcbxxIfNeeded(true, true, true));

  Script("0230", {{0, R"({"count":5})", ""}});
  Employees().SetSaveError("磁盘已满");
  ExpectRefreshDialog();
  EXPECT_FALSE(ShowUpdateYgcbxxIfNeeded(true, true, true));
  // The start error is shown as it came, while the poll and save errors get a heading of their
  // own. The count of 5 does not help the last run, since it was never saved.
  EXPECT_EQ(Warnings(), (Strings{"任务启动失败", "更新数据失败：网关无响应", "保存职工参保登记信息失败：磁盘已满"}));
  EXPECT_TRUE(Employees().Saved().empty());
  // The wait hint must also be taken down on the failing paths.
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(UpdateYgcbxxTest, SixtyRoundsTwoSecondsApartThenTheQuestionCancelledSavesNothing) {
  // A single entry is enough for sixty rounds, as the last poll of a script is repeated.
  Script("0228", {{1, "", ""}});
  ExpectRefreshDialog();
  std::string question;
  // The dialog exists only during the handler, so its text is copied out and checked after the
  // refresh returns.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    question = dynamic_cast<dialogs::TFrmDjs&>(form).redtText->Text();
    driver.Click(form, "pnlBackground.pnl_Bottom.btnCancel");
  });
  uint64_t start = clock.Elapsed();
  EXPECT_FALSE(ShowUpdateYgcbxxIfNeeded(true, false, true));
  // Sixty polls of "0228" and one of "0276" make 61.
  EXPECT_EQ(Employees().Polled().size(), 61u);  // "0228" each round, "0276" done in the first
  // At least 120000 milliseconds of virtual time; the test itself does not wait for them.
  EXPECT_GE(clock.Elapsed() - start, 60u * 2000u);
  // A position of 0 means that the question begins with this text; what follows it is left open.
  EXPECT_EQ(question.rfind("更新数据超时，系统将在15秒后自动继续更新", 0), 0u) << question;
  EXPECT_TRUE(Employees().Saved().empty());
}

TEST_F(UpdateYgcbxxTest, TheTimeOutQuestionAcceptedPollsAgain) {
  // The sixty unfinished polls use up the rounds before the question. The finished one comes 61st,
  // so it is reached only if the answer yes starts the polling again.
  std::vector<host::EmployeePoll> polls(60, host::EmployeePoll{1, "", ""});
  polls.push_back({0, R"({"count":1})", ""});
  Script("0228", polls);
  Script("0276", {{0, "{}", ""}});
  ExpectRefreshDialog();
  driver.OnNextModal([&](vcl::TCustomForm& form) { driver.Click(form, "pnlBackground.pnl_Bottom.btnYes"); });
  EXPECT_TRUE(ShowUpdateYgcbxxIfNeeded(true, false, true));
  EXPECT_EQ(Employees().Saved().size(), 1u);
}

// The dialog is drawn twice, first as it is and then fully opaque. The first picture must be all
// navy from the form beneath; the white in the second proves that there was a dialog to see
// through.
TEST_F(UpdateYgcbxxTest, TheRefreshDialogLetsTheScreenBeneathShowThrough) {
  std::unique_ptr<vcl::TForm, vcl::Freer> beneath(vcl::Create<vcl::TForm>(nullptr));
  beneath->SetBorderStyle(vcl::bsNone);
  // Covers the whole screen without a border, so wherever the dialog opens there is only navy
  // behind it.
  beneath->SetBounds(0, 0, vcl::Screen->Width(), vcl::Screen->Height());
  beneath->SetColor(vcl::clNavy);
  beneath->Show();
  Script("0228", {{0, R"({"count":1})", ""}});
  vcl::Surface seen, opaque;
  driver.OnNextModal([&](vcl::TCustomForm& dialog) {
    seen = vcl::RenderToSurface(dialog);
    dialog.SetAlphaBlendValue(255);
    opaque = vcl::RenderToSurface(dialog);
  });
  ShowUpdateYgcbxxIfNeeded(true, false, true);
  ASSERT_EQ(seen.Width(), 124);
  ASSERT_EQ(seen.Height(), 66);
  for (int y = 0; y < seen.Height(); ++y) {
    // ASSERT stops at the first wrong pixel; EXPECT could report all 8184 of them.
    for (int x = 0; x < seen.Width(); ++x) ASSERT_EQ(seen.Pixel(x, y), vcl::clNavy) << x << "," << y;
  }
  EXPECT_EQ(opaque.Pixel(60, 30), vcl::clWhite);  // the dialog's own colour, were it drawn
}

}  // namespace
}  // namespace velquor
