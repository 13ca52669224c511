// The kept list's submission: the manager's three answers (declared and processing query the list
// again, failed does not and shows the failed rows or the manager's text), the ticked rows in grid
// order, the "4403" rule over tax-generated rows only, the duplicate monitor over their item ids, and
// the failed-rows dialog with its export read back by openpyxl.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/declaration/fpsb/fpsb_failures_dialog.h"
#include "velquor/declaration/fpsb/tests/fpsb_view_world.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/widgets/top_splash.h"

namespace velquor {
namespace {

using testing::FpsbLine;

// The item id is made from the name, so "B" becomes "IDB" and the monitor's arguments can be read
// back to their rows. Category "01" is the one these tests treat as tax-generated.
nlohmann::json SubmitLine(const std::string& name, const std::string& group, const std::string& lbDm,
                          const std::string& xzlxDm) {
  nlohmann::json line = FpsbLine(name, "2024-05", group);
  line["lbDm"] = lbDm;
  line["xzlxDm"] = xzlxDm;
  line["mxid"] = "ID" + name;
  return line;
}

class FpsbSubmitTest : public testing::FpsbViewWorld {
protected:
  // The virtual clock replaces the global one for the whole test, so the monitor's pauses can be
  // measured on it. The destructor must take it out again, because clock is a member and dies with
  // the fixture.
  FpsbSubmitTest() { rtl::SetClock(&clock); }
  ~FpsbSubmitTest() override { rtl::SetClock(nullptr); }

  // Keeps the lines, opens the view (once) or queries again, and ticks the given grid rows.
  void OpenTicked(const std::vector<nlohmann::json>& lines, const std::vector<int>& ticked) {
    // The lines are kept before the view opens or searches, so that query already finds them. A
    // repeated search also starts from unticked rows, which lets one test call this for several
    // cases.
    Keep(lines);
    if (fpsbView == nullptr) OpenFpsb();
    else fpsbView->btnSearchClick(nullptr);
    for (int row : ticked) ClickCellOf(0, row);
  }
  // Confirms the question and submits.
  void Submit() {
    // The answer must be queued before the click, as the question comes up inside it. Older
    // messages are dropped, so a later comparison begins with the question itself.
    services.host.ui->QueueAnswer(host::kAnswerYes);
    Messages();
    fpsbView->btnSubmitClick(nullptr);
  }
  // The failed-rows dialog expected next: its row count is noted and it is closed.
  void ExpectFailureDialog() {
    driver.OnNextModal([this](vcl::TCustomForm& form) {
      // The header row is not counted. The value stays at -1 when no dialog comes up, which is how
      // the cases tell "no dialog" from "no rows".
      failureRows = dynamic_cast<TfrmFpsbCwjl&>(form).Grid()->RowCount() - 1;
      form.SetModalResult(vcl::mrOk);
    });
  }
  // Names from every submission of the test are strung together in call order, so the result grows
  // from one submission to the next.
  std::vector<std::string> SubmittedNames() const {
    std::vector<std::string> names;
    for (const auto& call : journal->CallsOf("IFpsbIntf.SubmitFpsb")) {
      for (const auto& row : call.arguments[0]) names.push_back(row["xm"]);
    }
    return names;
  }

