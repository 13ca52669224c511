/*
 * Drives a UIService through the interface plug-ins use and checks what the service recorded.
 * Message boxes and questions go into a journal; a question takes a queued answer first, then a
 * standing one, and with neither it falls to a person or a default answer if one is set. When no
 * usable answer comes, the question throws EUnansweredQuestion and leaves no journal record. The
 * progress window and busy indicator are changed through their own interfaces, and their state is
 * read back through the service.
 */
#include "host/ui_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace host {
namespace {

// Each test gets a new service, so queue, journal and progress window start out empty.
class UIServiceTest : public ::testing::Test {
protected:
  // Must stay declared before ui_: members are initialised in declaration order, and ui_ binds to
  // the object held here.
  rtl::ComPtr<UIService> service_ = rtl::MakeCom<UIService>();
  // The plug-ins see only the interface.
  IUIService& ui_ = *service_;
};

// The three queued answers go to the three questions in turn. The plain boxes between them use
// none up and are journaled with answer 1.
TEST_F(UIServiceTest, QueuedAnswersReachQuestionsInOrderAndTheJournalKeepsExactTexts) {
  service_->QueueAnswer(kAnswerNo);
  service_->QueueAnswer(kAnswerYes);
  service_->QueueAnswer(kAnswerCancel);

  ui_.ShowInfo("保存成功！", 0);
  EXPECT_FALSE(ui_.AskYesNo("是否删除选中的 3 条记录？", 0));
  ui_.ShowWarning("  请先选择单位。\r\n", 0);
  EXPECT_TRUE(ui_.AskYesNo("是否继续？", 0));
  EXPECT_EQ(ui_.AskYesNoCancel("是否保存修改？", 0), kAnswerCancel);
  ui_.ShowError("连接失败：10042", 0);

  auto journal = service_->Journal();
  // Fatal on a mismatch, because the loop below indexes expected by the journal's size.
  ASSERT_EQ(journal.size(), 6u);
  struct Expected {
    MessageKind kind;
    const char* text;
    int32_t answer;
  };
  const Expected expected[] = {
      {MessageKind::Information, "保存成功！", 1},       {MessageKind::YesNo, "是否删除选中的 3 条记录？", kAnswerNo},
      {MessageKind::Warning, "  请先选择单位。\r\n", 1}, {MessageKind::YesNo, "是否继续？", kAnswerYes},
      {MessageKind::YesNoCancel, "是否保存修改？", kAnswerCancel}, {MessageKind::Error, "连接失败：10042", 1},
  };
  for (size_t i = 0; i < journal.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(journal[i].kind, expected[i].kind);
    EXPECT_EQ(journal[i].text, expected[i].text);
    EXPECT_EQ(journal[i].answer, expected[i].answer);
  }
  EXPECT_EQ(service_->PendingAnswers(), 0u);
}

TEST_F(UIServiceTest, AQuestionWithoutAnswerIsAnErrorUnlessADefaultIsSet) {
  EXPECT_THROW(ui_.AskYesNo("是否退出？", 0), EUnansweredQuestion);
  // A question that throws leaves no entry behind.
  EXPECT_TRUE(service_->Journal().empty());

  service_->SetDefaultAnswer(kAnswerYes);
  EXPECT_TRUE(ui_.AskYesNo("是否退出？", 0));
  // nullopt takes the default away again, so the next question is unanswered as before.
  service_->SetDefaultAnswer(std::nullopt);
  EXPECT_THROW(ui_.AskYesNoCancel("是否保存？", 0), EUnansweredQuestion);
}

// A demo scenario's answers stand by under its script's: a script answer queued later still comes first.
TEST_F(UIServiceTest, StandingAnswersServeOnlyQuestionsThatFindNoQueuedAnswer) {
  service_->QueueStandingAnswer(kAnswerYes);
  service_->QueueStandingAnswer(kAnswerCancel);
  service_->QueueAnswer(kAnswerNo);
  EXPECT_FALSE(ui_.AskYesNo("是否继续？", 0));
  // The queue is empty after the No above, so the first standing answer, Yes, is used; Cancel
  // remains.
  EXPECT_EQ(ui_.AskYesNoCancel("是否保存修改？", 0), kAnswerYes);
  service_->QueueAnswer(kAnswerNo);
  service_->QueueAnswer(kAnswerYes);
  // Two queued answers plus the one standing answer left: both kinds count as pending.
  EXPECT_EQ(service_->PendingAnswers(), 3u);
  EXPECT_EQ(ui_.AskYesNoCancel("是否保存修改？", 0), kAnswerNo);
  EXPECT_TRUE(ui_.AskYesNo("是否继续？", 0));
  EXPECT_EQ(ui_.AskYesNoCancel("是否保存修改？", 0), kAnswerCancel);
  EXPECT_EQ(service_->PendingAnswers(), 0u);
  EXPECT_THROW(ui_.AskYesNo("是否退出？", 0), EUnansweredQuestion);
}

TEST_F(UIServiceTest, AnAnswerTheQuestionCannotTakeIsRefused) {
  service_->QueueAnswer(kAnswerCancel);  // a yes/no box has no cancel button
  EXPECT_THROW(ui_.AskYesNo("是否继续？", 0), EUnansweredQuestion);
  service_->QueueAnswer(4);
  // Three captions allow answers 1 to 3, so 4 names no button.
  EXPECT_THROW(ui_.AskButtons("提示信息", "请选择", "打开;打开文件夹;关闭"), EUnansweredQuestion);
}

// A person at the screen sees every box and answers the questions nothing queued answers for; the
// journal keeps the person's answers too.
TEST_F(UIServiceTest, APersonSeesEveryBoxAndAnswersWhatNothingQueuedAnswers) {
  std::vector<std::string> seen;
  int32_t answer = kAnswerNo;
  // The callback captures answer by reference, so assigning it later changes what the person
  // replies. Each box is noted as text, answer so far and number of choices: "1/1" for a plain
  // box, "0/2" for a question with two buttons still open.
  service_->SetPerson([&](const MessageRecord& box, int32_t choices) {
    seen.push_back(box.text + " " + std::to_string(box.answer) + "/" + std::to_string(choices));
    return answer;
  });
  service_->QueueAnswer(kAnswerYes);
  ui_.ShowError("连接失败：10042", 0);
  EXPECT_TRUE(ui_.AskYesNo("是否继续？", 0));  // queued: the person is not asked
  EXPECT_FALSE(ui_.AskYesNo("是否删除？", 0));
  EXPECT_EQ(ui_.AskButtons("选择", "以何种方式缴费？", "三方协议;银行端"), kAnswerNo);
  answer = kAnswerCancel;
  EXPECT_THROW(ui_.AskYesNo("是否保存？", 0), EUnansweredQuestion);  // an answer the question cannot take
  // The queued question is missing here because the person never saw it. The last one is present,
  // since it was shown before its answer was refused.
  EXPECT_EQ(seen, (std::vector<std::string>{"连接失败：10042 1/1", "是否删除？ 0/2", "以何种方式缴费？ 0/2",
                                            "是否保存？ 0/2"}));
  std::vector<int32_t> journaled;
  for (const MessageRecord& box : service_->Journal()) journaled.push_back(box.answer);
  // Four entries: the error box, the queued Yes and the person's two No answers. The refused
  // Cancel is not journaled.
  EXPECT_EQ(journaled, (std::vector<int32_t>{1, kAnswerYes, kAnswerNo, kAnswerNo}));
}

TEST_F(UIServiceTest, ButtonBoxesRecordTitleAndCaptions) {
  service_->QueueAnswer(2);
  EXPECT_EQ(ui_.AskButtons("提示信息", "导出成功。", "打开;打开文件夹;关闭"), 2);
  // The arguments are text, button, title, whereas AskButtons takes the title first; the checks
  // below pin down which lands where.
  ui_.ShowMessageWithButton("缴费成功", "确定", "详细信息");

  auto journal = service_->Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].kind, MessageKind::Buttons);
  EXPECT_EQ(journal[0].title, "提示信息");
  EXPECT_EQ(journal[0].buttons, "打开;打开文件夹;关闭");
  EXPECT_EQ(journal[0].answer, 2);
  EXPECT_EQ(journal[1].kind, MessageKind::MessageWithButton);
  EXPECT_EQ(journal[1].text, "缴费成功");
  EXPECT_EQ(journal[1].title, "详细信息");
  EXPECT_EQ(journal[1].buttons, "确定");
}

