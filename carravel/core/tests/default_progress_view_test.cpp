/*
 * Checks the default progress view, which ignores what it is told, and the helpers StepProgress
 * and ProgressOrDefault. A real ProgressWindow serves where a position has to move or a given view
 * has to be kept.
 */
#include "carravel/core/default_progress_view.h"

#include <gtest/gtest.h>

#include "host/progress_view.h"

namespace {

using carravel::TDefaultProgressView;

TEST(DefaultProgressViewTest, AnswersNothingAndStaysAtZeroWhateverItIsTold) {
  rtl::ComPtr<host::IProgressView> view = rtl::MakeCom<TDefaultProgressView>();
  view->ShowProgress("正在处理，请稍等", 100, "同步");
  view->SetCaption("正在处理，请稍等");
  view->SetMax(100);
  view->SetPosition(40);
  view->StepIt();
  // On a bar that counts, 40 and two steps of 25 would make 90; here the position must still be 0.
  carravel::StepProgress(view.Get(), 25);
  carravel::StepProgress(view.Get(), 25);
  view->CloseProgress();

  EXPECT_EQ(view->GetPosition(), 0);
  for (int32_t answer : {view->GetMax(), view->GetMin(), view->GetStep(), view->GetCounter(), view->GetVisible(),
                         view->GetPercent(), view->GetTotal(), view->GetCancelRequested(), view->GetMarquee(),
                         view->GetCanCancel(), view->GetShowCount()}) {
    EXPECT_EQ(answer, 0);
  }
  EXPECT_EQ(view->GetElapsedMs(), -1);
  // Filled beforehand, so a getter that leaves its parameter untouched fails the test.
  std::string text = "left over";
  view->GetCaption(text);
  EXPECT_EQ(text, "");
  // The three getters share one signature, so one loop can call them through member pointers; the
  // calls still dispatch virtually.
  for (auto read : {&host::IProgressView::GetTitle, &host::IProgressView::GetCounterText, &host::IProgressView::GetHint}) {
    text = "left over";
    (view.Get()->*read)(text);
    EXPECT_EQ(text, "");
  }
}

TEST(DefaultProgressViewTest, StepProgressMovesARealBarByExactlyTheStep) {
  auto window = rtl::MakeCom<host::ProgressWindow>();
  window->ShowProgress("正在处理，请稍等", 100, "");
  // Starting at 7 tells adding from setting: a step of 10 must give 17, not 10.
  window->SetPosition(7);
  carravel::StepProgress(window.Get(), 10);
  EXPECT_EQ(window->GetPosition(), 17);
  carravel::StepProgress(window.Get(), 0);
  EXPECT_EQ(window->GetPosition(), 17);
  carravel::StepProgress(nullptr, 10);  // no window: nothing to do, nothing raised
}

TEST(DefaultProgressViewTest, AMissingProgressIsReplacedAndAGivenOneKept) {
  auto window = rtl::MakeCom<host::ProgressWindow>();
  // The cast gives both sides the interface's pointer type, so the same object is compared as the
  // same view.
  EXPECT_EQ(carravel::ProgressOrDefault(window.Get()).Get(), static_cast<host::IProgressView*>(window.Get()));
  rtl::ComPtr<host::IProgressView> substitute = carravel::ProgressOrDefault(nullptr);
  ASSERT_NE(substitute, nullptr);
  // Not null is not enough: the substitute must be of the default class.
  EXPECT_NE(dynamic_cast<TDefaultProgressView*>(substitute.Get()), nullptr);
}

}  // namespace