  // The fraction is part of a day: 0.375 of 24 hours is 9, so the clock starts at nine in the
  // morning.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 1, 5) + 0.375};
  int failureRows = -1;
};

struct FpsbAnswerCase {
  const char* name;
  int answer;
  nlohmann::json failed;
  std::vector<std::string> messages;
  bool queriedAgain;
  int failureRows;  // -1: no dialog
};

TEST_F(FpsbSubmitTest, DeclaredAndProcessingQueryAgainAndAFailureShowsItsRowsOrTheManagersText) {
  const FpsbAnswerCase cases[] = {
      {"declared", 1, nlohmann::json::array(), {"确定申报？", "社保费申报成功，可前往【缴费】功能进行缴费。"}, true, -1},
      {"processing", 0, nlohmann::json::array(),
       {"确定申报？", "申报处理中，请稍后使用社保费申报记录功能重新获取申报结果。"}, true, -1},
      {"failed without rows", -1, nlohmann::json::array(), {"确定申报？", "申报失败，失败原因：核定信息已变化"}, false,
       -1},
      {"failed with rows", -1, {{{"xm", "A"}, {"sfzjlxDm", "201"}, {"sfzjhm", "X1"}, {"sbyy", "已申报"}}},
       {"确定申报？"}, false, 1},
      {"another answer", 2, nlohmann::json::array(), {"确定申报？"}, false, -1},
  };
  // Switching the duplicate monitor off leaves the manager's answer as the only thing that decides
  // each case.
  syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
  OpenTicked({SubmitLine("A", "g1", "01", "110"), SubmitLine("B", "g2", "01", "110")}, {2});
  for (const FpsbAnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case carries the same error text, but only a failure without rows may show it. The
    // others prove that it is not shown by mistake.
    fpsb->Script().Load({{"SubmitFpsb", {{"result", c.answer}, {"error", "核定信息已变化"},
                                         {"out", {{"failed", c.failed}}}}}},
                        "fpsbIntf", {});
    failureRows = -1;
    // After a new query the ticks are gone and the button is disabled, so row 2 is ticked again.
    // After a failure the tick is still there, and another click would clear it.
    if (!fpsbView->btnSubmit->Enabled()) ClickCellOf(0, 2);
    const size_t queries = Queries().size();
    // The handler is queued only when a dialog is due, so it cannot linger and catch a dialog of a
    // later case.
    if (c.failureRows >= 0) ExpectFailureDialog();
    Submit();
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(Queries().size() > queries, c.queriedAgain);
    EXPECT_EQ(failureRows, c.failureRows);
    EXPECT_TRUE(fpsbView->Enabled());
  }
  // Five cases submit once each, and only B's row was ticked, so the name appears five times and A
  // never does.
  EXPECT_EQ(SubmittedNames(), std::vector<std::string>(5, "B"));
}

TEST_F(FpsbSubmitTest, ANoToTheQuestionSubmitsNothingAndTheTickedRowsGoInGridOrder) {
  syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "n";
  fpsb->Script().Load({{"SubmitFpsb", {{"result", 1}}}}, "fpsbIntf", {});
  // Row 4 is ticked before row 2, and ticking B in row 2 takes C along because both belong to g2.
  // The submission must still run B, C, D, as in the grid.
  OpenTicked({SubmitLine("A", "g1", "01", "110"), SubmitLine("B", "g2", "01", "110"),
              SubmitLine("C", "g2", "01", "110"), SubmitLine("D", "g3", "01", "110")},
             {4, 2});
  // Declining leaves the ticks alone, so the submission further down needs no new clicks.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  fpsbView->btnSubmitClick(nullptr);
  EXPECT_TRUE(journal->CallsOf("IFpsbIntf.SubmitFpsb").empty());
  Submit();
  EXPECT_EQ(SubmittedNames(), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_TRUE(manager_calls("StartCfsbJk").empty());  // "n" switches the monitor off
}

struct FpsbMixCase {
  const char* name;
  const char* area;
  const char* types;
  std::vector<nlohmann::json> lines;
  bool refused;
};

// A refusal needs area 4403, a list of types and, among the rows of category "01", both a listed
// and an unlisted type. In the first case 410 is listed and 110 is not, so it is refused. Putting
// 110 into category "02", or leaving the type empty, takes that row out of the comparison.
TEST_F(FpsbSubmitTest, In4403TaxGeneratedRowsMixingSpecificWorkInjuryTypesAreRefused) {
  const FpsbMixCase cases[] = {
      {"mixed", "4403", "410,420", {SubmitLine("A", "g1", "01", "410"), SubmitLine("B", "g2", "01", "110")}, true},
      {"only specific", "4403", "410,420",
       {SubmitLine("A", "g1", "01", "410"), SubmitLine("B", "g2", "01", "420")}, false},
      {"the other type not tax-generated", "4403", "410",
       {SubmitLine("A", "g1", "01", "410"), SubmitLine("B", "g2", "02", "110")}, false},
      {"an empty type", "4403", "410", {SubmitLine("A", "g1", "01", "410"), SubmitLine("B", "g2", "01", "")}, false},
      {"another area", "4401", "410", {SubmitLine("A", "g1", "01", "410"), SubmitLine("B", "g2", "01", "110")}, false},
      {"no types named", "4403", "", {SubmitLine("A", "g1", "01", "410"), SubmitLine("B", "g2", "01", "110")}, false},
  };
  for (const FpsbMixCase& c : cases) {
    SCOPED_TRACE(c.name);
    services.host.platform->SetAreaCode(c.area);
    syspzxx->xtcs["TDRYGSBX_XZLXDM"] = c.types;
    syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
    fpsb->Script().Load({{"SubmitFpsb", {{"result", 1}}}}, "fpsbIntf", {});
    // The journal runs on across the cases, so the calls made before this one are subtracted
    // below.
    const size_t submitted = journal->CallsOf("IFpsbIntf.SubmitFpsb").size();
    OpenTicked(c.lines, {1, 2});
    Submit();
    const std::vector<std::string> shown = Messages();
    ASSERT_FALSE(shown.empty());
    // Compared in both directions: a refused case must end with this text, and an accepted one
    // must end with another.
    EXPECT_EQ(shown.back() == "特定工伤险种数据需单独申报，请核对后重新提交。", c.refused);
    EXPECT_EQ(journal->CallsOf("IFpsbIntf.SubmitFpsb").size() - submitted, c.refused ? 0u : 1u);
  }
}

TEST_F(FpsbSubmitTest, TheMonitorWatchesTheTaxGeneratedItemIdsAndIsSkippedWithoutThem) {
  fpsb->Script().Load({{"SubmitFpsb", {{"result", 1}}}}, "fpsbIntf", {});
  // A poll result of 0 ends the watch at once and lets the submission go on.
  Script({{"StartCfsbJk", {{"out", {{"taskId", "T9"}}}}}, {"PollCfsbJk", {{"result", 0}}}});
  OpenTicked({SubmitLine("A", "g1", "02", "110"), SubmitLine("B", "g2", "01", "110"),
              SubmitLine("C", "g3", "01", "110")},
             {1, 2, 3});
  Submit();
  ASSERT_EQ(manager_calls("StartCfsbJk").size(), 1u);
  // A is of category "02", so only the ids of B and C are watched.
  EXPECT_EQ(manager_calls("StartCfsbJk")[0].arguments, rtl::ParseJson(R"([["IDB","IDC"],1])"));
  EXPECT_EQ(manager_calls("PollCfsbJk")[0].arguments[0], "T9");
  // The category limits what is watched, not what is submitted: all three ticked rows go to the
  // manager.
  EXPECT_EQ(SubmittedNames().size(), 3u);

  ClickCellOf(0, 1);  // the declared list was queried again: only the row of category "02" is ticked
  Submit();
  // Row A alone has no id to watch, so the monitor is not started again and its count stays at 1.
  // The submission itself goes through and brings the names from 3 to 4.
  EXPECT_EQ(manager_calls("StartCfsbJk").size(), 1u);
  EXPECT_EQ(SubmittedNames().size(), 4u);
}

TEST_F(FpsbSubmitTest, AMonitorFailureStopsAndRefusingToWaitLongerLetsTheSubmissionGoOn) {
  fpsb->Script().Load({{"SubmitFpsb", {{"result", 1}}}}, "fpsbIntf", {});
  // A negative poll result stops everything: the manager's text is shown and nothing is submitted.
  // The ticks remain for the second half of the test.
  Script({{"StartCfsbJk", {{"out", {{"taskId", "T1"}}}}}, {"PollCfsbJk", {{"result", -1}, {"error", "监控失败"}}}});
  OpenTicked({SubmitLine("A", "g1", "01", "110")}, {1});
  Submit();
  EXPECT_EQ(Messages().back(), "监控失败");
  EXPECT_TRUE(journal->CallsOf("IFpsbIntf.SubmitFpsb").empty());

  // A result of 1 means the watch is still running, so polling goes on until the user is asked
  // whether to wait longer.
  Script({{"StartCfsbJk", {{"out", {{"taskId", "T2"}}}}}, {"PollCfsbJk", {{"result", 1}}}});
  const size_t polls = manager_calls("PollCfsbJk").size();
  const uint64_t start = clock.TickCount64();
  // Three answers are needed: yes to submitting, yes to another round, no to a third. This is why
  // the button's handler is called directly and not through Submit, which queues one answer.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  services.host.ui->QueueAnswer(host::kAnswerYes);  // wait another round
  services.host.ui->QueueAnswer(host::kAnswerNo);
  Messages();
  fpsbView->btnSubmitClick(nullptr);
  // Two rounds make 120 polls, and at 2000 ms for each the clock must have moved on by at least
  // 240000 ms.
  EXPECT_EQ(manager_calls("PollCfsbJk").size() - polls, 120u);
  EXPECT_GE(clock.TickCount64() - start, 120u * 2000u);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定申报？", "重复申报监控超时，是否继续等待?",
                                                  "重复申报监控超时，是否继续等待?",
                                                  "社保费申报成功，可前往【缴费】功能进行缴费。"}));
  // Refusing to wait longer ends only the watch. The submission goes on, and this is the first one
  // of the test to reach the manager.
  EXPECT_EQ(SubmittedNames(), std::vector<std::string>{"A"});
}