TEST_F(UIServiceTest, TheProgressWindowIsOneWindowThatRecordsWhatItShows) {
  rtl::ComPtr<IProgressView> first;
  rtl::ComPtr<IProgressView> second;
  ui_.GetProgress(first);
  ui_.GetProgress(second);
  ASSERT_TRUE(first);
  // Both calls must give the same object, so separate callers share one window and see each
  // other's changes.
  EXPECT_EQ(first, second);

  first->ShowProgress("正在导出", 40, "导出进度");
  // Replaces the caption given to ShowProgress, its first argument; the title, its third, stays.
  first->SetCaption("正在处理，请稍等");
  // How a long operation steps the bar: read the position, set it one step further.
  for (int i = 0; i < 3; ++i) first->SetPosition(first->GetPosition() + 5);
  ProgressState state = service_->Progress()->State();
  EXPECT_TRUE(state.visible);
  EXPECT_EQ(state.caption, "正在处理，请稍等");
  EXPECT_EQ(state.title, "导出进度");
  EXPECT_EQ(state.max, 40);
  EXPECT_EQ(state.position, 15);
  EXPECT_EQ(second->GetPercent(), 37);  // 15 of 40, rounded down

  first->SetPosition(41);
  EXPECT_EQ(first->GetPosition(), 40);  // the bar stops at its end
  first->CloseProgress();
  EXPECT_EQ(first->GetVisible(), 0);
  // A closed window has no running time, which is reported as -1.
  EXPECT_EQ(first->GetElapsedMs(), -1);
}