// A manager whose poll breaks off, and a clock whose pause does, while the monitor's splash is shown.
class BrokenPollManager : public host::ScriptedHdsbMgr {
public:
  using host::ScriptedHdsbMgr::ScriptedHdsbMgr;
  int32_t PollCfsbJk(const std::string& taskId, nlohmann::json& duplicates) override {
    // Noted before the throw, so the test can tell afterwards that the splash really was up when
    // the poll broke off.
    polledUnderSplash = CurrentTopSplash() != nullptr;
    if (raise) throw rtl::Exception("监控中断");
    return host::ScriptedHdsbMgr::PollCfsbJk(taskId, duplicates);
  }
  // The test clears this for its second half, where the poll must work so that the pause can be
  // the step that fails.
  bool raise = true;
  bool polledUnderSplash = false;
};

// The pause breaks off on the thread that submits, however it waits; other threads wait as usual.
class BrokenPauseClock : public rtl::VirtualClock {
public:
  using rtl::VirtualClock::VirtualClock;
  void Sleep(uint32_t ms) override {
    if (std::this_thread::get_id() == submitter_) throw rtl::Exception("等待中断");
    rtl::VirtualClock::Sleep(ms);
  }
  bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
               const std::function<bool()>& pred) override {
    // A zero timeout or a condition that already holds involves no waiting and is let through.
    // Only a real wait on the submitting thread breaks off.
    if (std::this_thread::get_id() == submitter_ && timeoutMs != 0 && !pred()) throw rtl::Exception("等待中断");
    return rtl::VirtualClock::WaitFor(lock, cv, timeoutMs, pred);
  }

private:
  // Taken when the clock is constructed, so the clock must be created on the thread that later
  // submits.
  const std::thread::id submitter_ = std::this_thread::get_id();
};

TEST_F(FpsbSubmitTest, TheMonitorsSplashGoesWhenThePollOrThePauseRaises) {
  fpsb->Script().Load({{"SubmitFpsb", {{"result", 1}}}}, "fpsbIntf", {});
  rtl::ComPtr<BrokenPollManager> broken = rtl::MakeCom<BrokenPollManager>(journal);
  broken->Load({{"StartCfsbJk", {{"out", {{"taskId", "T1"}}}}}}, "hdsbMgr");
  // Registered before the view opens, so that the monitor's calls reach this manager and not the
  // scripted one.
  services.library->Register(host::IHdsbMgr::IID, broken.Get());
  OpenTicked({SubmitLine("A", "g1", "01", "110")}, {1});
  Submit();
  EXPECT_TRUE(broken->polledUnderSplash);
  // The exception left the polling midway, so the splash can only be gone if it is removed on that
  // path too.
  EXPECT_EQ(CurrentTopSplash(), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定申报？", "监控中断"}));

  broken->raise = false;
  broken->polledUnderSplash = false;
  // The poll now answers 1, still running, so the code moves on to its pause, and there the clock
  // raises.
  broken->Load({{"StartCfsbJk", {{"out", {{"taskId", "T2"}}}}}, {"PollCfsbJk", {{"result", 1}}}}, "hdsbMgr");
  // It starts from the current virtual time, so the switch of clocks does not make time jump.
  BrokenPauseClock brokenPause{clock.Now()};
  rtl::SetClock(&brokenPause);
  Submit();
  // The fixture's clock returns before brokenPause leaves its scope, as the global pointer would
  // otherwise refer to a destroyed object.
  rtl::SetClock(&clock);
  EXPECT_TRUE(broken->polledUnderSplash);
  EXPECT_EQ(CurrentTopSplash(), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定申报？", "等待中断"}));
  // Covers both halves: a watch that breaks off must stop the submission, whichever step raised.
  EXPECT_TRUE(journal->CallsOf("IFpsbIntf.SubmitFpsb").empty());
}

class FpsbFailuresTest : public testing::FpsbViewWorld {
protected:
  // Shows the dialog over the rows; the action runs while it is shown, then it is closed.
  void WithFailures(const std::vector<nlohmann::json>& rows, const std::function<void(TfrmFpsbCwjl&)>& action) {
    // This pointer keeps the rows alive while the dialog, which gets them by reference, is on
    // show.
    rtl::ComPtr<host::IFpsbZgmxItems> failures = FpsbItems(rows);
    bool shown = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      auto& dialog = dynamic_cast<TfrmFpsbCwjl&>(form);
      action(dialog);
      // The dialog is closed here after every action, as none of the actions closes it. The OK
      // button is its only way out in these tests.
      dialog.btnOK->Click();
    });
    ShowFpsbFailures(*failures);
    EXPECT_TRUE(shown);
  }

  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
};