TEST_F(UIServiceTest, ProgressCounterAndCancelFollowTheWindow) {
  rtl::ComPtr<IProgressView> progress;
  ui_.GetProgress(progress);
  progress->RequestCancel();
  EXPECT_EQ(progress->GetCancelRequested(), 0);  // nothing shown, no button to press

  progress->ShowProgress("正在同步", 10, "进度");
  // The window must be shown and cancelling allowed before RequestCancel below can take effect.
  progress->SetCanCancel(true);
  progress->SetCounterVisible(true);
  progress->SetTotal(12);
  progress->SetCounter(3);
  progress->RequestCancel();
  std::string counter;
  progress->GetCounterText(counter);
  EXPECT_EQ(counter, "3/12");
  EXPECT_EQ(progress->GetCancelRequested(), 1);

  progress->BeginUpdate();
  // Read after BeginUpdate, so that the two changes that follow are measured alone: they cause no
  // repaint until EndUpdate, which then makes a single one for both.
  int32_t repaintsBefore = service_->Progress()->State().repaints;
  progress->SetPosition(4);
  progress->SetCaption("第 4 条");
  EXPECT_EQ(service_->Progress()->State().repaints, repaintsBefore);
  progress->EndUpdate();
  EXPECT_EQ(service_->Progress()->State().repaints, repaintsBefore + 1);
}

// Inside a phase, SetMax and SetPosition count in the phase's own units, and the result is scaled
// to its percentage range of the bar. In 0-30, two of three is 20 percent, or 40 of 200; a
// position of 9 is held at the count of 3 and gives 60. In 30-100 the bar waits at 60 until a
// count is set, and seven of seven reaches 200.
TEST_F(UIServiceTest, APhaseMapsItsOwnCountOntoItsPartOfTheBar) {
  rtl::ComPtr<IProgressView> progress;
  ui_.GetProgress(progress);
  progress->ShowProgress("正在导出数据中", 200, "进度");
  struct PhaseStep {
    const char* what;
    std::function<void()> step;
    int32_t position;
  } const steps[] = {
      {"begin 0-30", [&] { progress->BeginPhase(0, 30); }, 0},
      {"count of the phase", [&] { progress->SetMax(3); }, 0},
      {"second of three", [&] { progress->SetPosition(2); }, 40},  // 20 % of a bar of 200
      {"beyond the count", [&] { progress->SetPosition(9); }, 60},
      {"end", [&] { progress->EndPhase(); }, 60},
      {"begin 30-100 without a count", [&] { progress->BeginPhase(30, 100); }, 60},
      {"no count: the phase's start", [&] { progress->SetPosition(5); }, 60},
      {"count 7, at 7", [&] { progress->SetMax(7); progress->SetPosition(7); }, 200},
      {"end of the last", [&] { progress->EndPhase(); }, 200},
      {"outside a phase the bar's own scale", [&] { progress->SetPosition(150); }, 150},
  };
  // The steps depend on the state left by those before them, so their order matters.
  for (const PhaseStep& s : steps) {
    s.step();
    EXPECT_EQ(service_->Progress()->State().position, s.position) << s.what;
  }
  // SetMax within the phases changed only their counts, not the bar's own maximum.
  EXPECT_EQ(service_->Progress()->State().max, 200);
}

TEST_F(UIServiceTest, TheBusyIndicatorShowsWithOrWithoutATextUntilHidden) {
  rtl::ComPtr<IBusyIndicator> busy;
  ui_.GetBusyIndicator(busy);
  busy->Show();
  EXPECT_TRUE(service_->Busy()->State().visible);
  busy->ShowText("正在初始化");
  EXPECT_EQ(service_->Busy()->State().text, "正在初始化");
  busy->Hide();
  const BusyState state = service_->Busy()->State();
  EXPECT_FALSE(state.visible);
  EXPECT_EQ(state.text, "");
  // Hiding clears the current text but keeps the history, in which Show without a text counts as
  // an empty entry.
  EXPECT_EQ(state.shown, (std::vector<std::string>{"", "正在初始化"}));
}

}  // namespace
}  // namespace host