// Both rows hold the type code 201, which the exported sheet has to show as its name, 居民身份证.
const std::vector<nlohmann::json> kFpsbFailedRows = {{{"xm", "张三"}, {"sfzjlxDm", "201"}, {"sfzjhm", "X1"}, {"sbyy", "已申报"}},
                                        {{"xm", "李四"}, {"sfzjlxDm", "201"}, {"sfzjhm", "X2"}, {"sbyy", "无参保"}}};

TEST_F(FpsbFailuresTest, TheGridListsTheRowsAndTheExportWritesThemUnderTheCaptions) {
  const std::string target = output.File("失败.xlsx");
  WithFailures(kFpsbFailedRows, [&](TfrmFpsbCwjl& dialog) {
    grid::TAdvStringGrid& grid = *dialog.Grid();
    // Two failed rows and the header make three. Column 0 numbers the rows, so the second one
    // reads "2".
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cells(0, 2), "2");
    EXPECT_EQ(grid.Cells(1, 2), "李四");
    EXPECT_EQ(grid.Cells(4, 1), "已申报");
    EXPECT_EQ(grid.Cells(4, 0), "失败原因");
    EXPECT_EQ(dialog.btnOK->Left(), (dialog.pnl_Bottom->Width() - dialog.btnOK->Width()) / 2);
    files.Choose(target);
    dialog.btnExportClick(nullptr);
    // The same path is chosen twice. The first export creates the file, and the second must refuse
    // it and not write over it.
    files.Choose(target);
    dialog.btnExportClick(nullptr);  // the file is there now
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"导出成功。", "[" + target + "]已经存在，请选择其他文件名"}));
  struct stat info{};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The mask removes the file type bits from st_mode and leaves the permissions, here reading and
  // writing for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "names and document numbers are the user's only";
  const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(target, output.File("dump.json"));
  ASSERT_EQ(sheet.size(), 3u);
  // The grid's numbering column is not exported: the name stands in column 1 of the grid but in
  // column 0 of the sheet.
  EXPECT_EQ(sheet[0], nlohmann::json({"姓名", "证件类型", "证件号码", "失败原因"}));
  EXPECT_EQ(sheet[2][0], "李四");
  EXPECT_EQ(sheet[2][1], "居民身份证");
  EXPECT_EQ(sheet[2][3], "无参保");
  // Both exports asked for a file name, so the check for an existing file comes after the choice.
  EXPECT_EQ(files.Asked().size(), 2u);
}

TEST_F(FpsbFailuresTest, AnEmptyListShowsOnlyAnUnfixedHeaderAndACancelledExportWritesNothing) {
  WithFailures({}, [&](TfrmFpsbCwjl& dialog) {
    // No failures leave the header alone, and it is not fixed, unlike the grid with rows above.
    EXPECT_EQ(dialog.Grid()->RowCount(), 1);
    EXPECT_EQ(dialog.Grid()->FixedRows(), 0);
    files.Cancel();
    dialog.btnExportClick(nullptr);
  });
  // A cancelled file choice is not an error, so neither a success nor a failure is reported.
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace velquor
